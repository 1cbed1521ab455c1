// Candidate moves of the player to move, equivalent cards grouped into one move, sorted so that the moves
// most likely to reach the player's goal come first.

#include "solver/Memoires.h"
#include "solver/Poids.h"
#include "solver/SolveurDM.h"

#include <algorithm>

namespace vasterel {

namespace {

// Appends to Liste, after entry n, one move per group of equivalent cards of holding m of suit couleur, from
// the top; cs holds the suit's cards in play. Only a card still in play elsewhere separates two cards of m;
// cards already played do not. One step per group, not per rank.
inline void GroupeCouleur(TListeCoups &Liste, int &n, int couleur, uint32_t m, uint32_t cs, bool entame,
                          bool suite) {
    uint32_t bas = poids::BasDesGroupes(m, cs);
    const int haut4 = InvRelRang[4][cs];
    while (m != 0) {
        const int haut = MaxCard[m];
        const int exAequo = MaxCard[bas]; // the groups do not overlap: the highest bottom is the top group's
        const uint32_t groupe = m & CacheMainInf[exAequo];
        m ^= groupe;
        bas ^= static_cast<uint32_t>(PW[exAequo]);
        TListeC &L = Liste[++n];
        L.Couleur = static_cast<int8_t>(couleur);
        L.Carte = static_cast<int8_t>(haut);
        L.ExAequo = static_cast<uint8_t>(exAequo);
        L.Poids = 0;
        L.PEP = Nil;
        const uint32_t reste = groupe ^ static_cast<uint32_t>(PW[haut]);
        // Bitwise, not short-circuit: the outcome follows the cards, and a branch on it is mispredicted.
        const bool sequence = (reste != 0) & (suite | (entame & (MaxCard[reste] > haut4)));
        L.Sequence = static_cast<int8_t>(2 * static_cast<int>(sequence) - 1);
    }
}

// Move i first, the moves before it one place down, in their order.
inline void EnTete(TListeCoups &Liste, int i) {
    std::rotate(&Liste[1], &Liste[i], &Liste[i] + 1);
}

} // namespace

// The picker's stages are functions of their own, to be run and tested apart; at every node they are one
// function again: the calls cost more than the ordering's work on a short list.
[[gnu::flatten]] int SolveurDM::MoveOrdering(int VL, TListeCoups &Liste) {
    if (picker_.CarteImposee(*requete_, Liste)) return 0;
    const int n = picker_.Groupes(Liste);
    if (pos_.PPRang == 0 && pos_.PP < SeuilTTPost) {
        // Early tricks: the winner of each fourth card, then table probes in the order of the weights, up
        // to a card whose entry gives the player his goal: it goes first, and the cards behind it are probed
        // only if tried. A card whose entry decides against him goes last: it cannot cut.
        for (int i = 1; i <= n; ++i) {
            TListeC &L = Liste[i];
            int w = 0;
            L.Gain = static_cast<int8_t>(pos_.TrickWinner(L.Couleur, L.Carte, w));
            L.CWR = static_cast<int8_t>(w);
            L.PEP = NonSondee;
        }
        if (n > 1) picker_.Ordonne(Liste, n);
        const int but = MemeCamp(pos_.SOne, pos_.Entameur) ? 1 : 0;
        int fin = n;
        for (int i = 1; i <= fin;) {
            const int v = SondeImmediat(Liste[i], VL);
            if (v < 0) {
                ++i;
            } else if (v == but) {
                EnTete(Liste, i);
                break;
            } else {
                // Moves i + 1 to fin up one place, move i behind them.
                std::rotate(&Liste[i], &Liste[i] + 1, &Liste[fin] + 1);
                --fin;
            }
        }
        return 0;
    }
    // At a lead the killer move cuts often enough to be tried before the others are weighed (at the other
    // plies it does not: the weights do better).
    if (n > 1 && pos_.PPRang == 1 && picker_.TueurEnTete(Liste, n)) return n;
    if (n > 1) picker_.Ordonne(Liste, n);
    return 0;
}

bool MovePicker::TueurEnTete(TListeCoups &Liste, int n) const {
    const Position &pos_ = position_;
    const int couleur = BestMove[1][pos_.PP], carte = BestMove[2][pos_.PP];
    if (couleur == 0) return false;
    for (int k = 1; k <= n; ++k) {
        if (Liste[k].Couleur != couleur || Liste[k].Carte < carte || Liste[k].ExAequo > carte) continue;
        EnTete(Liste, k);
        return true;
    }
    return false;
}

bool MovePicker::CarteImposee(const Requete &requete, TListeCoups &Liste) {
    const Position &pos_ = position_;
    // Each move is written below before it is read, and readers stop at the first Carte of -1: the entries
    // past it need no clearing.
    if (pos_.PP >= pos_.RangDebut) return false;
    TListeC &L = Liste[1];
    L.Couleur = static_cast<int8_t>(requete.CouleursJouees[pos_.PPRang]);
    L.Carte = static_cast<int8_t>(requete.RangsJoues[pos_.PPRang]);
    L.ExAequo = static_cast<uint8_t>(L.Carte);
    L.Sequence = -1;
    L.Poids = 0;
    L.Gain = 0;
    L.CWR = 0;
    L.PEP = Nil;
    Liste[2].Couleur = 0;
    Liste[2].Carte = -1;
    return true;
}

int MovePicker::Groupes(TListeCoups &Liste) {
    const Position &pos_ = position_;
    int n = 0;
    const auto &main = pos_.MainsDM[pos_.SOne];
    const int cr = pos_.CouleurRequise[pos_.NPli]; // the suit led, once the trick has begun
    if (pos_.PPRang == 1) {
        for (int s = 4; s >= 1; --s)
            if (main[s] != 0)
                GroupeCouleur(Liste, n, s, main[s], pos_.CouleurEnMainSDM[s][pos_.NPli - 1], true, false);
    } else if (main[cr] != 0) {
        GroupeCouleur(Liste, n, cr, main[cr], pos_.CouleurEnMainSDM[cr][pos_.NPli - 1], false, true);
    } else {
        for (int s = 4; s >= 1; --s)
            if (main[s] != 0)
                GroupeCouleur(Liste, n, s, main[s], pos_.CouleurEnMainSDM[s][pos_.NPli - 1], false, false);
    }
    Liste[n + 1].Couleur = 0;
    Liste[n + 1].Carte = -1;
    return n;
}

void MovePicker::Poids(TListeCoups &Liste, int n) {
    const Position &pos_ = position_;
    if (pos_.PPRang == 1) {
        if (pos_.Atout == 0)
            PoidsEntamesSA(Liste, n);
        else
            PoidsEntamesAtout(Liste, n);
    } else if (pos_.Atout == 0) {
        PoidsSuiteSA(Liste, n);
    } else {
        PoidsSuiteAtout(Liste, n);
    }
}

int MovePicker::Jusqua(Etape fin, const Requete &requete, TListeCoups &Liste) {
    if (CarteImposee(requete, Liste)) return 1;
    const int n = Groupes(Liste);
    if (fin <= Etape::GainsDuPli || n <= 1) return n;
    Contexte();
    if (fin == Etape::Contexte) return n;
    Poids(Liste, n);
    if (fin == Etape::Poids) return n;
    TrieListe(Liste, n);
    return n;
}

void MovePicker::Contexte() {
    const Position &pos_ = position_;
    // Every read of the position comes before the first write of the context: to the compiler the two might
    // overlap, and a read after a write would be made again.
    const int J = pos_.SOne, PP = pos_.PP, rang = pos_.PPRang, atout = pos_.Atout;
    const int cr = pos_.CouleurRequise[pos_.NPli];
    const auto &mains = pos_.MainsDM;
    const int j2 = Suiv[J], j3 = Part[J], j4 = Prec[J];
    if (rang == 1) {
        TableBornee<uint32_t, 1, 4> m1, m2, m3, m4;
        for (int s = 1; s <= 4; ++s)
            m1[s] = mains[J][s], m2[s] = mains[j2][s], m3[s] = mains[j3][s], m4[s] = mains[j4][s];
        for (int s = 1; s <= 4; ++s) {
            ctx_.CMC1[s] = m1[s];
            ctx_.CMC2[s] = m2[s];
            ctx_.CMC3[s] = m3[s];
            ctx_.CMC4[s] = m4[s];
            ctx_.LMC1[s] = NumberOnes[m1[s]];
            ctx_.LMC2[s] = NumberOnes[m2[s]];
            ctx_.LMC3[s] = NumberOnes[m3[s]];
            ctx_.LMC4[s] = NumberOnes[m4[s]];
        }
        EtudeEntameLevee();
        return;
    }
    // Follow context: at notrump only when following with a choice of cards (a discard reads none).
    if (atout == 0 && NumberOnes[mains[J][cr]] <= 1) return;
    // The seats in the order of the trick, from its leader.
    const int l0 = rang == 0 ? j2 : rang == 3 ? j3 : j4;
    const int l1 = Suiv[l0], l2 = Part[l0], l3 = Prec[l0];
    const uint32_t m1 = mains[l0][cr], m2 = mains[l1][cr], m3 = mains[l2][cr], m4 = mains[l3][cr];
    auto masque = [](int code) { return static_cast<uint32_t>(PW[code]); };
    if (rang == 0) {
        const int s1 = pos_.SQ[PP - 3], s2 = pos_.SQ[PP - 2], s3 = pos_.SQ[PP - 1];
        const int k1 = pos_.Card[PP - 3], k2 = pos_.Card[PP - 2], k3 = pos_.Card[PP - 1];
        auto garde = [&](int cc) { return (cc == s1 || (atout != 0 && cc == atout)) ? cc : 0; };
        const int cc2 = garde(s2), cc3 = garde(s3);
        ctx_.CC1 = s1;
        ctx_.CC2 = cc2;
        ctx_.CC3 = cc3;
        ctx_.C1 = masque(k1);
        ctx_.C2 = (atout == 0 ? cc2 == s1 : cc2 != 0) ? masque(k2) : 0;
        ctx_.C3 = (atout == 0 ? cc3 == s1 : cc3 != 0) ? masque(k3) : 0;
    } else if (rang == 3) {
        const int s1 = pos_.SQ[PP - 2], s2 = pos_.SQ[PP - 1];
        const int k1 = pos_.Card[PP - 2], k2 = pos_.Card[PP - 1];
        ctx_.CC1 = s1;
        ctx_.C1 = masque(k1);
        if (atout == 0) {
            ctx_.CC2 = s2;
            ctx_.C2 = masque(k2);
        } else {
            const int cc2 = (s2 == s1 || s2 == atout) ? s2 : 0;
            ctx_.CC2 = cc2;
            ctx_.C2 = cc2 != 0 ? masque(k2) : 0;
        }
    } else {
        ctx_.C1 = masque(pos_.Card[PP - 1]);
    }
    ctx_.CM1 = m1, ctx_.CM2 = m2, ctx_.CM3 = m3, ctx_.CM4 = m4;
    ctx_.LM1 = NumberOnes[m1], ctx_.LM2 = NumberOnes[m2], ctx_.LM3 = NumberOnes[m3],
    ctx_.LM4 = NumberOnes[m4];
    if (atout != 0) {
        const uint32_t a1 = mains[l0][atout], a2 = mains[l1][atout], a3 = mains[l2][atout],
                       a4 = mains[l3][atout];
        ctx_.CMA1 = a1, ctx_.CMA2 = a2, ctx_.CMA3 = a3, ctx_.CMA4 = a4;
        ctx_.LMA1 = NumberOnes[a1], ctx_.LMA2 = NumberOnes[a2];
        ctx_.LMA3 = NumberOnes[a3], ctx_.LMA4 = NumberOnes[a4];
    }
}

void MovePicker::TrieListe(TListeCoups &Liste, int n, int debut) {
    // Stable insertion: a move passes only moves of lower weight, so moves of equal weight keep their
    // generation order; each move is copied once per place it moves, not swapped. The inner loop walks a
    // pointer to the first place: no index to keep beside it.
    TListeC *const premier = &Liste[debut];
    for (int i = debut + 1; i <= n; ++i) {
        if (Liste[i].Poids <= Liste[i - 1].Poids) continue;
        const TListeC L = Liste[i];
        TListeC *p = &Liste[i];
        do {
            *p = *(p - 1);
            --p;
        } while (p != premier && (p - 1)->Poids < L.Poids);
        *p = L;
    }
}

void MovePicker::EtudeEntameLevee() {
    const Position &pos_ = position_;
    // Each suit's weight from the opponents' lengths (and at notrump a void partner's): a void counts as a
    // length of (cards still to play after this trick + 4) / 4, and a void opponent holding trumps lowers it.
    // The position is read into locals first, as in Contexte.
    const int atout = pos_.Atout, PP = pos_.PP;
    const int vide = pos_.NombreDeCartesEnJeu - 3 - PP + 4;
    const bool atout2 = atout != 0 && ctx_.LMC2[atout] > 0, atout4 = atout != 0 && ctx_.LMC4[atout] > 0;
    for (int i = 1; i <= 4; ++i) {
        const int l2 = ctx_.LMC2[i], l4 = ctx_.LMC4[i];
        const int r = i != atout && ((l2 == 0 && atout2) || (l4 == 0 && atout4)) ? -10 : 0;
        const int c = (atout == 0 && ctx_.LMC3[i] == 0) ? 15 : 0;
        ctx_.SWD[i] = r - 2 * ((l2 == 0 ? vide : 4 * l2) + (l4 == 0 ? vide : 4 * l4) + c);
    }
    if (atout == 0) return;
    // An opponent with trumps and at most one card of a side suit threatens to ruff it: at the first trick
    // trumps are worth leading, and the suit, while still complete, less so. Only the suits below trumps take
    // the second (the move order rests on it as it stands).
    const auto &enJeu = pos_.CouleurEnMainSDM;
    const int pli = pos_.NPli;
    bool trouve = false;
    for (int j = 1; j <= 4; ++j) {
        if (j == atout || !((ctx_.LMC2[j] < 2 && atout2) || (ctx_.LMC4[j] < 2 && atout4))) continue;
        trouve = true;
        if (j < atout && enJeu[j][pli] == CouleurPleine) ctx_.SWD[j] -= 25;
    }
    if (trouve && PP == 1) ctx_.SWD[atout] += 20;
}

int MovePicker::WinTrick() const {
    const Position &pos_ = position_;
    if (pos_.PPRang == 3)
        return pos_.Card[pos_.PP - 2] > pos_.Card[pos_.PP - 1] ? Part[pos_.SOne] : Prec[pos_.SOne];
    if (pos_.Card[pos_.PP - 3] > pos_.Card[pos_.PP - 2])
        return pos_.Card[pos_.PP - 3] > pos_.Card[pos_.PP - 1] ? Suiv[pos_.SOne] : Prec[pos_.SOne];
    return pos_.Card[pos_.PP - 2] > pos_.Card[pos_.PP - 1] ? Part[pos_.SOne] : Prec[pos_.SOne];
}

} // namespace vasterel
