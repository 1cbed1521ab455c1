// Move weights in trump contracts, second to fourth card: follow suit as at notrump unless a ruff changed
// the trick, ruff cheaply or overruff, and discard from suits whose losers a ruff could take.

#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"
#include "solver/Poids.h"

namespace vasterel {

using namespace poids;

// The case of the trick (the card's place, whether the mover follows) is the same for every move of the list:
// it is settled once, and what a discard reads of its suit once per suit.
void MovePicker::PoidsSuiteAtout(TListeCoups &Liste, int n) {
    const Position &pos_ = position_;
    const int CoulRequise = pos_.CouleurRequise[pos_.NPli];
    if (pos_.MainsDM[pos_.SOne][CoulRequise] != 0) { // every move follows suit
        const uint32_t CM = pos_.CouleurEnMainSDM[CoulRequise][pos_.NPli];
        switch (pos_.PPRang) {
        case 0:
            if (CoulRequise == pos_.Atout || (CC2 != pos_.Atout && CC3 != pos_.Atout))
                Pese(Liste, n, [&](int Carte) {
                    C4 = Pw(Carte);
                    return CouleurFournie4(CoulRequise, Carte, CM);
                });
            else
                Pese(Liste, n, [](int Carte) { return -Carte; }); // a side suit ruffed before the mover
            return;
        case 3:
            if (CoulRequise == pos_.Atout || (CC2 != pos_.Atout && (CM4 != 0 || CMA4 == 0)))
                Pese(Liste, n, [&](int Carte) {
                    C3 = Pw(Carte);
                    return CouleurFournie3(CoulRequise, Carte, CM);
                });
            else // the second player ruffed, or the fourth player can ruff
                Pese(Liste, n, [&](int Carte) {
                    return (CC2 != pos_.Atout && C1 <= C2 && Pw(Carte) <= C2 ? 130 : 160) - Carte;
                });
            return;
        default:
            if (CM3 == 0 && CMA3 != 0)
                Pese(Liste, n, [&](int Carte) { return (CM4 <= C1 && Pw(Carte) <= C1 ? 30 : 60) - Carte; });
            else
                Pese(Liste, n, [&](int Carte) {
                    C2 = Pw(Carte);
                    return CouleurFournie2A(CoulRequise, Carte, CM);
                });
            return;
        }
    }
    // Ruffs and discards; the moves of one suit are next to each other.
    for (int i = 1; i <= n;) {
        const int s = Liste[i].Couleur;
        if (s == pos_.Atout) {
            for (; i <= n && Liste[i].Couleur == s; ++i)
                Liste[i].Poids += PoidsCoupe(Liste[i].Carte, Liste[i].ExAequo);
            continue;
        }
        const int SuitAdd = 2 * NumberOnes[pos_.MainsDM[pos_.SOne][s]];
        // The top card of the suit is held by the mover's side.
        const bool hautChezNous = MemeCamp(mem_->Leader[s][pos_.CouleurEnMainSDM[s][pos_.NPli]], pos_.SOne);
        for (; i <= n && Liste[i].Couleur == s; ++i)
            Liste[i].Poids += PoidsDefausseAtout(s, Liste[i].Carte, SuitAdd, hautChezNous);
    }
}

int MovePicker::PoidsCoupe(int Carte, int ExAequo) {
    const Position &pos_ = position_;
    const int CoulRequise = pos_.CouleurRequise[pos_.NPli];
    switch (pos_.PPRang) {
    case 0:
        C4 = Pw(Carte);
        if (CC3 != pos_.Atout) return 50 - Carte;
        if (CMA4 <= C3) return -Carte; // no trump of the mover overruffs
        return (C4 <= C3 ? -50 : 50) - Carte;
    case 3:
        C3 = Pw(Carte);
        if (CC2 == CoulRequise) {
            if (CM4 == 0) {
                if (CMA4 == 0) return (C2 <= C1 ? 0 : 150) - Carte;
                if (C3 > CMA4) return 170 - Carte; // no overruff possible
                return (C2 <= C1 ? 130 : 150) - Carte;
            }
            return (C1 < C2 || C1 < CM4 ? 160 : 0) - Carte;
        }
        if (CC2 == pos_.Atout) {
            if (C3 <= C2) return -Carte;
            if (CM4 != 0 || CMA4 == 0) return 160 - Carte;
            return (C3 <= CMA4 ? 145 : 160) - Carte;
        }
        if (CM4 == 0) {
            if (CMA4 == 0) return -Carte;
            return (CMA3 <= CMA4 || C3 <= CMA4 ? 120 : 160) - Carte;
        }
        return (C1 >= CM4 ? 130 : 160) - Carte;
    default: {
        C2 = Pw(Carte);
        const bool basse = ExAequo == MinCard[pos_.MainsDM[pos_.SOne][pos_.Atout]]; // the lowest trump group
        const int L90 = (basse ? 90 : 0) - Carte;
        if (CM3 == 0 && CMA3 != 0) { // the third player can overruff
            if (CM4 == 0 && CMA4 != 0) return -Carte;
            if (CM4 > C1 && MinCard[CMA3] > Carte) return 50 - Carte;
            if (MaxCard[CMA3] < Carte) return 110 - Carte;
            if (CMA2 < CMA3 && Reste(CMA3) < C2) return 90 - Carte;
            return Carte + 70;
        }
        if (CM3 == 0) return CM4 > C1 || (CM4 == 0 && CMA4 != 0) ? -Carte : L90;
        if (CM4 == 0) {
            if (LMA2 < LMA4 || CMA4 == 0) return L90;
            const uint32_t adverses = CMA3 ^ CMA1;
            return adverses >= Pw(MinCard[CMA4]) || adverses <= C2 ? -Carte : L90;
        }
        if ((C1 ^ CM3) < CM4) return -Carte; // the partner wins anyway
        if (std::max(LMA1, LMA3) >= NumberOnes[CMA2 & CacheMainInf[MaxCard[CMA3 ^ CMA1]]] || LMA4 == 0)
            return L90;
        return Carte != MaxCard[CMA2] ? 50 - Carte : Carte + 90;
    }
    }
}

int MovePicker::PoidsDefausseAtout(int Couleur, int Carte, int SuitAdd, bool hautChezNous) {
    const Position &pos_ = position_;
    const int tueur = EstCoupTueur(Couleur, Carte) ? 100 : 0;
    switch (pos_.PPRang) {
    case 0:
        if (CMA4 == 0) return 3 * SuitAdd + 50 - Carte + tueur;
        if (hautChezNous) {
            if (SuitAdd > 4) SuitAdd = 8;
        } else if (SuitAdd == 2) {
            SuitAdd = 12;
        } else if (SuitAdd == 4) {
            SuitAdd = 10;
        }
        // A discard where a ruff or an overruff would have served.
        if (WinTrick() != Part[pos_.SOne] && (CC3 != pos_.Atout || C3 <= CMA4))
            return 3 * SuitAdd - 50 - Carte;
        return 3 * SuitAdd + 50 - Carte + tueur;
    case 3: {
        if (CMA3 != 0 && !hautChezNous) {
            if (SuitAdd == 2)
                SuitAdd = 16;
            else if (SuitAdd == 4)
                SuitAdd = 12;
        }
        const int S = 3 * SuitAdd - Carte + tueur;
        if (CMA3 == 0) return S;
        if (CC2 == 0 ||
            (CC2 == pos_.CouleurRequise[pos_.NPli] && C2 < C1)) { // the partner's card is still winning
            if (CM4 == 0) {
                if (CMA4 == 0) return S + 150;
                return CMA3 <= CMA4 ? S + 120 : S;
            }
            return C1 <= CM4 ? S : S + 160;
        }
        if (CC2 == pos_.CouleurRequise[pos_.NPli]) return S; // the second player is winning
        return CMA3 <= C2 ? S + 160 : S;                     // the second player ruffed
    }
    default: {
        if (CMA2 == 0) return 3 * SuitAdd - Carte;
        int S = SuitAdd;
        if (hautChezNous)
            S = 8;
        else if (SuitAdd == 2)
            S = 20;
        else if (SuitAdd == 4)
            S = 8;
        return 2 * S - Carte;
    }
    }
}

} // namespace vasterel
