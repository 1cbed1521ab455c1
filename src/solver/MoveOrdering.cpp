// Candidate moves of the player to move, equivalent cards grouped into one move, sorted so that the moves
// most likely to reach the player's goal come first.

#include "solver/Poids.h"
#include "solver/SolveurDM.h"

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

} // namespace

void SolveurDM::MoveOrdering(int VL, TListeCoups &Liste) {
    // Each move is written below before it is read, and readers stop at the first Carte of -1: the entries
    // past it need no clearing.
    if (pos_.PP < pos_.RangDebut) {
        TListeC &L = Liste[1];
        L.Couleur = static_cast<int8_t>(requete_->CouleursJouees[pos_.PPRang]);
        L.Carte = static_cast<int8_t>(requete_->RangsJoues[pos_.PPRang]);
        L.ExAequo = static_cast<uint8_t>(L.Carte);
        L.Sequence = -1;
        L.Poids = 0;
        L.Gain = 0;
        L.CWR = 0;
        L.PEP = Nil;
        Liste[2].Couleur = 0;
        Liste[2].Carte = -1;
        return;
    }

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

    if (pos_.PPRang == 0 && pos_.PP < SeuilTTPost) {
        // Early tricks: the winner and a deciding table entry of each fourth card, found once here.
        for (int i = 1; i <= n; ++i) {
            TListeC &L = Liste[i];
            pos_.FaitPosition(pos_.SOne, L.Couleur, 0);
            int w = 0;
            L.Gain = static_cast<int8_t>(pos_.TrickWinner(L.Couleur, L.Carte, w));
            L.CWR = static_cast<int8_t>(w);
            L.PEP = Nil;
            VerifieTTImmediat(L, VL);
            pos_.FaitPosition(pos_.SOne, L.Couleur, 1);
        }
    }

    Liste[n + 1].Couleur = 0;
    Liste[n + 1].Carte = -1;
    if (n <= 1) return; // a single move needs no weight, nor the context the weights read

    if (pos_.PPRang == 1) {
        for (int s = 1; s <= 4; ++s) {
            CMC1[s] = pos_.MainsDM[pos_.SOne][s];
            CMC2[s] = pos_.MainsDM[Suiv[pos_.SOne]][s];
            CMC3[s] = pos_.MainsDM[Part[pos_.SOne]][s];
            CMC4[s] = pos_.MainsDM[Prec[pos_.SOne]][s];
            LMC1[s] = NumberOnes[CMC1[s]];
            LMC2[s] = NumberOnes[CMC2[s]];
            LMC3[s] = NumberOnes[CMC3[s]];
            LMC4[s] = NumberOnes[CMC4[s]];
        }
        EtudeEntameLevee();
    } else if (pos_.Atout != 0 || NumberOnes[main[cr]] > 1) {
        // Follow context: at notrump only when following with a choice of cards (a discard reads none).
        int seats[4];
        auto masque = [&](int ply) { return static_cast<uint32_t>(PW[pos_.Card[ply]]); };
        if (pos_.PPRang == 0) {
            CC1 = pos_.SQ[pos_.PP - 3];
            auto garde = [&](int cc) {
                return (cc == CC1 || (pos_.Atout != 0 && cc == pos_.Atout)) ? cc : 0;
            };
            CC2 = garde(pos_.SQ[pos_.PP - 2]);
            CC3 = garde(pos_.SQ[pos_.PP - 1]);
            C1 = masque(pos_.PP - 3);
            C2 = (pos_.Atout == 0 ? CC2 == CC1 : CC2 != 0) ? masque(pos_.PP - 2) : 0;
            C3 = (pos_.Atout == 0 ? CC3 == CC1 : CC3 != 0) ? masque(pos_.PP - 1) : 0;
            seats[0] = Suiv[pos_.SOne], seats[1] = Part[pos_.SOne], seats[2] = Prec[pos_.SOne],
            seats[3] = pos_.SOne;
        } else if (pos_.PPRang == 3) {
            CC1 = pos_.SQ[pos_.PP - 2];
            C1 = masque(pos_.PP - 2);
            if (pos_.Atout == 0) {
                CC2 = pos_.SQ[pos_.PP - 1];
                C2 = masque(pos_.PP - 1);
            } else {
                CC2 = (pos_.SQ[pos_.PP - 1] == CC1 || pos_.SQ[pos_.PP - 1] == pos_.Atout)
                          ? pos_.SQ[pos_.PP - 1]
                          : 0;
                C2 = CC2 != 0 ? masque(pos_.PP - 1) : 0;
            }
            seats[0] = Part[pos_.SOne], seats[1] = Prec[pos_.SOne], seats[2] = pos_.SOne,
            seats[3] = Suiv[pos_.SOne];
        } else {
            C1 = masque(pos_.PP - 1);
            seats[0] = Prec[pos_.SOne], seats[1] = pos_.SOne, seats[2] = Suiv[pos_.SOne],
            seats[3] = Part[pos_.SOne];
        }
        CM1 = pos_.MainsDM[seats[0]][cr], CM2 = pos_.MainsDM[seats[1]][cr];
        CM3 = pos_.MainsDM[seats[2]][cr], CM4 = pos_.MainsDM[seats[3]][cr];
        LM1 = NumberOnes[CM1], LM2 = NumberOnes[CM2], LM3 = NumberOnes[CM3], LM4 = NumberOnes[CM4];
        if (pos_.Atout != 0) {
            CMA1 = pos_.MainsDM[seats[0]][pos_.Atout], CMA2 = pos_.MainsDM[seats[1]][pos_.Atout];
            CMA3 = pos_.MainsDM[seats[2]][pos_.Atout], CMA4 = pos_.MainsDM[seats[3]][pos_.Atout];
            LMA1 = NumberOnes[CMA1], LMA2 = NumberOnes[CMA2];
            LMA3 = NumberOnes[CMA3], LMA4 = NumberOnes[CMA4];
        }
    }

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
    TrieListe(Liste, n);
}

void SolveurDM::TrieListe(TListeCoups &Liste, int n) {
    // Stable insertion: a move passes only moves of lower weight, so moves of equal weight keep their
    // generation order; each move is copied once per place it moves, not swapped.
    for (int i = 2; i <= n; ++i) {
        if (Liste[i].Poids <= Liste[i - 1].Poids) continue;
        const TListeC L = Liste[i];
        int j = i;
        do {
            Liste[j] = Liste[j - 1];
            --j;
        } while (j > 1 && Liste[j - 1].Poids < L.Poids);
        Liste[j] = L;
    }
}

void SolveurDM::EtudeEntameLevee() {
    // Each suit's weight from the opponents' lengths (and at notrump a void partner's): a void counts as a
    // length of (cards still to play after this trick + 4) / 4, and a void opponent holding trumps lowers it.
    const int vide = pos_.NombreDeCartesEnJeu - 3 - pos_.PP + 4;
    const bool atout2 = pos_.Atout != 0 && LMC2[pos_.Atout] > 0,
               atout4 = pos_.Atout != 0 && LMC4[pos_.Atout] > 0;
    for (int i = 1; i <= 4; ++i) {
        const int l2 = LMC2[i], l4 = LMC4[i];
        const int r = i != pos_.Atout && ((l2 == 0 && atout2) || (l4 == 0 && atout4)) ? -10 : 0;
        const int c = (pos_.Atout == 0 && LMC3[i] == 0) ? 15 : 0;
        SWD[i] = r - 2 * ((l2 == 0 ? vide : 4 * l2) + (l4 == 0 ? vide : 4 * l4) + c);
    }
    if (pos_.Atout == 0) return;
    // An opponent with trumps and at most one card of a side suit threatens to ruff it: at the first trick
    // trumps are worth leading, and the suit, while still complete, less so. Only the suits below trumps take
    // the second (the move order rests on it as it stands).
    bool trouve = false;
    for (int j = 1; j <= 4; ++j) {
        if (j == pos_.Atout || !((LMC2[j] < 2 && atout2) || (LMC4[j] < 2 && atout4))) continue;
        trouve = true;
        if (j < pos_.Atout && pos_.CouleurEnMainSDM[j][pos_.NPli] == CouleurPleine) SWD[j] -= 25;
    }
    if (trouve && pos_.PP == 1) SWD[pos_.Atout] += 20;
}

int SolveurDM::WinTrick() const {
    if (pos_.PPRang == 3)
        return pos_.Card[pos_.PP - 2] > pos_.Card[pos_.PP - 1] ? Part[pos_.SOne] : Prec[pos_.SOne];
    if (pos_.Card[pos_.PP - 3] > pos_.Card[pos_.PP - 2])
        return pos_.Card[pos_.PP - 3] > pos_.Card[pos_.PP - 1] ? Suiv[pos_.SOne] : Prec[pos_.SOne];
    return pos_.Card[pos_.PP - 2] > pos_.Card[pos_.PP - 1] ? Part[pos_.SOne] : Prec[pos_.SOne];
}

} // namespace vasterel
