// Lead weights in trump contracts: the notrump judgement of who holds the top card of the suit, with the
// threat of ruffs added (who is void with trumps, and whose trumps are longer or higher).

#include "solver/Memoires.h"
#include "solver/Poids.h"

namespace vasterel {

using namespace poids;

// The weight of each lead of the list, in one loop that inlines it; the trumps' holdings are read once.
void MovePicker::PoidsEntamesAtout(TListeCoups &Liste, int n) {
    const Position &pos_ = position_;
    // The trump suit's holdings and lengths do not depend on the suit led, so they are read once
    // here and not once per lead in the loop.
    const uint32_t cmc2A = ctx_.CMC2[pos_.Atout], cmc3A = ctx_.CMC3[pos_.Atout],
                   cmc4A = ctx_.CMC4[pos_.Atout];
    const int lmc1A = ctx_.LMC1[pos_.Atout], lmc2A = ctx_.LMC2[pos_.Atout], lmc3A = ctx_.LMC3[pos_.Atout],
              lmc4A = ctx_.LMC4[pos_.Atout];
    // Weighs one lead of suit s and rank Carte. It writes the card led as a bit to ctx_.C1 first,
    // because the partner-leader rules below compare holdings against it.
    const auto poids = [&](int s, int Carte, int Sequence) -> int {
        ctx_.C1 = Pw(Carte);
        const uint32_t CM = pos_.CouleurEnMainSDM[s][pos_.NPli];
        const Rangs k(CM);
        const uint32_t cmc1 = ctx_.CMC1[s], cmc2 = ctx_.CMC2[s], cmc3 = ctx_.CMC3[s], cmc4 = ctx_.CMC4[s];
        const int lmc1 = ctx_.LMC1[s], lmc2 = ctx_.LMC2[s], lmc3 = ctx_.LMC3[s], lmc4 = ctx_.LMC4[s];
        const int swd = ctx_.SWD[s];
        // The seat holding the suit's top card among the cards still in play. It picks the rule
        // group: the mover, the partner, or an opponent.
        const int leader = mem_->Leader[s][CM];
        const bool haut = Carte == MaxCard[CM]; // the top card in play, else a lower card
        const bool atout = s == pos_.Atout;
        // Void in the suit led and holding trumps.
        const bool coupe2 = cmc2 == 0 && cmc2A != 0, coupe3 = cmc3 == 0 && cmc3A != 0,
                   coupe4 = cmc4 == 0 && cmc4A != 0;
        // The longer of the side's two lengths in the suit, with lmc3 being the partner's length.
        const int M13 = std::max(lmc1, lmc3);

        // Rules are tried in order and the first match returns. Most return swd + bonus - Carte,
        // so within one rule a lower card weighs more: at bonus 150, rank 3 gives swd + 147 and
        // rank 9 gives swd + 141.
        auto regles = [&]() -> int {
            // A flat 200 that ignores swd, ahead of every other rule.
            if (EstCoupTueur(s, Carte)) return 200;
            if (PerdLevee(s, Carte, CM, leader)) return swd - Carte;
            // The mover holds the top trump and leads trumps.
            if (leader == pos_.SOne && atout) {
                if (!haut) return (k.A(cmc3, 2) ? swd + 150 : swd + 90) - Carte;
                if (k.A(cmc3, 2) && lmc3 > 1) return swd + 150 - Carte;
                if (k.A(cmc4, 2) && k.A(cmc1, 3) && lmc4 > 1 && lmc3 > 1) return swd + 100 - Carte;
                // Only the top trump reaches here, so the weight does not depend on the rank.
                return swd + 115;
            }
            if (leader == pos_.SOne) {
                // A fourth player able to ruff while the second still follows is no threat here.
                const bool menace = cmc2 == 0 && (cmc2A != 0 || coupe4);
                if (!menace) {
                    if (!haut) {
                        if ((cmc3 & 0xA00) == 0xA00 && (cmc2 & 0x400) == 0x400 && M13 > 2)
                            return swd + 180 - Carte;
                        if (k.A(cmc3, 2)) return swd + 155 - Carte;
                        if (coupe3) return swd + 110 - Carte;
                        return swd + 80 - Carte;
                    }
                    if (k.A(cmc3, 2)) return (lmc3 <= 1 ? swd + 130 : swd + 155) - Carte;
                    if (k.A(cmc4, 2) && k.A(cmc1, 3) && lmc4 > 1 && lmc3 > 1) return swd + 85 - Carte;
                    if (k.A(cmc4, 2) && lmc4 > 1 && lmc3 > 0) return swd + 125 - Carte;
                    if ((lmc2 == 1 && lmc2A != 0) || (lmc4 == 1 && lmc4A != 0)) return swd + 140 - Carte;
                    if (lmc3 == 1 && lmc3A != 0) return swd + 160 - Carte;
                    return swd + 150 - Carte;
                }
                // The partner can ruff. If coupe2 is false, the threat can only come from a void
                // fourth player with trumps, since the second player is then void and trumpless.
                if (coupe3) {
                    if (coupe2 && coupe4) {
                        // Holding masks compared as numbers are ordered by their highest bit. Here
                        // the partner's top trump outranks every trump of both opponents.
                        if ((cmc2A | cmc4A) < cmc3A) return swd + 140 - Carte;
                        return (cmc3A <= cmc2A ? swd + 100 : swd) - Carte;
                    }
                    if (coupe2) {
                        if (cmc3A <= cmc2A) return (haut ? swd + 135 : swd + 150) - Carte;
                        return (haut ? swd + 145 : swd + 160) - Carte;
                    }
                    // Only the fourth player ruffs here; the partner's trumps are measured against
                    // the fourth player's.
                    if (cmc3A > cmc4A) return swd + 150 - Carte;
                    return (haut ? swd + 145 : swd + 100) - Carte;
                }
                // Both opponents can ruff.
                if (coupe2 && coupe4) return swd + 100 - Carte;
                // T is the trump length of the single opponent who ruffs: the second player when
                // coupe2 holds, otherwise the fourth. M is the longest trump holding among the
                // other three seats.
                const int T = coupe2 ? lmc2A : lmc4A;
                const int M = coupe2 ? Max3(lmc1A, lmc3A, lmc4A) : Max3(lmc1A, lmc3A, lmc2A);
                const bool k2Partenaire = k.A(cmc3, 2);
                // Someone else holds more trumps than the ruffer.
                if (M > T) {
                    if (!k2Partenaire) return (haut ? swd + 135 : swd + 100) - Carte;
                    return (lmc3 == 1 && haut ? swd + 100 : swd + 135) - Carte;
                }
                if (!k2Partenaire) return (haut ? swd + 150 : swd + 100) - Carte;
                return (lmc3 == 1 && haut ? swd + 135 : swd + 165) - Carte;
            }
            // The partner holds the top trump and trumps are led. The opponents' holdings are
            // disjoint, so the exclusive or is their union. The test asks whether the card led
            // outranks every opponent's trump.
            if (leader == Part[pos_.SOne] && atout)
                return ((cmc2A ^ cmc4A) < ctx_.C1 && lmc3A > 1 ? swd + 135 : swd + 125) - Carte;
            if (leader == Part[pos_.SOne]) {
                // Neither opponent can ruff.
                if (!coupe2 && !coupe4) {
                    if (k.A(cmc1, 2) || k.A(cmc3, 2)) return swd + 150 - Carte;
                    if (k.A(cmc2, 2) && k.A(cmc3, 3)) return swd + 200 - Carte;
                    if (k.A(cmc3, 3) && k.A(cmc3, 5) && k.A(cmc2, 4)) return swd + 200 - Carte;
                    if (k.A(cmc1, 3) && lmc1 > 2 && k.A(cmc3, 5) && k.A(cmc2, 2) && k.A(cmc2, 4))
                        return swd + 150 - Carte;
                    if (lmc2 == 1 && lmc2A != 0) return (k.A(cmc4, 2) ? swd + 125 : swd + 135) - Carte;
                    if (lmc4 == 1 && lmc4A != 0) return swd + 135 - Carte;
                    if ((lmc3 == 1 && lmc3A != 0) || (lmc1 == 1 && lmc1A != 0)) return swd + 155 - Carte;
                    return (Sequence == 1 ? swd + 150 : swd + 145) - Carte;
                }
                if (coupe2 && coupe4) return swd + 105 - Carte;
                // Only the second player ruffs here. A longer trump holding elsewhere lowers the
                // bonus from 165 to 150.
                if (coupe2) return (Max3(lmc1A, lmc3A, lmc4A) > lmc2A ? swd + 150 : swd + 165) - Carte;
                // K2 neither led nor held by the partner.
                const bool k2Ailleurs = (Pw(k.K(2)) & (ctx_.C1 ^ cmc3)) == 0;
                return (Max3(lmc1A, lmc3A, lmc2A) > lmc4A || k2Ailleurs ? swd + 150 : swd + 160) - Carte;
            }
            // An opponent holds the top card.
            const uint32_t X = cmc1 ^ cmc3, Y = cmc2 ^ cmc4;
            if (atout) {
                if (k.A(cmc1, 2) && k.A(cmc3, 3) && lmc3 > 1 && k.A(cmc2, 1)) return swd + 140 - Carte;
                if (Sequence == 1) return swd + 125 - Carte;
                if (k.A(cmc2, 1) && k.A(cmc3, 2)) return swd + 135 - Carte;
                if (k.A(cmc1, 2) && k.A(cmc4, 1) && k.A(cmc4, 3) && lmc1 > 1) return swd + 90 - Carte;
                return swd + 105 - Carte;
            }
            // An opponent can ruff. A partner who can also ruff raises the bonus, and more so when
            // the fourth player still follows.
            if (coupe2 || coupe4) {
                if (!coupe3) return swd + 100 - Carte;
                return (cmc4 == 0 ? swd + 120 : swd + 140) - Carte;
            }
            if (coupe3) {
                if ((cmc1 & 0xF00) == 0xF00) return ((cmc2 & 0x1000) != 0 ? swd + 190 : swd + 180) - Carte;
                if ((cmc1 & 0xE00) == 0xE00) return ((cmc2 & 0x1000) != 0 ? swd + 185 : swd + 175) - Carte;
                if ((cmc1 & 0x700) == 0x700) return ((Y & 0x1800) == 0x1800 ? swd + 160 : swd + 180) - Carte;
                if ((leader == Suiv[pos_.SOne] && lmc2 == 1) || (leader == Prec[pos_.SOne] && lmc4 == 1))
                    return swd + 150 - Carte;
                return (lmc1A <= lmc3A ? swd + 140 : swd + 155) - Carte;
            }
            if ((lmc1 > 1 && lmc3 > 1 && lmc2 == 1 && lmc2A != 0) || (lmc4 == 1 && lmc4A != 0))
                return swd + 100 - Carte;
            if (lmc1 > 1 && lmc3 == 1 && lmc2 > 1 && lmc4 > 1 && lmc3A != 0) return swd + 145 - Carte;
            if ((X & 0xF00) == 0xF00 && M13 > 3) return swd + 180 - Carte;
            if ((X & 0xE00) == 0xE00 && M13 > 2) return swd + 175 - Carte;
            if ((cmc3 & 0xB00) == 0xB00 && (cmc2 & 0x400) == 0x400) return swd + 180 - Carte;
            if (k.A(cmc1, 2) && k.A(cmc3, 3) && lmc3 > 1 && k.A(cmc2, 1)) return swd + 180 - Carte;
            if (cmc1 > 0x400 && cmc3 > 0x800 && (cmc4 & 0x1200) == 0x1200) return swd + 160 - Carte;
            if (Sequence == 1) return swd + 145 - Carte;
            if (k.A(cmc2, 1) && k.A(cmc3, 2)) return swd + 180 - Carte;
            if ((X & 0x700) == 0x700 && M13 > 2)
                return ((Y & 0x1800) == 0x1800 ? swd + 160 : swd + 180) - Carte;
            // The partner's top card outranks the fourth player's.
            if (cmc3 > cmc4) return swd + 135 - Carte;
            if (k.A(cmc1, 2) && k.A(cmc4, 1) && k.A(cmc4, 3) && lmc1 > 1) return swd + 80 - Carte;
            return swd + 105 - Carte;
        };
        // This very lead produced a cut-off in this very position before.
        return regles() + (mem_->BMove1[pos_.SOne][s][Carte][pos_.NPli] == pos_.PositionCourante ? 100 : 0);
    };
    // The list is numbered from 1 to n. Weights are added to Poids, so earlier contributions are
    // kept.
    for (int i = 1; i <= n; ++i) {
        TListeC &L = Liste[i];
        L.Poids += poids(L.Couleur, L.Carte, L.Sequence);
    }
}

} // namespace vasterel
