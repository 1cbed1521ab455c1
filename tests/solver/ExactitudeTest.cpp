// Exactness of the double-dummy solver: published tables of real deals, and agreement with an independent
// solver on random full deals, random partial deals and positions with cards already on the table.

#include "hand/Pbn.h"
#include "solver/DonnesAleatoires.h"
#include "solver/Echange.h"
#include "solver/Estimateurs.h"
#include "solver/ForceBrute.h"
#include "solver/OracleDds.h"
#include "solver/SolveurDM.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vasterel;
using test::Decrit;
using test::DonneAleatoire;
using test::JoueDebutDePli;

namespace {

struct Reference {
    std::string pbn;
    int table[5][4]; // [strain S H D C NT][declarer N E S W]
};

std::vector<Reference> LitReferences() {
    std::ifstream in(VASTEREL_TEST_DATA "/reference-deals-100.txt");
    std::vector<Reference> refs;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PBN ", 0) == 0) {
            const auto a = line.find('"'), b = line.rfind('"');
            refs.push_back({line.substr(a + 1, b - a - 1), {}});
        } else if (line.rfind("TABLE ", 0) == 0) {
            std::istringstream nums(line.substr(6));
            for (auto &strain : refs.back().table)
                for (int &t : strain)
                    nums >> t;
        }
    }
    return refs;
}

int Score(SolveurDM &solveur, const TDonne &d) {
    TFutursPlis r;
    solveur.Resoudre(d, r);
    return r.Score[1];
}

} // namespace

class TablesPubliees : public testing::TestWithParam<int> {};

// Every contract of every deal of the published set: 2000 solves, in shards of 25 deals so that the suite
// spreads over the cores. Solved by rows of one strain, as a table is, so that the four solves of a row
// share their transposition table; the random deals below check single solves.
TEST_P(TablesPubliees, VingtContratsParDonne) {
    const auto refs = LitReferences();
    ASSERT_EQ(refs.size(), 100u);
    SolveurDM solveur;
    for (size_t i = static_cast<size_t>(GetParam()) * 25; i < static_cast<size_t>(GetParam() + 1) * 25; ++i) {
        const TCarreWord deal = ParseDeal(refs[i].pbn);
        for (int strain = 1; strain <= 5; ++strain) {
            const auto rangee = LeveesParDeclarant(solveur, deal, strain);
            for (int declarant = 1; declarant <= 4; ++declarant)
                EXPECT_EQ(rangee[static_cast<size_t>(declarant)], refs[i].table[strain - 1][declarant - 1])
                    << refs[i].pbn << " declarer " << SeatLetter(declarant) << " strain "
                    << StrainName(strain);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Quarts, TablesPubliees, testing::Range(0, 4));

class ExactitudeAleatoire : public testing::TestWithParam<int> {};

// Random full deals, random declarer and strain: shards so that the suite spreads over the cores.
TEST_P(ExactitudeAleatoire, DonnesCompletes) {
    std::mt19937 rng(1000 + static_cast<unsigned>(GetParam()));
    SolveurDM solveur;
    for (int i = 0; i < 40; ++i) {
        TDonne d = RequeteDonne(DonneAleatoire(rng, 13), std::uniform_int_distribution<int>(1, 4)(rng),
                                std::uniform_int_distribution<int>(1, 5)(rng));
        ASSERT_EQ(Score(solveur, d), test::OracleScore(d)) << Decrit(d);
    }
}

// Partial deals of 1 to 12 cards a hand, with 0 to 3 cards already on the current trick.
TEST_P(ExactitudeAleatoire, DonnesPartiellesEtPliEntame) {
    std::mt19937 rng(2000 + static_cast<unsigned>(GetParam()));
    SolveurDM solveur;
    for (int i = 0; i < 150; ++i) {
        const int n = std::uniform_int_distribution<int>(1, 12)(rng);
        TDonne d = RequeteDonne(DonneAleatoire(rng, n), std::uniform_int_distribution<int>(1, 4)(rng),
                                std::uniform_int_distribution<int>(1, 5)(rng));
        JoueDebutDePli(rng, d, std::uniform_int_distribution<int>(0, 3)(rng));
        ASSERT_EQ(Score(solveur, d), test::OracleScore(d)) << Decrit(d);
    }
}

INSTANTIATE_TEST_SUITE_P(Lots, ExactitudeAleatoire, testing::Range(0, 4));

// Positions whose answer hangs on one precise line of play.
TEST(Exactitude, PositionsConstruites) {
    struct Cas {
        const char *deal;
        int leader, strain, attendu; // attendu: tricks of the leader's side
    };
    const Cas cas[] = {
        // Throw-in: S exits with the spade to E's bare ace, and E must lead away from the heart king.
        {"N:2.AQ.. A.K3.. 3..32. ..654.", 3, 5, 2},
        // Uppercut: E ruffs the heart lead with the king; S's overruff with the ace promotes W's jack.
        {"N:..32. K..4. AT... J.5..", 4, 1, 1},
        // Blocked suit: the bare A K opposite Q J 3 2 with no entry to S; the Q J never score.
        {"N:AK.2.2. 9876... QJ32... T54.3..", 1, 5, 3},
        // A trump stopper of a partial deal: whether the side can wait with its guarded trump depends on
        // the tricks left, not on those of a full deal.
        {"N:K6.6.K.7 .KQ8.J.3 75.3.6.4 A9.A.4.5", 2, 1, 3},
    };
    SolveurDM solveur;
    for (const auto &c : cas) {
        const TDonne d = RequeteDonne(ParseDeal(c.deal), c.leader, c.strain);
        EXPECT_EQ(Score(solveur, d), c.attendu) << Decrit(d);
        EXPECT_EQ(test::OracleScore(d), c.attendu) << Decrit(d);
    }
}

// Positions with the lead already on the table, where the other side's count after the lead settles nodes:
// a ruff and a draw of the last trump, an overruff, a trump trick kept after the trump A, hands of nothing
// but trumps, and a suit led whose run is cut short by the leader's side's ruffs.
TEST(Exactitude, PliEntame) {
    struct Cas {
        const char *deal;                   // N to lead, its card already on the table
        int strain, couleur, rang, attendu; // attendu: tricks of E-W, the side of the player to move
    };
    const Cas cas[] = {
        {"N:.A.3.3 32..A. .5.4.4 .6.5.5", 1, 2, 12, 3},        {"N:.A.3.3 .5.4.4 2..5.5 3..A.A", 1, 2, 12, 2},
        {"N:A.2.2. K3.3.. .4.4.4 .5.5.5", 1, 1, 12, 2},        {"N:3.A.. 2Q... .4.4. 56...", 1, 2, 12, 2},
        {"N:2.43.2.2 .8.64.43 3.765.3. .AKQ.5.5", 1, 2, 1, 3}, {"N:.K.3.3 .AQ..4 .2.4.5 .4.A.A", 5, 2, 11, 3},
    };
    SolveurDM solveur;
    for (const auto &c : cas) {
        TDonne d = RequeteDonne(ParseDeal(c.deal), 1, c.strain);
        d.CartesEnMain[1][c.couleur] &= static_cast<uint16_t>(~(1u << c.rang));
        d.CouleursJouees[1] = static_cast<uint8_t>(c.couleur);
        d.CartesJouees[1] = static_cast<uint8_t>(c.rang);
        EXPECT_EQ(Score(solveur, d), c.attendu) << Decrit(d);
        EXPECT_EQ(test::OracleScore(d), c.attendu) << Decrit(d);
    }
}

// Two cards on the table: E led the spade 7 and S discarded the club A. N-S, not on lead at the next trick,
// hold A-Q-5-4 and the singleton K of trumps: W can force S to ruff ahead of its overruff, so only the top
// trumps are sure.
TEST(Exactitude, DeuxCartesSurLaTable) {
    TDonne d = RequeteDonne(ParseDeal("N:5.K.62.743 762.9..K92 .AQ54.8.AT T43.J8.3.Q"), 2, 2);
    d.CartesEnMain[2][1] &= static_cast<uint16_t>(~(1u << 5));
    d.CartesEnMain[3][4] &= static_cast<uint16_t>(~(1u << 12));
    d.CouleursJouees[1] = 1, d.CartesJouees[1] = 5;
    d.CouleursJouees[2] = 4, d.CartesJouees[2] = 12;
    SolveurDM solveur;
    EXPECT_EQ(Score(solveur, d), 4) << Decrit(d); // tricks of E-W, the side of W to move
    EXPECT_EQ(test::OracleScore(d), 4) << Decrit(d);
}

// Small random deals against the plain minimax, which owes nothing to the reference: every leader and strain.
TEST(Exactitude, ForceBrutePetitesDonnes) {
    std::mt19937 rng(3000);
    SolveurDM solveur;
    for (int i = 0; i < 60; ++i) {
        const TCarreWord deal = DonneAleatoire(rng, std::uniform_int_distribution<int>(2, 5)(rng));
        for (int strain = 1; strain <= 5; ++strain)
            for (int leader = 1; leader <= 4; ++leader) {
                const TDonne d = RequeteDonne(deal, leader, strain);
                ASSERT_EQ(Score(solveur, d), test::ForceBrute(deal, leader, strain)) << Decrit(d);
            }
    }
}

// The trump tricks counted from lengths never exceed what the side takes against the best defence, by the
// plain minimax, on small random deals for every leader and trump suit, for either side; and both counts do
// settle positions, the one by rank where the other cannot.
TEST(Exactitude, AtoutsParLongueur) {
    SolveurDM solveur; // the card tables
    std::mt19937 rng(4100);
    int sansRang = 0, parRang = 0;
    for (int i = 0; i < 100; ++i) {
        const int cartes = std::uniform_int_distribution<int>(2, 5)(rng);
        const TCarreWord deal = DonneAleatoire(rng, cartes);
        for (int atout = 1; atout <= 4; ++atout)
            for (int leader = 1; leader <= 4; ++leader) {
                const int plis = test::ForceBrute(deal, leader, atout);
                for (const int H : {leader, static_cast<int>(Suiv[leader])}) {
                    const int siens = H == leader ? plis : cartes - plis;
                    const uint32_t h1 = deal[H][atout], h3 = deal[Part[H]][atout],
                                   autre = deal[Suiv[H]][atout] | deal[Prec[H]][atout];
                    const int n = Estimateurs::AtoutsSansRang(NumberOnes[h1], NumberOnes[h3],
                                                              NumberOnes[deal[Suiv[H]][atout]],
                                                              NumberOnes[deal[Prec[H]][atout]]);
                    const std::string ou = Decrit(RequeteDonne(deal, leader, atout)) + ", side of " +
                                           std::to_string(H) + " takes " + std::to_string(siens);
                    EXPECT_LE(n, siens) << ou;
                    int lb = 13;
                    EXPECT_FALSE(Estimateurs::AtoutsParRang(h1, h3, autre, siens + 1, lb)) << ou;
                    sansRang += n > 0;
                    parRang += n < siens && Estimateurs::AtoutsParRang(h1, h3, autre, siens, lb);
                }
            }
    }
    EXPECT_GT(sansRang, 0);
    EXPECT_GT(parRang, 0);
}

// Fresh trump positions that an early count once settled wrongly, each checked by the plain minimax too: a
// side suit counted for fewer rounds than its longest run was said to end where that longer run ends.
TEST(Exactitude, AtoutSansCarteSurLaTable) {
    struct Cas {
        const char *deal;
        int leader, strain, attendu; // attendu: tricks of the leader's side
        const char *pourquoi;
    };
    const Cas cas[] = {
        {"N:85.QT2.Q9. 9.3.J83.43 7.A5.T6.AJ ..AK2.KT87", 4, 2, 2,
         "W cashes two diamonds; N-S then ruff back and forth and take the rest"},
        {"N:..T72.Q6 .AT.J6.2 A3..Q98. .2.54.J8", 4, 2, 3,
         "after W's diamond lead N-S, holding the best diamond, counted three sure tricks for two"},
        {"N:KQ2..Q9.A .9.AKT.52 5.A.J2.J4 A.T74.65.", 3, 3, 3,
         "E's A K of trumps over S's J, counted as two tricks, were stored as if only the A mattered: later, "
         "with E's K T instead, the J that scores was read from the table as beaten"},
    };
    SolveurDM solveur;
    for (const auto &c : cas) {
        const TCarreWord deal = ParseDeal(c.deal);
        const TDonne d = RequeteDonne(deal, c.leader, c.strain);
        EXPECT_EQ(test::ForceBrute(deal, c.leader, c.strain), c.attendu) << c.pourquoi;
        EXPECT_EQ(test::OracleScore(d), c.attendu) << c.pourquoi;
        EXPECT_EQ(Score(solveur, d), c.attendu) << c.pourquoi;
    }
}
