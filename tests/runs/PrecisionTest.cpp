// The accuracy measures against figures computed apart: by hand on a small fixture, and by a plain two-pass
// computation in MesuresApart (used on a real pass in PrecisionPasseTest).

#include "runs/Precision.h"
#include "PrecisionApart.h"

#include "hand/Pbn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace vasterel {
namespace {

// A deal without an eight-card fit: its observations are the two notrump ones (PHo, PHl).
const TCarreWord &SansFit() {
    static const TCarreWord d =
        ParseDeal("N:AKQJ.AKQ.AKQ.AKQ T98.JT9.JT98.JT9 765.8765.765.876 432.432.432.5432");
    return d;
}

// A pass of deals without fit whose PHo and PHl observations get, under each system (by its number), the
// points given.
ObservationsPassage Passe(const std::vector<int> &systemes, const std::vector<std::vector<int>> &points,
                          const std::vector<int> &levees) {
    std::vector<Systeme> s;
    for (const int n : systemes) s.push_back(*SystemeDuNumero(n));
    ObservationsPassage p(s);
    for (size_t d = 0; d < levees.size(); ++d) {
        std::vector<std::vector<Observation>> parSysteme;
        for (size_t i = 0; i < systemes.size(); ++i)
            parSysteme.push_back(
                {{CategoriePHo, points[i][d], levees[d]}, {CategoriePHl, points[i][d], levees[d]}});
        p.Ajoute(static_cast<long>(d + 1), SansFit(), parSysteme);
    }
    return p;
}

const MesureSysteme &Ligne(const Mesures &m, int systeme, int categorie, const std::string &groupe = "all") {
    for (const MesureSysteme &l : m.lignes)
        if (Numero(l.systeme) == systeme && l.categorie == categorie && l.groupe == groupe) return l;
    throw std::out_of_range("no such row");
}

TEST(Precision, UnPetitExempleCalculeALaMain) {
    // Points 20 22 22 24 26 and tricks 6 7 9 8 10: means 22.8 and 8, centred sums Sxx 20.8, Syy 10, Sxy 12.
    const ObservationsPassage p = Passe({1}, {{20, 22, 22, 24, 26}}, {6, 7, 9, 8, 10});
    OptionsMesures options;
    options.tirages = 0;
    const MesureSysteme &l = Ligne(CalculeMesures(p, options), 1, CategoriePHo);
    EXPECT_EQ(l.n, 5);
    EXPECT_DOUBLE_EQ(*l.moyennePoints, 22.8);
    EXPECT_DOUBLE_EQ(*l.moyenneLevees, 8);
    EXPECT_DOUBLE_EQ(*l.pente, 12 / 20.8);
    EXPECT_DOUBLE_EQ(*l.ordonnee, 8 - 12 / 20.8 * 22.8);
    EXPECT_DOUBLE_EQ(*l.r, 12 / std::sqrt(208.0));
    EXPECT_DOUBLE_EQ(*l.r2, 144 / 208.0);
    // Residual sum of squares Syy - Sxy² / Sxx = 10 - 144 / 20.8.
    EXPECT_DOUBLE_EQ(*l.reqm, std::sqrt((10 - 144 / 20.8) / 5));
    // By points: the two at 22 predict each other (errors 2 and 2); the others by the line of the other four:
    // at 20 it gives 6 + 10/11, at 24 8 + 18/19, at 26 9.5.
    EXPECT_NEAR(*l.reqmParPoints, std::sqrt((8 + 100.0 / 121 + 324.0 / 361 + 0.25) / 5), 1e-12);
    // Game is 9 tricks: made at 22 (once) and 26. The two at 22 predict each other wrong (1 + 1); the others
    // get the share of the four others: 2/4 at 20 and 24 (not made), 1/4 at 26 (made).
    EXPECT_NEAR(*l.brier, (2 + 0.25 + 0.25 + 0.5625) / 5, 1e-12);
    EXPECT_FALSE(l.reqmDiff);
}

TEST(Precision, SansValeurQuandIlNyEnAPas) {
    OptionsMesures options;
    options.tirages = 10;
    // Two observations, then points that never vary, then tricks that never vary.
    for (const auto &[points, levees] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{20, 24}, {7, 9}}, {{22, 22, 22, 22}, {6, 8, 9, 7}}, {{20, 22, 24, 26}, {8, 8, 8, 8}}}) {
        const Mesures m = CalculeMesures(Passe({1, 4}, {points, points}, levees), options);
        const MesureSysteme &l = Ligne(m, 4, CategoriePHo);
        EXPECT_FALSE(l.r);
        EXPECT_FALSE(l.rDiff);
        EXPECT_FALSE(l.rDiffBas);
        std::ostringstream json, csv;
        EcritMesuresJson(json, m);
        EcritMesuresCsv(csv, m);
        EXPECT_NE(json.str().find("\"r\": null"), std::string::npos);
        EXPECT_EQ(json.str().find("nan"), std::string::npos);
        EXPECT_EQ(csv.str().find("nan"), std::string::npos);
        bool tiret = false;
        for (const std::string &t : TableauMesures(m, Langue::Anglais))
            tiret = tiret || t.find("\u2014") != std::string::npos;
        EXPECT_TRUE(tiret);
    }
    // Constant tricks still have a line: flat, without error.
    const Mesures m = CalculeMesures(Passe({1}, {{20, 22, 24, 26}}, {8, 8, 8, 8}), options);
    EXPECT_EQ(*Ligne(m, 1, CategoriePHo).pente, 0);
    EXPECT_EQ(*Ligne(m, 1, CategoriePHo).reqm, 0);
}

// Tricks that follow points with noise; system 1 counts the points, system 4 the same points, system 5 the
// points plus a noise of its own.
ObservationsPassage PasseBruitee(int donnes, unsigned graine) {
    std::mt19937 alea(graine);
    std::vector<std::vector<int>> points(3);
    std::vector<int> levees;
    for (int d = 0; d < donnes; ++d) {
        const int x = 14 + static_cast<int>(alea() % 20);
        points[0].push_back(x);
        points[1].push_back(x);
        points[2].push_back(std::clamp(x + static_cast<int>(alea() % 13) - 6, 0, 50));
        levees.push_back(std::clamp(x / 3 + static_cast<int>(alea() % 3) - 1, 0, 13));
    }
    return Passe({1, 4, 5}, points, levees);
}

TEST(Precision, ReechantillonnageApparie) {
    const ObservationsPassage p = PasseBruitee(300, 5);
    OptionsMesures options;
    options.tirages = 500;
    options.graine = 42;
    const Mesures m = CalculeMesures(p, options);
    // The same seed, the same intervals; another seed, others.
    std::ostringstream a, b, c;
    EcritMesuresJson(a, m);
    EcritMesuresJson(b, CalculeMesures(p, options));
    options.graine = 43;
    EcritMesuresJson(c, CalculeMesures(p, options));
    EXPECT_EQ(a.str(), b.str());
    EXPECT_NE(a.str(), c.str());

    // Identical points: exactly no difference, and an interval of no width.
    const MesureSysteme &pareil = Ligne(m, 4, CategoriePHo);
    EXPECT_EQ(*pareil.reqmDiff, 0);
    EXPECT_EQ(*pareil.reqmDiffBas, 0);
    EXPECT_EQ(*pareil.reqmDiffHaut, 0);
    EXPECT_EQ(*pareil.rDiff, 0);
    EXPECT_EQ(*pareil.rDiffBas, 0);
    EXPECT_EQ(*pareil.rDiffHaut, 0);
    // Noisy points predict worse, and the interval says so.
    const MesureSysteme &bruit = Ligne(m, 5, CategoriePHo);
    EXPECT_GT(*bruit.reqmDiffBas, 0);
    EXPECT_LT(*bruit.rDiffHaut, 0);
    for (const MesureSysteme &l : m.lignes)
        if (l.reqmDiff) {
            EXPECT_LE(*l.reqmDiffBas, *l.reqmDiff);
            EXPECT_GE(*l.reqmDiffHaut, *l.reqmDiff);
            EXPECT_LE(*l.rDiffBas, *l.rDiff);
            EXPECT_GE(*l.rDiffHaut, *l.rDiff);
        }
}

TEST(Precision, EgaleLeCalculApart) {
    const ObservationsPassage p = PasseBruitee(200, 9);
    OptionsMesures options;
    options.tirages = 0;
    options.reference = Systeme::Zar;
    test::CompareAuCalculApart(p, CalculeMesures(p, options));
}

TEST(Precision, Wilson) {
    // Published values of the Wilson 95 % interval.
    const struct {
        double k, n, bas, haut;
    } cas[] = {{0, 10, 0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1},
               {1, 1, 0.2065, 1},  {81, 263, 0.2553, 0.3662}};
    for (const auto &c : cas) {
        const auto [bas, haut] = IntervalleWilson(c.k, c.n);
        EXPECT_NEAR(bas, c.bas, 1e-4) << c.k << "/" << c.n;
        EXPECT_NEAR(haut, c.haut, 1e-4) << c.k << "/" << c.n;
    }
    EXPECT_EQ(IntervalleWilson(0, 0), std::make_pair(0.0, 1.0));
}

} // namespace
} // namespace vasterel
