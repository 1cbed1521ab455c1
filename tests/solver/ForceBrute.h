#pragma once
// A plain minimax of the card play, with no estimator and no pruning but a memo of the positions met at trick
// boundaries: a second opinion on small positions that owes nothing to the solver or to the reference.

#include "hand/VariablesGlobales.h"

namespace vasterel::test {

// The tricks the side of leader takes from a position of equal hands with no card on the table; strain 1..4
// is the trump suit, 5 notrump. Small hands only (up to about 7 cards a hand).
int ForceBrute(const TCarreWord &deal, int leader, int strain);

} // namespace vasterel::test
