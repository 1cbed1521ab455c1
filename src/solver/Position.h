#pragma once
// The cards of a position and the play that led to it: the four hands, the cards in play at each trick, the
// cards of the tricks played, the seat to play. Playing a card and taking it back; nothing of the search that
// walks the positions, which owns the cursor's moves.

#include "hand/TableBornee.h"
#include "hand/VariablesGlobales.h"
#include "solver/OutilsCartes.h"
#include "solver/Requete.h"

#include <algorithm>
#include <cstdint>

namespace vasterel {

struct Position {
    int Atout = 0;    // the trump suit, 0 at notrump
    int Entameur = 1; // the seat on lead at the request: values are seen from its side
    TableBornee<TableBornee<uint32_t, 1, 4>, 1, 4> MainsDM{};           // [seat][suit]
    TableBornee<TableBornee<uint32_t, 0, 13>, 1, 4> CouleurEnMainSDM{}; // [suit][trick]: the cards in play
    int NombreDeCartesEnJeu = 0; // at the request's start, the cards on the table included
    int NLevees = 0;
    int RangDebut = 1; // the place in the first trick of the first card the search chooses
    // The key of the hands: it counts each seat's cards per suit, so that the same hands reached by another
    // order of play have the same key.
    int64_t PositionCourante = 0;
    uint32_t Levees = 0; // bit t - 1: trick t won by the side of Entameur

    // The cursor: the ply PP (cards played), its place in its trick PPRang (0 for the fourth card), the trick
    // NPli, the seat SOne that plays at PP.
    int PP = 0, PPRang = 0, NPli = 0, SOne = 0;
    int TKCP = 0; // the suit of the card last played
    // Per ply: the card's code (rank, + 16 when of the suit led, + 32 when a trump), the lowest rank of its
    // group of equal cards, its suit.
    TableBornee<int32_t, 0, 53> Card{}, EX{}, SQ{};
    TableBornee<int32_t, 0, 14> CouleurRequise{}; // per trick: the suit led
    TableBornee<int32_t, 0, 14>
        WinPP{}; // per trick: the ply of the winning card when its rank mattered, else 0

    // Lays out the request's cards: those on the table go back to their players, whom the search has replay
    // them. False for hands that do not make a deal (a card twice, unequal hands, no card).
    bool Pose(const Requete &requete);

    // Moves the cursor to the next ply; at a trick's first card the cards in play carry over from the trick
    // before.
    void Avance() {
        ++PP;
        // Plies are never negative: a mask and a shift, where a signed remainder and quotient take a
        // correction each, at every node.
        PPRang = PP & 3;
        NPli = (PP + 3) >> 2;
        if (PPRang == 1)
            for (int s = 1; s <= 4; ++s)
                CouleurEnMainSDM[s][NPli] = CouleurEnMainSDM[s][NPli - 1];
    }
    void Recule() {
        --PP;
        PPRang = PP & 3;
        NPli = (PP + 3) >> 2;
    }

    // Seat J plays (couleur, carte) at ply PP, the lowest rank of its group exAequo.
    void Joue(int J, int couleur, int carte, int exAequo) {
        TKCP = couleur;
        Card[PP] = carte;
        EX[PP] = exAequo;
        SQ[PP] = couleur;
        if (PPRang == 1) CouleurRequise[NPli] = couleur;
        if (couleur == Atout)
            Card[PP] += 32;
        else if (couleur == CouleurRequise[NPli])
            Card[PP] += 16;
        MainsDM[J][couleur] &= ~static_cast<uint32_t>(PW[carte]);
        FaitPosition(J, couleur, 0);
        CouleurEnMainSDM[couleur][NPli] &= ~static_cast<uint32_t>(PW[carte]);
    }
    // Takes back the card Joue played.
    void Reprend(int J, int couleur, int carte) {
        MainsDM[J][couleur] |= static_cast<uint32_t>(PW[carte]);
        FaitPosition(J, couleur, 1);
        CouleurEnMainSDM[couleur][NPli] |= static_cast<uint32_t>(PW[carte]);
    }
    void FaitPosition(int J, int Coul, int Mode) {
        const int64_t pas = PWPC[(J - 1) * 16 + (Coul - 1) * 4];
        PositionCourante = Mode == 0 ? PositionCourante - pas : PositionCourante + pas;
    }

    // Records trick pli as won by gagnant; returns the tricks of the side of Entameur up to it.
    int EnregistrePli(int pli, int gagnant) {
        // Without a test: which side wins the trick is as good as random to a branch predictor.
        const uint32_t bit = 1u << (pli - 1);
        Levees = (Levees & ~bit) | (MemeCamp(gagnant, Entameur) ? bit : 0u);
        return NumberOnes[Levees & CacheLevees[pli]];
    }
    // The winner of the trick whose last card is at PP, a candidate (Coul, Carte) in its place when Coul is
    // not 0; WR: the ply of the winning card when its rank mattered, else 0. Inline: it runs at every fourth
    // card and for each fourth card weighed early, where the three cards before it stay put across the loop.
    int TrickWinner(int Coul, int Carte, int &WR) const;
    // Plays out a trick in which every seat holds one card, L leading; returns the winner, with the winning
    // suit and the rank that mattered (13 = none).
    int JoueDernierPli(int L, int &couleurGagnante, int &W) const;
};

inline int Position::TrickWinner(int Coul, int Carte, int &WR) const {
    // The trick's four codes, newest first, a candidate card in place of the card at PP; counted and
    // compared without a branch on the cards, whose outcomes a predictor cannot learn.
    const int c0 = Coul == 0                      ? Card[PP]
                   : Coul == Atout                ? Carte + 32
                   : Coul == CouleurRequise[NPli] ? Carte + 16
                                                  : Carte;
    const int c1 = Card[PP - 1], c2 = Card[PP - 2], c3 = Card[PP - 3];
    // The best card as the largest of code * 4 + (3 - i): on equal codes (discards, which never win) the
    // newer card. Scalar, in two pairs: the vector form of four lanes took twice the instructions.
    const int cle = std::max(std::max(c0 * 4 + 3, c1 * 4 + 2), std::max(c2 * 4 + 1, c3 * 4));
    // Codes stay below 48: a code shifted by 5 is 1 for a trump, and shifted by 4 it is 2 for a trump and 1
    // for a card of the suit led.
    const int t = (c0 >> 5) + (c1 >> 5) + (c2 >> 5) + (c3 >> 5);
    const int f = (c0 >> 4) + (c1 >> 4) + (c2 >> 4) + (c3 >> 4) - 2 * t;
    const int meilleur = 3 - (cle & 3);
    const int plyMeilleur = PP - meilleur;
    const bool rangCompte = (t >= 2) | ((t == 0) & (f != 1));
    WR = rangCompte ? plyMeilleur : 0;
    // SOne plays the card at PP; each card before it was played by the seat before.
    return ((SOne + 3 - meilleur) & 3) + 1;
}

} // namespace vasterel
