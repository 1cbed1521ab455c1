/*
 * Checks the program's accuracy measures for one system against figures recomputed directly from
 * that system's points and tricks. DroitePlaine fits the least-squares line. CalculePlain uses it
 * for the in-sample line and again for each leave-one-out prediction. CompareAuCalculApart
 * rebuilds each row's observations from the pass, calls CalculePlain and compares the two with
 * Proche. Rows whose plain r is undefined are checked only for their count, and the test fails if
 * no row was fully compared.
 */
#pragma once
// The accuracy measures computed the plain way, observation by observation, to check the program's
// computation from exact sums: two-pass means and centred sums, and each leave-one-out prediction made by
// looking at every other observation.

#include "runs/Precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vasterel::test {

// The fields start as NaN. r stays NaN (0/0) when points or tricks do not vary, and the comparison
// uses that to skip the row.
struct MesuresPlaines {
    double r = NAN, pente = NAN, ordonnee = NAN, reqm = NAN, reqmParPoints = NAN, brier = NAN;
};

// The least-squares line of y on x, two passes; nothing when x does not vary.
inline bool DroitePlaine(const std::vector<double> &x, const std::vector<double> &y, double &pente,
                         double &ordonnee) {
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i)
        mx += x[i], my += y[i];
    mx /= static_cast<double>(x.size()), my /= static_cast<double>(x.size());
    double sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i)
        sxx += (x[i] - mx) * (x[i] - mx), sxy += (x[i] - mx) * (y[i] - my);
    // Constant x gives a flat line at the mean of y: for x {22, 22} and y {6, 8}, the slope is 0
    // and the intercept 7. CalculePlain ignores the false return and keeps that line.
    pente = sxx > 0 ? sxy / sxx : 0;
    ordonnee = my - pente * mx;
    return sxx > 0;
}

inline MesuresPlaines CalculePlain(const std::vector<double> &x, const std::vector<double> &y, int manche) {
    MesuresPlaines m;
    const size_t n = x.size();
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i)
        mx += x[i], my += y[i];
    mx /= static_cast<double>(n), my /= static_cast<double>(n);
    double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i)
        sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my), sxy += (x[i] - mx) * (y[i] - my);
    // When Sxx or Syy is 0, Sxy is 0 too, so r is 0/0, which is NaN.
    m.r = sxy / std::sqrt(sxx * syy);
    DroitePlaine(x, y, m.pente, m.ordonnee);
    double residus = 0, carres = 0, brier = 0;
    for (size_t i = 0; i < n; ++i) {
        // Residual from the line on all n observations; its mean square gives reqm.
        const double e = y[i] - m.ordonnee - m.pente * x[i];
        residus += e * e;
        std::vector<double> ox, oy;
        double memes = 0, sommeMemes = 0, mancheMemes = 0, mancheAutres = 0;
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            ox.push_back(x[j]), oy.push_back(y[j]);
            mancheAutres += y[j] >= manche;
            // Observations at the same points as i count toward a direct prediction: their tricks
            // and how many reach the threshold.
            if (x[j] == x[i]) ++memes, sommeMemes += y[j], mancheMemes += y[j] >= manche;
        }
        double prevu, chance;
        // Same points elsewhere: predict their mean tricks and their share making the threshold.
        // For points 22,22 with tricks 7,9, each predicts the other, an error of 2.
        if (memes > 0) {
            prevu = sommeMemes / memes;
            chance = mancheMemes / memes;
        } else {
            double a, b;
            // The slope goes into b and the intercept into a, the order DroitePlaine takes them.
            DroitePlaine(ox, oy, b, a);
            prevu = a + b * x[i];
            // Without a same-points match, the chance is the share of all n-1 others reaching the
            // threshold.
            chance = mancheAutres / static_cast<double>(n - 1);
        }
        carres += (y[i] - prevu) * (y[i] - prevu);
        const double fait = y[i] >= manche ? 1 : 0;
        brier += (chance - fait) * (chance - fait);
    }
    // All three averages divide by n, not n-1.
    m.reqm = std::sqrt(residus / static_cast<double>(n));
    m.reqmParPoints = std::sqrt(carres / static_cast<double>(n));
    m.brier = brier / static_cast<double>(n);
    return m;
}

// The value must be present. The tolerance is 1e-9 times the larger of 1 and |attendu|: 1e-9 for
// 0.5, 1.2e-8 for 12.
inline void Proche(const ValeurMesure &v, double attendu, const char *quoi) {
    ASSERT_TRUE(v) << quoi;
    EXPECT_NEAR(*v, attendu, 1e-9 * std::max(1.0, std::fabs(attendu))) << quoi;
}

// Every row of `m` against the plain computation over the observations of its system, category and group.
inline void CompareAuCalculApart(const ObservationsPassage &p, const Mesures &m) {
    const std::vector<Systeme> &systemes = p.Systemes();
    // Finds the system's column in the pass, keeps the observations of the category whose group
    // matches ("all" keeps every group), and pairs that column's points with the tricks.
    const auto plain = [&](Systeme systeme, int categorie, const std::string &groupe) {
        const size_t i = static_cast<size_t>(std::find(systemes.begin(), systemes.end(), systeme) - systemes.begin());
        std::vector<double> x, y;
        for (size_t o = 0; o < p.NombreObservations(); ++o)
            if (p.Contexte(o).categorie == categorie &&
                (groupe == "all" || groupe == GroupeObservation(p.Contexte(o), m.options.decoupage)))
                x.push_back(p.Points(o, i)), y.push_back(p.Levees(o));
        return std::make_pair(x.size(), CalculePlain(x, y, LeveesDeManche(categorie)));
    };
    size_t comparees = 0;
    for (const MesureSysteme &l : m.lignes) {
        SCOPED_TRACE(std::string(1, Lettre(l.systeme)) + " " + std::to_string(l.categorie) + " " + l.groupe);
        const auto [n, a] = plain(l.systeme, l.categorie, l.groupe);
        // The count is checked even for rows skipped below.
        EXPECT_EQ(static_cast<size_t>(l.n), n);
        // Fewer than 3 observations, or an undefined r: only the count is compared.
        if (n < 3 || std::isnan(a.r)) continue;
        ++comparees;
        Proche(l.r, a.r, "r");
        Proche(l.r2, a.r * a.r, "r2");
        Proche(l.pente, a.pente, "slope");
        Proche(l.ordonnee, a.ordonnee, "intercept");
        Proche(l.reqm, a.reqm, "rmse");
        Proche(l.reqmParPoints, a.reqmParPoints, "rmse by points");
        Proche(l.brier, a.brier, "brier");
        // The reference row has no differences. Other rows are compared to the reference system's
        // plain figures for the same category and group.
        if (l.reference) continue;
        const auto [nb, b] = plain(m.options.reference, l.categorie, l.groupe);
        Proche(l.reqmDiff, a.reqm - b.reqm, "rmse difference");
        Proche(l.rDiff, a.r - b.r, "r difference");
    }
    // Without this check, a pass where every row was skipped would succeed vacuously.
    EXPECT_GT(comparees, 0u);
}

} // namespace vasterel::test
