/*
 * Collects the observations of a pass, then measures per system how well its points predict the
 * tricks, and writes the results as JSON, CSV or a text table. ObservationsPassage::Ajoute is
 * called once per deal and stores the observations in flat arrays. debuts_ marks where each deal's
 * observations begin, and each observation holds one point count per system and one trick count.
 * CalculeMesures sorts the observations into cells by category and group. For each cell and system
 * it fits a least-squares line from exact integer sums and adds leave-one-out errors, differences
 * with the baseline system and paired bootstrap intervals. The writers read the Mesures rows in
 * the order CalculeMesures built them: cell by cell, S systems per cell.
 */
#include "runs/Precision.h"

#include "evaluation/Catalogue.h"
#include "runs/Exportation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>

namespace vasterel {

// Every system's list is checked before anything is pushed, so a throw leaves the pass unchanged.
// Points are stored observation by observation, S per observation; the tricks come from the first
// system's list only.
void ObservationsPassage::Ajoute(long numero, const TCarreWord &donne,
                                 const std::vector<std::vector<Observation>> &parSysteme) {
    const std::vector<ContexteObservation> contextes = ContextesDonne(donne);
    if (parSysteme.size() != systemes_.size())
        throw std::logic_error("ObservationsPassage: one list of observations per system");
    // The loop runs to the longer of the two lists, so a list shorter or longer than the deal's
    // contexts throws as well as a category mismatch.
    for (const std::vector<Observation> &obs : parSysteme)
        for (size_t k = 0; k < obs.size() || k < contextes.size(); ++k)
            if (k >= obs.size() || k >= contextes.size() || obs[k].categorie != contextes[k].categorie)
                throw std::logic_error("ObservationsPassage: observations of another deal");
    numeros_.push_back(numero);
    donnes_.push_back(donne);
    debuts_.push_back(contextes_.size());
    for (size_t k = 0; k < contextes.size(); ++k) {
        contextes_.push_back(contextes[k]);
        // parSysteme can only be empty when there are no systems; the tricks are then 0 and no
        // points are stored.
        levees_.push_back(static_cast<int8_t>(parSysteme.empty() ? 0 : parSysteme[0][k].levees));
        for (const std::vector<Observation> &obs : parSysteme)
            points_.push_back(static_cast<int8_t>(obs[k].points));
    }
}

// The label of an observation under a split, e.g. a fit of 11 gives "10+" and 7 gives "<8". The
// strings must match those of GroupesDecoupage, because IndexGroupe compares them.
const char *GroupeObservation(const ContexteObservation &c, Decoupage d) {
    switch (d) {
    case Decoupage::Fit:
        return c.fit >= 10 ? "10+" : c.fit == 9 ? "9" : c.fit == 8 ? "8" : "<8";
    case Decoupage::Forme:
        return c.forme == FormeLigne::Equilibree       ? "balanced"
               : c.forme == FormeLigne::SemiEquilibree ? "semi-balanced"
                                                       : "unbalanced";
    case Decoupage::Aucun:
        break;
    }
    return "all";
}

// Index 0 is always "all"; CalculeMesures and IndexGroupe rely on this order to number the group
// cells.
std::vector<const char *> GroupesDecoupage(Decoupage d) {
    switch (d) {
    case Decoupage::Fit:
        return {"all", "<8", "8", "9", "10+"};
    case Decoupage::Forme:
        return {"all", "balanced", "semi-balanced", "unbalanced"};
    case Decoupage::Aucun:
        break;
    }
    return {"all"};
}

// The tricks that count as a game made: 9 for the two categories CategoriePHo and CategoriePHl, 10
// for every other category.
int LeveesDeManche(int categorie) {
    return categorie == CategoriePHo || categorie == CategoriePHl ? 9 : 10;
}

// Wilson score interval at 95 % for k successes in n. For k = 8 and n = 10, p = 0.8, the centre is
// 0.992 / 1.384 = 0.717, the half-width is 1.416 × 0.16 = 0.227, giving [0.490, 0.943]. With no
// trials it returns the whole range.
std::pair<double, double> IntervalleWilson(double k, double n) {
    if (n <= 0) return {0, 1};
    constexpr double z = 1.959963984540054; // the 97.5 % point of the normal law
    const double p = k / n, z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double demi = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {std::max(0.0, centre - demi), std::min(1.0, centre + demi)};
}

namespace {

// Exact sums of the observations of a cell: counts, points x and tricks y.
struct Sommes {
    // A negative weight removes an observation; ErreursParPoints uses this to leave one out of a
    // cell's sums.
    int64_t n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    void Ajoute(int64_t x, int64_t y, int64_t poids = 1) {
        n += poids, sx += poids * x, sy += poids * y;
        sxx += poids * x * x, sxy += poids * x * y, syy += poids * y * y;
    }
};

// The least-squares line of the tricks on the points, from exact sums: n times the centred sums are whole
// numbers, so that two systems with the same points give the same figures to the last bit.
struct Droite {
    // Each figure stays empty when the sums cannot define it.
    ValeurMesure r, r2, pente, ordonnee, reqm;
};
// For points 1,2,3 and tricks 1,2,2 the sums are n=3, sx=6, sy=5, sxx=14, sxy=11 and syy=9. This
// gives dxx=6, dxy=3 and dyy=2, so the slope is 0.5, the intercept is 2/3, the rmse is √0.5 / 3 =
// 0.236 and r = 3/√12 = 0.866.
Droite AjusteDroite(const Sommes &s) {
    Droite d;
    if (s.n < 3) return d;
    const double dxx = static_cast<double>(s.n * s.sxx - s.sx * s.sx);
    const double dyy = static_cast<double>(s.n * s.syy - s.sy * s.sy);
    const double dxy = static_cast<double>(s.n * s.sxy - s.sx * s.sy);
    const double n = static_cast<double>(s.n);
    // Equal points for every observation give no line. When only the tricks are all equal, the
    // line and rmse exist but r and r² stay empty.
    if (dxx <= 0) return d;
    d.pente = dxy / dxx;
    d.ordonnee = (static_cast<double>(s.sy) - *d.pente * static_cast<double>(s.sx)) / n;
    // n² times the mean squared residual.
    d.reqm = std::sqrt(std::max(0.0, dyy - dxy * dxy / dxx)) / n;
    if (dyy > 0) {
        d.r = dxy / std::sqrt(dxx * dyy);
        d.r2 = *d.r * *d.r;
    }
    return d;
}

// The group index (0: all) of an observation under a split.
int IndexGroupe(const ContexteObservation &c, Decoupage d) {
    const char *g = GroupeObservation(c, d);
    const std::vector<const char *> groupes = GroupesDecoupage(d);
    for (size_t i = 1; i < groupes.size(); ++i)
        if (std::string_view(groupes[i]) == g) return static_cast<int>(i);
    return 0;
}

// A cell is a category and a group; observation o of the pass belongs to the cells of its category for "all"
// and for its group.
struct Cellule {
    // Categories are numbered from 1, as CalculeMesures sets them.
    int categorie = 0;
    int groupe = 0;
    // Indices are pushed in ascending order, so the observations of one deal sit next to each
    // other; Reechantillonne relies on this.
    std::vector<size_t> observations;
};

// The leave-one-out errors of one system in one cell: each observation predicted by the others of the same
// points (their mean tricks, their share of games made); one whose points no other observation has is
// predicted by the least-squares line of the others for the tricks and by the share of games among all
// the others for the chance of game.
std::pair<ValeurMesure, ValeurMesure> ErreursParPoints(const ObservationsPassage &obs, const Cellule &cellule,
                                                       size_t i, const Sommes &s) {
    // Fewer than three observations give no errors, the same threshold as AjusteDroite.
    if (s.n < 3) return {};
    const int manche = LeveesDeManche(cellule.categorie);
    struct ParPoints {
        int64_t m = 0, sy = 0, syy = 0, k = 0;
        int y = 0; // the tricks of the last observation seen
    };
    std::map<int, ParPoints> parPoints;
    int64_t K = 0;
    for (const size_t o : cellule.observations) {
        // Observations are grouped by the points system i gives them. Per point count the code
        // keeps the count m, the sums of tricks and squares, and k games made; K is the cell's
        // total of games made.
        ParPoints &p = parPoints[obs.Points(o, i)];
        const int y = obs.Levees(o);
        ++p.m, p.sy += y, p.syy += y * y, p.y = y;
        p.k += y >= manche;
        K += y >= manche;
    }
    const double n = static_cast<double>(s.n);
    double carres = 0, brier = 0;
    for (const auto &[x, p] : parPoints) {
        const double m = static_cast<double>(p.m), k = static_cast<double>(p.k);
        // Worked example for m=3 with tricks 8, 9 and 10: 3·245 − 729 = 6, times 3/4 gives 4.5.
        // The direct errors are 8 vs 9.5, 9 vs 9 and 10 vs 8.5, which also sum to 4.5.
        if (p.m >= 2) {
            // The residual of y against the mean of the m - 1 others is m / (m - 1) times its residual
            // against the mean of all m.
            carres += m * static_cast<double>(p.m * p.syy - p.sy * p.sy) / ((m - 1) * (m - 1));
            // A game made is predicted by the (k−1)/(m−1) share of the others, a game missed by
            // k/(m−1). With m=3 and k=2 the two made ones add 0.25 each and the missed one adds 1.
            const double faits = (k - 1) / (m - 1) - 1, rates = k / (m - 1);
            brier += k * faits * faits + (m - k) * rates * rates;
            continue;
        }
        // A point count held by one observation alone: it is taken out of the cell's sums, and the
        // line of the others predicts it at x. n1 is at least 2 because s.n ≥ 3.
        Sommes autres = s;
        autres.Ajoute(x, p.y, -1);
        const double n1 = static_cast<double>(autres.n);
        const double dxx = static_cast<double>(autres.n * autres.sxx - autres.sx * autres.sx);
        const double dxy = static_cast<double>(autres.n * autres.sxy - autres.sx * autres.sy);
        // When the others all share one point count the slope is 0, so the prediction is their
        // mean tricks.
        const double pente = dxx > 0 ? dxy / dxx : 0;
        const double prevu =
            (static_cast<double>(autres.sy) + pente * (n1 * x - static_cast<double>(autres.sx))) / n1;
        carres += (p.y - prevu) * (p.y - prevu);
        const double fait = p.y >= manche ? 1 : 0;
        const double chance = (static_cast<double>(K) - fait) / n1;
        brier += (chance - fait) * (chance - fait);
    }
    // Both figures are averaged over all n observations of the cell: the root of the mean squared
    // trick error, and the mean Brier score.
    return {std::sqrt(carres / n), brier / n};
}

// The 2.5 % and 97.5 % points of a sample, interpolated between order statistics.
std::pair<double, double> Quantiles(std::vector<double> &v) {
    // Sorts the caller's vector in place. With 41 values the bounds are v[1] and v[39] exactly;
    // callers pass at least two values.
    std::sort(v.begin(), v.end());
    const auto q = [&](double p) {
        const double h = (static_cast<double>(v.size()) - 1) * p;
        const size_t b = static_cast<size_t>(h);
        return b + 1 < v.size() ? v[b] + (h - static_cast<double>(b)) * (v[b + 1] - v[b]) : v[b];
    };
    return {q(0.025), q(0.975)};
}

// Paired bootstrap of the differences with the baseline: the deals are drawn with replacement, the same
// draws for every system, and each cell's sums are rebuilt from the per-deal sums of the deals drawn.
void Reechantillonne(const ObservationsPassage &obs, const std::vector<Cellule> &cellules, size_t reference,
                     const OptionsMesures &options, std::vector<MesureSysteme> &lignes) {
    const size_t S = obs.Systemes().size(), D = obs.NombreDonnes();
    if (options.tirages <= 0 || D == 0) return;
    // Per cell, one entry per deal that has observations there: its sums under each system.
    struct Entree {
        uint32_t donne;
        size_t premiere; // its sums under system i are sommes[premiere + i]
    };
    std::vector<std::vector<Entree>> entrees(cellules.size());
    std::vector<Sommes> sommes;
    std::vector<size_t> donneDe(obs.NombreObservations());
    // Maps each observation to its deal, so the cell entries can be keyed by deal.
    for (size_t d = 0; d < D; ++d)
        for (size_t o = obs.Debut(d); o < obs.Debut(d + 1); ++o)
            donneDe[o] = d;
    for (size_t c = 0; c < cellules.size(); ++c)
        for (const size_t o : cellules[c].observations) {
            const auto d = static_cast<uint32_t>(donneDe[o]);
            // A cell's observations of one deal are adjacent, so each deal gets a single entry per
            // cell.
            if (entrees[c].empty() || entrees[c].back().donne != d) {
                entrees[c].push_back({d, sommes.size()});
                // Entries keep an index into sommes rather than a pointer, since resize may move
                // the storage.
                sommes.resize(sommes.size() + S);
            }
            for (size_t i = 0; i < S; ++i)
                sommes[entrees[c].back().premiere + i].Ajoute(obs.Points(o, i), obs.Levees(o));
        }

    // The differences of each resample, per cell and system; a resample where a measure has no value
    // (no variance among the deals drawn) is left out of that measure.
    std::vector<std::vector<double>> reqm(cellules.size() * S), r(cellules.size() * S);
    std::mt19937 alea(options.graine);
    std::vector<uint32_t> poids(D);
    std::vector<Sommes> total(S);
    std::vector<Droite> droites(S);
    for (int b = 0; b < options.tirages; ++b) {
        std::fill(poids.begin(), poids.end(), 0u);
        for (size_t k = 0; k < D; ++k)
            ++poids[static_cast<size_t>((static_cast<uint64_t>(alea()) * D) >> 32)];
        for (size_t c = 0; c < cellules.size(); ++c) {
            std::fill(total.begin(), total.end(), Sommes{});
            for (const Entree &e : entrees[c]) {
                // A deal drawn w times adds w times its per-deal sums, as if its observations
                // appeared w times.
                const int64_t w = poids[e.donne];
                if (w == 0) continue;
                for (size_t i = 0; i < S; ++i) {
                    const Sommes &s = sommes[e.premiere + i];
                    Sommes &t = total[i];
                    t.n += w * s.n, t.sx += w * s.sx, t.sy += w * s.sy;
                    t.sxx += w * s.sxx, t.sxy += w * s.sxy, t.syy += w * s.syy;
                }
            }
            for (size_t i = 0; i < S; ++i)
                droites[i] = AjusteDroite(total[i]);
            const Droite &base = droites[reference];
            for (size_t i = 0; i < S; ++i) {
                if (i == reference) continue;
                // System minus baseline; a resample is skipped for a measure when either side has
                // no value for it.
                if (droites[i].reqm && base.reqm) reqm[c * S + i].push_back(*droites[i].reqm - *base.reqm);
                if (droites[i].r && base.r) r[c * S + i].push_back(*droites[i].r - *base.r);
            }
        }
    }
    for (MesureSysteme &l : lignes) {
        if (l.reference) continue;
        // The rows are cell-major with S rows per cell, in the order of cellules. The row's offset
        // divided by S gives its cell, and the remainder gives its system.
        const size_t c = static_cast<size_t>(&l - lignes.data()) / S;
        const size_t i = static_cast<size_t>(&l - lignes.data()) % S;
        // A bound is set only where the point difference exists and at least two resamples gave a
        // value.
        if (l.reqmDiff && reqm[c * S + i].size() >= 2) {
            const auto [bas, haut] = Quantiles(reqm[c * S + i]);
            l.reqmDiffBas = bas, l.reqmDiffHaut = haut;
        }
        if (l.rDiff && r[c * S + i].size() >= 2) {
            const auto [bas, haut] = Quantiles(r[c * S + i]);
            l.rDiffBas = bas, l.rDiffHaut = haut;
        }
    }
}

} // namespace

// Throws invalid_argument when the baseline is not among the pass's systems. Otherwise it returns
// one row per non-empty cell and system, with the bootstrap bounds filled last.
Mesures CalculeMesures(const ObservationsPassage &obs, const OptionsMesures &options) {
    const std::vector<Systeme> &systemes = obs.Systemes();
    const size_t S = systemes.size();
    const auto ref = std::find(systemes.begin(), systemes.end(), options.reference);
    if (ref == systemes.end()) throw std::invalid_argument("the baseline system is not among those measured");
    const size_t reference = static_cast<size_t>(ref - systemes.begin());

    // The cells that hold observations, by category then group.
    const size_t nbGroupes = GroupesDecoupage(options.decoupage).size();
    // A cell's index is (category − 1) × nbGroupes + group, so categories must lie in
    // 1..NbCategories.
    std::vector<Cellule> toutes(NbCategories * nbGroupes);
    for (size_t k = 0; k < toutes.size(); ++k)
        toutes[k].categorie = static_cast<int>(k / nbGroupes) + 1,
        toutes[k].groupe = static_cast<int>(k % nbGroupes);
    for (size_t o = 0; o < obs.NombreObservations(); ++o) {
        const ContexteObservation &c = obs.Contexte(o);
        const size_t base = static_cast<size_t>(c.categorie - 1) * nbGroupes;
        // Every observation counts in its category's "all" cell, and also in its group cell when
        // the split gives one.
        toutes[base].observations.push_back(o);
        if (const int g = IndexGroupe(c, options.decoupage); g != 0)
            toutes[base + static_cast<size_t>(g)].observations.push_back(o);
    }
    std::vector<Cellule> cellules;
    for (Cellule &c : toutes)
        if (!c.observations.empty()) cellules.push_back(std::move(c));

    Mesures m;
    m.donnes = static_cast<long>(obs.NombreDonnes());
    m.options = options;
    const std::vector<const char *> groupes = GroupesDecoupage(options.decoupage);
    for (const Cellule &c : cellules) {
        std::vector<Droite> droites(S);
        const size_t premiere = m.lignes.size();
        for (size_t i = 0; i < S; ++i) {
            Sommes s;
            for (const size_t o : c.observations)
                s.Ajoute(obs.Points(o, i), obs.Levees(o));
            MesureSysteme l;
            l.systeme = systemes[i];
            l.categorie = c.categorie;
            l.groupe = groupes[static_cast<size_t>(c.groupe)];
            l.n = static_cast<long>(s.n);
            // Every kept cell holds at least one observation, so these means never divide by zero.
            l.moyennePoints = static_cast<double>(s.sx) / static_cast<double>(s.n);
            l.moyenneLevees = static_cast<double>(s.sy) / static_cast<double>(s.n);
            droites[i] = AjusteDroite(s);
            l.r = droites[i].r, l.r2 = droites[i].r2, l.pente = droites[i].pente;
            l.ordonnee = droites[i].ordonnee, l.reqm = droites[i].reqm;
            std::tie(l.reqmParPoints, l.brier) = ErreursParPoints(obs, c, i, s);
            l.reference = i == reference;
            m.lignes.push_back(std::move(l));
        }
        for (size_t i = 0; i < S; ++i) {
            MesureSysteme &l = m.lignes[premiere + i];
            // The baseline's line was fitted in the loop above, so differences can only be taken
            // once all S systems are done.
            const Droite &base = droites[reference];
            if (l.reference) continue;
            if (l.reqm && base.reqm) l.reqmDiff = *l.reqm - *base.reqm;
            if (l.r && base.r) l.rDiff = *l.r - *base.r;
        }
    }
    // Runs after the point differences, because it fills bounds only where those exist.
    Reechantillonne(obs, cellules, reference, options, m.lignes);
    return m;
}

namespace {

// Writes JSON null for an empty figure. to_chars gives the shortest text that reads back as the
// same double.
std::string Nombre(const ValeurMesure &v) {
    if (!v) return "null";
    char texte[64];
    const auto r = std::to_chars(texte, texte + sizeof texte, *v);
    return std::string(texte, r.ptr);
}

const char *NomDecoupage(Decoupage d) {
    return d == Decoupage::Fit ? "fit" : d == Decoupage::Forme ? "shape" : "none";
}

// The column table shared by the JSON and CSV writers, so both give the same fields under the same
// names and order.
struct Colonne {
    const char *nom;
    ValeurMesure MesureSysteme::*champ;
};
// clang-format off
constexpr Colonne Colonnes[] = {
    {"mean_points", &MesureSysteme::moyennePoints}, {"mean_tricks", &MesureSysteme::moyenneLevees},
    {"r", &MesureSysteme::r}, {"r2", &MesureSysteme::r2}, {"slope", &MesureSysteme::pente},
    {"intercept", &MesureSysteme::ordonnee}, {"rmse", &MesureSysteme::reqm},
    {"rmse_by_points", &MesureSysteme::reqmParPoints}, {"brier", &MesureSysteme::brier},
    {"rmse_diff", &MesureSysteme::reqmDiff}, {"rmse_diff_lo", &MesureSysteme::reqmDiffBas},
    {"rmse_diff_hi", &MesureSysteme::reqmDiffHaut}, {"r_diff", &MesureSysteme::rDiff},
    {"r_diff_lo", &MesureSysteme::rDiffBas}, {"r_diff_hi", &MesureSysteme::rDiffHaut},
};
// clang-format on

} // namespace

// One object per row, in the order of m.lignes. Every column of Colonnes is written, null where a
// figure is empty.
void EcritMesuresJson(std::ostream &out, const Mesures &m) {
    out << "{\"deals\": " << m.donnes << ", \"baseline\": \"" << Lettre(m.options.reference)
        << "\", \"bootstrap\": " << m.options.tirages << ", \"seed\": " << m.options.graine << ", \"by\": \""
        << NomDecoupage(m.options.decoupage) << "\", \"rows\": [";
    for (size_t k = 0; k < m.lignes.size(); ++k) {
        const MesureSysteme &l = m.lignes[k];
        out << (k ? ",\n " : "\n ") << "{\"system\": \"" << Lettre(l.systeme) << "\", \"name\": \""
            << Nom(l.systeme) << "\", \"category\": " << l.categorie << ", \"category_name\": \""
            << NomCategorie(l.categorie) << "\", \"group\": \"" << l.groupe << "\", \"n\": " << l.n
            << ", \"baseline\": " << (l.reference ? "true" : "false");
        for (const Colonne &c : Colonnes)
            out << ", \"" << c.nom << "\": " << Nombre(l.*c.champ);
        out << '}';
    }
    out << "\n]}\n";
}

void EcritMesuresCsv(std::ostream &out, const Mesures &m) {
    out << "deals,system,name,category,category_name,group,n,baseline";
    for (const Colonne &c : Colonnes)
        out << ',' << c.nom;
    out << '\n';
    for (const MesureSysteme &l : m.lignes) {
        out << m.donnes << ',' << Lettre(l.systeme) << ',' << Nom(l.systeme) << ','
            << l.categorie << ',' << NomCategorie(l.categorie) << ',' << l.groupe << ',' << l.n << ','
            << (l.reference ? "true" : "false");
        for (const Colonne &c : Colonnes) {
            const ValeurMesure &v = l.*c.champ;
            // CSV leaves an empty field where JSON writes null.
            out << ',' << (v ? Nombre(v) : "");
        }
        out << '\n';
    }
}

namespace {

// The width of a text as it shows, one column per character.
size_t Largeur(const std::string &t) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three-byte dash
    // counts as one column.
    return static_cast<size_t>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A text already wider than the column is kept as is, with no padding.
std::string Cadre(const std::string &t, size_t largeur, bool droite) {
    const std::string blancs(largeur > Largeur(t) ? largeur - Largeur(t) : 0, ' ');
    return droite ? blancs + t : t + blancs;
}

// A figure of the table: three decimals, the language's separator, a sign when asked; a dash when none.
std::string Chiffre(const ValeurMesure &v, Langue langue, bool signe = false) {
    if (!v) return "\u2014";
    char texte[32];
    // -0.000 reads as a difference below the figures shown, which is what it is; 0.000 says it better.
    const double x = std::fabs(*v) < 0.0005 ? 0.0 : *v;
    std::snprintf(texte, sizeof texte, signe ? "%+.3f" : "%.3f", x);
    std::string t = texte;
    // French uses a decimal comma, e.g. 0.866 shows as 0,866.
    if (langue == Langue::Francais) std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// A dash when there is no difference; only the signed figure when the bootstrap gave no bounds.
std::string Intervalle(const ValeurMesure &v, const ValeurMesure &bas, const ValeurMesure &haut,
                       Langue langue) {
    if (!v) return "\u2014";
    const std::string t = Chiffre(v, langue, true);
    if (!bas || !haut) return t;
    return Traduction(Texte::MesuresIntervalle, langue,
                      {t, Chiffre(bas, langue, true), Chiffre(haut, langue, true)});
}

} // namespace

const char *DescriptionCategorie(int c, Langue langue) {
    static constexpr Texte descriptions[NbCategories] = {
        Texte::DescriptionPHo,    Texte::DescriptionPHl,    Texte::DescriptionPS_NC,
        Texte::DescriptionPS_CST, Texte::DescriptionPS_CPT, Texte::DescriptionPS_Total};
    // A category outside 1..NbCategories gives an empty description.
    return c < 1 || c > NbCategories ? "" : Traduction(descriptions[c - 1], langue);
}

std::string DescriptionGroupe(const std::string &g, Langue langue) {
    static const std::map<std::string, Texte> noms = {
        {"all", Texte::GroupeToutes},
        {"<8", Texte::GroupeSansFit},
        {"8", Texte::GroupeFit8},
        {"9", Texte::GroupeFit9},
        {"10+", Texte::GroupeFit10},
        {"balanced", Texte::GroupeEquilibree},
        {"semi-balanced", Texte::GroupeSemiEquilibree},
        {"unbalanced", Texte::GroupeDesequilibree},
    };
    const auto it = noms.find(g);
    // An unknown group label is shown as it stands.
    return it == noms.end() ? g : Traduction(it->second, langue);
}

std::vector<std::string> TableauMesures(const Mesures &m, Langue langue) {
    std::vector<std::string> lignes;
    lignes.push_back(
        Traduction(Texte::MesuresTitre, langue, {std::to_string(m.donnes), Nom(m.options.reference)}));
    if (m.options.tirages > 0)
        lignes.push_back(Traduction(Texte::MesuresTirages, langue,
                                    {std::to_string(m.options.tirages), std::to_string(m.options.graine)}));
    const std::vector<std::string> entetes = LignesDuTexte(Texte::MesuresEntetes, langue);
    size_t debut = 0;
    // Consecutive rows with the same category and group are the S rows of one cell, and each cell
    // becomes its own table under a heading.
    while (debut < m.lignes.size()) {
        size_t fin = debut;
        while (fin < m.lignes.size() && m.lignes[fin].categorie == m.lignes[debut].categorie &&
               m.lignes[fin].groupe == m.lignes[debut].groupe)
            ++fin;
        std::vector<std::vector<std::string>> table{entetes};
        for (size_t k = debut; k < fin; ++k) {
            const MesureSysteme &l = m.lignes[k];
            table.push_back({Nom(l.systeme), std::to_string(l.n), Chiffre(l.r, langue), Chiffre(l.r2, langue),
                             Chiffre(l.pente, langue), Chiffre(l.ordonnee, langue), Chiffre(l.reqm, langue),
                             Chiffre(l.reqmParPoints, langue), Chiffre(l.brier, langue),
                             l.reference ? Traduction(Texte::MesuresReference, langue)
                                         : Intervalle(l.reqmDiff, l.reqmDiffBas, l.reqmDiffHaut, langue),
                             l.reference ? "" : Intervalle(l.rDiff, l.rDiffBas, l.rDiffHaut, langue)});
        }
        std::vector<size_t> largeurs(entetes.size());
        for (const auto &rangee : table)
            for (size_t j = 0; j < rangee.size(); ++j)
                largeurs[j] = std::max(largeurs[j], Largeur(rangee[j]));
        lignes.emplace_back();
        const int categorie = m.lignes[debut].categorie;
        lignes.push_back(Traduction(Texte::MesuresCategorie, langue,
                                    {NomCategorie(categorie, langue), DescriptionCategorie(categorie, langue),
                                     DescriptionGroupe(m.lignes[debut].groupe, langue)}));
        for (const auto &rangee : table) {
            std::string t;
            for (size_t j = 0; j < rangee.size(); ++j)
                t += (j ? "  " : "") + Cadre(rangee[j], largeurs[j], j > 0 && j < 9);
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            lignes.push_back(t);
        }
        debut = fin;
    }
    lignes.emplace_back();
    for (std::string &l : LignesDuTexte(Texte::MesuresLegende, langue))
        lignes.push_back(std::move(l));
    return lignes;
}

} // namespace vasterel
