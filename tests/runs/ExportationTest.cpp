// The numbers written as CSV and JSON are those of the stored results file and of the reports, to the last
// bit of each float.

#include "runs/Exportation.h"

#include "runs/Cellules.h"
#include "runs/FichiersDonnees.h"
#include "runs/Precision.h"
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
        StockeEvaluation(vcp, Systeme::Zar, 9, a, CalculeParLevees(a), p);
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
    EXPECT_EQ(rangees[0], "system,name,deals,category,points,n,mean,sd,p7,p8,p9,p10,p11,p12,p13,p7_lo,p7_hi,"
                          "p8_lo,p8_hi,p9_lo,p9_hi,p10_lo,p10_hi,p11_lo,p11_hi,p12_lo,p12_hi,p13_lo,p13_hi,exact");

    const Session session;
    const Lignes rapport = RapportValeurs(session.LegendesComptePoints, vcp, 4);
    for (size_t i = 1; i < rangees.size(); ++i) {
        SCOPED_TRACE(rangees[i]);
        const std::vector<std::string> champs = Decoupe(rangees[i], ',');
        ASSERT_EQ(champs.size(), 30u);
        EXPECT_EQ(champs[29], "false");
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
            EXPECT_EQ(std::stod(champs[8 + t - 7]), std::min(somme, 100)) << t;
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
    // Sums of rounded percentages (102 at 7 tricks) are kept within 100, as the report shows them; the counts
    // behind the intervals are estimated from them (6, 5.1 -> 5, 4.08 -> 4, ...).
    const std::vector<std::string> champs = Decoupe(rangees[1], ',');
    EXPECT_EQ(std::vector<std::string>(champs.begin(), champs.begin() + 15),
              Decoupe("Z,Zar,9,PHo,22,6,9.5,1.8708287,100,85,68,51,34,17,0", ','));
    EXPECT_EQ(std::stod(champs[15]), 100 * IntervalleWilson(6, 6).first);
    EXPECT_EQ(std::stod(champs[17]), 100 * IntervalleWilson(5, 6).first);
    EXPECT_EQ(std::stod(champs[20]), 100 * IntervalleWilson(4, 6).second);
}

TEST(Exportation, CsvDuRunEgaleLeRapportFinal) {
    const PetitRun run;
    std::ostringstream csv;
    EcritCsv(csv, {ResultatsDuRun(Systeme::Zar, 9, run.a, run.p)});
    const std::vector<std::string> rangees = Decoupe(csv.str(), '\n');
    ASSERT_EQ(rangees.size(), 5u);
    const auto debut = [&](size_t i) {
        const std::vector<std::string> champs = Decoupe(rangees[i], ',');
        EXPECT_EQ(champs.back(), "true");
        std::string t;
        for (size_t k = 0; k < 15; ++k)
            t += (k ? "," : "") + champs[k];
        return t;
    };
    EXPECT_EQ(debut(3), "Z,Zar,9,PHl,47,1,13,0,100,100,100,100,100,100,100");
    EXPECT_EQ(debut(4), "Z,Zar,9,PS_Total,25,8,9.125,0.9910312,100,87.5,87.5,37.5,0,0,0");
    // The intervals of a run come from its counts: 7 of 8 contracts made 9 tricks or more.
    const std::vector<std::string> champs = Decoupe(rangees[4], ',');
    EXPECT_EQ(std::stod(champs[19]), 100 * IntervalleWilson(7, 8).first);
    EXPECT_EQ(std::stod(champs[20]), 100 * IntervalleWilson(7, 8).second);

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
    ResultatsSysteme r{Systeme::SEF, 200, {}};
    r.lignes.push_back({CategoriePS_CST, 24, 4, 9.5f, 0.5f, {100, 75, 25, 0, 0, 0, 0}, {4, 3, 1, 0, 0, 0, 0}});
    std::ostringstream json;
    EcritJson(json, {r, ResultatsSysteme{Systeme::CharlesGigault, 10, {}, false}});
    // Wilson 95 %: 4 of 4 from 51.0 %, 3 of 4 from 30.1 % to 95.4 %, 0 of 4 to 49.0 %.
    EXPECT_EQ(json.str(),
              "{\"systems\": [\n"
              " {\"system\": \"F\", \"name\": \"SEF\", \"deals\": 200, \"exact\": true, \"rows\": [\n"
              "  {\"category\": \"PS_CST\", \"points\": 24, \"n\": 4, \"mean\": 9.5, \"sd\": 0.5, "
              "\"success\": {\"7\": 100, \"8\": 75, \"9\": 25, \"10\": 0, \"11\": 0, \"12\": 0, \"13\": 0}, "
              "\"success_lo\": {\"7\": 51.01091635454027, \"8\": 30.064184258240186, \"9\": 4.558726080970055, "
              "\"10\": 0, \"11\": 0, \"12\": 0, \"13\": 0}, "
              "\"success_hi\": {\"7\": 100, \"8\": 95.44127391902994, \"9\": 69.93581574175981, "
              "\"10\": 48.98908364545973, \"11\": 48.98908364545973, \"12\": 48.98908364545973, "
              "\"13\": 48.98908364545973}}]},\n"
              " {\"system\": \"C\", \"name\": \"Charles-Gigault\", \"deals\": 10, \"exact\": false, \"rows\": []}\n"
              "]}\n");
    std::ostringstream vide;
    EcritJson(vide, {});
    EXPECT_EQ(vide.str(), "{\"systems\": [\n]}\n");
}

} // namespace
} // namespace vasterel
