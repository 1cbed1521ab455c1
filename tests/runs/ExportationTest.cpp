// The numbers written as CSV and JSON are those of the stored results file and of the reports, to the last
// bit of each float.

#include "runs/Exportation.h"

#include "runs/Cellules.h"
#include "runs/FichiersDonnees.h"
#include "runs/Rapports.h"
#include "runs/Session.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vasterel {
namespace {

std::vector<std::string> Decoupe(const std::string &texte, char separateur) {
    std::vector<std::string> morceaux;
    std::string morceau;
    std::istringstream in(texte);
    while (std::getline(in, morceau, separateur))
        morceaux.push_back(morceau);
    return morceaux;
}

float Flottant(std::string texte) {
    for (char &c : texte)
        if (c == ',') c = '.';
    return std::stof(texte);
}

// A small run of Zar: six contracts at 22 HCP spread over 7 to 12 tricks (stored as 17% each, whose sum is
// 102), one at 30 HCP, eight suit contracts at 25 points, one at 47 HLP (beyond the reports' rows).
struct PetitRun {
    Accumulateurs a;
    StatistiquesParPoints p;
    TVCP vcp;
    PetitRun() {
        for (int t = 7; t <= 12; ++t)
            a.Enregistre({CategoriePHo, 22, t});
        a.Enregistre({CategoriePHo, 30, 13});
        for (int t : {7, 9, 9, 9, 9, 10, 10, 10})
            a.Enregistre({CategoriePS_Total, 25, t});
        a.Enregistre({CategoriePHl, 47, 13});
        p = CalculeParPoints(a);
        StockeEvaluation(vcp, 4, 9, a, CalculeParLevees(a), p);
    }
};

TEST(Exportation, CsvDesValeursEgaleLeFichierEtLeRapport) {
    const PetitRun run;
    // Through the stored file, written with a decimal comma: the CSV keeps the point.
    std::stringstream fichier;
    EcritValeursDesComptesDePoints(fichier, run.vcp, ',');
    const std::vector<std::string> lignes = Decoupe(fichier.str(), '\n');
    std::istringstream relu(fichier.str());
    const TVCP vcp = LitValeursDesComptesDePoints(relu, NomFichierValeurs);

    std::ostringstream csv;
    EcritCsv(csv, ResultatsCompares(vcp));
    const std::vector<std::string> rangees = Decoupe(csv.str(), '\n');
    ASSERT_EQ(rangees.size(), 1u + 4u);
    EXPECT_EQ(rangees[0], "system,name,deals,category,points,n,mean,sd,p7,p8,p9,p10,p11,p12,p13");

    const Session session;
    const Lignes rapport = RapportValeurs(session.LegendesComptePoints, vcp, 4);
    for (size_t i = 1; i < rangees.size(); ++i) {
        SCOPED_TRACE(rangees[i]);
        const std::vector<std::string> champs = Decoupe(rangees[i], ',');
        ASSERT_EQ(champs.size(), 15u);
        EXPECT_EQ(champs[0] + champs[1] + champs[2], "ZZar9");
        int c = 0;
        for (int k = 1; k <= NbCategories; ++k)
            if (champs[3] == NomCategorie(k)) c = k;
        const int p = std::stoi(champs[4]);
        // The block of system 4, category c, points p: 14 stored percentages, the mean, the deviation, the
        // count.
        const size_t debut = 3 * LignesParSysteme + 1 + (c - 1) * LignesParCategorie + 28 + p * 17;
        EXPECT_EQ(champs[5], lignes[debut + 16]);
        EXPECT_EQ(Flottant(champs[6]), Flottant(lignes[debut + 14]));
        EXPECT_EQ(Flottant(champs[7]), Flottant(lignes[debut + 15]));
        int somme = 0;
        std::string Q;
        for (int t = 13; t >= 7; --t) {
            somme += std::stoi(lignes[debut + t]);
            EXPECT_EQ(std::stod(champs[8 + t - 7]), somme) << t;
        }
        for (int t = 7; t <= 13; ++t)
            Q += CodeLevees(static_cast<int>(std::stod(champs[8 + t - 7])));
        if (p < 10 || p > 45) continue;
        // The report's row of these points shows the same chances and count.
        std::string P = CodeLevees(p);
        P.insert(P.begin(), ' ');
        bool vu = false;
        for (const std::string &l : rapport)
            vu = vu || (l.rfind(P, 0) == 0 &&
                        l.find(Q + (c <= 2 ? "" : " ") + CodeT(std::stoi(champs[5]))) != std::string::npos);
        EXPECT_TRUE(vu);
    }
    // Sums of rounded percentages are written as they are; the report shows 100.
    EXPECT_EQ(rangees[1], "Z,Zar,9,PHo,22,6,9.5,1.8708287,102,85,68,51,34,17,0");
}

TEST(Exportation, CsvDuRunEgaleLeRapportFinal) {
    const PetitRun run;
    std::ostringstream csv;
    EcritCsv(csv, {ResultatsDuRun(4, 9, run.a, run.p)});
    const std::vector<std::string> rangees = Decoupe(csv.str(), '\n');
    ASSERT_EQ(rangees.size(), 5u);
    EXPECT_EQ(rangees[3], "Z,Zar,9,PHl,47,1,13,0,100,100,100,100,100,100,100");
    EXPECT_EQ(rangees[4], "Z,Zar,9,PS_Total,25,8,9.125,0.9910312,100,87.5,87.5,37.5,0,0,0");

    const Session session;
    const Lignes rapport = RapportFinal(session.LegendesComptePoints, run.a, run.p);
    for (size_t i = 1; i < rangees.size(); ++i) {
        const std::vector<std::string> champs = Decoupe(rangees[i], ',');
        if (std::stoi(champs[4]) > 45) continue;
        std::string cellules;
        for (size_t k = 8; k < 15; ++k)
            cellules += CodePour(std::stod(champs[k]) / 100);
        cellules += std::string(8, ' ') + CodeReal(std::stof(champs[6]), 2) + "   " +
                    CodeReal(std::stof(champs[7]), 2);
        bool vu = false;
        for (const std::string &l : rapport)
            vu = vu || (l.rfind(" " + champs[4] + " " + champs[3], 0) == 0 &&
                        l.find(cellules) != std::string::npos);
        EXPECT_TRUE(vu) << rangees[i];
    }
}

TEST(Exportation, Json) {
    ResultatsSysteme r{1, 200, {}};
    r.lignes.push_back({CategoriePS_CST, 24, 3, 9.5f, 0.5f, {100, 87.5, 12.5, 0, 0, 0, 0}});
    std::ostringstream json;
    EcritJson(json, {r, ResultatsSysteme{6, 10, {}}});
    EXPECT_EQ(json.str(),
              "{\"systems\": [\n"
              " {\"system\": \"F\", \"name\": \"SEF\", \"deals\": 200, \"rows\": [\n"
              "  {\"category\": \"PS_CST\", \"points\": 24, \"n\": 3, \"mean\": 9.5, \"sd\": 0.5, "
              "\"success\": {\"7\": 100, \"8\": 87.5, \"9\": 12.5, \"10\": 0, \"11\": 0, \"12\": 0, "
              "\"13\": 0}}]},\n"
              " {\"system\": \"C\", \"name\": \"Charles-Gigault\", \"deals\": 10, \"rows\": []}\n"
              "]}\n");
    std::ostringstream vide;
    EcritJson(vide, {});
    EXPECT_EQ(vide.str(), "{\"systems\": [\n]}\n");
}

} // namespace
} // namespace vasterel
