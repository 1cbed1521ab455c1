#include "solver/Echange.h"

namespace vasterel {

TDonne Donne;
FutPli FutP1 = nullptr;

SolveurDM &SolveurParDefaut() {
    static SolveurDM solveur;
    return solveur;
}

void SODM_SolveurDM() {
    if (FutP1 != nullptr) SolveurParDefaut().Resoudre(Donne, *FutP1);
}

TDonne RequeteDonne(const TCarreWord &deal, int leader, int strain) {
    TDonne d;
    d.ModeWinner = 1;
    d.ModeInit_TT = d.ModeInit_BM = d.ModeInit_FO = d.ModeInit_CMN = 1;
    d.ModeDispose_TT = d.ModeDispose_CMN = 1;
    d.Monde = 0;
    d.Signalisation = 0;
    d.Atout = static_cast<uint8_t>(strain);
    d.MainD = static_cast<uint8_t>(leader);
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            d.CartesEnMain[seat][s] = deal[seat][s];
    return d;
}

int LeveesDeLaReponse(const TCarreWord &deal, int declarant, int leveesEntame) {
    if (leveesEntame < 0) return -1;
    int cartes = 0;
    for (int s = 1; s <= 4; ++s)
        cartes += NumberOnes[deal[declarant][s]];
    return cartes - leveesEntame;
}

int LeveesDuDeclarant(SolveurDM &solveur, const TCarreWord &deal, int declarant, int strain) {
    TFutursPlis r;
    solveur.Resoudre(RequeteDonne(deal, Suiv[declarant], strain), r);
    return LeveesDeLaReponse(deal, declarant, r.Score[1]);
}

std::array<int, 5> LeveesParDeclarant(SolveurDM &solveur, const TCarreWord &deal, int strain) {
    std::array<int, 5> levees{};
    // The four solves share the deal and the strain: the transposition table, the card owners and the
    // memories of moves that cut of the first solve serve the three others, and the table is released after
    // the last. The single-suit answers are shared by every request of the deal anyway.
    // The row's earlier answers are the best first guess of a later one: W declaring with N on lead rarely
    // differs by more than a trick from E declaring with S on lead, and N's answer is the complement of E's.
    int cartes = 0;
    for (int s = 1; s <= 4; ++s)
        cartes += NumberOnes[deal[1][s]];
    for (int declarant = 1; declarant <= 4; ++declarant) {
        TDonne d = RequeteDonne(deal, Suiv[declarant], strain);
        const bool premier = declarant == 1;
        d.ModeInit_TT = d.ModeInit_FO = d.ModeInit_BM = premier ? 1 : 2;
        d.ModeDispose_TT = declarant == 4 ? 1 : 0;
        const int attendu = declarant == 1   ? -1
                            : declarant == 2 ? cartes - levees[1]
                                             : levees[static_cast<size_t>(declarant - 2)];
        TFutursPlis r;
        solveur.Resoudre(d, r, attendu < 0 ? -1 : cartes - attendu);
        levees[static_cast<size_t>(declarant)] = LeveesDeLaReponse(deal, declarant, r.Score[1]);
    }
    return levees;
}

} // namespace vasterel
