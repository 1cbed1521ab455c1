#pragma once
// Small reads shared by the move weights, and the weights both kinds of contract share. Suit masks are 13-bit
// values compared as numbers: for two holdings without common cards, x < y when the top card of y outranks
// all of x; an empty holding is 0.

#include "hand/VariablesGlobales.h"
#include "solver/Memoires.h"
#include "solver/MovePicker.h"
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

// Adds poids(card) to the weight of each of the n moves of Liste.
template <typename F> inline void Pese(TListeCoups &Liste, int n, F poids) {
    for (int i = 1; i <= n; ++i) {
        TListeC &L = Liste[i];
        L.Poids += poids(static_cast<int>(L.Carte));
    }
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
inline bool MovePicker::PerdLevee(int s, int Carte, uint32_t CM, int leader) const {
    const Position &pos_ = position_;
    using namespace poids;
    const Rangs k(CM);
    const uint32_t cmc1 = CMC1[s], cmc2 = CMC2[s], cmc3 = CMC3[s], cmc4 = CMC4[s];
    const int lmc2 = LMC2[s], lmc3 = LMC3[s], lmc4 = LMC4[s];
    if (leader == pos_.SOne) {
        if (pos_.Atout != 0) return false;
        return (k.A(cmc4, 2) && k.A(cmc1, 3) && lmc4 > 1 && lmc3 > 0) ||
               (cmc1 > 0x1200 && cmc3 > 0x800 && cmc4 > 0x500 && C1 > 0x100);
    }
    if (leader == Part[pos_.SOne]) {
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

// The follow-suit weights of the second to fourth hands, shared by both kinds of contract. Defined here so
// that each weighing loop inlines them and reads the trick's context once for all its moves.

// Second hand following suit. Positions: 1 the leader, 2 the mover (C2 the card weighed), 3 the next
// player, 4 the mover's partner. The trump-contract variant differs in three places.
inline int MovePicker::CouleurFournie2(int Couleur, int Carte, uint32_t CM, bool atout) const {
    const Position &pos_ = position_;
    using namespace poids;
    const int r1 = pos_.Card[pos_.PP - 1] % 16;
    if (mem_->BMove2[Couleur][r1][static_cast<int>(CM)] == Carte) return 200;
    if (C1 > CM2) return -Carte; // the mover cannot beat the card led
    const Rangs k(CM);
    if ((CM3 | C1) < CM4) { // the partner beats the card led and all of the next player's cards
        if (CM2 <= CM3) {
            if (C2 <= C1) return 40 - Carte;
            return (LM3 != 1 && LM4 != 1 ? 60 : 0) - Carte;
        }
        if (LM4 == 1 || (LM4 == 2 && (CM3 | C1) < Pw(MinCard[CM4]))) return 30 - Carte;
        if (atout) return (CM2 < CM4 && (CM3 | C1) < C2 ? 60 : 30) - Carte;
        if (CM2 >= CM4) {
            const int k2 = InvRelRang[2][CM3];
            return ((CM3 | C1) >= C2 && C2 > C1 && Pw(k2) < C2 && MinCard[CM4] < k2 ? 60 : 30) - Carte;
        }
        return ((CM3 | C1) >= C2 ? 30 : 60) - Carte;
    }
    if (CM2 <= CM3) { // the next player's top card beats the mover's
        if (LM3 == 1) return -Carte;
        const uint32_t reste3 = Reste(CM3);
        const bool sousLaMain = C2 <= C1 || (CM2 ^ C2) <= CM1;
        if (LM2 <= LM3) {
            if (CM4 <= C1) {
                if (reste3 >= CM4 && reste3 >= CM2) return (sousLaMain ? 30 : 60) - Carte;
                return (C2 <= C1 ? 30 : 60) - Carte;
            }
            return (C2 <= C1 ? 60 : 30) - Carte;
        }
        if (CM4 <= C1) return sousLaMain ? 30 - Carte : Carte + 40;
        if (reste3 >= CM4) {
            if (C2 <= C1) return 60 - Carte;
            return (CM2 ^ C2) <= CM1 ? 30 - Carte : Carte + 40;
        }
        return (C2 <= C1 ? 60 : 30) - Carte;
    }
    // The mover's top card beats the next player's.
    if (atout) {
        if ((CM1 & 0xC00) != 0 && (CM3 & 0xC00) != 0 && LM3 > 1 && LM2 > LM1 && CM4 > 0x200)
            return 30 - Carte;
    } else if (((k.A(CM1, 2) && k.A(CM3, 3)) || (k.A(CM1, 3) && k.A(CM3, 2))) && LM3 > 1 && LM2 > LM1 &&
               (C1 | Reste(CM3)) < CM4) {
        return 60 - Carte;
    }
    if ((CM3 | C1) >= C2) {
        if (C2 <= C1 || CM4 <= CM3) return 30 - Carte;
        return (LM4 == 1 && C2 > CM4 ? 20 : 50) - Carte;
    }
    if (LM3 != 1 && k.A(CM3, 2) && InvRelRang[2][CM2 ^ C2] < InvRelRang[2][CM1] && CM4 > C1 &&
        MaxCard[CM4] > InvRelRang[2][CM3] && (!atout || LM4 != 1 || LMA4 == 0))
        return 30 - Carte;
    return 60 - Carte;
}

// Third hand following suit. Positions: 1 the leader (the mover's partner), 2 the previous player, 3 the
// mover (C3 the card weighed), 4 the next player.
inline int MovePicker::CouleurFournie3(int Couleur, int Carte, uint32_t CM) const {
    const Position &pos_ = position_;
    using namespace poids;
    if (C1 > C2 || CC2 != Couleur) { // the partner is winning the trick
        if (C1 > CM4) {
            const uint32_t apres = CM3 ^ C3;
            if (CM3 > C1 && LM1 == 0 && NumberOnes[apres & CacheMainInf[MaxCard[CM2]]] >= LM2 &&
                NumberOnes[apres & CacheMainInf[MaxCard[CM4 ^ Pw(MinCard[CM4])]]] >= LM4 - 1 && C3 > C1)
                return 160 - Carte; // overtake a partner with no card left, keeping enough winners
            if (MaxCard[CM3] == MaxCard[CM] && (CM4 ^ C2 ^ CM2) < Pw(MinCard[CM3]) && LM3 < LM1 &&
                Carte == MaxCard[CM3])
                return 160 - Carte; // unblock: the shorter hand holds only winners
            return 130 - Carte;
        }
        if (CM3 > CM4) return (C3 > CM4 ? 160 : 130) - Carte;
        if (LM4 == 1) return 160 - Carte;
        // Cover cheaply: the lowest group of the mover above the next player's second group.
        if (C3 > C1 && (CM4 & (C3 - C1)) != 0 &&
            ButtomExaequo(pos_.SOne, Couleur, Carte) == MinCard[CM3 & ~(Pw(Niveau(CM4)) - 1)])
            return 160 - Carte;
        return 130 - Carte;
    }
    if ((CM4 | C2) < CM3) {
        if ((CM4 | C2) < C3) return 160 - Carte;
        return (C3 > C2 ? 150 : 130) - Carte;
    }
    if (CM3 > C2) { // the next player holds a card above all of the mover's
        if (LM4 == 1 || MinCard[CM4] > MaxCard[CM3]) return 130 - Carte;
        const uint32_t R = Reste(CM4);
        if (R < CM3 && (R < CM1 || R < Pw(InvRelRang[2][CM3])))
            return (C3 > C2 && R < C3 ? 160 : 130) - Carte;
        return (C3 > C2 ? 160 : 130) - Carte;
    }
    // The mover cannot beat the second card: unblock with the higher of two cards.
    const int bas3 = MinCard[CM3];
    if (LM3 == 2 && MaxCard[CM4 ^ CM2] < bas3 && bas3 > MinCard[CM1] && bas3 < MaxCard[CM1])
        return Carte + 130;
    return 130 - Carte;
}

// Fourth hand following suit. Positions: 1 the leader, 2 the mover's partner, 3 the previous player, 4 the
// mover (C4 the card weighed).
inline int MovePicker::CouleurFournie4(int, int Carte, uint32_t CM) const {
    using namespace poids;
    const uint32_t W = C1 ^ C3;                                  // the opponents' cards on the table
    if (W >= C2) return (W < CM4 && W < C4 ? 150 : 100) - Carte; // win with the cheapest winning group
    const uint32_t apres = CM4 ^ C4;
    if (CM4 > C2 && LM2 == 0 && NumberOnes[apres & CacheMainInf[MaxCard[CM3]]] >= LM3 &&
        NumberOnes[apres & CacheMainInf[MaxCard[CM1]]] >= LM1 && C4 > C2)
        return 150 - Carte;
    if (MaxCard[CM4] == MaxCard[CM] && (CM1 ^ CM3) < Pw(MinCard[CM4]) && LM4 < LM2 && Carte == MaxCard[CM4])
        return 150 - Carte;
    const Rangs k(CM);
    if (C2 > CM4 && LM1 < 2 && LM3 < 2 && k.A(CM4, 1) && k.A(CM4, 2)) return 150 - Carte;
    return 100 - Carte;
}

} // namespace vasterel
