// The move picker on hand-made positions, stage by stage: the card already on the table, the groups of
// equivalent cards, the weights and the stable sort.

#include "solver/MovePicker.h"
#include "hand/Pbn.h"
#include "solver/Memoires.h"

#include "Tenue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vasterel;
using test::Tenue;

namespace {

using Etape = MovePicker::Etape;

// N: S AKQ, H 5 3 2; the H 4 at E and the S J at E split N's holdings into groups.
const char *const Donne6 = "N:AKQ.532.. J.4.AKQ.2 T9.AKQ.J. 8.J.T9.AK";

struct Essai {
    Position pos;
    std::unique_ptr<SolveurDMMemoires> mem = std::make_unique<SolveurDMMemoires>();
    TueursParPly tueurs{};
    MovePicker picker{pos, *mem, tueurs};
    Requete q;
    TListeCoups liste{};

    Essai(int leader, int strain) {
        q.Mains = ParseDeal(Donne6);
        q.Entameur = leader;
        q.Atout = strain;
        mem->Efface();
        for (int p = 0; p <= 49; ++p)
            tueurs[1][p] = tueurs[2][p] = -1;
    }
    // The card on the table the request starts from: leader's (couleur, rang).
    void SurTable(int couleur, int rang) {
        q.Mains[q.Entameur][couleur] &= static_cast<uint16_t>(~PW[rang]);
        q.CartesSurTable = 1;
        q.CouleursJouees[1] = couleur;
        q.RangsJoues[1] = rang;
    }
    void Pose() { ASSERT_TRUE(pos.Pose(q)); }
    // The cursor to the next card, played by the seat after the last one.
    void Suivant() {
        pos.Avance();
        pos.SOne = pos.PP == 1 ? pos.Entameur : Suiv[pos.SOne];
    }
    // The moves as "suit:top-bottom" in list order.
    std::vector<std::string> Coups(int n) const {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(std::to_string(liste[i].Couleur) + ":" + std::to_string(liste[i].Carte) + "-" +
                        std::to_string(liste[i].ExAequo));
        return v;
    }
};

} // namespace

// Groups of equivalent cards: only a card still in play elsewhere separates two cards of a hand. A card
// already on the table is the only move; following keeps to the suit led.
TEST(MovePicker, CarteImposeeEtGroupes) {
    Essai lead(1, 5);
    lead.Pose();
    lead.Suivant();
    const int n = lead.picker.Jusqua(Etape::Groupes, lead.q, lead.liste);
    // Hearts first (suits from the fourth down): the 5 alone, the 4 at E splits it from 3-2; then A-K-Q.
    EXPECT_EQ(lead.Coups(n), (std::vector<std::string>{"2:3-3", "2:1-0", "1:12-10"}));
    EXPECT_EQ(lead.liste[n + 1].Carte, -1);

    Essai suite(2, 5); // E has led the heart 4: S, W and N follow
    suite.SurTable(2, 2);
    suite.Pose();
    suite.Suivant();
    ASSERT_EQ(suite.picker.Jusqua(Etape::Fin, suite.q, suite.liste), 1);
    EXPECT_EQ(suite.Coups(1), (std::vector<std::string>{"2:2-2"}));
    EXPECT_EQ(suite.liste[2].Carte, -1);
    suite.pos.Joue(2, 2, 2, 2);
    suite.Suivant(); // S: the A-K-Q of hearts, one move
    EXPECT_EQ(suite.Coups(suite.picker.Jusqua(Etape::Fin, suite.q, suite.liste)),
              (std::vector<std::string>{"2:12-10"}));
    suite.pos.Joue(3, 2, 12, 10);
    suite.Suivant(); // W: the J
    suite.pos.Joue(4, 2, 9, 9);
    suite.Suivant(); // N: 5 and 3-2, the 4 on the table still in play in this trick
    EXPECT_EQ(suite.Coups(suite.picker.Jusqua(Etape::Groupes, suite.q, suite.liste)),
              (std::vector<std::string>{"2:3-3", "2:1-0"}));
}

// Sorting is by decreasing weight, and stable: after the sort the list holds the moves the weights stage
// weighed, moves of equal weight in generation order.
TEST(MovePicker, PoidsPuisTriStable) {
    for (const int strain : {5, 1, 3}) {
        for (const int leader : {1, 3}) {
            Essai e(leader, strain);
            e.Pose();
            e.Suivant();
            const int n = e.picker.Jusqua(Etape::Poids, e.q, e.liste);
            ASSERT_GT(n, 1);
            std::vector<TListeC> avant(e.liste.v.begin(), e.liste.v.begin() + n);
            std::stable_sort(avant.begin(), avant.end(),
                             [](const TListeC &a, const TListeC &b) { return a.Poids > b.Poids; });
            MovePicker::TrieListe(e.liste, n);
            for (int i = 1; i <= n; ++i) {
                EXPECT_EQ(e.liste[i].Couleur, avant[static_cast<size_t>(i - 1)].Couleur) << strain << leader;
                EXPECT_EQ(e.liste[i].Carte, avant[static_cast<size_t>(i - 1)].Carte) << strain << leader;
            }
            // The whole picker gives the same order.
            Essai f(leader, strain);
            f.Pose();
            f.Suivant();
            ASSERT_EQ(f.picker.Jusqua(Etape::Fin, f.q, f.liste), n);
            EXPECT_EQ(f.Coups(n), e.Coups(n));
        }
    }
}

// The sort from a given start against a stable reference, on weights the bridge judgement rarely gives: a
// move climbing to the start, ties at both ends, a first move left in place below the others (start 2, after
// the killer was tried), a full list.
TEST(MovePicker, TriDepuisDebut) {
    const std::vector<std::vector<int>> cas = {
        {5, 9},
        {9, 5},
        {1, 2, 3, 4},
        {4, 3, 3, 4},
        {0, 7, 7, 7, 8},
        {3, 3, 3},
        {-5, 10, -5, 2},
        {2, 1, 9, 1, 9, 2},
        {100, -1, 0, 1, 50, 50, 49, 200, 13, 13, 12, 0, 1, 300},
    };
    for (const auto &poids : cas) {
        const int n = static_cast<int>(poids.size());
        for (const int debut : {1, 2}) {
            TListeCoups liste;
            for (int i = 1; i <= n; ++i) {
                liste[i].Couleur = static_cast<int8_t>(1 + i % 4);
                liste[i].Carte = static_cast<int8_t>(i - 1); // the generation order, to check stability
                liste[i].Poids = poids[static_cast<size_t>(i - 1)];
            }
            std::vector<TListeC> attendu(liste.v.begin(), liste.v.begin() + n);
            std::stable_sort(attendu.begin() + (debut - 1), attendu.end(),
                             [](const TListeC &a, const TListeC &b) { return a.Poids > b.Poids; });
            MovePicker::TrieListe(liste, n, debut);
            for (int i = 1; i <= n; ++i) {
                EXPECT_EQ(liste[i].Carte, attendu[static_cast<size_t>(i - 1)].Carte)
                    << n << ' ' << debut << ' ' << i;
                EXPECT_EQ(liste[i].Poids, attendu[static_cast<size_t>(i - 1)].Poids)
                    << n << ' ' << debut << ' ' << i;
            }
        }
    }
}

// A lead's killer move goes first before any weighing, found inside its group of equal cards; the moves
// weighed after it fails keep the order that the whole picker gives them.
TEST(MovePicker, TueurPuisSuite) {
    for (const int strain : {5, 1}) {
        Essai e(1, strain), f(1, strain);
        for (Essai *x : {&e, &f}) {
            x->tueurs[1][1] = 1;
            x->tueurs[2][1] = 11; // the spade K, inside N's A-K-Q
            x->Pose();
            x->Suivant();
        }
        const int n = e.picker.Jusqua(Etape::Groupes, e.q, e.liste);
        ASSERT_TRUE(e.picker.TueurEnTete(e.liste, n));
        EXPECT_EQ(e.Coups(n), (std::vector<std::string>{"1:12-10", "2:3-3", "2:1-0"}));
        e.picker.OrdonneSuite(e.liste, n);
        std::vector<std::string> attendu = f.Coups(f.picker.Jusqua(Etape::Fin, f.q, f.liste));
        attendu.erase(std::find(attendu.begin(), attendu.end(), "1:12-10"));
        attendu.insert(attendu.begin(), "1:12-10");
        EXPECT_EQ(e.Coups(n), attendu) << strain;
        // A killer that is none of the moves leaves the list as it was.
        e.tueurs[1][1] = 3;
        EXPECT_EQ(e.picker.Jusqua(Etape::Groupes, e.q, e.liste), n);
        const std::vector<std::string> avant = e.Coups(n);
        EXPECT_FALSE(e.picker.TueurEnTete(e.liste, n));
        EXPECT_EQ(e.Coups(n), avant);
    }
}

// The follow context: the holdings in the suit led and in trumps of the trick's seats, from its leader.
TEST(MovePicker, ContexteDUneSuite) {
    Essai e(2, 1); // spades are trumps; E has led the heart 4, S is to play
    e.SurTable(2, 2);
    e.Pose();
    e.Suivant();
    e.pos.Joue(2, 2, 2, 2);
    e.Suivant();
    e.picker.Contexte();
    const ContexteCoups &c = e.picker.ContexteCourant();
    // E (now void in hearts), S, W, N.
    EXPECT_EQ((std::vector<uint32_t>{c.CM1, c.CM2, c.CM3, c.CM4}),
              (std::vector<uint32_t>{0, Tenue("AKQ"), Tenue("J"), Tenue("532")}));
    EXPECT_EQ((std::vector<int>{c.LM1, c.LM2, c.LM3, c.LM4}), (std::vector<int>{0, 3, 1, 3}));
    EXPECT_EQ((std::vector<uint32_t>{c.CMA1, c.CMA2, c.CMA3, c.CMA4}),
              (std::vector<uint32_t>{Tenue("J"), Tenue("T9"), Tenue("8"), Tenue("AKQ")}));
    EXPECT_EQ(c.LMA4, 3);
    EXPECT_EQ(c.C1, static_cast<uint32_t>(PW[e.pos.Card[1]])); // the card led, as the weights compare it
}
