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
    const uint32_t cmc1 = ctx_.CMC1[s], cmc2 = ctx_.CMC2[s], cmc3 = ctx_.CMC3[s], cmc4 = ctx_.CMC4[s];
    const int lmc2 = ctx_.LMC2[s], lmc3 = ctx_.LMC3[s], lmc4 = ctx_.LMC4[s];
    if (leader == pos_.SOne) {
        if (pos_.Atout != 0) return false;
        return (k.A(cmc4, 2) && k.A(cmc1, 3) && lmc4 > 1 && lmc3 > 0) ||
               (cmc1 > 0x1200 && cmc3 > 0x800 && cmc4 > 0x500 && ctx_.C1 > 0x100);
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
    if ((ctx_.C1 ^ Pw(MaxCard[cmc3])) < cmc4 && (cmc2 < ctx_.C1 || lmc2 > 1) &&
        MinCard[cmc4 & CacheMainInf[MaxCard[cmc3 ^ ctx_.C1]]] < MaxCard[cmc1])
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
    if (ctx_.C1 > ctx_.CM2) return -Carte; // the mover cannot beat the card led
    const Rangs k(CM);
    if ((ctx_.CM3 | ctx_.C1) <
        ctx_.CM4) { // the partner beats the card led and all of the next player's cards
        if (ctx_.CM2 <= ctx_.CM3) {
            if (ctx_.C2 <= ctx_.C1) return 40 - Carte;
            return (ctx_.LM3 != 1 && ctx_.LM4 != 1 ? 60 : 0) - Carte;
        }
        if (ctx_.LM4 == 1 || (ctx_.LM4 == 2 && (ctx_.CM3 | ctx_.C1) < Pw(MinCard[ctx_.CM4])))
            return 30 - Carte;
        if (atout) return (ctx_.CM2 < ctx_.CM4 && (ctx_.CM3 | ctx_.C1) < ctx_.C2 ? 60 : 30) - Carte;
        if (ctx_.CM2 >= ctx_.CM4) {
            const int k2 = InvRelRang[2][ctx_.CM3];
            return ((ctx_.CM3 | ctx_.C1) >= ctx_.C2 && ctx_.C2 > ctx_.C1 && Pw(k2) < ctx_.C2 &&
                            MinCard[ctx_.CM4] < k2
                        ? 60
                        : 30) -
                   Carte;
        }
        return ((ctx_.CM3 | ctx_.C1) >= ctx_.C2 ? 30 : 60) - Carte;
    }
    if (ctx_.CM2 <= ctx_.CM3) { // the next player's top card beats the mover's
        if (ctx_.LM3 == 1) return -Carte;
        const uint32_t reste3 = Reste(ctx_.CM3);
        const bool sousLaMain = ctx_.C2 <= ctx_.C1 || (ctx_.CM2 ^ ctx_.C2) <= ctx_.CM1;
        if (ctx_.LM2 <= ctx_.LM3) {
            if (ctx_.CM4 <= ctx_.C1) {
                if (reste3 >= ctx_.CM4 && reste3 >= ctx_.CM2) return (sousLaMain ? 30 : 60) - Carte;
                return (ctx_.C2 <= ctx_.C1 ? 30 : 60) - Carte;
            }
            return (ctx_.C2 <= ctx_.C1 ? 60 : 30) - Carte;
        }
        if (ctx_.CM4 <= ctx_.C1) return sousLaMain ? 30 - Carte : Carte + 40;
        if (reste3 >= ctx_.CM4) {
            if (ctx_.C2 <= ctx_.C1) return 60 - Carte;
            return (ctx_.CM2 ^ ctx_.C2) <= ctx_.CM1 ? 30 - Carte : Carte + 40;
        }
        return (ctx_.C2 <= ctx_.C1 ? 60 : 30) - Carte;
    }
    // The mover's top card beats the next player's.
    if (atout) {
        if ((ctx_.CM1 & 0xC00) != 0 && (ctx_.CM3 & 0xC00) != 0 && ctx_.LM3 > 1 && ctx_.LM2 > ctx_.LM1 &&
            ctx_.CM4 > 0x200)
            return 30 - Carte;
    } else if (((k.A(ctx_.CM1, 2) && k.A(ctx_.CM3, 3)) || (k.A(ctx_.CM1, 3) && k.A(ctx_.CM3, 2))) &&
               ctx_.LM3 > 1 && ctx_.LM2 > ctx_.LM1 && (ctx_.C1 | Reste(ctx_.CM3)) < ctx_.CM4) {
        return 60 - Carte;
    }
    if ((ctx_.CM3 | ctx_.C1) >= ctx_.C2) {
        if (ctx_.C2 <= ctx_.C1 || ctx_.CM4 <= ctx_.CM3) return 30 - Carte;
        return (ctx_.LM4 == 1 && ctx_.C2 > ctx_.CM4 ? 20 : 50) - Carte;
    }
    if (ctx_.LM3 != 1 && k.A(ctx_.CM3, 2) && InvRelRang[2][ctx_.CM2 ^ ctx_.C2] < InvRelRang[2][ctx_.CM1] &&
        ctx_.CM4 > ctx_.C1 && MaxCard[ctx_.CM4] > InvRelRang[2][ctx_.CM3] &&
        (!atout || ctx_.LM4 != 1 || ctx_.LMA4 == 0))
        return 30 - Carte;
    return 60 - Carte;
}

// Third hand following suit. Positions: 1 the leader (the mover's partner), 2 the previous player, 3 the
// mover (C3 the card weighed), 4 the next player.
inline int MovePicker::CouleurFournie3(int Couleur, int Carte, uint32_t CM) const {
    const Position &pos_ = position_;
    using namespace poids;
    if (ctx_.C1 > ctx_.C2 || ctx_.CC2 != Couleur) { // the partner is winning the trick
        if (ctx_.C1 > ctx_.CM4) {
            const uint32_t apres = ctx_.CM3 ^ ctx_.C3;
            if (ctx_.CM3 > ctx_.C1 && ctx_.LM1 == 0 &&
                NumberOnes[apres & CacheMainInf[MaxCard[ctx_.CM2]]] >= ctx_.LM2 &&
                NumberOnes[apres & CacheMainInf[MaxCard[ctx_.CM4 ^ Pw(MinCard[ctx_.CM4])]]] >= ctx_.LM4 - 1 &&
                ctx_.C3 > ctx_.C1)
                return 160 - Carte; // overtake a partner with no card left, keeping enough winners
            if (MaxCard[ctx_.CM3] == MaxCard[CM] && (ctx_.CM4 ^ ctx_.C2 ^ ctx_.CM2) < Pw(MinCard[ctx_.CM3]) &&
                ctx_.LM3 < ctx_.LM1 && Carte == MaxCard[ctx_.CM3])
                return 160 - Carte; // unblock: the shorter hand holds only winners
            return 130 - Carte;
        }
        if (ctx_.CM3 > ctx_.CM4) return (ctx_.C3 > ctx_.CM4 ? 160 : 130) - Carte;
        if (ctx_.LM4 == 1) return 160 - Carte;
        // Cover cheaply: the lowest group of the mover above the next player's second group.
        if (ctx_.C3 > ctx_.C1 && (ctx_.CM4 & (ctx_.C3 - ctx_.C1)) != 0 &&
            ButtomExaequo(pos_.SOne, Couleur, Carte) == MinCard[ctx_.CM3 & ~(Pw(Niveau(ctx_.CM4)) - 1)])
            return 160 - Carte;
        return 130 - Carte;
    }
    if ((ctx_.CM4 | ctx_.C2) < ctx_.CM3) {
        if ((ctx_.CM4 | ctx_.C2) < ctx_.C3) return 160 - Carte;
        return (ctx_.C3 > ctx_.C2 ? 150 : 130) - Carte;
    }
    if (ctx_.CM3 > ctx_.C2) { // the next player holds a card above all of the mover's
        if (ctx_.LM4 == 1 || MinCard[ctx_.CM4] > MaxCard[ctx_.CM3]) return 130 - Carte;
        const uint32_t R = Reste(ctx_.CM4);
        if (R < ctx_.CM3 && (R < ctx_.CM1 || R < Pw(InvRelRang[2][ctx_.CM3])))
            return (ctx_.C3 > ctx_.C2 && R < ctx_.C3 ? 160 : 130) - Carte;
        return (ctx_.C3 > ctx_.C2 ? 160 : 130) - Carte;
    }
    // The mover cannot beat the second card: unblock with the higher of two cards.
    const int bas3 = MinCard[ctx_.CM3];
    if (ctx_.LM3 == 2 && MaxCard[ctx_.CM4 ^ ctx_.CM2] < bas3 && bas3 > MinCard[ctx_.CM1] &&
        bas3 < MaxCard[ctx_.CM1])
        return Carte + 130;
    return 130 - Carte;
}

// Fourth hand following suit. Positions: 1 the leader, 2 the mover's partner, 3 the previous player, 4 the
// mover (C4 the card weighed).
inline int MovePicker::CouleurFournie4(int, int Carte, uint32_t CM) const {
    using namespace poids;
    const uint32_t W = ctx_.C1 ^ ctx_.C3; // the opponents' cards on the table
    if (W >= ctx_.C2)
        return (W < ctx_.CM4 && W < ctx_.C4 ? 150 : 100) - Carte; // win with the cheapest winning group
    const uint32_t apres = ctx_.CM4 ^ ctx_.C4;
    if (ctx_.CM4 > ctx_.C2 && ctx_.LM2 == 0 &&
        NumberOnes[apres & CacheMainInf[MaxCard[ctx_.CM3]]] >= ctx_.LM3 &&
        NumberOnes[apres & CacheMainInf[MaxCard[ctx_.CM1]]] >= ctx_.LM1 && ctx_.C4 > ctx_.C2)
        return 150 - Carte;
    if (MaxCard[ctx_.CM4] == MaxCard[CM] && (ctx_.CM1 ^ ctx_.CM3) < Pw(MinCard[ctx_.CM4]) &&
        ctx_.LM4 < ctx_.LM2 && Carte == MaxCard[ctx_.CM4])
        return 150 - Carte;
    const Rangs k(CM);
    if (ctx_.C2 > ctx_.CM4 && ctx_.LM1 < 2 && ctx_.LM3 < 2 && k.A(ctx_.CM4, 1) && k.A(ctx_.CM4, 2))
        return 150 - Carte;
    return 100 - Carte;
}

} // namespace vasterel
