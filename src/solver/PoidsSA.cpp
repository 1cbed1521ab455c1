// Move weights at notrump: lead where the side has strength or length, win cheaply, cover, unblock, discard
// from length, and retry the cards that produced cut-offs before. The follow-suit weights, which serve trump
// contracts too, are in Poids.h.

#include "solver/Memoires.h"
#include "solver/Poids.h"

namespace vasterel {

using namespace poids;

// The case of the trick (the card's place, whether the mover follows) is the same for every move of the list:
// it is settled once.
void MovePicker::PoidsSuiteSA(TListeCoups &Liste, int n) {
    const Position &pos_ = position_;
    const int cr = pos_.CouleurRequise[pos_.NPli];
    if (pos_.MainsDM[pos_.SOne][cr] != 0) { // every move follows suit
        const uint32_t CM = pos_.CouleurEnMainSDM[cr][pos_.NPli];
        switch (pos_.PPRang) {
        case 0:
            Pese(Liste, n, [&](int Carte) {
                ctx_.C4 = Pw(Carte);
                return CouleurFournie4(cr, Carte, CM);
            });
            return;
        case 2:
            Pese(Liste, n, [&](int Carte) {
                ctx_.C2 = Pw(Carte);
                return CouleurFournie2SA(cr, Carte, CM);
            });
            return;
        default: {
            // The third card that produced a cut-off after the same first two.
            const int r1 = pos_.Card[pos_.PP - 2] % 16;
            const int r2 = pos_.SQ[pos_.PP - 1] == cr ? pos_.Card[pos_.PP - 1] % 16 : 14;
            const int memoire = mem_->BMove3[r1][r2][static_cast<int>(CM)];
            Pese(Liste, n, [&](int Carte) {
                if (memoire == (cr - 1) * 13 + Carte) return 200;
                ctx_.C3 = Pw(Carte);
                return CouleurFournie3(cr, Carte, CM);
            });
            return;
        }
        }
    }
    // Discards: long suits first, low cards before high, and the group holding the suit's lowest card before
    // all; but for the second hand, the card that last produced a cut-off at this ply is raised.
    const bool tueur = pos_.PPRang != 2;
    for (int i = 1; i <= n; ++i) {
        TListeC &L = Liste[i];
        const uint32_t main = pos_.MainsDM[pos_.SOne][L.Couleur];
        L.Poids += 64 * NumberOnes[main] - L.Carte + (MinCard[main] == L.ExAequo ? 500 : 0) +
                   (tueur && EstCoupTueur(L.Couleur, L.Carte) ? 200 : 0);
    }
}

// The weight of each lead of the list, in one loop that inlines it.
void MovePicker::PoidsEntamesSA(TListeCoups &Liste, int n) {
    const Position &pos_ = position_;
    const auto poids = [&](int s, int Carte, int Sequence) -> int {
        ctx_.C1 = Pw(Carte);
        const uint32_t CM = pos_.CouleurEnMainSDM[s][pos_.NPli];
        const Rangs k(CM);
        const uint32_t cmc1 = ctx_.CMC1[s], cmc2 = ctx_.CMC2[s], cmc3 = ctx_.CMC3[s], cmc4 = ctx_.CMC4[s];
        const int lmc1 = ctx_.LMC1[s], lmc2 = ctx_.LMC2[s], lmc3 = ctx_.LMC3[s], lmc4 = ctx_.LMC4[s];
        const int swd = ctx_.SWD[s];
        const int leader = mem_->Leader[s][CM];

        auto regles = [&]() -> int {
            if (EstCoupTueur(s, Carte)) return 200;
            if (PerdLevee(s, Carte, CM, leader)) return swd - 100 - Carte;
            if (leader == pos_.SOne) {
                if (Carte == MaxCard[CM]) {
                    if (k.A(cmc1, 2)) return swd + 50 - Carte;
                    if (k.A(cmc3, 2) && lmc3 != 1)
                        return (k.A(cmc4, 3) && lmc4 > 1 ? swd + 30 : swd + 50) - Carte;
                    if ((k.A(cmc2, 2) && lmc2 == 1) || (k.A(cmc4, 2) && lmc4 == 1)) return swd + 50 - Carte;
                    if (std::max(lmc2, lmc4) < 3) return swd + 30 - Carte;
                    return swd - Carte;
                }
                if ((cmc2 | cmc4) < ctx_.C1) return swd + 50 - Carte;
                if (k.A(cmc3, 2) && k.A(cmc3, 4) && k.A(cmc2, 3) && std::max(lmc1, lmc3) > 2)
                    return swd + 60 - Carte;
                if ((cmc2 | cmc4) < cmc3) return swd + 50 - Carte;
                if (k.A(cmc2, 2) && lmc2 > 1 && k.A(cmc3, 3) && lmc3 > 1) return swd + 40 - Carte;
                if (cmc3 > cmc4) return swd + 10 - Carte;
                return swd - Carte;
            }
            if ((cmc2 | cmc4) < cmc3) { // the partner holds the top card
                if (lmc1 > 1) {
                    if (k.A(cmc2, 2) && k.A(cmc3, 3)) return swd + 50 - Carte;
                    if (k.A(cmc1, 2)) return swd + 50 - Carte;
                    if (k.A(cmc3, 2)) {
                        if (k.A(cmc1, 4) && k.A(cmc2, 3) && lmc2 != 1 && lmc3 > 2 &&
                            (InvRelRang[lmc4][cmc3] > MaxCard[cmc4] || Reste(cmc1) > cmc4))
                            return swd + 50 + Carte;
                        return swd + 50 - Carte;
                    }
                    if (k.A(cmc1, 3) && lmc1 > 2 && k.A(cmc3, 5) && k.A(cmc2, 2) && k.A(cmc2, 4))
                        return swd + 60 - Carte;
                    return swd - Carte;
                }
                if (lmc3 <= 1) return swd - Carte;
                if (k.A(cmc3, 2) && lmc3 > 2 && k.A(cmc1, 3)) return swd + 55 + Carte;
                if (k.A(cmc1, 2)) return swd + 35 + Carte;
                if (k.A(cmc2, 2) && k.A(cmc3, 3)) return swd + 25 + Carte;
                return swd + 10 + Carte;
            }
            // An opponent holds the top card.
            const uint32_t X = cmc1 ^ cmc3, Y = cmc2 ^ cmc4;
            const int M13 = std::max(lmc1, lmc3), M24 = std::max(lmc2, lmc4);
            if ((X & 0xF00) == 0xF00 && M13 > 3) return swd + 80 - Carte;
            if ((X & 0x780) == 0x780 && M13 > 3) return swd + 80 - Carte;
            if ((cmc3 & 0xB00) == 0xB00 && (cmc2 & 0x400) == 0x400) return swd + 60 - Carte;
            if ((cmc3 & 0xA00) == 0xA00 && (cmc2 & 0x1400) == 0x1400 && lmc3 > 2) return swd + 80 - Carte;
            if ((cmc3 & 0xA00) == 0xA00 && (cmc2 & 0x400) == 0x400 && lmc3 > 3) return swd + 80 - Carte;
            if ((X & 0xE00) == 0xE00 && M13 > 2) return swd + 60 - Carte;
            if ((X & 0x700) == 0x700 && M13 > 2)
                return ((Y & 0x1800) == 0x1800 ? swd + 30 : swd + 70) - Carte;
            if (((k.A(cmc1, 2) && lmc1 > 1) || (k.A(cmc3, 2) && lmc3 > 1)) &&
                ((leader == Suiv[pos_.SOne] && lmc2 == 1) || (leader == Prec[pos_.SOne] && lmc4 == 1)))
                return swd + 50 - Carte;
            if (Sequence == 1) return swd + 30 + 2 * lmc1 - Carte;
            if (((k.A(cmc1, 2) && k.A(cmc3, 3)) || (k.A(cmc1, 3) && k.A(cmc3, 2))) && M13 > 1)
                return swd + 40 - Carte;
            if (k.A(cmc3, 2) && k.A(cmc2, 1)) return (lmc3 > 1 ? swd + 30 : swd + 10) - Carte;
            if (k.A(cmc1, 2) && k.A(cmc3, 3) && lmc3 > 1 && k.A(cmc2, 1)) return swd + 30 - Carte;
            if (M13 > M24 + 1) return swd + 20 - Carte;
            if (k.A(cmc1, 2) && k.A(cmc4, 1) && k.A(cmc4, 3) && lmc1 > 1) return swd - 35 - Carte;
            if (M13 < M24) return swd - 20 - Carte;
            return swd - Carte;
        };
        // This very lead produced a cut-off in this very position before.
        return regles() + (mem_->BMove1[pos_.SOne][s][Carte][pos_.NPli] == pos_.PositionCourante ? 80 : 0);
    };
    for (int i = 1; i <= n; ++i) {
        TListeC &L = Liste[i];
        L.Poids += poids(L.Couleur, L.Carte, L.Sequence);
    }
}

int MovePicker::ButtomExaequo(int J, int Couleur, int Carte) const {
    const Position &pos_ = position_;
    return BasDuGroupe(pos_.MainsDM[J][Couleur], pos_.CouleurEnMainSDM[Couleur][pos_.NPli], Carte);
}

} // namespace vasterel
