#pragma once
// Random positions for the comparisons with the reference solver: deals of n cards a hand, cards played to
// the current trick, and a line that describes a request.

#include "hand/VariablesGlobales.h"

#include <random>
#include <string>

namespace vasterel::test {

// Deals n cards to each seat from a shuffled pack.
TCarreWord DonneAleatoire(std::mt19937 &rng, int n);
// Plays k legal cards to the current trick from the leader on: each follows suit when it can.
void JoueDebutDePli(std::mt19937 &rng, TDonne &d, int k);
// The deal, strain, leader and cards on the table of a request.
std::string Decrit(const TDonne &d);

} // namespace vasterel::test
