#include "runs/FichiersDonnees.h"
#include "RepertoireEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vasterel {
namespace {

TVCP Exemple() {
    TVCP v;
    v.EchantillonTaille[2] = 40;
    v.MoyenneContrats[2][1][9] = 24.75f;
    v.EcartTypeContrats[2][1][9] = 1.0f / 3;
    v.MoyennePoints[2][6][50] = 9.12f;
    v.EcartTypePoints[2][6][50] = 1e-7f;
    v.Valeur[2][3][25][10] = 38;
    v.TotalLigne[2][6][50] = 7;
    return v;
}

bool Egal(const TVCP &a, const TVCP &b) {
    std::ostringstream x, y;
    EcritValeursDesComptesDePoints(x, a, '.');
    EcritValeursDesComptesDePoints(y, b, '.');
    return x.str() == y.str();
}

std::vector<std::string> Lignes(const std::string &texte) {
    std::vector<std::string> l;
    std::istringstream in(texte);
    for (std::string s; std::getline(in, s);)
        l.push_back(s);
    return l;
}

TEST(FichiersDonnees, ValeursAllerRetourAvecLesDeuxSeparateurs) {
    for (const char separateur : {'.', ','}) {
        std::ostringstream out;
        EcritValeursDesComptesDePoints(out, Exemple(), separateur);
        const auto lignes = Lignes(out.str());
        ASSERT_EQ(lignes.size(), 32226u);
        // System 2 starts after the 5371 lines of system 1: its size, then PHo's 7 first trick counts.
        EXPECT_EQ(lignes[5371], "40");
        EXPECT_EQ(lignes[5372 + 2 * 9], separateur == '.' ? "24.75" : "24,75");
        EXPECT_EQ(lignes[0], "0");
        std::istringstream in(out.str());
        EXPECT_TRUE(Egal(LitValeursDesComptesDePoints(in, "v.txt"), Exemple())) << separateur;
    }
}

TEST(FichiersDonnees, ValeursInvalidesNeChangentRien) {
    std::ostringstream out;
    EcritValeursDesComptesDePoints(out, Exemple(), '.');
    const std::string bon = out.str();
    const auto avec = [&](size_t n, const std::string &ligne) {
        std::vector<std::string> l = Lignes(bon);
        l[n - 1] = ligne;
        std::string t;
        for (const std::string &x : l)
            t += x + '\n';
        return t;
    };
    // System 2 from line 5372: its size, 28 per-trick lines of category 1 (points: 0 to 50), then per points
    // value 14 percentages, the mean and deviation of tricks (0 to 13) and the count.
    const struct {
        std::string texte, message;
    } cas[] = {
        {bon.substr(0, bon.size() / 2), ", expected 32226 lines (six systems of 5371 lines)"},
        {avec(5372, "4O"), "v.txt, line 5372: '4O' is not an integer (sample size of system 2)"},
        {avec(5372, "-40"), "line 5372: '-40' is not an integer of 0 or more (sample size of system 2)"},
        {avec(5373, "3e38"), "line 5373: '3e38' is not between 0 and 50 (system 2, category 1)"},
        {avec(5401, "101"), "line 5401: '101' is not an integer from 0 to 100"},
        {avec(5415, "13.5"), "line 5415: '13.5' is not between 0 and 13"},
        {avec(5416, "-1e-9"), "line 5416: '-1e-9' is not between 0 and 13"},
        {avec(5417, "-7"), "line 5417: '-7' is not an integer of 0 or more"},
        {bon + "7\n", "v.txt, line 32227: more than the 32226 expected lines"},
        // A 10 MB line is refused once the text passes what the file could hold, and never echoed whole.
        {bon + std::string(10'000'000, '7'), "v.txt: larger than 2062464 bytes"},
    };
    for (const auto &c : cas) {
        std::istringstream in(c.texte);
        try {
            LitValeursDesComptesDePoints(in, "v.txt");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ErreurFichierDonnees &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // CR LF line ends and trailing blank lines read the same.
    std::string crlf;
    for (const std::string &l : Lignes(bon))
        crlf += l + "\r\n";
    std::istringstream in(crlf + "\r\n");
    EXPECT_TRUE(Egal(LitValeursDesComptesDePoints(in, "v.txt"), Exemple()));
}

// Read system by system, a damaged block costs only its own system: the others read, and the damaged ones are
// named with their line; a file that does not read as a whole is still refused.
TEST(FichiersDonnees, ValeursParBlocs) {
    TVCP ex = Exemple();
    ex.EchantillonTaille[5] = 12;
    ex.MoyennePoints[5][1][20] = 8.5f;
    std::ostringstream out;
    EcritValeursDesComptesDePoints(out, ex, '.');
    std::vector<std::string> l = Lignes(out.str());
    const auto texte = [&] {
        std::string t;
        for (const std::string &x : l)
            t += x + '\n';
        return t;
    };
    // Each system's block is 5371 lines: system 2 from line 5372, system 4 from line 16114.
    l[5373 - 1] = "3e38";
    l[16114 - 1] = "x";
    std::istringstream in(texte());
    std::vector<BlocIllisible> illisibles;
    const TVCP lu = LitValeursParBlocs(in, "v.txt", illisibles);
    ASSERT_EQ(illisibles.size(), 2u);
    EXPECT_EQ(illisibles[0].systeme, Systeme::PersonnelA);
    EXPECT_EQ(illisibles[0].ligne, 5373);
    EXPECT_EQ(illisibles[1].systeme, Systeme::Zar);
    EXPECT_EQ(illisibles[1].ligne, 16114);
    EXPECT_EQ(Traduction(DecritBlocsIllisibles(illisibles), Langue::Anglais),
              "Personnel A (line 5373); Zar (line 16114)");
    TVCP attendu = ex;
    attendu.EchantillonTaille[2] = 0;
    attendu.MoyenneContrats[2][1][9] = attendu.EcartTypeContrats[2][1][9] = 0;
    attendu.MoyennePoints[2][6][50] = attendu.EcartTypePoints[2][6][50] = 0;
    attendu.Valeur[2][3][25][10] = 0;
    attendu.TotalLigne[2][6][50] = 0;
    EXPECT_TRUE(Egal(lu, attendu));

    l.pop_back();
    std::istringstream court(texte());
    EXPECT_THROW(LitValeursParBlocs(court, "v.txt", illisibles), ErreurFichierDonnees);
}

TEST(FichiersDonnees, ParametresAllerRetour) {
    TableBornee<TCompte, 1, 3> comptes{};
    comptes[1] = ValeursSEF();
    comptes[2].PHO = 'Z';
    comptes[2].Ligne(3) = 0.5f;
    comptes[3].Ligne(25) = -0.5f; // no count character: an empty line
    std::ostringstream out;
    EcritParametresDesComptesDePoints(out, comptes, ',');
    const auto lignes = Lignes(out.str());
    ASSERT_EQ(lignes.size(), 78u);
    EXPECT_EQ(lignes[26], "Z");
    EXPECT_EQ(lignes[29], "0,5");
    EXPECT_EQ(lignes[52], "");
    std::istringstream in(out.str());
    const auto relus = LitParametresDesComptesDePoints(in, "p.txt");
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(relus[s].PHO, comptes[s].PHO);
        for (int r = 1; r <= NbLignesParametres; ++r)
            EXPECT_EQ(relus[s].Ligne(r), comptes[s].Ligne(r)) << s << r;
    }
}

// A file that does not read leaves the values in memory as they were and says at which line; a file that is
// not there is absent.
TEST(FichiersDonnees, ChargementDitCeQuIlEstAdvenu) {
    namespace fs = std::filesystem;
    const fs::path dir = RepertoireEssai("vasterel-fichiers");
    const fs::path fichier = dir / NomFichierValeurs;
    TVCP VCP = Exemple();
    EnregistreValeursPoints(fichier, VCP);
    VCP = TVCP{};
    EXPECT_EQ(ChargeValeursDesComptesDePoints(fichier, VCP).etat, ResultatLecture::Etat::Lu);
    EXPECT_EQ(VCP.EchantillonTaille[2], 40);

    std::ostringstream texte;
    EcritValeursDesComptesDePoints(texte, Exemple(), '.');
    std::string t = texte.str();
    t.replace(t.find('\n') + 1, t.find('\n', t.find('\n') + 1) - t.find('\n') - 1, "garbage");
    std::ofstream(fichier) << t;
    VCP.EchantillonTaille[2] = 41;
    const ResultatLecture illisible = ChargeValeursDesComptesDePoints(fichier, VCP);
    EXPECT_EQ(illisible.etat, ResultatLecture::Etat::Illisible);
    EXPECT_EQ(illisible.ligne, 2);
    EXPECT_NE(illisible.Detail(Langue::Anglais).find(NomFichierValeurs), std::string::npos)
        << illisible.Detail(Langue::Anglais);
    EXPECT_EQ(VCP.EchantillonTaille[2], 41);
    fs::remove(fichier);
    EXPECT_EQ(ChargeValeursDesComptesDePoints(fichier, VCP).etat, ResultatLecture::Etat::Absent);
    fs::remove_all(dir);
}

} // namespace
} // namespace vasterel
