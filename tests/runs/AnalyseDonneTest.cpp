// The seeded deal sequence and the observations of each deal, checked against an independent generator
// (the first deals were computed by a separate implementation of the standard Mersenne Twister) and against
// the independent double-dummy solver.

#include "evaluation/FonctionsOrlune.h"
#include "hand/Pbn.h"
#include "runs/Donnes.h"

#include "hand/Condition.h"
#include "runs/Commandes.h"
#include "runs/Rapports.h"
#include "runs/Session.h"
#include "solver/Echange.h"
#include "solver/OracleDds.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vasterel {
namespace {

TEST(Donnes, SequenceGraineeEtDonnesCompletes) {
    GenerateurDonnes g;
    const char *premieres[] = {
        "N:AQJ9.52.AT96.T93 K43.7.KQJ87.J754 2.AJT983.543.A82 T8765.KQ64.2.KQ6",
        "N:T987.A942.Q63.75 Q5432.J.KJT9.932 A.KQ8753.A4.KQ84 KJ6.T6.8752.AJT6",
        "N:KT53.2.KJ96.J965 42.KJT63.72.QT82 A976.Q974.QT3.K4 QJ8.A85.A854.A73",
    };
    for (const char *attendue : premieres)
        EXPECT_EQ(FormatDeal(g.Donne()), attendue);
    for (int i = 0; i < 1000; ++i) {
        const TCarreWord d = g.Donne();
        for (int s = 1; s <= 4; ++s) {
            int cartes = 0;
            for (int couleur = 1; couleur <= 4; ++couleur)
                cartes += NumberOnes[d[s][couleur]];
            ASSERT_EQ(cartes, 13);
        }
        for (int couleur = 1; couleur <= 4; ++couleur)
            ASSERT_EQ(d[1][couleur] | d[2][couleur] | d[3][couleur] | d[4][couleur], 0x1FFF);
    }
}

// Every observation of the first deals: the contract it stands for, solved by the oracle.
TEST(Donnes, ObservationsContreOracle) {
    const TComptes comptes = ComptesInitiaux();
    GenerateurDonnes g;
    SolveurDM solveur;
    for (int u = 1; u <= 40; ++u) {
        const TCarreWord d = g.Donne();
        const auto obs = AnalyseDonne(comptes, d, 'F', 'F', solveur);
        // The suit observations go by pairs (category 3..5, then 6), in the order of line 1 then line 2, suit
        // by suit; the notrump pair ends the list.
        std::vector<std::pair<int, int>> contrats; // declarer, strain
        for (int ligne = 1; ligne <= 2; ++ligne)
            for (int s = 1; s <= 4; ++s)
                if (NumberOnes[d[ligne][s]] + NumberOnes[d[Part[ligne]][s]] >= 8)
                    contrats.push_back({ligne, s});
        ASSERT_EQ(obs.size(), 2 * contrats.size() + 2) << u;
        for (size_t i = 0; i < contrats.size(); ++i) {
            const auto [declarant, atout] = contrats[i];
            const int attendues = 13 - test::OracleScore(RequeteDonne(d, Suiv[declarant], atout));
            EXPECT_EQ(obs[2 * i].levees, attendues) << "deal " << u << " contract " << i;
            EXPECT_EQ(obs[2 * i].categorie, 3 + FO_ControlesLigne(d, atout, declarant));
            EXPECT_EQ(obs[2 * i + 1].categorie, 6);
            EXPECT_EQ(obs[2 * i + 1].points, obs[2 * i].points);
            EXPECT_EQ(obs[2 * i + 1].levees, attendues);
        }
        const int sansAtout = 13 - test::OracleScore(RequeteDonne(d, 2, SansAtout));
        EXPECT_EQ(obs[obs.size() - 2].categorie, 1);
        EXPECT_EQ(obs[obs.size() - 2].levees, sansAtout) << "deal " << u << " notrump";
        EXPECT_EQ(obs.back().categorie, 2);
        EXPECT_EQ(obs.back().levees, sansAtout);
    }
}

// The deals are shared among threads, but each deal keeps its place in the sequence and its tricks; a range
// that starts later holds the same deals, and tricks already known are not solved again.
TEST(Donnes, MemesLeveesQuelQueSoientLesThreadsEtLaTranche) {
    const auto ligne = [](long u, const TCarreWord &d, const LeveesDonne &l) {
        std::ostringstream t;
        t << u << ' ' << FormatDeal(d) << ' ' << int(l.sansAtout);
        for (int s = 1; s <= 4; ++s)
            t << ' ' << int(l.couleur[s]);
        return t.str();
    };
    std::vector<std::string> parThreads[2];
    std::vector<LeveesDonne> levees(7);
    for (unsigned threads : {1u, 3u}) {
        SourceDonnes source;
        ResoutDonnes(1, 6, threads, source, {},
                     [&](long u, const TCarreWord &d, const LeveesDonne &l, bool resolue) {
                         EXPECT_TRUE(resolue);
                         EXPECT_TRUE(LeveesPlausibles(d, l));
                         levees[static_cast<size_t>(u)] = l;
                         parThreads[threads == 1 ? 0 : 1].push_back(ligne(u, d, l));
                         return true;
                     },
                     {});
    }
    EXPECT_EQ(parThreads[0].size(), 6u);
    EXPECT_EQ(parThreads[0], parThreads[1]);

    std::vector<std::string> tranche;
    SourceDonnes source;
    ResoutDonnes(
        3, 6, 2, source, [&](long u) { return u % 2 == 0 ? &levees[static_cast<size_t>(u)] : nullptr; },
        [&](long u, const TCarreWord &d, const LeveesDonne &l, bool resolue) {
            EXPECT_EQ(resolue, u % 2 == 1) << u;
            tranche.push_back(ligne(u, d, l));
            return true;
        },
        {});
    EXPECT_EQ(tranche, std::vector<std::string>(parThreads[0].begin() + 2, parThreads[0].end()));
}

// A run on another seed gives the reports of that seed's deals, observed apart with the oracle's tricks.
TEST(Donnes, UneAutreGraineDonneLesRapportsDeSesDonnes) {
    Session session;
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    } rien;
    OptionsEvaluation options;
    options.source = SourceDonnes(2024);
    const auto r = EvaluerSystemes(session.ComptePoints, {Systeme::SEF, Systeme::Zar}, 8, options, rien);
    ASSERT_TRUE(r);
    GenerateurDonnes g(2024);
    Accumulateurs a[2];
    for (int u = 1; u <= 8; ++u) {
        const TCarreWord d = g.Donne();
        LeveesDonne l;
        const test::TableOracle t = test::OracleTable(d);
        l.sansAtout = static_cast<int8_t>(t[SansAtout][1]);
        for (int s = 1; s <= 4; ++s)
            if (const int ligne = LigneDuFit(d, s)) l.couleur[s] = static_cast<int8_t>(t[s][ligne]);
        int i = 0;
        for (const char lettre : {'F', 'Z'}) {
            for (const Observation &o : ObservationsDonne(session.ComptePoints, d, lettre, lettre, l))
                a[i].Enregistre(o);
            ++i;
        }
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(RapportFinal(session.LegendesComptePoints, a[i], CalculeParPoints(a[i])),
                  RapportFinal(session, r->evaluations[static_cast<size_t>(i)]));
}

// A condition keeps the deals it holds on, each with its number in the sequence of its seed, whatever the
// threads and wherever a range starts.
TEST(Donnes, UneConditionGardeSesDonnesAvecLeurNumero) {
    const auto condition =
        std::make_shared<const Condition>(Condition::Compile("hcp(north) + hcp(south) >= 26"));
    std::vector<std::pair<long, TCarreWord>> attendues;
    GenerateurDonnes g(7);
    for (long numero = 1; attendues.size() < 5; ++numero)
        if (const TCarreWord d = g.Donne(); condition->Holds(d)) attendues.emplace_back(numero, d);
    for (const unsigned threads : {1u, 2u}) {
        SourceDonnes source(7, condition);
        std::vector<std::pair<long, TCarreWord>> recues;
        ASSERT_TRUE(ResoutDonnes(
            2, 5, threads, source, [](long) { return nullptr; },
            [&](long numero, const TCarreWord &d, const LeveesDonne &, bool) {
                recues.emplace_back(numero, d);
                return true;
            },
            {}));
        const std::vector<std::pair<long, TCarreWord>> suite(attendues.begin() + 1, attendues.end());
        EXPECT_EQ(recues, suite);
        EXPECT_GE(source.Distribuees(), attendues[4].first);
    }
    // A set given whole: its deals in order, numbered from 1, those the condition refuses left out.
    auto donnes = std::make_shared<std::vector<TCarreWord>>();
    GenerateurDonnes h(7);
    for (int i = 0; i < 40; ++i)
        donnes->push_back(h.Donne());
    SourceDonnes ensemble(donnes, condition);
    long numero = 0;
    TCarreWord d;
    EXPECT_EQ(ensemble.Restantes(), std::count_if(donnes->begin(), donnes->end(),
                                                  [&](const TCarreWord &x) { return condition->Holds(x); }));
    ensemble.Suivante(numero, d);
    EXPECT_EQ(std::make_pair(numero, d), attendues[0]);
}

} // namespace
} // namespace vasterel
