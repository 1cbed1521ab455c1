// A position on its own: laying out a request, playing whole tricks and taking them back, the key that
// counts each seat's cards per suit, and the winner of a trick.

#include "solver/Position.h"
#include "hand/Pbn.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace vasterel;

namespace {

Requete Demande(const char *deal, int leader, int strain) {
    Requete q;
    q.Mains = ParseDeal(deal);
    q.Entameur = leader;
    q.Atout = strain;
    return q;
}

struct Coup {
    int seat, couleur, carte;
};

// Plays the next card as the search does: the cursor moves, the seat to play plays. The trick's last card
// records its winner, who leads the next.
Coup JoueAuHasard(Position &p, std::mt19937 &rng) {
    p.Avance();
    if (p.PP == 1)
        p.SOne = p.Entameur;
    else if (p.PPRang != 1)
        p.SOne = Suiv[p.SOne];
    const int cr = p.PPRang == 1 ? 0 : p.CouleurRequise[p.NPli];
    std::vector<Coup> legaux;
    for (int s = 1; s <= 4; ++s)
        for (int r = 0; r <= 12; ++r)
            if ((p.MainsDM[p.SOne][s] & PW[r]) != 0 && (cr == 0 || s == cr || p.MainsDM[p.SOne][cr] == 0))
                legaux.push_back({p.SOne, s, r});
    const Coup c = legaux[std::uniform_int_distribution<size_t>(0, legaux.size() - 1)(rng)];
    p.Joue(c.seat, c.couleur, c.carte, c.carte);
    return c;
}

} // namespace

// Play and take back are inverses: after any sequence of whole tricks and the same cards taken back in
// reverse order, the hands, the cards in play and the key are those of the start.
TEST(Position, JoueEtReprendSontInverses) {
    const struct {
        const char *deal;
        int leader, strain;
    } cas[] = {
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3", 1, 5},
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3", 4, 2},
        {"N:AK2.3.. QJ.4.5. T9.A.K. 8.2.A2.", 2, 1},
    };
    std::mt19937 rng(29);
    for (const auto &c : cas) {
        Position p;
        ASSERT_TRUE(p.Pose(Demande(c.deal, c.leader, c.strain)));
        const Position depart = p;
        for (int essai = 0; essai < 20; ++essai) {
            std::vector<Coup> joues;
            const int plis = std::uniform_int_distribution<int>(1, p.NLevees - 1)(rng);
            for (int k = 0; k < 4 * plis; ++k) {
                joues.push_back(JoueAuHasard(p, rng));
                if (p.PPRang == 0) {
                    int w = 0;
                    p.SOne = p.TrickWinner(0, 0, w); // leads the next trick
                    p.EnregistrePli(p.NPli, p.SOne);
                }
            }
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(p.CouleurEnMainSDM[s][p.NPli],
                          p.MainsDM[1][s] | p.MainsDM[2][s] | p.MainsDM[3][s] | p.MainsDM[4][s]);
            for (auto it = joues.rbegin(); it != joues.rend(); ++it) {
                p.Reprend(it->seat, it->couleur, it->carte);
                p.Recule();
            }
            EXPECT_EQ(p.PP, 0);
            EXPECT_EQ(p.MainsDM, depart.MainsDM) << c.deal;
            EXPECT_EQ(p.PositionCourante, depart.PositionCourante) << c.deal;
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(p.CouleurEnMainSDM[s][0], depart.CouleurEnMainSDM[s][0]);
        }
    }
}

// The key counts each seat's cards per suit: which small card was played does not change it, which suit or
// which seat does. Cards on the table of the request are back in their players' hands.
TEST(Position, CleParNombreDeCartes) {
    const char *deal = "N:AK2.3.. QJ.4.5. T9.A.K. 8.2.A2.";
    Position a, b;
    ASSERT_TRUE(a.Pose(Demande(deal, 1, 5)));
    b = a;
    a.Avance();
    a.Joue(1, 1, 12, 11); // N leads the A of spades
    b.Avance();
    b.Joue(1, 1, 0, 0); // or the 2
    EXPECT_EQ(a.PositionCourante, b.PositionCourante);
    Position c = b;
    c.Reprend(1, 1, 0);
    c.Joue(1, 2, 1, 1); // or the 3 of hearts
    EXPECT_NE(a.PositionCourante, c.PositionCourante);

    Requete enCours = Demande(deal, 1, 5);
    enCours.Mains[1][1] &= ~static_cast<uint16_t>(PW[12]);
    enCours.CartesSurTable = 1;
    enCours.CouleursJouees[1] = 1;
    enCours.RangsJoues[1] = 12;
    Position d;
    ASSERT_TRUE(d.Pose(enCours));
    EXPECT_EQ(d.RangDebut, 2);
    EXPECT_EQ(d.NombreDeCartesEnJeu, 16);
    EXPECT_NE(d.MainsDM[1][1] & PW[12], 0);

    // Not a deal: a card played that its player still holds, hands of unequal length.
    enCours.Mains[1][1] |= PW[12];
    EXPECT_FALSE(Position().Pose(enCours));
    Requete inegales = Demande(deal, 1, 5);
    inegales.Mains[4][3] &= ~static_cast<uint16_t>(PW[0]); // W drops the 2 of diamonds
    EXPECT_FALSE(Position().Pose(inegales));
}

// The winner of a trick: the highest card of the suit led, or the highest trump; WR names the winning card's
// ply when its rank decided against a card of its own kind.
TEST(Position, GagnantDuPli) {
    struct Carte {
        int couleur, rang;
    };
    const struct Cas {
        int atout;
        Carte cartes[4]; // N leads, then E, S, W
        int gagnant;
        bool rangCompte;
    } cas[] = {
        {5, {{1, 5}, {1, 9}, {1, 2}, {1, 7}}, 2, true},    // E's 9 beats the cards of the suit led
        {5, {{1, 5}, {2, 12}, {3, 12}, {1, 3}}, 1, true},  // aces of other suits are discards
        {5, {{1, 5}, {2, 12}, {3, 12}, {4, 3}}, 1, false}, // nobody follows: any card of the suit would do
        {2, {{1, 12}, {2, 0}, {1, 3}, {1, 4}}, 2, false},  // E ruffs the ace: any trump would do
        {2, {{1, 12}, {2, 0}, {2, 1}, {1, 4}}, 3, true},   // S overruffs: the rank mattered
        {1, {{1, 3}, {1, 9}, {2, 12}, {1, 4}}, 2, true},   // trumps led: the highest trump
    };
    for (const Cas &c : cas) {
        Position p;
        p.Atout = c.atout % 5;
        p.Entameur = 1;
        for (int seat = 1; seat <= 4; ++seat)
            p.MainsDM[seat][c.cartes[seat - 1].couleur] = static_cast<uint32_t>(PW[c.cartes[seat - 1].rang]);
        for (int seat = 1; seat <= 4; ++seat) {
            p.Avance();
            p.SOne = seat;
            p.Joue(seat, c.cartes[seat - 1].couleur, c.cartes[seat - 1].rang, c.cartes[seat - 1].rang);
        }
        int w = -1;
        EXPECT_EQ(p.TrickWinner(0, 0, w), c.gagnant) << c.gagnant;
        EXPECT_EQ(w, c.rangCompte ? c.gagnant : 0) << c.gagnant;
    }
}
