/*
 * Tests the tables behind the point counts. ValeursSystemes writes the SEF defaults,
 * ComptesInitiaux leaves the personal systems empty, both languages get legend tables, and a
 * reader loads the parameter file. The TEST_F cases use the AvecParametres fixture and write
 * straight into its ComptePoints table. Fichier builds a valid 78-line parameter file, and
 * AvecLigne swaps one line of it. Each bad case therefore differs from the valid file in one
 * place. The reader must then throw ErreurFichierDonnees, with a message naming the file, line and
 * row, and leave ComptePoints as it was.
 */
#include "Aides.h"

#include "runs/FichiersDonnees.h"

#include <algorithm>
#include <sstream>

using namespace vasterel;
using vasterel::test::AvecParametres;

using ValeursEtLegendes = AvecParametres;

TEST_F(ValeursEtLegendes, SefDefaultsAndEmptyPersonalSystems) {
    // The 25 SEF values in row order, row r at index r - 1.
    const float sef[] = {1, 0.5f, 0, 1, 1, 0, 1, 1, -1, 0, 0, 3, 2, 1, 1, 1, -4, -2, 0, 2, 3, 4, -0.5f, 0, 0};
    // System 1 is wiped and system 2 marked, to show that only system 1 is rewritten.
    ComptePoints[1] = TCompte{};
    ComptePoints[2].Bicolore55 = 2;
    ValeursSystemes(ComptePoints);
    EXPECT_EQ(ComptePoints[1].PHO, 'M');
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(ComptePoints[1].Ligne(r), sef[r - 1]) << "row " << r;
    EXPECT_EQ(ComptePoints[2].Bicolore55, 2); // the personal systems are left alone
    // Rows map onto the fields in record order.
    EXPECT_EQ(&ComptePoints[1].Ligne(12), &ComptePoints[1].Chicane);
    EXPECT_EQ(&ComptePoints[1].Ligne(17), &ComptePoints[1].AtoutsSurnumeraires[-2]);
    EXPECT_EQ(&ComptePoints[1].Ligne(22), &ComptePoints[1].AtoutsSurnumeraires[3]);
    EXPECT_THROW(ComptePoints[1].Ligne(26), std::out_of_range);
}

// The personal systems start all zero, with a count character that is neither M nor Z.
TEST(ValeursInitiales, PersonalSystemsStartEmpty) {
    const TComptes ComptePoints = ComptesInitiaux();
    for (int s = 2; s <= 3; ++s) {
        EXPECT_NE(ComptePoints[s].PHO, 'M');
        EXPECT_NE(ComptePoints[s].PHO, 'Z');
        for (int r = 1; r <= 25; ++r)
            EXPECT_EQ(ComptePoints[s].Ligne(r), 0) << s << " row " << r;
    }
    EXPECT_EQ(ComptePoints[1].PHO, 'M');
    EXPECT_EQ(ComptePoints[1].Longueur, 1);
}

TEST_F(ValeursEtLegendes, LegendsInBothLanguages) {
    // Only the legends take a language; the hints are built without one, and the test checks they
    // come out the same after the switch.
    TLegendes LegendesComptePoints = TM_FaitLegendesComptePoints(Langue::Francais);
    TPointsHints PointsHints = TM_FaitPointsHints();
    const TLegendes francais = LegendesComptePoints;
    const TPointsHints hints = PointsHints;

    const struct {
        int index;
        const char *francais, *anglais;
    } cas[] = {
        {1, " Bonus ARD ARV ADV RDV", " Bonus AKQ AKJ AQJ KQJ"},
        {11, " Malus 3 perdantes immédiates", " Malus 3  immediate losers"},
        {19, " Fit exact avec honneur", " Fit exact with 1+ HC"},
        {25, " Malus fit exact sans honneur", " Malus fit exact without HC"},
        {29, " système personnel B", " System personnel B"},
        {31, " PHo compte Zar Tessik    4.5  3  1.5  0.5", " PHo count Zar Tessik    4.5  3  1.5  0.5"},
        {48, " Retour", " Retour"},
        {55, " Valeurs d'un système", " Dispay the values of a count"},
        {67,
         "                % de n+ trics à SA (PHO)                   % de n+ trics à SA (PHL)               "
         "% de n+ "
         "trics à l'atout (PHS)",
         "              % for n+ tricks at NT (HCP)                % for n+ tricks at NT (HLP)              "
         "% for n+ "
         "tricks at ST (SP)"},
        {81,
         "Voulez-vous sauvegarder les (nouvelles) valeurs des systèmes SEF, perconnelA, PersonnelB? Elle "
         "seront dans "
         "des fichiers du répertoire ",
         "Do you want to save the (new) values of the parameters of systems SEF, personalA and PersonalB? "
         "They will "
         "be saved in files from the directory "},
        {88, "  de  ", " from "},
        {91, "   Contrats à SA, surenchère non-compétitive", "   NT contracts, non-competitive bid"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(LegendesComptePoints[c.index], c.francais) << c.index;
    EXPECT_EQ(PointsHints[9], " -1 point pour RD, RV, DV ou R D V sec");
    EXPECT_EQ(PointsHints[2], " +1 point pour une telle séquence ");

    LegendesComptePoints = TM_FaitLegendesComptePoints(Langue::Anglais);
    PointsHints = TM_FaitPointsHints();
    for (const auto &c : cas)
        EXPECT_EQ(LegendesComptePoints[c.index], c.anglais) << c.index;
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(PointsHints[r], hints[r]) << "hints do not change with the language";

    // Every listed entry is filled; the others are never shown and stay empty.
    for (int i = 0; i <= 91; ++i) {
        // Indices 0, 32 to 47, 49, 50 and 59 are the only empty entries, in both languages.
        const bool inutilise = i == 0 || (i >= 32 && i <= 47) || i == 49 || i == 50 || i == 59;
        EXPECT_EQ(LegendesComptePoints[i].empty(), inutilise) << i;
        EXPECT_EQ(francais[i].empty(), inutilise) << i;
    }

    // Rebuilding French after English gives the first French table back, so a build does not
    // depend on the one before it.
    LegendesComptePoints = TM_FaitLegendesComptePoints(Langue::Francais);
    for (int i = 0; i <= 91; ++i)
        EXPECT_EQ(LegendesComptePoints[i], francais[i]) << i;
}

namespace {

// A parameter file: SEF, then Personnel A with its count character and values, then an empty Personnel B.
std::string Fichier(const std::string &finDeLigne, const std::string &separateur) {
    std::string t = "M" + finDeLigne;
    const char *sef[] = {"1", "0#5", "0", "1",  "1",  "0", "1", "1", "-1", "0",    "0", "3", "2",
                         "1", "1",   "1", "-4", "-2", "0", "2", "3", "4",  "-0#5", "0", "0"};
    for (const char *v : sef) {
        std::string s = v;
        // '#' marks the decimal separator, so one table serves both '.' and ','.
        if (const auto p = s.find('#'); p != std::string::npos) s.replace(p, 1, separateur);
        t += s + finDeLigne;
    }
    t += "Zorro" + finDeLigne; // only the first character is read
    // Personnel A: the largest value of each row's list, but 0.5 on row 7 and the smallest on row 25.
    for (int r = 1; r <= 25; ++r)
        t += (r == 7    ? "0" + separateur + "5"
              : r == 25 ? TexteDecimal(BornesDeLigneParametre(r).min, '.')
                        : TexteDecimal(BornesDeLigneParametre(r).max, '.')) +
             finDeLigne;
    // The read-back test expects this line to give Personnel B the character '\0', and the padded
    // " 0 " rows to read as zero.
    t += finDeLigne; // an empty count character
    for (int r = 1; r <= 25; ++r)
        t += " 0 " + finDeLigne;
    return t;
}

} // namespace

// All four pairs of line end and separator are tried. The byte-order mark appears only in the
// comma runs, and two extra blank lines trail each file.
TEST_F(ValeursEtLegendes, ParameterFileReadsEitherSeparatorAndLineEnd) {
    for (const char *fin : {"\n", "\r\n"})
        for (const char *sep : {".", ","}) {
            // Blank lines at the end are fine, and so is the byte-order mark of an editor.
            std::istringstream in((*sep == ',' ? "\xEF\xBB\xBF" : "") + Fichier(fin, sep) + fin + fin);
            const auto c = LitParametresDesComptesDePoints(in, "p.txt");
            EXPECT_EQ(c[1].PHO, 'M');
            for (int r = 1; r <= 25; ++r)
                EXPECT_EQ(c[1].Ligne(r), ValeursSEF().Ligne(r)) << r;
            // Personnel A's rows 7 and 25 read back here as Bicolore55 0.5 and
            // FitExactSansHonneurs -1.
            EXPECT_EQ(c[2].PHO, 'Z');
            EXPECT_EQ(c[2].Bicolore55, 0.5f);
            EXPECT_EQ(c[2].FitExactSansHonneurs, -1);
            EXPECT_EQ(c[3].PHO, '\0');
            EXPECT_EQ(c[3].Chicane, 0);
        }
}

// The text with its line n (from 1) replaced.
std::string AvecLigne(const std::string &texte, int n, const std::string &ligne) {
    // Skips n - 1 newlines to find where line n starts, then resumes at that line's own newline,
    // so the new text keeps the old line end. The text must have at least n lines, each ending in
    // '\n'.
    size_t debut = 0;
    for (int i = 1; i < n; ++i)
        debut = texte.find('\n', debut) + 1;
    return texte.substr(0, debut) + ligne + texte.substr(texte.find('\n', debut));
}

// The file takes on each row exactly the values of that row's list in the editor: one table gives both.
TEST_F(ValeursEtLegendes, ParameterFileTakesTheEditorsValues) {
    // Each value from -5 to 5 in quarter steps is written into Personnel A's row r. It must be
    // read back exactly when ValeursDeLigneParametre(r) offers it and refused otherwise.
    const std::string bon = Fichier("\n", ".");
    for (int r = 1; r <= 25; ++r) {
        const std::vector<float> &offertes = ValeursDeLigneParametre(r);
        for (int quart = -20; quart <= 20; ++quart) {
            const float v = static_cast<float>(quart) / 4;
            std::istringstream in(AvecLigne(bon, 27 + r, TexteDecimal(v, '.')));
            bool lue = true;
            try {
                EXPECT_EQ(LitParametresDesComptesDePoints(in, "p.txt")[2].Ligne(r), v);
            } catch (const ErreurFichierDonnees &) {
                lue = false;
            }
            EXPECT_EQ(lue, std::find(offertes.begin(), offertes.end(), v) != offertes.end())
                << "row " << r << ", value " << v;
        }
    }
}

TEST_F(ValeursEtLegendes, BadParameterFileChangesNothing) {
    const std::string bon = Fichier("\n", ".");
    // Cutting at the last " 0 \n" drops the final row, leaving 77 lines.
    std::string court = bon.substr(0, bon.rfind(" 0 \n"));
    const struct {
        std::string texte, message;
    } cas[] = {
        // Personnel A: its count character on line 27, row 3 on line 30, row 17 on line 44.
        {AvecLigne(bon, 30, "-3x"),
         "p.txt, line 30: '-3x' is not a decimal number (parameter row 3 of system 2)"},
        {AvecLigne(bon, 30, "3e9"),
         "p.txt, line 30: '3e9' is not one of 0, 0.5, 1 (parameter row 3 of system 2)"},
        {AvecLigne(bon, 44, "-4.5"),
         "line 44: '-4.5' is not one of -4, -3, -2, -1, 0, 1, 2, 3, 4 (parameter row 17 of system 2)"},
        // Within a row's span, but not offered by its list.
        {AvecLigne(bon, 28, "0.7"), "line 28: '0.7' is not one of 0, 0.5, 1 (parameter row 1 of system 2)"},
        {AvecLigne(bon, 28, "0.25"), "line 28: '0.25' is not one of 0, 0.5, 1"},
        {AvecLigne(bon, 32, "1.5"),
         "line 32: '1.5' is not one of 0, 0.5, 1, 2 (parameter row 5 of system 2)"},
        {AvecLigne(bon, 39, "3.5"),
         "line 39: '3.5' is not one of 0, 1, 2, 3, 4 (parameter row 12 of system 2)"},
        {AvecLigne(bon, 27, "X"),
         "line 27: 'X' is not a count character, M (Milton Work scale) or Z (Zar scale)"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + bon, "line 1: '\\ufeffM' is not a count character"},
        {AvecLigne(bon, 2, std::string("1\0\x1b[2J", 6)), "line 2: '1\\0\\x1b[2J' is not a decimal number"},
        {court, "p.txt: the file ends after line 77, expected 78 lines"},
        {bon + "M\n", "p.txt, line 79: more than the 78 expected lines"},
        {"", "p.txt: the file is empty"},
    };
    for (const auto &c : cas) {
        // A sentinel that no read could produce. ComptePoints is assigned only if reading returns,
        // so after a throw the sentinel must still be there.
        ComptePoints[2].Bicolore55 = 7;
        std::istringstream in(c.texte);
        try {
            ComptePoints = LitParametresDesComptesDePoints(in, "p.txt");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ErreurFichierDonnees &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(ComptePoints[2].Bicolore55, 7);
    }
    // Row 3 offers 0, 0.5 and 1. Text that is not a plain decimal, or a number outside that list
    // such as -0.5, must all be refused.
    for (const char *valeur : {"nan", "inf", "", "1.5.2", "0x1", "1e30", "-0.5"}) {
        std::istringstream in(AvecLigne(bon, 30, valeur));
        EXPECT_THROW(LitParametresDesComptesDePoints(in, "p.txt"), ErreurFichierDonnees) << valeur;
    }
}
