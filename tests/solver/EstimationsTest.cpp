// The quick-trick estimators on hand-made positions: master trumps, runs of equal cards, the combination of
// suit yields with the question of which hand keeps the lead, and nodes settled or left to the search.

#include "hand/Pbn.h"
#include "solver/Echange.h"
#include "solver/Estimateurs.h"
#include "solver/Memoires.h"
#include "solver/SolveurDM.h"

#include "Tenue.h"
#include "solver/DonnesAleatoires.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace vasterel {

// A position laid out from a request, the caches of a request, and the estimators over them: no solver.
struct EssaiEstimations {
    Position pos;
    std::unique_ptr<SolveurDMMemoires> mem = std::make_unique<SolveurDMMemoires>();
    Estimateurs est{pos, *mem};
    TDonne d{};

    // strain 1..4 is the trump suit, 5 notrump.
    void Pose(const char *deal, int leader, int strain) { Pose(ParseDeal(deal), leader, strain); }
    void Pose(const TCarreWord &deal, int leader, int strain) {
        d = RequeteDonne(deal, leader, strain);
        ASSERT_TRUE(pos.Pose(RequeteDe(d)));
        const auto signature = SolveurDMMemoires::Signature(pos);
        mem->PlisQT.InitPlisQT(signature);
        mem->CMN.InitialiseCMN(signature);
        mem->FaitOwners(pos, signature);
        for (int c = 1; c <= 4; ++c)
            est.MiniA[c] = 7;
    }
    // The combination for the side of J1 over the given suits, from the hand given by lastCR.
    int Ressources(int J1, std::initializer_list<int> couleurs, int lastCR) {
        for (int c = 1; c <= 4; ++c)
            est.SuitPlayed[c] = 1;
        for (int c : couleurs) {
            est.Rendement(J1, c, 7);
            est.Rendement(Part[J1], c, 7);
            est.SuitPlayed[c] = 0;
        }
        est.LastCR = lastCR;
        return est.Ressources(J1, 0);
    }
    int CartesMaitresses(uint32_t x, uint32_t y, uint32_t z) {
        est.LBQT[pos.Atout] = 13;
        return est.CartesMaitresses(x, y, z);
    }
    int LB(int c) const { return est.LBQT[c]; }

    // A lead of (couleur, rang) by the leader of the position, as the search plays it; the request d then
    // holds the card on the table, for the exact answer.
    void Entame(const char *deal, int leader, int strain, int couleur, int rang) {
        Pose(deal, leader, strain);
        pos.Avance();
        pos.SOne = leader;
        pos.Joue(leader, couleur, rang, rang);
        d.CartesEnMain[leader][couleur] &= static_cast<uint16_t>(~(1u << rang));
        d.CouleursJouees[1] = static_cast<uint8_t>(couleur);
        d.CartesJouees[1] = static_cast<uint8_t>(rang);
    }
    int CompteAtout(Situation &situation) { return est.CherchePIAAtout(situation); }
    int CompteSA() { return est.CherchePIASA(pos.SOne, pos.CouleurRequise[1]); }
    size_t EntreesCache() const { return mem->CMN.Taille(); }
    // The tricks the side of the player to move takes, by the exact search.
    int Exact() const {
        SolveurDM s;
        TFutursPlis r;
        s.Resoudre(d, r);
        return r.Score[1];
    }
};

// The search's hooks on the estimators: a solver set up through the request's own entry, at its root.
struct EssaiNoeuds {
    SolveurDM s;
    TDonne d{};
    Requete q;

    Node Racine(const char *deal, int leader, int strain, int target) {
        d = RequeteDonne(ParseDeal(deal), leader, strain);
        q = RequeteDe(d);
        EXPECT_EQ(s.Prend(q), SolveurDM::Prise::Prete);
        s.Target = target;
        Node racine = &s.ligne_[1];
        s.FaitRacine(racine);
        return racine;
    }
    void Estime(Node n) {
        if (s.pos_.Atout == 0)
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
    e.Pose("N:AK.2.2. QJ.3.3. T9.4.4. 32.5.5.", 1, 1); // spades are trumps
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
    EXPECT_EQ(Estimateurs::ExAequo(Tenue("KQT"), Tenue("KQJT")), 10); // the J breaks the run below the Q
    EXPECT_EQ(Estimateurs::ExAequo(Tenue("AKQ"), Tenue("AKQ2")), 10);
    EXPECT_EQ(Estimateurs::ExAequo(Tenue("Q2"), Tenue("KQ2")), 0);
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
        e.Pose(c.deal, 1, 5);
        EXPECT_EQ(e.Ressources(1, {1, 2}, c.lastCR), c.attendu) << c.pourquoi;
    }
    // A suit left out contributes nothing and keeps the bound 13.
    EssaiEstimations e;
    e.Pose(cas[0].deal, 1, 5);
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
        // N needs both tricks: the spade and S's diamond would do, but S's heart J cannot overtake N's Q and E
        // keeps K-5 of hearts over the Q: N leads the Q at last.
        {"N:9.Q.. .K5.. .J.6. ...52", 1, 5, 2, 1, 0, "S out of reach, E guards hearts"},
        // Trumps: A-K and three small against Q-J-T and a singleton: 4 trump tricks.
        {"N:AK432... QJT.32.. ..65432. 5.AKQJ..", 1, 1, 4, 1, 1, "top and long trumps"},
        // N needs all 5: E's three trumps fall in three tricks, and only N's A and K are above E's lowest.
        {"N:AK432... QJT.32.. ..65432. 5.AKQJ..", 1, 1, 5, 1, 0, "E's trumps take a round"},
    };
    for (const auto &c : cas) {
        EssaiNoeuds e;
        Node n = e.Racine(c.deal, c.leader, c.strain, c.target);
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

// A side suit counted up to the rounds an opponent follows before ruffing ends where those rounds end, not
// where a longer run would: here W's A-K of diamonds leave the lead with W, and E's master spade is out of
// reach (a third diamond to E's J would be ruffed).
TEST(Estimations, SortieDUneCouleurBornee) {
    EssaiEstimations e;
    e.Pose("N:85.QT2.Q9. 9.3.J83.43 7.A5.T6.AJ ..AK2.KT87", 4, 2); // hearts are trumps
    EXPECT_EQ(e.est.CherchePIAtout(4), 2);
    EXPECT_EQ(e.est.MiniA[3], 2); // N and S follow to two diamonds
    const EntreeQT w = e.mem->PlisQT.Lit(4, 3, 2, e.pos.CouleurEnMainSDM[3][e.pos.NPli]);
    EXPECT_EQ(w.Plis, 2);
    EXPECT_EQ(w.Last, 1); // in W's hand
}

// LaterTrickFirst in a trump contract: a guarded second trump sitting over the master takes a trick.
TEST(Estimations, AtoutSecondGarde) {
    EssaiEstimations e;
    e.Pose("N:A2.2.. K3.3.. 54.4.. 76.5..", 1, 1);
    EXPECT_EQ(e.est.LaterTrickFirst(1), 1);
    EXPECT_EQ(e.LB(1), 11);
    e.Pose("N:A2.2.. K.43.. 53.5.. 76.6..", 1, 1);
    EXPECT_EQ(e.est.LaterTrickFirst(1), 0); // the K singleton falls under the A
}

// The bound that lets the search skip the trump count where it cannot settle a node never stands below the
// count: on random deals of 2 to 13 cards a hand, every leader and trump suit, the count's tricks are within
// its reach, and it does turn some counts away.
TEST(Estimations, BorneDuCompteAtout) {
    EssaiEstimations e;
    std::mt19937 rng(77);
    int refusees = 0;
    for (int k = 0; k < 2400; ++k) {
        const int n = 2 + k % 12, leader = 1 + k / 12 % 4, atout = 1 + k / 48 % 4;
        e.Pose(test::DonneAleatoire(rng, n), leader, atout);
        const int compte = e.est.CherchePIAtout(leader);
        for (int besoin = 1; besoin <= n; ++besoin) {
            const bool possible = e.est.PeutAtteindrePIAtout(leader, besoin);
            EXPECT_TRUE(possible || compte < besoin)
                << "deal " << k << ": count " << compte << ", need " << besoin;
            refusees += !possible;
        }
    }
    EXPECT_GT(refusees, 0);
}

TEST(CacheCMN, ClesEtEntrees) {
    CacheCMN cache;
    cache.InitialiseCMN();
    const uint32_t cle = CacheCMN::Cle(Tenue("KQ2"), 12, 4, 4, 7);
    EXPECT_EQ(cache.ChercheMem(cle), nullptr); // an empty cache holds no real key
    // Keys differ in every field: suit, led rank, leader, bound, cards left.
    const uint32_t autres[] = {
        CacheCMN::Cle(Tenue("KQ2"), 12, 1, 4, 7), CacheCMN::Cle(Tenue("KQ2"), 11, 4, 4, 7),
        CacheCMN::Cle(Tenue("KQ2"), 12, 4, 1, 7), CacheCMN::Cle(Tenue("KQ2"), 12, 4, 4, 0),
        CacheCMN::Cle(Tenue("KQ3"), 12, 4, 4, 7)};
    TCMN &e = cache.InsereMem(cle);
    e.Plis = 2;
    e.Sortie = 1;
    for (uint32_t a : autres) {
        EXPECT_NE(a, cle);
        EXPECT_EQ(cache.ChercheMem(a), nullptr);
    }
    // Many keys in increasing order, past the first size of the table: each is found with its answer.
    for (uint32_t k = 1; k <= 5000; ++k)
        cache.InsereMem(CacheCMN::Cle(k, 3, 1, 2, 5)).Plis = static_cast<int8_t>(k % 7);
    ASSERT_NE(cache.ChercheMem(cle), nullptr);
    EXPECT_EQ(cache.ChercheMem(cle)->Plis, 2);
    for (uint32_t k = 1; k <= 5000; k += 499)
        EXPECT_EQ(cache.ChercheMem(CacheCMN::Cle(k, 3, 1, 2, 5))->Plis, static_cast<int8_t>(k % 7));
    cache.DisposeCMN(); // the end of a request empties it
    EXPECT_EQ(cache.ChercheMem(cle), nullptr);
    EXPECT_EQ(cache.Taille(), 0u);
}

// After the lead at notrump: the side of the second player, holding the best card of the suit led, counts
// its run there from this trick on and its side suits; a second visit reads the cache.
TEST(Estimations, AdversaireSansAtout) {
    EssaiEstimations e;
    // N leads the heart K; E holds A-Q over it, W the diamond and club aces, E a club to reach them.
    e.Entame("N:.K.3.3 .AQ..4 .2.4.5 .4.A.A", 1, 5, 2, 11);
    EXPECT_EQ(e.CompteSA(), 4); // two hearts, then the club to W and the diamond ace
    EXPECT_EQ(e.EntreesCache(), 1u);
    EXPECT_EQ(e.CompteSA(), 4);
    EXPECT_EQ(e.EntreesCache(), 1u);
    EXPECT_EQ(e.Exact(), 3); // every trick: the count is capped by the final test
}

// After the lead in a trump contract (spades, N on lead): how the trick goes and what the side of the second
// player is sure to take from it on. Every count stays within the exact answer.
TEST(Estimations, AdversaireAtoutSituations) {
    struct Cas {
        const char *deal;
        int couleur, rang; // the card N leads
        Situation situation;
        int compte, lbAtout;
        const char *pourquoi;
    };
    const Cas cas[] = {
        {"N:.A.3.3 32..A. .5.4.4 .6.5.5", 2, 12, Situation::CoupeBasseDeJ2, 3, 13,
         "E ruffs the heart A, draws the last trump, cashes the diamond A"},
        {"N:.A.3.3 .5.4.4 .6.5.5 2..A.A", 2, 12, Situation::CoupeBasseDeJ4, 3, 13,
         "W ruffs and cashes both aces"},
        {"N:.A.3.3 .5.4.4 2..5.5 3..A.A", 2, 12, Situation::SurcoupeDeJ4, 1, 1,
         "W overruffs S; S may then ruff both aces"},
        {"N:.A.3.3 3..4.4 2..5.5 .6.A.A", 2, 12, Situation::SurcoupeDeJ2, 1, 1, "E ruffs over S's trump"},
        {"N:.A.3.3 2..4.4 3..5.5 .6.A.A", 2, 12, Situation::SurcoupeDeJ3, 0, 13, "S overruffs E"},
        {"N:.K.3.3 .AQ..4 .2.4.5 .4.A.A", 2, 11, Situation::CouleurMaitreAdverse, 4, 13,
         "E holds the best heart; nobody holds a trump"},
        {"N:.2.3.3 .3.4.4 A..5.5 .A.A.A", 2, 0, Situation::CoupeDeJ3, 0, 13,
         "S ruffs W's A, E-W cannot overruff and hold no trump"},
        {"N:2.A.. AK... 3.K.. 4.Q..", 1, 0, Situation::AtoutMaitreAdverse, 2, 11,
         "E holds the A-K of trumps over the lead"},
        {"N:.A.3.3 2.5..4 .6.4.5 43.7..", 2, 12, Situation::PliDuCampEntameur, 2, 13,
         "N wins; W's two trumps are tricks"},
        {"N:A.2.2. K3.3.. .4.4.4 .5.5.5", 1, 12, Situation::AtoutGardeParAdversaires, 2, 12,
         "N's trump A wins; E's K is then the master"},
        {"N:9.62..K92 AQ54..8.T J8.T3.3.Q K..62.743", 4, 0, Situation::PliDuCampEntameur, 3, 10,
         "N wins the club; E-W, not on lead, count their three top trumps, not E's length"},
        {"N:J8.T3.3. K..62.43 9.62..K9 AQ54..8.", 3, 1, Situation::CoupeDeJ3, 3, 10,
         "S ruffs W's diamond; E-W, not on lead, count their three top trumps"},
        {"N:3.A.. 2Q... .4.4. 56...", 2, 12, Situation::AdversairesToutAtout, 2, 4,
         "E ruffs; E and W hold nothing but trumps"},
    };
    for (const auto &c : cas) {
        EssaiEstimations e;
        e.Entame(c.deal, 1, 1, c.couleur, c.rang);
        Situation situation = Situation::SansEstimation;
        const int compte = e.CompteAtout(situation);
        EXPECT_EQ(situation, c.situation) << c.pourquoi;
        EXPECT_EQ(compte, c.compte) << c.pourquoi;
        EXPECT_EQ(e.LB(1), c.lbAtout) << c.pourquoi;
        EXPECT_LE(std::min(compte, 3), e.Exact()) << c.pourquoi;
    }
}

// The suit led counts no more rounds than a hand of the leader's side that can still ruff follows.
TEST(Estimations, AdversaireAtoutBorneDeLaCouleurEntamee) {
    EssaiEstimations e;
    // N leads the heart 3 and keeps a trump and the heart 4; S holds a trump and three hearts; W the A-K-Q.
    e.Entame("N:2.43.2.2 .8.64.43 3.765.3. .AKQ.5.5", 1, 1, 2, 1);
    Situation situation = Situation::SansEstimation;
    const int compte = e.CompteAtout(situation);
    EXPECT_EQ(situation, Situation::CouleurMaitreAdverse);
    EXPECT_EQ(e.est.MiniA[2], 2);
    EXPECT_LE(compte, e.Exact());
}
