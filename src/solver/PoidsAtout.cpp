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
            if (CoulRequise == pos_.Atout || (ctx_.CC2 != pos_.Atout && ctx_.CC3 != pos_.Atout))
                Pese(Liste, n, [&](int Carte) {
                    ctx_.C4 = Pw(Carte);
                    return CouleurFournie4(CoulRequise, Carte, CM);
                });
            else
                Pese(Liste, n, [](int Carte) { return -Carte; }); // a side suit ruffed before the mover
            return;
        case 3:
            if (CoulRequise == pos_.Atout || (ctx_.CC2 != pos_.Atout && (ctx_.CM4 != 0 || ctx_.CMA4 == 0)))
                Pese(Liste, n, [&](int Carte) {
                    ctx_.C3 = Pw(Carte);
                    return CouleurFournie3(CoulRequise, Carte, CM);
                });
            else // the second player ruffed, or the fourth player can ruff
                Pese(Liste, n, [&](int Carte) {
                    return (ctx_.CC2 != pos_.Atout && ctx_.C1 <= ctx_.C2 && Pw(Carte) <= ctx_.C2 ? 130
                                                                                                 : 160) -
                           Carte;
                });
            return;
        default:
            if (ctx_.CM3 == 0 && ctx_.CMA3 != 0)
                Pese(Liste, n, [&](int Carte) {
                    return (ctx_.CM4 <= ctx_.C1 && Pw(Carte) <= ctx_.C1 ? 30 : 60) - Carte;
                });
            else
                Pese(Liste, n, [&](int Carte) {
                    ctx_.C2 = Pw(Carte);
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
        ctx_.C4 = Pw(Carte);
        if (ctx_.CC3 != pos_.Atout) return 50 - Carte;
        if (ctx_.CMA4 <= ctx_.C3) return -Carte; // no trump of the mover overruffs
        return (ctx_.C4 <= ctx_.C3 ? -50 : 50) - Carte;
    case 3:
        ctx_.C3 = Pw(Carte);
        if (ctx_.CC2 == CoulRequise) {
            if (ctx_.CM4 == 0) {
                if (ctx_.CMA4 == 0) return (ctx_.C2 <= ctx_.C1 ? 0 : 150) - Carte;
                if (ctx_.C3 > ctx_.CMA4) return 170 - Carte; // no overruff possible
                return (ctx_.C2 <= ctx_.C1 ? 130 : 150) - Carte;
            }
            return (ctx_.C1 < ctx_.C2 || ctx_.C1 < ctx_.CM4 ? 160 : 0) - Carte;
        }
        if (ctx_.CC2 == pos_.Atout) {
            if (ctx_.C3 <= ctx_.C2) return -Carte;
            if (ctx_.CM4 != 0 || ctx_.CMA4 == 0) return 160 - Carte;
            return (ctx_.C3 <= ctx_.CMA4 ? 145 : 160) - Carte;
        }
        if (ctx_.CM4 == 0) {
            if (ctx_.CMA4 == 0) return -Carte;
            return (ctx_.CMA3 <= ctx_.CMA4 || ctx_.C3 <= ctx_.CMA4 ? 120 : 160) - Carte;
        }
        return (ctx_.C1 >= ctx_.CM4 ? 130 : 160) - Carte;
    default: {
        ctx_.C2 = Pw(Carte);
        const bool basse = ExAequo == MinCard[pos_.MainsDM[pos_.SOne][pos_.Atout]]; // the lowest trump group
        const int L90 = (basse ? 90 : 0) - Carte;
        if (ctx_.CM3 == 0 && ctx_.CMA3 != 0) { // the third player can overruff
            if (ctx_.CM4 == 0 && ctx_.CMA4 != 0) return -Carte;
            if (ctx_.CM4 > ctx_.C1 && MinCard[ctx_.CMA3] > Carte) return 50 - Carte;
            if (MaxCard[ctx_.CMA3] < Carte) return 110 - Carte;
            if (ctx_.CMA2 < ctx_.CMA3 && Reste(ctx_.CMA3) < ctx_.C2) return 90 - Carte;
            return Carte + 70;
        }
        if (ctx_.CM3 == 0) return ctx_.CM4 > ctx_.C1 || (ctx_.CM4 == 0 && ctx_.CMA4 != 0) ? -Carte : L90;
        if (ctx_.CM4 == 0) {
            if (ctx_.LMA2 < ctx_.LMA4 || ctx_.CMA4 == 0) return L90;
            const uint32_t adverses = ctx_.CMA3 ^ ctx_.CMA1;
            return adverses >= Pw(MinCard[ctx_.CMA4]) || adverses <= ctx_.C2 ? -Carte : L90;
        }
        if ((ctx_.C1 ^ ctx_.CM3) < ctx_.CM4) return -Carte; // the partner wins anyway
        if (std::max(ctx_.LMA1, ctx_.LMA3) >=
                NumberOnes[ctx_.CMA2 & CacheMainInf[MaxCard[ctx_.CMA3 ^ ctx_.CMA1]]] ||
            ctx_.LMA4 == 0)
            return L90;
        return Carte != MaxCard[ctx_.CMA2] ? 50 - Carte : Carte + 90;
    }
    }
}

int MovePicker::PoidsDefausseAtout(int Couleur, int Carte, int SuitAdd, bool hautChezNous) {
    const Position &pos_ = position_;
    const int tueur = EstCoupTueur(Couleur, Carte) ? 100 : 0;
    switch (pos_.PPRang) {
    case 0:
        if (ctx_.CMA4 == 0) return 3 * SuitAdd + 50 - Carte + tueur;
        if (hautChezNous) {
            if (SuitAdd > 4) SuitAdd = 8;
        } else if (SuitAdd == 2) {
            SuitAdd = 12;
        } else if (SuitAdd == 4) {
            SuitAdd = 10;
        }
        // A discard where a ruff or an overruff would have served.
        if (WinTrick() != Part[pos_.SOne] && (ctx_.CC3 != pos_.Atout || ctx_.C3 <= ctx_.CMA4))
            return 3 * SuitAdd - 50 - Carte;
        return 3 * SuitAdd + 50 - Carte + tueur;
    case 3: {
        if (ctx_.CMA3 != 0 && !hautChezNous) {
            if (SuitAdd == 2)
                SuitAdd = 16;
            else if (SuitAdd == 4)
                SuitAdd = 12;
        }
        const int S = 3 * SuitAdd - Carte + tueur;
        if (ctx_.CMA3 == 0) return S;
        if (ctx_.CC2 == 0 || (ctx_.CC2 == pos_.CouleurRequise[pos_.NPli] &&
                              ctx_.C2 < ctx_.C1)) { // the partner's card is still winning
            if (ctx_.CM4 == 0) {
                if (ctx_.CMA4 == 0) return S + 150;
                return ctx_.CMA3 <= ctx_.CMA4 ? S + 120 : S;
            }
            return ctx_.C1 <= ctx_.CM4 ? S : S + 160;
        }
        if (ctx_.CC2 == pos_.CouleurRequise[pos_.NPli]) return S; // the second player is winning
        return ctx_.CMA3 <= ctx_.C2 ? S + 160 : S;                // the second player ruffed
    }
    default: {
        if (ctx_.CMA2 == 0) return 3 * SuitAdd - Carte;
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
