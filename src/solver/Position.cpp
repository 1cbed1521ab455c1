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

} // namespace vasterel
