#include "solver/Echange.h"

namespace vasterel {

TDonne Donne;
FutPli FutP1 = nullptr;

SolveurDM &SolveurParDefaut() {
    static SolveurDM solveur;
    return solveur;
}

Requete RequeteDe(const TDonne &donne, int estimation) {
    Requete q;
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            q.Mains[seat][s] = donne.CartesEnMain[seat][s];
    q.Entameur = donne.MainD;
    q.Atout = donne.Atout;
    // Up to the last card given: a gap before it leaves a suit 0 there, which the solver refuses.
    for (int i = 1; i <= 3; ++i) {
        q.CouleursJouees[i] = donne.CouleursJouees[i];
        q.RangsJoues[i] = donne.CartesJouees[i];
        if (donne.CouleursJouees[i] != 0) q.CartesSurTable = i;
    }
    q.Estimation = estimation;
    q.EstimeSecondeCarte = donne.ModeWinner == 1;
    q.GardeTable = donne.ModeInit_TT != 1 && donne.ModeInit_TT != 3;
    q.GardeOwners = donne.ModeInit_FO == 2;
    q.GardeMemoires = donne.ModeInit_BM != 1;
    q.LibereTable = donne.ModeDispose_TT == 1;
    q.LibereCMN = donne.ModeDispose_CMN == 1;
    return q;
}

void SolveurDM::Resoudre(const TDonne &donne, TFutursPlis &resultat, int estimation) {
    const Reponse r = Resoudre(RequeteDe(donne, estimation));
    resultat.CartesRetournees = r.CarteUnique ? 1 : 0;
    resultat.Joueur = r.Joueur;
    resultat.Score[1] = r.Levees;
    if (r.CarteUnique) {
        resultat.Couleurs[1] = r.Couleur;
        resultat.Cartes[1] = r.Rang;
    }
}

void SODM_SolveurDM() {
    if (FutP1 != nullptr) SolveurParDefaut().Resoudre(Donne, *FutP1);
}

TDonne RequeteDonne(const TCarreWord &deal, int leader, int strain) {
    TDonne d;
    d.ModeWinner = 1;
    d.ModeInit_TT = d.ModeInit_BM = d.ModeInit_FO = 1;
    d.ModeDispose_TT = d.ModeDispose_CMN = 1;
    d.Atout = static_cast<uint8_t>(strain);
    d.MainD = static_cast<uint8_t>(leader);
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            d.CartesEnMain[seat][s] = deal[seat][s];
    return d;
}

namespace {
int CartesEnMain(const TCarreWord &deal, int seat) {
    int cartes = 0;
    for (int s = 1; s <= 4; ++s)
        cartes += NumberOnes[deal[seat][s]];
    return cartes;
}
} // namespace

int LeveesDeLaReponse(const TCarreWord &deal, int declarant, int leveesEntame) {
    return leveesEntame < 0 ? -1 : CartesEnMain(deal, declarant) - leveesEntame;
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
    const int cartes = CartesEnMain(deal, 1);
    for (int declarant = 1; declarant <= 4; ++declarant) {
        TDonne d = RequeteDonne(deal, Suiv[declarant], strain);
        const bool premier = declarant == 1;
        d.ModeInit_TT = d.ModeInit_FO = d.ModeInit_BM = premier ? 1 : 2;
        d.ModeDispose_TT = declarant == 4 ? 1 : 0;
        // The first guess of the tricks of the side on lead, from the row's earlier answers: with S on lead
        // N-S take about what N took as declarer, with W (N) on lead E-W (N-S) about what they took in
        // defence when E (S) led.
        int estimation = -1;
        if (declarant == 2)
            estimation = levees[1];
        else if (declarant > 2 && levees[static_cast<size_t>(declarant - 2)] >= 0)
            estimation = cartes - levees[static_cast<size_t>(declarant - 2)];
        TFutursPlis r;
        solveur.Resoudre(d, r, estimation);
        levees[static_cast<size_t>(declarant)] = LeveesDeLaReponse(deal, declarant, r.Score[1]);
    }
    return levees;
}

} // namespace vasterel
