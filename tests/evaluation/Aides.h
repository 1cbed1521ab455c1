#pragma once
// Helpers of the evaluation tests: hands from text, and parameter records of each test's own.

#include "evaluation/FonctionsOrlune.h"
#include "hand/Pbn.h"

#include <gtest/gtest.h>

namespace vasterel::test {

// "AKQ73.KJT4.95.82": suits 1..4, a void is an empty group.
inline TMainF Main(const char *texte) { return ParseHand(texte); }

// A record with every row 0 and the Milton Work scale: hand points are then the Milton Work points.
inline TCompte CompteVide() {
    TCompte c;
    c.PHO = 'M';
    return c;
}

// Tests that count with parameter records of their own: those of start-up, to change at will.
class AvecParametres : public ::testing::Test {
  protected:
    // Installs c as Personnel A (system 2, option 'A').
    void CompteA(const TCompte &c) { ComptePoints[2] = c; }

    TComptes ComptePoints = ComptesInitiaux();
};

} // namespace vasterel::test
