#include "solver/Position.h"

#include <algorithm>

namespace vasterel {

bool Position::Pose(const Requete &q) {
    Atout = q.Atout % 5;
    Entameur = q.Entameur;
    for (int s = 1; s <= 4; ++s)
        for (int k = 0; k <= 13; ++k)
            CouleurEnMainSDM[s][k] = 0;
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            MainsDM[seat][s] = q.Mains[seat][s];

    RangDebut = q.CartesSurTable + 1;
    // The cards on the table go back to their players; the search replays them as forced plays.
    int joueur = Entameur;
    for (int i = 1; i < RangDebut; ++i) {
        MainsDM[joueur][q.CouleursJouees[i]] ^= static_cast<uint32_t>(PW[q.RangsJoues[i]]);
        joueur = Suiv[joueur];
    }
    for (int s = 1; s <= 4; ++s)
        CouleurEnMainSDM[s][0] = MainsDM[1][s] ^ MainsDM[2][s] ^ MainsDM[3][s] ^ MainsDM[4][s];

    PositionCourante = INT64_MAX;
    NombreDeCartesEnJeu = 0;
    for (int s = 1; s <= 4; ++s)
        NombreDeCartesEnJeu += NumberOnes[CouleurEnMainSDM[s][0]];
    NLevees = NombreDeCartesEnJeu / 4;
    PP = PPRang = NPli = 0;
    Levees = 0;

    // The union is an exclusive or: a card held twice vanishes from it and the counts disagree. A card put
    // back from the table into a hand that still holds it vanishes from the hand the same way.
    if (NombreDeCartesEnJeu == 0 || NombreDeCartesEnJeu % 4 != 0) return false;
    for (int seat = 1; seat <= 4; ++seat) {
        int n = 0;
        for (int s = 1; s <= 4; ++s)
            n += NumberOnes[MainsDM[seat][s]];
        if (n != NombreDeCartesEnJeu / 4) return false;
    }
    return true;
}

int Position::JoueDernierPli(int L, int &couleurGagnante, int &W) const {
    auto carte = [&](int seat, int &couleur) -> uint32_t {
        for (int s = 1; s <= 4; ++s)
            if (MainsDM[seat][s] != 0) {
                couleur = s;
                return MainsDM[seat][s];
            }
        couleur = 0;
        return 0;
    };
    uint32_t meilleure = carte(L, couleurGagnante);
    int gagnant = L;
    W = 13;
    const int suivants[] = {Suiv[L], Part[L], Prec[L]};
    for (int seat : suivants) {
        int couleur = 0;
        const uint32_t c = carte(seat, couleur);
        if (couleur == couleurGagnante) {
            if (c > meilleure) {
                meilleure = c;
                gagnant = seat;
            }
            W = static_cast<int>(meilleure);
        } else if (Atout != 0 && couleur == Atout) {
            // A ruff wins whatever its rank, until an overruff compares trumps again.
            meilleure = c;
            gagnant = seat;
            couleurGagnante = Atout;
            W = 13;
        }
    }
    if (W != 13) W = MaxCard[W];
    return gagnant;
}

int Position::TrickWinner(int Coul, int Carte, int &WR) const {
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
