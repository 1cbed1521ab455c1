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
    if (PP < RangDebut) {
        TListeC &L = Liste[1];
        L.Couleur = static_cast<int8_t>(requete_->CouleursJouees[PPRang]);
        L.Carte = static_cast<int8_t>(requete_->RangsJoues[PPRang]);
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
    const auto &main = MainsDM[SOne];
    const int cr = CouleurRequise[NPli]; // the suit led, once the trick has begun
    if (PPRang == 1) {
        for (int s = 4; s >= 1; --s)
            if (main[s] != 0) GroupeCouleur(Liste, n, s, main[s], CouleurEnMainSDM[s][NPli - 1], true, false);
    } else if (main[cr] != 0) {
        GroupeCouleur(Liste, n, cr, main[cr], CouleurEnMainSDM[cr][NPli - 1], false, true);
    } else {
        for (int s = 4; s >= 1; --s)
            if (main[s] != 0)
                GroupeCouleur(Liste, n, s, main[s], CouleurEnMainSDM[s][NPli - 1], false, false);
    }

    if (PPRang == 0 && PP < SeuilTTPost) {
        // Early tricks: the winner and a deciding table entry of each fourth card, found once here.
        for (int i = 1; i <= n; ++i) {
            TListeC &L = Liste[i];
            FaitPosition(SOne, L.Couleur, 0);
            int w = 0;
            L.Gain = static_cast<int8_t>(TrickWinner(L.Couleur, L.Carte, w));
            L.CWR = static_cast<int8_t>(w);
            L.PEP = Nil;
            VerifieTTImmediat(L, VL);
            FaitPosition(SOne, L.Couleur, 1);
        }
    }

    Liste[n + 1].Couleur = 0;
    Liste[n + 1].Carte = -1;
    if (n <= 1) return; // a single move needs no weight, nor the context the weights read

    if (PPRang == 1) {
        for (int s = 1; s <= 4; ++s) {
            CMC1[s] = MainsDM[SOne][s];
            CMC2[s] = MainsDM[Suiv[SOne]][s];
            CMC3[s] = MainsDM[Part[SOne]][s];
            CMC4[s] = MainsDM[Prec[SOne]][s];
            LMC1[s] = NumberOnes[CMC1[s]];
            LMC2[s] = NumberOnes[CMC2[s]];
            LMC3[s] = NumberOnes[CMC3[s]];
            LMC4[s] = NumberOnes[CMC4[s]];
        }
        EtudeEntameLevee();
    } else if (Atout != 0 || NumberOnes[main[cr]] > 1) {
        // Follow context: at notrump only when following with a choice of cards (a discard reads none).
        int seats[4];
        auto masque = [&](int ply) { return static_cast<uint32_t>(PW[Card[ply]]); };
        if (PPRang == 0) {
            CC1 = SQ[PP - 3];
            auto garde = [&](int cc) { return (cc == CC1 || (Atout != 0 && cc == Atout)) ? cc : 0; };
            CC2 = garde(SQ[PP - 2]);
            CC3 = garde(SQ[PP - 1]);
            C1 = masque(PP - 3);
            C2 = (Atout == 0 ? CC2 == CC1 : CC2 != 0) ? masque(PP - 2) : 0;
            C3 = (Atout == 0 ? CC3 == CC1 : CC3 != 0) ? masque(PP - 1) : 0;
            seats[0] = Suiv[SOne], seats[1] = Part[SOne], seats[2] = Prec[SOne], seats[3] = SOne;
        } else if (PPRang == 3) {
            CC1 = SQ[PP - 2];
            C1 = masque(PP - 2);
            if (Atout == 0) {
                CC2 = SQ[PP - 1];
                C2 = masque(PP - 1);
            } else {
                CC2 = (SQ[PP - 1] == CC1 || SQ[PP - 1] == Atout) ? SQ[PP - 1] : 0;
                C2 = CC2 != 0 ? masque(PP - 1) : 0;
            }
            seats[0] = Part[SOne], seats[1] = Prec[SOne], seats[2] = SOne, seats[3] = Suiv[SOne];
        } else {
            C1 = masque(PP - 1);
            seats[0] = Prec[SOne], seats[1] = SOne, seats[2] = Suiv[SOne], seats[3] = Part[SOne];
        }
        CM1 = MainsDM[seats[0]][cr], CM2 = MainsDM[seats[1]][cr];
        CM3 = MainsDM[seats[2]][cr], CM4 = MainsDM[seats[3]][cr];
        LM1 = NumberOnes[CM1], LM2 = NumberOnes[CM2], LM3 = NumberOnes[CM3], LM4 = NumberOnes[CM4];
        if (Atout != 0) {
            CMA1 = MainsDM[seats[0]][Atout], CMA2 = MainsDM[seats[1]][Atout];
            CMA3 = MainsDM[seats[2]][Atout], CMA4 = MainsDM[seats[3]][Atout];
            LMA1 = NumberOnes[CMA1], LMA2 = NumberOnes[CMA2];
            LMA3 = NumberOnes[CMA3], LMA4 = NumberOnes[CMA4];
        }
    }

    if (PPRang == 1) {
        if (Atout == 0)
            PoidsEntamesSA(Liste, n);
        else
            PoidsEntamesAtout(Liste, n);
    } else if (Atout == 0) {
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
    const int vide = NombreDeCartesEnJeu - 3 - PP + 4;
    const bool atout2 = Atout != 0 && LMC2[Atout] > 0, atout4 = Atout != 0 && LMC4[Atout] > 0;
    for (int i = 1; i <= 4; ++i) {
        const int l2 = LMC2[i], l4 = LMC4[i];
        const int r = i != Atout && ((l2 == 0 && atout2) || (l4 == 0 && atout4)) ? -10 : 0;
        const int c = (Atout == 0 && LMC3[i] == 0) ? 15 : 0;
        SWD[i] = r - 2 * ((l2 == 0 ? vide : 4 * l2) + (l4 == 0 ? vide : 4 * l4) + c);
    }
    if (Atout == 0) return;
    // An opponent with trumps and at most one card of a side suit threatens to ruff it: at the first trick
    // trumps are worth leading, and the suit, while still complete, less so. Only the suits below trumps take
    // the second (the move order rests on it as it stands).
    bool trouve = false;
    for (int j = 1; j <= 4; ++j) {
        if (j == Atout || !((LMC2[j] < 2 && atout2) || (LMC4[j] < 2 && atout4))) continue;
        trouve = true;
        if (j < Atout && CouleurEnMainSDM[j][NPli] == CouleurPleine) SWD[j] -= 25;
    }
    if (trouve && PP == 1) SWD[Atout] += 20;
}

int SolveurDM::WinTrick() const {
    if (PPRang == 3) return Card[PP - 2] > Card[PP - 1] ? Part[SOne] : Prec[SOne];
    if (Card[PP - 3] > Card[PP - 2]) return Card[PP - 3] > Card[PP - 1] ? Suiv[SOne] : Prec[SOne];
    return Card[PP - 2] > Card[PP - 1] ? Part[SOne] : Prec[SOne];
}

} // namespace vasterel
