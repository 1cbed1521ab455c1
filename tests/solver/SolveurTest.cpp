#include "hand/Pbn.h"
#include "solver/Echange.h"
#include "solver/SolveurDM.h"

#include <gtest/gtest.h>

#include <bit>

using namespace vasterel;

namespace {

TFutursPlis Resout(const TDonne &d) {
    SolveurDM solveur;
    TFutursPlis r;
    solveur.Resoudre(d, r);
    return r;
}

const char *const Complete = "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3";

} // namespace

TEST(Solveur, RequetesIncoherentes) {
    TDonne inegales = RequeteDonne(ParseDeal(Complete), 1, 5);
    inegales.CartesEnMain[4][4] &=
        static_cast<uint16_t>(~(1u << 1)); // W drops the 3 of clubs: 13, 13, 13, 12
    TDonne doublon = RequeteDonne(ParseDeal(Complete), 1, 5);
    doublon.CartesEnMain[1][1] |= 1u << 12;                          // the A of spades held by N and W
    doublon.CartesEnMain[2][1] &= static_cast<uint16_t>(~(1u << 6)); // E gives up the 8 to keep 13 cards
    TDonne atout = RequeteDonne(ParseDeal(Complete), 1, 5);
    atout.Atout = 6;
    TDonne meneur = RequeteDonne(ParseDeal(Complete), 1, 5);
    meneur.MainD = 0;
    TDonne rangJoue = RequeteDonne(ParseDeal(Complete), 1, 5);
    rangJoue.CouleursJouees[1] = 1;
    rangJoue.CartesJouees[1] = 13;
    TDonne carteEncoreEnMain = RequeteDonne(ParseDeal(Complete), 1, 5);
    carteEncoreEnMain.CouleursJouees[1] = 1; // N "played" his Q of spades yet still holds it
    carteEncoreEnMain.CartesJouees[1] = 10;
    TDonne trou = RequeteDonne(ParseDeal(Complete), 1, 5);
    trou.CouleursJouees[2] = 1; // a second card with no first
    trou.CartesJouees[2] = 0;
    TDonne vide{};

    for (const TDonne *d :
         {&inegales, &doublon, &atout, &meneur, &rangJoue, &carteEncoreEnMain, &trou, &vide})
        EXPECT_EQ(Resout(*d).Score[1], -1);
}

TEST(Solveur, DernierPli) {
    struct Cas {
        const char *deal;
        int leader, strain, joues, score;
        int couleur, carte; // card of the player to move
    };
    const Cas cas[] = {
        {"N:A... K... Q... J...", 1, 5, 0, 1, 1, 12}, // the ace wins for N-S
        {"N:2... .2.. 3... ..2.", 1, 5, 0, 1, 1, 0},  // S's 3 beats N's 2 of the led suit
        {"N:A... .2.. 3... ..2.", 1, 2, 0, 0, 1, 12}, // E ruffs the ace
        {"N:A... .2.. 3... .3..", 1, 2, 0, 0, 1, 12}, // E ruffs, W overruffs
        {"N:.... .2.. 3... .3..", 1, 2, 1, 1, 2, 0},  // N's ace is on the table; E to play, E-W win
    };
    for (const auto &c : cas) {
        TDonne d;
        if (c.joues == 0) {
            d = RequeteDonne(ParseDeal(c.deal), c.leader, c.strain);
        } else {
            d = RequeteDonne(ParseDeal("N:2... .2.. 3... .3.."), c.leader, c.strain);
            d.CartesEnMain[1][1] = 0;
            d.CouleursJouees[1] = 1;
            d.CartesJouees[1] = 12;
        }
        const TFutursPlis r = Resout(d);
        EXPECT_EQ(r.Score[1], c.score) << c.deal;
        EXPECT_EQ(r.CartesRetournees, 1);
        EXPECT_EQ(r.Couleurs[1], c.couleur) << c.deal;
        EXPECT_EQ(r.Cartes[1], c.carte) << c.deal;
    }
}

// Through the global exchange, as the evaluation run calls it: the answer is the defence's tricks.
TEST(Solveur, EchangeGlobal) {
    Donne = RequeteDonne(ParseDeal(Complete), 2, 5); // N declares notrump, E leads
    TFutursPlis resultat;
    FutP1 = &resultat;
    SODM_SolveurDM();
    FutP1 = nullptr;
    EXPECT_EQ(resultat.Joueur, 2);
    EXPECT_EQ(13 - resultat.Score[1], 6);
}

// The search is deterministic: the benchmark's node count means something only if this holds.
TEST(Solveur, NoeudsReproductibles) {
    const TCarreWord deal =
        ParseDeal("N:AKQJ.AKQ.AKQ.AKQ T98.JT9.JT9.JT98 765.8765.876.765 432.432.5432.432");
    SolveurDM a, b;
    EXPECT_EQ(LeveesDuDeclarant(a, deal, 1, 5), 13); // all 40 points: the first guess of 14 fails at once
    EXPECT_EQ(LeveesDuDeclarant(a, deal, 1, 1), 13);
    EXPECT_EQ(LeveesDuDeclarant(b, deal, 1, 5), 13);
    EXPECT_EQ(LeveesDuDeclarant(b, deal, 1, 1), 13);
    EXPECT_EQ(a.Noeuds(), b.Noeuds());
    a.RemiseAZeroNoeuds();
    EXPECT_EQ(a.Noeuds(), 0u);
}

// A transposition table held to a small budget stays within it on the slowest benchmark deal (clubs, where
// the table grows to about 6 MiB), and the answers do not change: the table empties itself and starts again.
TEST(Solveur, BudgetDeLaTableDeTransposition) {
    const TCarreWord deal =
        ParseDeal("E:QJT5432.T.6.QJ82 .J97543.K7532.94 87.A62.QJT4.AT75 AK96.KQ8.A98.K63");
    constexpr size_t budget = size_t{2} << 20;
    SolveurDM libre, borne;
    borne.LimiteMemoireTT(budget);
    EXPECT_EQ(LeveesParDeclarant(borne, deal, 4), LeveesParDeclarant(libre, deal, 4));
    EXPECT_LE(borne.MemoireTT(), budget);
    EXPECT_GT(libre.MemoireTT(), budget); // the budget did bind
}

// A path's word covers the owners of exactly its k top cards, none to all thirteen: the owners below them
// are dropped, and the marker bit below them gives the mask back.
TEST(Solveur, CheminDeLaTableDeTransposition) {
    for (int k = 0; k <= 13; ++k) {
        const uint32_t mot = TTChemin::Code(0xFFFFFFFFu, k), marque = mot & (0u - mot);
        const uint32_t couvre = TTChemin::Couvre(marque);
        EXPECT_EQ(std::popcount(couvre), 2 * k) << k;
        EXPECT_EQ(couvre & (marque << 1), k == 0 ? 0u : marque << 1) << k; // the mask starts just above
        EXPECT_EQ(mot, couvre | marque) << k;
    }
}

// A caller's first guess only saves or costs searches: whatever it is, in range or not, the answer stays.
TEST(Solveur, PremiereEstimationSansEffetSurLaReponse) {
    TDonne enCours = RequeteDonne(ParseDeal(Complete), 1, 2); // hearts, N has led the queen of spades
    enCours.CartesEnMain[1][1] ^= PW[10];
    enCours.CouleursJouees[1] = 1;
    enCours.CartesJouees[1] = 10;
    const TDonne requetes[] = {
        RequeteDonne(ParseDeal(Complete), 2, 5),                                     // notrump, E leads
        RequeteDonne(ParseDeal(Complete), 3, 2),                                     // hearts, S leads
        enCours, RequeteDonne(ParseDeal("N:AK2.3.. QJ.4.5. T9.A.K. 8.2.A2."), 1, 5), // four cards each
    };
    SolveurDM solveur;
    for (const TDonne &d : requetes) {
        const int attendu = Resout(d).Score[1];
        ASSERT_GE(attendu, 0);
        // Both ends of the range and past them, and either side of the answer.
        for (const int estimation : {-1, 0, attendu - 1, attendu + 1, 13, 14}) {
            solveur.Oublie();
            TFutursPlis r;
            solveur.Resoudre(d, r, estimation);
            EXPECT_EQ(r.Score[1], attendu) << "leader " << int(d.MainD) << ", estimation " << estimation;
        }
    }
}

// A request in the solver's own terms: bounds narrow the search. A request for one target t, [t - 1, t], says
// whether the side on lead reaches t; bounds that hold give the answer, equal bounds give it with no search.
TEST(Solveur, RequeteBornee) {
    Requete q;
    q.Mains = ParseDeal("N:AK2.3.. QJ.4.5. T9.A.K. 8.2.A2.");
    q.Atout = 2; // hearts
    q.Entameur = 2;
    SolveurDM solveur;
    const Reponse exacte = solveur.Resoudre(q);
    ASSERT_TRUE(exacte.Valide);
    EXPECT_EQ(exacte.Joueur, 2);
    const int a = exacte.Levees; // E on lead: the side on lead is Joueur's
    for (int t = 1; t <= 4; ++t) {
        q.Plancher = t - 1;
        q.Plafond = t;
        EXPECT_EQ(solveur.Resoudre(q).Levees, a >= t ? t : t - 1) << t;
    }
    q.Plancher = a;
    q.Plafond = a;
    solveur.RemiseAZeroNoeuds();
    EXPECT_EQ(solveur.Resoudre(q).Levees, a);
    EXPECT_EQ(solveur.Noeuds(), 0u);
    q.Plancher = 0;
    q.Plafond = 13; // past the tricks left
    EXPECT_EQ(solveur.Resoudre(q).Levees, a);
    q.Plancher = 3;
    q.Plafond = 2;
    EXPECT_FALSE(solveur.Resoudre(q).Valide);

    // A card on the table: the next seat is to play and the answer is his side's.
    q.Plancher = 0;
    q.CartesSurTable = 1;
    q.CouleursJouees[1] = 1; // E leads the Q of spades
    q.RangsJoues[1] = 10;
    q.Mains[2][1] ^= PW[10];
    TDonne d = RequeteDonne(q.Mains, 2, 2);
    d.CouleursJouees[1] = 1;
    d.CartesJouees[1] = 10;
    const Reponse r = solveur.Resoudre(q);
    EXPECT_EQ(r.Joueur, 3);
    EXPECT_EQ(r.Levees, Resout(d).Score[1]);
}
