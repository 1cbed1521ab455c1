#pragma once
// The independent double-dummy solver of the Debian package libdds-dev, as an oracle for exactness and as
// the speed reference. Linked into tests and benchmarks only.

#include "hand/VariablesGlobales.h"

#include <array>

namespace vasterel::test {

// Tricks that the side of the player to move takes from the current trick to the end (the trick in
// progress included), for the same request our solver answers. Aborts the test program on a library error.
int OracleScore(const TDonne &donne);

// Makes the next call start afresh: the library reuses its transposition table when a call has the deal and
// trump of the call before (a table's four declarers), which a timing of fresh solves must not give it.
void OracleOublie();

// Declarer's tricks of a deal of 13-card hands, [strain 1..5][declarer seat 1..4], by the library's own
// whole-table call, which reuses its work across declarers. With `strains` (index 1..5), only the rows it
// keeps are solved, by the same call restricted to them; the others are -1. One thread, as OracleScore.
using TableOracle = std::array<std::array<int, 5>, 6>;
TableOracle OracleTable(const TCarreWord &deal);
TableOracle OracleTable(const TCarreWord &deal, const std::array<bool, 6> &strains);

} // namespace vasterel::test
