#pragma once
// Small reads shared by the move weights. Suit masks are 13-bit values compared as numbers: for two
// holdings without common cards, x < y when the top card of y outranks all of x; an empty holding is 0.

#include "hand/VariablesGlobales.h"
#include "solver/SolveurDM.h"
#include "solver/TablesSolveur.h"

#include <algorithm>
#include <cstdint>

namespace vasterel::poids {

// One-card mask of a rank or a card code; 0 for rank -1, 8192 for 13 (a card beyond the cards in play).
inline uint32_t Pw(int r) {
    return static_cast<uint32_t>(PW[r]);
}

// The holding without its top card.
inline uint32_t Reste(uint32_t m) {
    return m ^ Pw(MaxCard[m]);
}

inline int Max3(int a, int b, int c) {
    return std::max(a, std::max(b, c));
}

// One more than the highest card of m (not empty) below its top run of consecutive ranks; 0 when m is one
// run. The ranks from Niveau(m) up hold no card of m but its top run.
inline int Niveau(uint32_t m) {
    const int trou = MaxCard[~m & (Pw(MaxCard[m]) - 1) & CouleurPleine]; // highest rank below the top run
    return trou < 0 ? 0 : MaxCard[m & (Pw(trou) - 1)] + 1;
}

// The lowest card of main equivalent to carte (held): only cards still in play (enJeu) held elsewhere
// separate two cards; cards already played do not.
inline int BasDuGroupe(uint32_t main, uint32_t enJeu, int carte) {
    const int coupure = MaxCard[enJeu & ~main & CacheMainSup[carte]];
    return MinCard[main & CacheMainSup[carte] & CacheMainInf[coupure + 1]];
}

// The lowest card of every group of equivalent cards of main at once, by the same rule: adding each card of
// main one rank up carries through the played cards above it and lands on the next card in play; a card of
// main landed on has a card of its group just below.
inline uint32_t BasDesGroupes(uint32_t main, uint32_t enJeu) {
    const uint32_t joues = ~(enJeu | main) & CouleurPleine;
    return main & ~(joues + (main << 1));
}

// The top cards still in play of one suit: K(k) is the k-th highest (13 beyond them).
struct Rangs {
    explicit Rangs(uint32_t cm) : cm_(cm) {}
    int K(int k) const { return InvRelRang[k][cm_]; }
    // Whether holding x has the k-th highest card in play.
    bool A(uint32_t x, int k) const { return (x & Pw(K(k))) != 0; }

  private:
    uint32_t cm_;
};

} // namespace vasterel::poids

namespace vasterel {

// Whether leading Carte of suit s is judged to give a trick away; the lead context and C1 must be set, CM
// holds the suit's cards in play and leader the seat of its top card. In a trump contract a lead from the
// side holding the top card never counts as losing. Defined here so that both lead weights inline it and
// share their reads of the suit with it.
inline bool SolveurDM::PerdLevee(int s, int Carte, uint32_t CM, int leader) const {
    using namespace poids;
    const Rangs k(CM);
    const uint32_t cmc1 = CMC1[s], cmc2 = CMC2[s], cmc3 = CMC3[s], cmc4 = CMC4[s];
    const int lmc2 = LMC2[s], lmc3 = LMC3[s], lmc4 = LMC4[s];
    if (leader == SOne) {
        if (Atout != 0) return false;
        return (k.A(cmc4, 2) && k.A(cmc1, 3) && lmc4 > 1 && lmc3 > 0) ||
               (cmc1 > 0x1200 && cmc3 > 0x800 && cmc4 > 0x500 && C1 > 0x100);
    }
    if (leader == Part[SOne]) {
        const int rang = RelRang[Carte][CM];
        return (k.A(cmc1, 2) && k.A(cmc1, 4) && k.A(cmc4, 3) && lmc4 > 2 && rang == 2) ||
               (k.A(cmc2, 2) && k.A(cmc1, 3) && k.A(cmc1, 4) && lmc3 != 1 && lmc2 != 1 && rang > 4);
    }
    const uint32_t Y = cmc2 ^ cmc4;
    // An opponent holds a card between the card led and the leader's lowest card.
    const bool entre = (static_cast<uint32_t>(Cache[Carte][MinCard[cmc1]]) & Y) != 0;
    if (entre && (MinCard[cmc2] > Carte || MinCard[cmc4] > Carte)) return true;
    if ((C1 ^ Pw(MaxCard[cmc3])) < cmc4 && (cmc2 < C1 || lmc2 > 1) &&
        MinCard[cmc4 & CacheMainInf[MaxCard[cmc3 ^ C1]]] < MaxCard[cmc1])
        return true;
    if (MinCard[cmc3] > Carte && entre) return true;
    return (cmc1 & 0x540) == 0x540 && ((cmc2 & 0x1280) == 0x1280 || (cmc2 & 0xA80) == 0xA80);
}

} // namespace vasterel
