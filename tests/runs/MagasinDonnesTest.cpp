#include "runs/MagasinDonnes.h"
#include "RepertoireEssai.h"

#include "runs/Commandes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vasterel {
namespace {

namespace fs = std::filesystem;

class Magasin : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = RepertoireEssai("vasterel-magasin");
        chemin_ = dir_ / NomMagasinDonnes;
        session_.AdresseParametres = dir_;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<MagasinDonnes> Ouvre() {
        std::string erreur;
        auto m = MagasinDonnes::Ouvre(chemin_, erreur);
        EXPECT_TRUE(m) << erreur;
        return m;
    }
    // Tricks that fit deals 1..N of the sequence without solving them: `levees` for every contract.
    static std::vector<std::pair<long, LeveesDonne>> Factices(long N, int8_t levees = 7) {
        GenerateurDonnes g;
        std::vector<std::pair<long, LeveesDonne>> lot;
        for (long u = 1; u <= N; ++u) {
            const TCarreWord d = g.Donne();
            LeveesDonne l;
            l.sansAtout = levees;
            for (int s = 1; s <= 4; ++s)
                if (LigneDuFit(d, s) != 0) l.couleur[s] = levees;
            lot.emplace_back(u, l);
        }
        return lot;
    }
    void Sql(const std::string &sql) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(chemin_.string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    std::string Contenu() const { return Contenu(chemin_); }
    static std::string Contenu(const fs::path &chemin) {
        std::ifstream f(chemin, std::ios::binary);
        std::ostringstream t;
        t << f.rdbuf();
        return t.str();
    }

    fs::path dir_, chemin_;
    Session session_;
};

TEST_F(Magasin, GardeCeQuIlRecoitEtLeRelit) {
    std::string erreur;
    {
        auto m = Ouvre();
        EXPECT_EQ(m->Nombre(), 0);
        EXPECT_EQ(m->Levees(1), nullptr);
        const auto lot = Factices(5);
        ASSERT_TRUE(m->Ajoute({lot[0], lot[1], lot[4]}, erreur)) << erreur;
        // A deal held keeps its row.
        ASSERT_TRUE(m->Ajoute({Factices(2, 9)[1]}, erreur)) << erreur;
    }
    auto m = Ouvre();
    EXPECT_EQ(m->Nombre(), 3);
    EXPECT_EQ(m->Premiere(), 1);
    EXPECT_EQ(m->Derniere(), 5);
    EXPECT_EQ(m->Version(), "0.1");
    for (long u : {1, 2, 5}) {
        ASSERT_NE(m->Levees(u), nullptr) << u;
        EXPECT_EQ(*m->Levees(u), Factices(5)[static_cast<size_t>(u - 1)].second) << u;
    }
    EXPECT_EQ(m->Levees(3), nullptr);
    EXPECT_EQ(m->Levees(6), nullptr);
}

// A store whose header or sets do not read is refused with what is wrong and left as it is.
TEST_F(Magasin, IlliblePartoutRefuseEtLaisseTelQuel) {
    struct Cas {
        const char *nom;
        std::function<void()> abime;
        const char *message;
    };
    const std::vector<Cas> cas = {
        {"texte", [this] { std::ofstream(chemin_) << "numero levees\n1 7\n"; }, "not a database"},
        {"format", [this] { Sql("UPDATE entete SET valeur = 'deux' WHERE cle = 'format'"); },
         "format version 'deux', this program reads version 2"},
        {"graine", [this] { Sql("UPDATE ensembles SET graine = 1"); },
         "the set seed-142857 holds another seed"},
        {"sans_entete", [this] { Sql("DROP TABLE entete"); }, "no header"},
    };
    for (const Cas &c : cas) {
        fs::remove(chemin_);
        {
            std::string erreur;
            auto m = Ouvre();
            ASSERT_TRUE(m->Ajoute(Factices(400), erreur)) << erreur;
        }
        c.abime();
        const std::string avant = Contenu();
        std::string erreur;
        PanneMagasin panne;
        EXPECT_EQ(
            MagasinDonnes::Ouvre(chemin_, erreur, NomEnsembleGraine(GraineDonnes), &panne, Langue::Anglais),
            nullptr)
            << c.nom;
        EXPECT_EQ(panne, PanneMagasin::Abimee) << c.nom;
        EXPECT_NE(erreur.find("the store of solved deals " + chemin_.string() + " is damaged"),
                  std::string::npos)
            << c.nom << ": " << erreur;
        EXPECT_NE(erreur.find(c.message), std::string::npos) << c.nom << ": " << erreur;
        // French by default, as the program's other texts.
        EXPECT_EQ(MagasinDonnes::Ouvre(chemin_, erreur), nullptr);
        EXPECT_NE(erreur.find("le magasin des donnes résolues " + chemin_.string() + " est abîmé ("),
                  std::string::npos)
            << c.nom << ": " << erreur;
        EXPECT_EQ(Contenu(), avant) << c.nom;
    }
}

// The report of a run over deals held by the store, solved for real, against the same run without it.
class MagasinReel : public Magasin {
  protected:
    static constexpr long N = 24;
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    };
    // Deals 1..N solved into the store, and rows far beyond the run so that the file spans many pages.
    void Remplit() {
        fs::remove(chemin_);
        auto m = Ouvre();
        OptionsEvaluation options;
        options.magasin = m.get();
        options.threads = 2;
        Rien obs;
        ASSERT_TRUE(EvaluerSystemes(session_.ComptePoints, {}, N, options, obs));
        auto remplissage = Factices(1200);
        remplissage.erase(remplissage.begin(), remplissage.begin() + 200);
        std::string erreur;
        ASSERT_TRUE(m->Ajoute(remplissage, erreur)) << erreur;
    }
    std::vector<Lignes> Rapports(MagasinDonnes *m, long *duMagasin = nullptr) {
        OptionsEvaluation options;
        options.magasin = m;
        options.threads = 2;
        Rien obs;
        const auto r = EvaluerSystemes(session_.ComptePoints, {Systeme::SEF, Systeme::Zar}, N, options, obs);
        EXPECT_TRUE(r);
        if (!r) return {};
        if (duMagasin) *duMagasin = r->duMagasin;
        return {RapportFinal(session_, r->evaluations[0]), RapportFinal(session_, r->evaluations[1])};
    }
};

// A damaged row is never used: the run solves its deal again, says which, and rewrites it; the report is
// that of a run without the store.
TEST_F(MagasinReel, UneRangeeAbimeeEstResolueDeNouveau) {
    const std::vector<Lignes> sans = Rapports(nullptr);
    struct Cas {
        const char *nom;
        const char *sql;
        long donne;
    };
    const std::vector<Cas> cas = {
        {"levees_hors_bornes", "UPDATE donnes SET sans_atout = 14 WHERE numero = 2", 2},
        {"texte_en_colonne", "UPDATE donnes SET sans_atout = 'sept' WHERE numero = 2", 2},
        {"fit_absent",
         "UPDATE donnes SET couleur1 = 7, couleur2 = 7, couleur3 = 7, couleur4 = 7 WHERE numero = 3", 3},
        {"bit_des_levees",
         "UPDATE donnes SET sans_atout = (sans_atout | 1) - (sans_atout & 1) WHERE numero = 5", 5},
        {"levees_a_zero", "UPDATE donnes SET sans_atout = 0 WHERE numero = 7 AND sans_atout > 0", 7},
        {"bit_du_controle", "UPDATE donnes SET controle = (controle | 1) - (controle & 1) WHERE numero = 11",
         11},
        {"donne_dans_un_ensemble_seme", "UPDATE donnes SET donne = 'N:AKQ.. . . .' WHERE numero = 13", 13},
        {"numero_hors_bornes", "UPDATE donnes SET numero = 0 WHERE numero = 17", 17},
    };
    Remplit();
    std::string propre;
    {
        std::ifstream f(chemin_, std::ios::binary);
        propre = Contenu();
    }
    for (const Cas &c : cas) {
        { std::ofstream(chemin_, std::ios::binary) << propre; }
        Sql(c.sql);
        auto m = Ouvre();
        ASSERT_TRUE(m) << c.nom;
        const long vue = c.donne == 17 ? 0 : c.donne;
        EXPECT_EQ(m->Abimees(), std::vector<long>{vue}) << c.nom;
        EXPECT_EQ(m->Levees(c.donne), nullptr) << c.nom;
        EXPECT_NE(m->Avertissement().find("(donnes " + std::to_string(vue) + ")"), std::string::npos)
            << c.nom << ": " << m->Avertissement();
        long duMagasin = 0;
        EXPECT_EQ(Rapports(m.get(), &duMagasin), sans) << c.nom;
        EXPECT_EQ(duMagasin, N - 1) << c.nom;
        // Rewritten by the run: the next one takes every deal from the store.
        m = Ouvre();
        EXPECT_EQ(m->Abimees(), c.donne == 17 ? std::vector<long>{0} : std::vector<long>{}) << c.nom;
        EXPECT_EQ(Rapports(m.get(), &duMagasin), sans) << c.nom;
        EXPECT_EQ(duMagasin, N) << c.nom;
    }

    // A damaged row of an imported set leaves its deal unknown: the set is refused.
    GenerateurDonnes g(7);
    std::string erreur;
    ASSERT_TRUE(
        MagasinDonnes::Importe(chemin_, "ete", "ete.pbn", {{g.Donne(), {}}, {g.Donne(), {}}}, erreur));
    Sql("UPDATE donnes SET donne = replace(donne, 'A', 'K') WHERE numero = 2 AND donne IS NOT NULL");
    EXPECT_EQ(MagasinDonnes::Ouvre(chemin_, erreur, "ete"), nullptr);
    EXPECT_NE(erreur.find("importez de nouveau son fichier"), std::string::npos) << erreur;
}

// Damaged pages (a file cut short by one byte or by half, a page overwritten with zeros): the rows that read
// and pass their checksum are used, the others solved again, nothing is added, and the repair keeps in a new
// file what reads.
TEST_F(MagasinReel, DesPagesAbimeesNeChangentAucunRapport) {
    const std::vector<Lignes> sans = Rapports(nullptr);
    Remplit();
    const std::string propre = Contenu();
    ASSERT_GT(propre.size(), 8u * 4096);
    struct Cas {
        const char *nom;
        std::function<void()> abime;
        bool reparable = true;
    };
    const std::vector<Cas> cas = {
        {"un_octet", [&] { fs::resize_file(chemin_, propre.size() - 1); }},
        {"moitie", [&] { fs::resize_file(chemin_, propre.size() / 2); }, false},
        {"page_a_zero",
         [&] {
             std::string t = propre;
             std::fill(t.begin() + 2 * 4096, t.begin() + 3 * 4096, '\0');
             std::ofstream(chemin_, std::ios::binary) << t;
         }},
        {"derniere_page_a_zero",
         [&] {
             std::string t = propre;
             std::fill(t.end() - 4096, t.end(), '\0');
             std::ofstream(chemin_, std::ios::binary) << t;
         }},
    };
    for (const Cas &c : cas) {
        std::ofstream(chemin_, std::ios::binary) << propre;
        c.abime();
        const std::string abime = Contenu();
        std::string erreur;
        auto m = MagasinDonnes::Ouvre(chemin_, erreur);
        const auto repare = [&] {
            long gardees = 0, perdues = 0;
            bool coupee = false;
            ASSERT_TRUE(MagasinDonnes::Reconstruit(chemin_, erreur, gardees, perdues, coupee))
                << c.nom << ": " << erreur;
            EXPECT_GT(gardees, 0) << c.nom;
            fs::path garde = chemin_;
            garde += ".abimee";
            EXPECT_EQ(Contenu(garde), abime) << c.nom;
            auto r = Ouvre();
            ASSERT_TRUE(r) << c.nom;
            EXPECT_EQ(r->PagesAbimees(), "") << c.nom;
            EXPECT_EQ(Rapports(r.get()), sans) << c.nom;
        };
        if (!m) {
            // Refused whole when what places the rows does not read: said, and the repair keeps the rest
            // unless the file's own table of contents is gone, which it says.
            EXPECT_NE(erreur.find("est abîmé"), std::string::npos) << c.nom << ": " << erreur;
            if (c.reparable) {
                repare();
            } else {
                long gardees = 0, perdues = 0;
                bool coupee = false;
                EXPECT_FALSE(MagasinDonnes::Reconstruit(chemin_, erreur, gardees, perdues, coupee)) << c.nom;
                EXPECT_NE(erreur.find("lisible"), std::string::npos) << c.nom << ": " << erreur;
                EXPECT_EQ(Contenu(), abime) << c.nom;
            }
            continue;
        }
        EXPECT_FALSE(m->Avertissement().empty()) << c.nom;
        EXPECT_EQ(Rapports(m.get()), sans) << c.nom;
        if (!m->PagesAbimees().empty()) {
            EXPECT_FALSE(m->Ajoute(Factices(1), erreur)) << c.nom;
            EXPECT_NE(erreur.find("store --check --repair"), std::string::npos) << c.nom << ": " << erreur;
        }
        m.reset();
        if (!MagasinDonnes::Ouvre(chemin_, erreur)->PagesAbimees().empty()) {
            EXPECT_EQ(Contenu(), abime) << c.nom << ": a store with damaged pages was written";
            repare();
        }
    }
}

// A store of the first format (one sequence, seed 142857) becomes the set of that seed, in place, once a copy
// of it is kept beside it; the next run uses its deals. A migration that fails leaves the file as it was, and
// a store of a newer format is refused, never rewritten.
TEST_F(Magasin, MigreLePremierFormatEtRefuseUnPlusRecent) {
    const auto ancien = [this](const std::string &sql) {
        fs::remove(chemin_);
        std::ostringstream lignes;
        for (const auto &[u, l] : Factices(3)) {
            lignes << (u > 1 ? ", (" : "(") << u << ", " << int(l.sansAtout);
            for (int s = 1; s <= 4; ++s)
                lignes << ", " << (l.couleur[s] < 0 ? std::string("NULL") : std::to_string(l.couleur[s]));
            lignes << ')';
        }
        Sql("CREATE TABLE entete(cle TEXT PRIMARY KEY, valeur TEXT NOT NULL);"
            "INSERT INTO entete VALUES ('format', '1'), ('graine', '142857'), ('version', '0.1');"
            "CREATE TABLE donnes(numero INTEGER PRIMARY KEY, sans_atout INTEGER NOT NULL, couleur1 INTEGER, "
            "couleur2 INTEGER, couleur3 INTEGER, couleur4 INTEGER);"
            "INSERT INTO donnes VALUES " +
            lignes.str() + ";" + sql);
    };
    ancien("");
    {
        auto m = Ouvre();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Nombre(), 3);
        for (const auto &[u, l] : Factices(3))
            EXPECT_EQ(*m->Levees(u), l);
    }
    std::ifstream copie(chemin_.string() + ".format1", std::ios::binary);
    EXPECT_TRUE(copie.good());
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    } obs;
    auto m = Ouvre();
    OptionsEvaluation options;
    options.magasin = m.get();
    const auto r = EvaluerSystemes(session_.ComptePoints, {Systeme::Zar}, 3, options, obs);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->duMagasin, 3);
    m.reset();

    // A table in the way of the new ones: the migration fails half way and rolls back.
    ancien("CREATE TABLE ensembles(x);");
    const std::string bloque = Contenu();
    std::string erreur;
    EXPECT_EQ(MagasinDonnes::Ouvre(chemin_, erreur), nullptr);
    EXPECT_NE(erreur.find("n'a pas pu être mis au format de ce programme"), std::string::npos) << erreur;
    EXPECT_EQ(Contenu(), bloque);

    Sql("UPDATE entete SET valeur = '3' WHERE cle = 'format'");
    const std::string recent = Contenu();
    EXPECT_EQ(MagasinDonnes::Ouvre(chemin_, erreur), nullptr);
    EXPECT_NE(erreur.find("a été écrit par une version plus récente du programme (format 3"),
              std::string::npos)
        << erreur;
    EXPECT_EQ(Contenu(), recent);
}

// Imported sets: their deals and tables kept and read back, a deal without a table solved and added later,
// names refused where they would meet another set.
TEST_F(Magasin, EnsemblesImportes) {
    GenerateurDonnes g(99);
    std::vector<DonneImportee> donnes;
    for (int i = 0; i < 3; ++i)
        donnes.push_back({g.Donne(), std::nullopt});
    TTableLevees t{};
    for (int siege = 1; siege <= 4; ++siege)
        for (int strain = 1; strain <= 5; ++strain)
            t[static_cast<size_t>(siege)][static_cast<size_t>(strain)] =
                static_cast<uint8_t>(siege % 2 ? 7 : 6);
    donnes[1].tableau = t;
    std::string erreur;
    ASSERT_TRUE(MagasinDonnes::Importe(chemin_, "ete", "ete.pbn", donnes, erreur)) << erreur;
    EXPECT_FALSE(MagasinDonnes::Importe(chemin_, "ete", "autre.pbn", donnes, erreur));
    EXPECT_NE(erreur.find("contient déjà un ensemble de donnes nommé 'ete'"), std::string::npos) << erreur;
    EXPECT_FALSE(NomEnsembleValide("seed-5"));
    EXPECT_FALSE(NomEnsembleValide(""));
    EXPECT_EQ(MagasinDonnes::Ouvre(chemin_, erreur, "hiver"), nullptr);
    EXPECT_NE(erreur.find("n'a pas d'ensemble de donnes nommé 'hiver'"), std::string::npos) << erreur;

    auto m = MagasinDonnes::Ouvre(chemin_, erreur, "ete");
    ASSERT_TRUE(m) << erreur;
    ASSERT_TRUE(m->Donnes());
    ASSERT_EQ(m->Donnes()->size(), 3u);
    EXPECT_EQ((*m->Donnes())[2], donnes[2].donne);
    EXPECT_EQ(m->Levees(1), nullptr);
    ASSERT_NE(m->Levees(2), nullptr);
    EXPECT_EQ(*m->Levees(2), LeveesDuTableau(donnes[1].donne, t));
    EXPECT_EQ(m->Tableau(2), t);
    LeveesDonne l = LeveesDuTableau(donnes[0].donne, t);
    ASSERT_TRUE(m->Ajoute({{1, l}}, erreur)) << erreur;
    m = MagasinDonnes::Ouvre(chemin_, erreur, "ete");
    ASSERT_TRUE(m) << erreur;
    EXPECT_EQ(*m->Levees(1), l);
    const auto ensembles = MagasinDonnes::Ensembles(chemin_, erreur);
    ASSERT_TRUE(ensembles) << erreur;
    ASSERT_EQ(ensembles->size(), 1u);
    EXPECT_EQ((*ensembles)[0].nom, "ete");
    EXPECT_EQ((*ensembles)[0].fichier, "ete.pbn");
    EXPECT_EQ((*ensembles)[0].donnes, 3);
    EXPECT_EQ((*ensembles)[0].resolues, 2);
}

// The store changes no report: a run reads the deals it holds, solves the others and adds them, whatever
// the threads; six systems in one pass give the six runs' reports.
TEST_F(Magasin, MemesRapportsAvecEtSansLeMagasin) {
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    } obs;
    const std::vector<Systeme> six(TousLesSystemes.begin(), TousLesSystemes.end());
    constexpr long N = 3;
    const auto sans = EvaluerSystemes(session_.ComptePoints, six, N, {}, obs);
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->duMagasin, 0);

    OptionsEvaluation options;
    options.threads = 2;
    {
        // Deal 1 held before: the next run solves the others and adds them.
        auto m = Ouvre();
        options.magasin = m.get();
        ASSERT_TRUE(EvaluerSystemes(session_.ComptePoints, {}, 1, options, obs));
    }
    for (const long attendus : {1L, N}) {
        auto m = Ouvre();
        options.magasin = m.get();
        const auto avec = EvaluerSystemes(session_.ComptePoints, six, N, options, obs);
        ASSERT_TRUE(avec);
        EXPECT_EQ(avec->duMagasin, attendus);
        for (size_t i = 0; i < six.size(); ++i)
            EXPECT_EQ(RapportFinal(session_, avec->evaluations[i]),
                      RapportFinal(session_, sans->evaluations[i]))
                << "system " << Lettre(six[i]);
    }
    auto m = Ouvre();
    EXPECT_EQ(m->Nombre(), N);
    options.magasin = m.get();
    for (const Systeme s : {Systeme::SEF, Systeme::CharlesGigault}) {
        const auto seul = Evaluer(session_.ComptePoints, s, N, options, obs);
        ASSERT_TRUE(seul);
        EXPECT_EQ(seul->duMagasin, N);
        EXPECT_EQ(RapportFinal(session_, *seul), RapportFinal(session_, sans->evaluations[Numero(s) - 1]));
    }
}

// What the store holds is what the run counts: tricks stored wrongly show in the observations (which is why
// store --check solves a sample again).
TEST_F(Magasin, LesLeveesTenuesSontCellesQuiComptent) {
    std::string erreur;
    auto m = Ouvre();
    ASSERT_TRUE(m->Ajoute(Factices(1, 13), erreur));
    m = Ouvre();
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    } obs;
    OptionsEvaluation options;
    options.magasin = m.get();
    std::vector<Observation> observations;
    options.trace = [&](long, const TCarreWord &, const std::vector<std::vector<Observation>> &o) {
        observations = o.at(0);
    };
    ASSERT_TRUE(Evaluer(session_.ComptePoints, Systeme::Zar, 1, options, obs));
    ASSERT_FALSE(observations.empty());
    for (const Observation &o : observations)
        EXPECT_EQ(o.levees, 13);
}

// The numbers behind the stored values are those of the run itself when the store holds its deals and
// counting them again gives the stored evaluation back; otherwise they come from the stored percentages.
TEST_F(Magasin, LesValeursSontExactesQuandLeMagasinTientLeurRun) {
    std::string erreur;
    auto m = Ouvre();
    auto lot = Factices(30);
    for (size_t i = 0; i < lot.size(); ++i)
        lot[i].second.sansAtout = static_cast<int8_t>(i % 14);
    ASSERT_TRUE(m->Ajoute(lot, erreur));
    m = Ouvre();
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    } obs;
    OptionsEvaluation options;
    options.magasin = m.get();
    const auto r = Evaluer(session_.ComptePoints, Systeme::Zar, 30, options, obs);
    ASSERT_TRUE(r);
    StockeEvaluation(session_.VCP, Systeme::Zar, 30, r->a, r->parLevees, r->parPoints);
    const auto lignes = [](const ResultatsSysteme &x) {
        std::ostringstream csv;
        EcritCsv(csv, {x});
        return csv.str();
    };
    const ResultatsSysteme exact = ResultatsDesValeurs(session_, m.get(), Systeme::Zar);
    EXPECT_TRUE(exact.exact);
    EXPECT_EQ(lignes(exact), lignes(ResultatsDuRun(Systeme::Zar, 30, r->a, r->parPoints)));
    EXPECT_FALSE(ResultatsDesValeurs(session_, nullptr, Systeme::Zar).exact);
    // A stored evaluation that the deals do not give back (another run stored since).
    ++session_.VCP.TotalLigne[4][CategoriePHo][20];
    EXPECT_EQ(lignes(ResultatsDesValeurs(session_, m.get(), Systeme::Zar)), lignes(ResultatsStockes(session_.VCP, Systeme::Zar)));
}

// An interrupted run keeps in the store the deals it solved.
TEST_F(Magasin, UneRunInterrompueGardeSesDonnes) {
    auto m = Ouvre();
    struct Arrete : ObservateurEvaluation {
        long fait = 0;
        void Progression(long f, long, const Lignes &) override { fait = f; }
        bool Annule() override { return fait >= 2; }
    } obs;
    OptionsEvaluation options;
    options.threads = 1;
    options.magasin = m.get();
    EXPECT_FALSE(EvaluerSystemes(session_.ComptePoints, {}, 40, options, obs));
    EXPECT_GE(Ouvre()->Nombre(), 2);
}

} // namespace
} // namespace vasterel
