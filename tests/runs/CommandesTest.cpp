#include "runs/Commandes.h"
#include "RepertoireEssai.h"

#include "evaluation/FonctionsOrlune.h"
#include "runs/FichiersDonnees.h"
#include "runs/Statistiques.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vasterel {
namespace {

namespace fs = std::filesystem;

// Each test starts with a session of its own: French, a data directory of its own and nothing stored.
class Commandes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = RepertoireEssai("vasterel-commandes");
        session_.AdresseParametres = dir_;
        // Start-up locates the data directory from the environment: never the user's own.
        setenv("appData", dir_.string().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("appData");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    Session session_;
};

// Records what a run tells while it goes; the last progress report stays above the final report.
struct ObservateurFactice : ObservateurEvaluation {
    std::vector<long> progression;
    Lignes rapport;
    long annuleApres = 0; // cancels after that many deals; 0 never
    void Progression(long fait, long, const Lignes &r) override {
        progression.push_back(fait);
        if (!r.empty()) rapport = r;
    }
    bool Annule() override {
        return annuleApres != 0 && static_cast<long>(progression.size()) >= annuleApres;
    }
};

TEST_F(Commandes, EvaluerRefuseLesReponsesInvalides) {
    for (const char *refuse : {"0", "1000001", "", "2x"})
        EXPECT_EQ(NombreDeDonnesRepondu(refuse), 0) << refuse;
    EXPECT_EQ(NombreDeDonnesRepondu("1000000"), 1000000);
    // The questions and the refusals the front ends show.
    EXPECT_EQ(session_.L(LegendeTitreEvaluation) + " | " + session_.L(LegendeQuestionEvaluation) + " | 0",
              "Evaluation système de points | Entrez le numéro du système : 1:SEF; 2:Personnel A; "
              "3:Personnel B; 4:Zar; 5:Kaplan-Rubens; 6:Charles-Gigault | 0");
    EXPECT_EQ(session_.L(LegendeValeurIncorrecte), " Valeur incorrecte");
    EXPECT_EQ(session_.T(Texte::NombreDeDonnes) + " | " + session_.T(Texte::EntrezUnNombre),
              "Nombre de donnes aléatoires | Entrez un nombre");
    EXPECT_EQ(session_.T(Texte::NombreIncorrect), "Valeur incorrecte");
    session_.ChangeLangue(Langue::Anglais); // kept French in both languages
    EXPECT_EQ(session_.T(Texte::NombreIncorrect), "Valeur incorrecte");
}

// A two-deal run: progress after deal 2, the final report, nothing stored until asked, everything then.
TEST_F(Commandes, EvaluerDeuxDonnes) {
    ObservateurFactice obs;
    const auto run = Evaluer(session_.ComptePoints, Systeme::Zar, 2, {}, obs);
    ASSERT_TRUE(run);
    EXPECT_EQ(obs.progression, (std::vector<long>{1, 2}));
    Lignes zone = obs.rapport;
    const Lignes final = RapportFinal(session_, *run);
    zone.insert(zone.end(), final.begin(), final.end());
    // The progress report after deal 2 stays above the final report.
    ASSERT_GT(zone.size(), 30u);
    EXPECT_EQ(zone[1], " M et s des points pour n trics \"égal\". Compte Z       2 /      2");
    EXPECT_EQ(zone[3], std::string(17, ' ') + "    1     2     3     4     5     6     7 ");
    // Deviations of PHo: each trick count seen at most once so far.
    std::string ecarts(20, ' ');
    for (int t = 7; t <= 13; ++t)
        ecarts += "  --- ";
    EXPECT_EQ(zone[6], ecarts);
    EXPECT_EQ(zone[20].substr(0, 20), " PS_Total           ");
    // First row of the final report: 10 points, nothing observed.
    EXPECT_EQ(zone[30],
              " 10 PHo                 --    --    --    --    --    --    --          ---     ---       --");
    EXPECT_EQ(zone[23], std::string(60, '-'));
    EXPECT_EQ(zone[24], std::string(91, '='));
    EXPECT_EQ(zone[25], " % de donnes réussies à SA à n+ trics avec x PHo");
    EXPECT_EQ(zone.back(), std::string(91, '='));
    // Final report: 2 notrump blocks of 5 + 2 x 36 + 1 lines, the trump block 5 + 5 x 36 lines, a last rule.
    EXPECT_EQ(zone.size() - 24, 2 * (5 + 72 + 1) + 5 + 180 + 1);
    EXPECT_EQ(session_.T(Texte::EnregistrerEvaluation), "Voulez-vous enregistrer ces nouvelles valeurs ?");
    EXPECT_EQ(session_.VCP.EchantillonTaille[4], 0);
    EXPECT_FALSE(fs::exists(dir_ / NomFichierValeurs));

    ObservateurFactice encore;
    const auto memes = Evaluer(session_.ComptePoints, Systeme::Zar, 2, {}, encore);
    ASSERT_TRUE(memes);
    EXPECT_EQ(RapportFinal(session_, *memes), final); // the same deals give the same report
    const ResultatEnregistrement r = StockeEtEnregistre(session_, *memes);
    EXPECT_TRUE(r.enregistre);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(session_.VCP.EchantillonTaille[4], 2);
    int notrump = 0;
    for (int p = 0; p <= 50; ++p)
        notrump += session_.VCP.TotalLigne[4][1][p];
    EXPECT_EQ(notrump, 2);
    TVCP relu;
    EXPECT_EQ(ChargeValeursDesComptesDePoints(dir_ / NomFichierValeurs, relu).etat,
              ResultatLecture::Etat::Lu);
    std::ostringstream a, b;
    EcritValeursDesComptesDePoints(a, relu, '.');
    EcritValeursDesComptesDePoints(b, session_.VCP, '.');
    EXPECT_EQ(a.str(), b.str());

    // A cancelled run gives nothing to store.
    ObservateurFactice annule;
    annule.annuleApres = 1;
    EXPECT_FALSE(Evaluer(session_.ComptePoints, Systeme::Zar, 40, {}, annule));
    EXPECT_EQ(annule.progression, std::vector<long>{1});
}

TEST_F(Commandes, TableauEncheresValeursCaracteristiques) {
    const Rapport fe = Surencheres(session_);
    EXPECT_EQ(fe.genre, GenreRapport::Tableaux);
    EXPECT_TRUE(fe.resultats.empty());
    ASSERT_EQ(fe.lignes.size(), 2 + 3 * (4 + 11) + 2u);
    EXPECT_EQ(fe.lignes[1], "   " + std::string(79, '-'));
    // Level lines: each class takes 16 lines, its first level line 4 below its title; a rule between steps.
    const auto ligne = [&](int classe, int niveau) {
        return fe.lignes[6 + 16 * (classe - 1) + 2 * (niveau - 2)];
    };
    EXPECT_EQ(ligne(1, 2),
              "  de  1  à   2   86%  90%       61%  72%                    75%  83%       62%  70%");
    EXPECT_EQ(ligne(1, 5),
              "  de  4  à   5   40%  33%       36%  35%                    41%  37%       40%  40%");
    EXPECT_EQ(ligne(2, 4),
              "  de  3  à   4   41%  34%       35%  35%                    41%  37%       37%  40%");
    EXPECT_EQ(ligne(3, 3),
              "  de  2  à   3   38%  32%       34%  34%                    41%  37%       37%  40%");
    EXPECT_EQ(ligne(2, 6),
              "  de  5  à   6   49%  50%       42%  46%                    50%  50%       45%  48%");
    EXPECT_EQ(ligne(3, 7),
              "  de  6  à   7   67%  67%       58%  61%                    56%  56%       51%  54%");
    EXPECT_EQ(fe.lignes[17], "   " + std::string(79, '='));

    // Another language changes the legends, not the numbers.
    session_.ChangeLangue(Langue::Anglais);
    EXPECT_EQ(Surencheres(session_).lignes[6 + 16 + 4],
              " from 3  to  4   41%  34%       35%  35%                    41%  37%       37%  40%");
}

TEST_F(Commandes, ValeursEtComparaison) {
    // The refusals, and the question the front ends ask for the system.
    const Rapport jamais = Valeurs(session_, Systeme::KaplanRubens);
    EXPECT_EQ(jamais.refus, Refus::JamaisEvalue);
    EXPECT_TRUE(jamais.lignes.empty() && jamais.resultats.empty());
    EXPECT_EQ(TexteRefus(session_, jamais.refus),
              " Vous n'avez pas encore évalué ce système, vous n'avez aucune valeur pour lui");
    EXPECT_EQ(TexteRefus(session_, Refus::SystemeIncorrect), " Valeur incorrecte");
    EXPECT_EQ(session_.L(LegendeTitreValeurs) + " | " + session_.L(LegendeQuestionValeurs),
              "Affichage valeur des points | Entrez le numéro du système : "
              "1:SEF; 2:Personnel A; 3:Personnel B; 4:Zar; 5:Kaplan-Rubens; 6:Charles-Gigault");

    session_.VCP.EchantillonTaille[5] = 1234;
    session_.VCP.Valeur[5][1][27] = {};
    session_.VCP.Valeur[5][1][27][8] = 54; // 54 % made exactly 8 tricks with 27 HCP, 46 % 9 tricks
    session_.VCP.Valeur[5][1][27][9] = 46;
    session_.VCP.TotalLigne[5][1][27] = 13;
    session_.VCP.Valeur[5][6][27][13] = 51; // rounded shares summing above 98 show 100
    session_.VCP.Valeur[5][6][27][12] = 49;
    session_.VCP.TotalLigne[5][6][27] = 2;
    session_.VCP.MoyenneContrats[5][3][9] = 24.75f;
    session_.VCP.EcartTypePoints[5][2][25] = 1.5f;
    const Rapport valeurs = Valeurs(session_, Systeme::KaplanRubens);
    EXPECT_EQ(valeurs.refus, Refus::Aucun);
    EXPECT_EQ(valeurs.genre, GenreRapport::Valeurs);
    // The numbers behind the report are those of the stored whole percentages.
    ASSERT_EQ(valeurs.resultats.size(), 1u);
    EXPECT_EQ(valeurs.resultats[0].systeme, Systeme::KaplanRubens);
    EXPECT_EQ(valeurs.resultats[0].donnes, 1234);
    EXPECT_FALSE(valeurs.resultats[0].exact);
    const Lignes &v = valeurs.lignes;
    EXPECT_EQ(v[1],
              "   Valeurs du système Kaplan-Rubens calculées sur un échantillon de 1234 donnes aléatoires.");
    const std::string K = "    7    8    9   10   11   12   13";
    EXPECT_EQ(v[6], std::string(8, ' ') + K + "    T   " + K + "    T   " + K + "     T");
    // Row of 27 points: 5 lines per points value from 10 on.
    const size_t r = 7 + 5 * (27 - 10);
    EXPECT_EQ(v[r], "");
    const std::string vide = "   --   --   --   --   --   --   --";
    EXPECT_EQ(v[r + 1], "    27  " + std::string("  100  100   46   --   --   --   --") + "    13  " +
                                 vide + "    --  " + vide + "     --");
    EXPECT_EQ(v[r + 4], "    27" + std::string(88, ' ') + "  100  100  100  100  100  100   51      2");

    const Rapport comparaison = Comparaison(session_);
    EXPECT_EQ(comparaison.genre, GenreRapport::Tableaux);
    ASSERT_EQ(comparaison.resultats.size(), 1u); // the one system evaluated
    EXPECT_EQ(comparaison.resultats[0].systeme, Systeme::KaplanRubens);
    const Lignes &c = comparaison.lignes;
    // First table: per category a title, three lines of heads, then three lines per system.
    const size_t titre = 3 + 2 * (4 + 3 * 6); // category PS_NC
    EXPECT_EQ(c[titre], " PS_NC : sans les contrôles de second tour et contrats à la couleur  ");
    const std::string d = "  ---    ";
    const size_t kr = titre + 4 + 3 * 4;
    EXPECT_EQ(c[kr], "  K-R      " + d + d + "24,75    " + d + d + d + d);
    EXPECT_EQ(c[kr + 1], std::string(11, ' ') + d + d + d + d + d + d + d + "  1234");
    EXPECT_EQ(c[titre + 4 + 3 * 1 + 1].substr(11 + 7 * 9), "    --"); // Personnel A, never evaluated
    EXPECT_EQ(c[titre + 4 + 3 * 5 + 2], std::string(70, '='));
}

TEST_F(Commandes, EnregistrementDesParametresEtDemarrage) {
    // With nowhere to write: not saved, and the caller is told so.
    Session sansRepertoire;
    const ResultatEnregistrement nulle_part = EnregistreParametres(sansRepertoire);
    EXPECT_FALSE(nulle_part.enregistre);
    EXPECT_EQ(nulle_part.messages.size(), 1u);
    // The question asked before, with the directory the files go to.
    const Question q = QuestionEnregistrement(session_);
    EXPECT_EQ(q.titre, "Confirmation");
    EXPECT_NE(q.texte.find((dir_ / "").string() + ", toutes vos données"), std::string::npos) << q.texte;

    session_.ComptePoints[2].PHO = 'Z';
    session_.ComptePoints[2].Ligne(17) = -3.0f;
    const ResultatEnregistrement ok = EnregistreParametres(session_);
    EXPECT_TRUE(ok.enregistre);
    EXPECT_TRUE(ok.messages.empty());
    ValeursSystemes(session_.ComptePoints);
    session_.ComptePoints[2] = TCompte{};

    // Start-up reads both files back; a results file that does not read is reported and keeps VCP.
    fs::create_directories(dir_ / "Evaluation_des_mains");
    fs::copy(dir_ / NomFichierParametres, dir_ / "Evaluation_des_mains" / NomFichierParametres);
    std::ofstream(dir_ / "Evaluation_des_mains" / NomFichierValeurs) << "12\nx\n";
    session_.VCP.EchantillonTaille[3] = 9;
    Demarrage(session_);
    const std::vector<std::string> depart = session_.MessagesDeDemarrage();
    EXPECT_EQ(session_.AdresseParametres, dir_ / "Evaluation_des_mains");
    EXPECT_EQ(session_.ComptePoints[2].PHO, 'Z');
    EXPECT_EQ(session_.ComptePoints[2].Ligne(17), -3.0f);
    ASSERT_EQ(depart.size(), 1u);
    // Said in the session's language, French by default.
    EXPECT_NE(depart[0].find(NomFichierValeurs +
                             std::string(" : le fichier s'arrête après la ligne 2, 32226 lignes attendues")),
              std::string::npos)
        << depart[0];
    session_.ChangeLangue(Langue::Anglais);
    EXPECT_NE(session_.MessagesDeDemarrage()[0].find(
                  NomFichierValeurs + std::string(": the file ends after line 2, expected 32226 lines")),
              std::string::npos)
        << session_.MessagesDeDemarrage()[0];
    session_.ChangeLangue(Langue::Francais);
    EXPECT_TRUE(session_.Lecture(NomFichierValeurs).Illisible());
    EXPECT_EQ(session_.Lecture(NomFichierValeurs).ligne, 3);
    EXPECT_EQ(session_.Lecture(NomFichierParametres).etat, ResultatLecture::Etat::Lu);
    EXPECT_EQ(session_.VCP.EchantillonTaille[3], 9);

    // Saving over a parameters file that did not read keeps the unreadable one aside.
    const fs::path parametres = session_.AdresseParametres / NomFichierParametres;
    std::ofstream(parametres) << "M\n1,5\n";
    Demarrage(session_);
    EXPECT_EQ(session_.MessagesDeDemarrage().size(), 2u);
    session_.ChangeLangue(Langue::Anglais);
    const ResultatEnregistrement sauve = EnregistreParametres(session_);
    EXPECT_TRUE(sauve.enregistre);
    EXPECT_EQ(sauve.messages, std::vector<std::string>{"The unreadable previous file was kept as " +
                                                       parametres.string() + ".illisible."});
    std::ifstream garde(parametres.string() + ".illisible");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(garde), {}), "M\n1,5\n");
    TComptes relus = ComptesInitiaux();
    EXPECT_EQ(ChargeParametresDesComptesDePoints(parametres, relus).etat, ResultatLecture::Etat::Lu);
    EXPECT_EQ(relus[2].Ligne(17), -3.0f);
}

// Two sessions in one process, side by side: each counts with its own parameters, stores its own evaluations
// and speaks its own language.
TEST(Sessions, DeuxSessionsCoteACote) {
    Session francaise, anglaise;
    anglaise.ChangeLangue(Langue::Anglais);
    anglaise.ComptePoints[1].Longueur = 0; // SEF without length points, in the English session only
    anglaise.ComptePoints[1].PHO = 'Z';

    ObservateurFactice a, b;
    const auto fr = Evaluer(francaise.ComptePoints, Systeme::SEF, 3, {}, a);
    const auto en = Evaluer(anglaise.ComptePoints, Systeme::SEF, 3, {}, b);
    ASSERT_TRUE(fr && en);
    StockeEvaluation(francaise.VCP, Systeme::SEF, 3, fr->a, fr->parLevees, fr->parPoints);
    EXPECT_EQ(anglaise.VCP.EchantillonTaille[1], 0);
    EXPECT_EQ(francaise.ComptePoints[1].PHO, 'M');

    const Lignes rfr = RapportFinal(francaise, *fr), ren = RapportFinal(anglaise, *en);
    EXPECT_EQ(rfr[1], " % de donnes réussies à SA à n+ trics avec x PHo");
    EXPECT_EQ(ren[1], " % of success at NT for n+ trics with x HCP");
    // The same deals counted with other parameters: other points, so other rows.
    EXPECT_NE(Lignes(rfr.begin() + 2, rfr.end()), Lignes(ren.begin() + 2, ren.end()));
    EXPECT_EQ(RapportFinal(francaise, *fr), rfr); // and nothing of the other leaked into the first

    EXPECT_EQ(Valeurs(francaise, Systeme::SEF).lignes[1], "   Valeurs du système  SEF calculées sur un échantillon de 3 donnes aléatoires.");
    EXPECT_EQ(TexteRefus(anglaise, Valeurs(anglaise, Systeme::SEF).refus),
              " You didn't value this system, you didn't have any value for it");
}

} // namespace
} // namespace vasterel
