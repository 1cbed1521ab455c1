// The quick-trick estimators on hand-made positions: master trumps, runs of equal cards, the combination of
// suit yields with the question of which hand keeps the lead, and nodes settled or left to the search.

#include "hand/Pbn.h"
#include "solver/Echange.h"
#include "solver/Memoires.h"
#include "solver/SolveurDM.h"

#include "Tenue.h"

#include <gtest/gtest.h>

#include <string>

namespace vasterel {

// Sets a solver up on a position as a request does, then reaches its estimators.
struct EssaiEstimations {
    SolveurDM s;
    TDonne d{};

    // strain 1..4 is the trump suit, 5 notrump; target: the tricks the leader's side must reach.
    Node Position(const char *deal, int leader, int strain, int target) {
        d = RequeteDonne(ParseDeal(deal), leader, strain);
        s.donne_ = &d;
        s.Atout = strain % 5;
        for (int c = 1; c <= 4; ++c)
            s.MiniA[c] = 7;
        s.Entameur = leader;
        EXPECT_TRUE(s.FaireLesPilesDeCartes());
        s.mem_->PlisQT.InitPlisQT();
        s.InitOwners();
        s.Target = target;
        Node racine = &s.ligne_[1];
        s.FaitRacine(racine);
        return racine;
    }
    // The combination for the side of J1 over the given suits, from the hand given by lastCR.
    int Ressources(int J1, std::initializer_list<int> couleurs, int lastCR) {
        for (int c = 1; c <= 4; ++c)
            s.SuitPlayed[c] = 1;
        for (int c : couleurs) {
            s.Rendement(J1, c, 7);
            s.Rendement(Part[J1], c, 7);
            s.SuitPlayed[c] = 0;
        }
        s.LastCR = lastCR;
        return s.Ressources(J1, 0);
    }
    int CartesMaitresses(uint32_t x, uint32_t y, uint32_t z) {
        s.LBQT[s.Atout] = 13;
        return s.CartesMaitresses(x, y, z);
    }
    static int ExAequo(uint32_t jm, uint32_t cm) { return SolveurDM::ExAequo(jm, cm); }
    int LaterTrickFirst(int J1) { return s.LaterTrickFirst(J1); }
    int LB(int c) const { return s.LBQT[c]; }
    void Estime(Node n) {
        if (s.Atout == 0)
            s.PlisImmediatsSA(n);
        else
            s.PlisImmediatsAtout(n);
    }
    int Score() {
        TFutursPlis r;
        s.Resoudre(d, r);
        return r.Score[1];
    }
};

} // namespace vasterel

using namespace vasterel;

using test::Tenue;

TEST(Estimations, CartesMaitressesEtExAequo) {
    EssaiEstimations e;
    e.Position("N:AK.2.2. QJ.3.3. T9.4.4. 32.5.5.", 1, 1, 1); // spades are trumps
    struct Cas {
        const char *x, *y, *reste;
        int plis, lb;
    };
    const Cas cas[] = {
        {"AK", "Q32", "AKQJT932", 3, 10}, // A-K against Q-x-x: the Q scores on the third round
        {"A", "K", "AKQ2", 1, 11},        // bare A and bare K may fall together
        {"Q2", "K3", "AKQ32", 0, 13},     // the side on lead holds the master trump
        {"K2", "3", "K32", 2, 13},        // the side on lead has no trump: only lengths matter
    };
    for (const auto &c : cas) {
        EXPECT_EQ(e.CartesMaitresses(Tenue(c.x), Tenue(c.y), Tenue(c.reste)), c.plis) << c.x << " " << c.y;
        EXPECT_EQ(e.LB(1), c.lb) << c.x << " " << c.y;
    }
    EXPECT_EQ(EssaiEstimations::ExAequo(Tenue("KQT"), Tenue("KQJT")), 10); // the J breaks the run below the Q
    EXPECT_EQ(EssaiEstimations::ExAequo(Tenue("AKQ"), Tenue("AKQ2")), 10);
    EXPECT_EQ(EssaiEstimations::ExAequo(Tenue("Q2"), Tenue("KQ2")), 0);
}

// Which hand the lead ends in decides what the side cashes.
TEST(Estimations, RessourcesEtEntrees) {
    struct Cas {
        const char *deal; // N on lead for N-S, notrump
        int lastCR, attendu;
        const char *pourquoi;
    };
    const Cas cas[] = {
        // Spades: 3 tricks from N, ending in S (A-2 opposite K-Q-J); hearts: A-K in N only, ending in N.
        // Hearts first, then spades: 5. Spades first strands the lead in S with no heart.
        {"N:A2.AK.. T98.Q.. KQJ..4. 76.J.2.", 1, 5, "hearts first, then spades"},
        {"N:A2.AK.. T98.Q.. KQJ..4. 76.J.2.", 2, 3, "from S only the spades"},
        {"N:A2.AK.. T98.Q.. KQJ..4. 76.J.2.", 0, 3, "unknown start: the worse hand"},
        // A-K opposite Q-J in both majors: every suit yields as much from either hand.
        {"N:AK.AK.. 32.32.. QJ.QJ.. 54.54..", 1, 4, "two suits from either hand"},
    };
    for (const auto &c : cas) {
        EssaiEstimations e;
        e.Position(c.deal, 1, 5, 1);
        EXPECT_EQ(e.Ressources(1, {1, 2}, c.lastCR), c.attendu) << c.pourquoi;
    }
    // A suit left out contributes nothing and keeps the bound 13.
    EssaiEstimations e;
    e.Position(cas[0].deal, 1, 5, 1);
    EXPECT_EQ(e.Ressources(1, {2}, 1), 2);
    EXPECT_EQ(e.LB(1), 13);
}

// Nodes at the root: settled by the count, by a later trick of the other side, or left to the search.
TEST(Estimations, NoeudsReglesOuNon) {
    struct Cas {
        const char *deal;
        int leader, strain, target;
        int regle, valeur; // settled by an estimate, and its value
        const char *pourquoi;
    };
    const Cas cas[] = {
        {"N:AKQ.A.. 432.2.. 765.3.. JT9.4..", 1, 5, 4, 1, 1, "three spades and the heart A: 4 tricks"},
        {"N:AK2.A.. QJT.2.. 543.3.. 876.4..", 1, 5, 4, 0, 0,
         "one trick short, nothing sure later: the search"},
        // N needs all 3 tricks; N holds A-K of spades and the 2 of hearts, E the heart A: E takes a trick.
        {"N:AK.2.. Q2.A.. 43.3.. 65.4..", 1, 5, 3, 1, 0, "the other side's later trick"},
        // Trumps: A-K and three small against Q-J-T and a singleton: 4 trump tricks.
        {"N:AK432... QJT.32.. ..65432. 5.AKQJ..", 1, 1, 4, 1, 1, "top and long trumps"},
        {"N:AK432... QJT.32.. ..65432. 5.AKQJ..", 1, 1, 5, 0, 0, "the Q wins a round"},
    };
    for (const auto &c : cas) {
        EssaiEstimations e;
        Node n = e.Position(c.deal, c.leader, c.strain, c.target);
        e.Estime(n);
        EXPECT_EQ(n->Target, c.regle) << c.pourquoi;
        if (c.regle == 1) {
            EXPECT_EQ(n->Valeur, c.valeur) << c.pourquoi;
        }
        if (c.regle == 1) { // a settled value agrees with the exact answer
            EXPECT_EQ(e.Score() >= c.target, c.valeur == 1) << c.pourquoi;
        }
    }
}

// LaterTrickFirst in a trump contract: a guarded second trump sitting over the master takes a trick.
TEST(Estimations, AtoutSecondGarde) {
    EssaiEstimations e;
    e.Position("N:A2.2.. K3.3.. 54.4.. 76.5..", 1, 1, 1);
    EXPECT_EQ(e.LaterTrickFirst(1), 1);
    EXPECT_EQ(e.LB(1), 11);
    e.Position("N:A2.2.. K.43.. 53.5.. 76.6..", 1, 1, 1);
    EXPECT_EQ(e.LaterTrickFirst(1), 0); // the K singleton falls under the A
}
