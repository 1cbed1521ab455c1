#pragma once
// What a solver is asked and what it answers, in the solver's own terms. The exchange records of the
// callers written against globals (TDonne, TFutursPlis) convert to and from these.

#include "hand/VariablesGlobales.h"

namespace vasterel {

struct Requete {
    TCarreWord Mains{};     // [seat][suit] masks of the cards still held: those on the table are not
    int Entameur = 1;       // the seat that led, or leads, the trick in progress
    int Atout = SansAtout;  // 1..4 the trump suit, 5 notrump
    int CartesSurTable = 0; // 0..3 cards of the trick in progress, played from Entameur on
    TableBornee<int, 1, 3> CouleursJouees{}, RangsJoues{};

    // The tricks of Entameur's side from the trick in progress on, known to lie in [Plancher, Plafond]
    // (clipped to the tricks left). A request for one target t asks [t - 1, t]: the answer is then t or
    // t - 1, whether the side reaches t. Bounds that do not hold give a bound, not the answer.
    int Plancher = 0;
    int Plafond = 13;
    // A first guess of those tricks, -1 for none: a caller that knows a near answer saves searches. It never
    // changes the answer.
    int Estimation = -1;

    // After the lead of the first trick, the other side's count of sure tricks may choose the second card
    // (only when that card is not on the table already).
    bool EstimeSecondeCarte = true;

    // What a request keeps of the one before, which solved the same deal in the same strain: its
    // transposition table, its card owners, its memories of the moves that cut off.
    bool GardeTable = false;
    bool GardeOwners = false;
    bool GardeMemoires = false;
    // What it releases at the end: the table, the answers of tricks already begun. Keeping them serves the
    // next request of the same deal and strain.
    bool LibereTable = true;
    bool LibereCMN = true;
};

struct Reponse {
    bool Valide = false; // false: the request was inconsistent and nothing else holds
    int Joueur = 0;      // the seat to play next
    int Levees = -1;     // the tricks of Joueur's side from the trick in progress on
    // In the last trick the answer also names Joueur's only card.
    bool CarteUnique = false;
    int Couleur = 0, Rang = 0;
};

} // namespace vasterel
