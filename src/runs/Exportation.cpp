/*
 * Turns results into rows and writes them as CSV or JSON. ResultatsStockes rebuilds rows from a
 * stored evaluation's whole percentages, ResultatsCompares does so for each system that has one,
 * and ResultatsDuRun takes a run's counts and shares. All three give one LigneResultat per
 * category and points with a nonzero count. EcritCsv and EcritJson then print the same fields,
 * each percentage with Wilson bounds computed from the row's counts at write time. The category
 * names also serve the other way, to read a category a user types.
 */
#include "runs/Exportation.h"

#include "evaluation/Catalogue.h"
#include "runs/FichiersDonnees.h"
#include "runs/Precision.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vasterel {

namespace {

// The shortest text that reads back to the same double; plain notation for the values that occur.
std::string Nombre(double x) {
    // 64 characters are ample for any double in shortest form; to_chars writes no terminating
    // zero, so the string is built from the range up to r.ptr.
    char texte[64];
    const auto r = std::to_chars(texte, texte + sizeof texte, x);
    return std::string(texte, r.ptr);
}

std::string Flottant(float x) {
    // Mean and deviation are floats, printed through TexteDecimal with '.' given as the decimal
    // separator.
    return TexteDecimal(x, '.');
}

// The Wilson 95 % interval of the i-th success percentage of a row, in percent.
std::pair<double, double> Wilson(const LigneResultat &l, size_t i) {
    // The bounds come as fractions from the row's counts, so for stored results they rest on the
    // estimated counts; n is never 0 in a row.
    const auto [bas, haut] = IntervalleWilson(static_cast<double>(l.faits[i]), static_cast<double>(l.n));
    return {100 * bas, 100 * haut};
}

} // namespace

const char *NomCategorie(int c, Langue langue) {
    static constexpr Texte noms[NbCategories] = {Texte::NomPHo,    Texte::NomPHl,    Texte::NomPS_NC,
                                                 Texte::NomPS_CST, Texte::NomPS_CPT, Texte::NomPS_Total};
    // Category c maps to noms[c - 1], so 1 is PHo and 6 is PS_Total; anything outside 1..6 gives
    // an empty name rather than reading past the table.
    return c < 1 || c > NbCategories ? "" : Traduction(noms[c - 1], langue);
}

std::optional<int> CategorieDuTexte(std::string_view t) {
    const auto pareil = [t](std::string_view nom) {
        // std::equal with four iterators is false when the lengths differ, so a name matches only
        // whole, letter for letter up to case: 'phl' matches PHl, a prefix matches nothing.
        return std::equal(t.begin(), t.end(), nom.begin(), nom.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    // Tried for 1 up to 6 in turn: the digits exactly, then the French name, then the English one,
    // so the lowest matching category wins; no match gives nullopt.
    for (int c = 1; c <= NbCategories; ++c)
        if (t == std::to_string(c) || pareil(NomCategorie(c)) || pareil(NomCategorie(c, Langue::Anglais)))
            return c;
    return std::nullopt;
}

ResultatsSysteme ResultatsStockes(const TVCP &vcp, Systeme systeme) {
    const int s = Numero(systeme);
    ResultatsSysteme r{systeme, vcp.EchantillonTaille[s], {}};
    for (int c = 1; c <= NbCategories; ++c)
        for (int p = 0; p <= PointsMax; ++p) {
            // Points with no stored observation give no row, which keeps n nonzero in every row.
            if (vcp.TotalLigne[s][c][p] == 0) continue;
            LigneResultat l{c, p, vcp.TotalLigne[s][c][p], vcp.MoyennePoints[s][c][p],
                            vcp.EcartTypePoints[s][c][p]};
            int somme = 0;
            // Going from 13 down, somme holds the stored percentages of t to 13 tricks, so
            // reussite[t - 7] is the share making t or more; with 2 at 13 and 5 at 12, index 5
            // gets 7.
            for (int t = 13; t >= LeveesMinGraphique; --t) {
                somme += vcp.Valeur[s][c][p][t];
                const size_t i = static_cast<size_t>(t - LeveesMinGraphique);
                // Capped at 100 because rounded percentages can add past it; counts are then
                // estimated as round(percent / 100 * n), so 25 % of 40 observations gives 10.
                l.reussite[i] = std::min(somme, 100);
                l.faits[i] = std::llround(l.reussite[i] / 100 * static_cast<double>(l.n));
            }
            r.lignes.push_back(l);
        }
    r.exact = false;
    return r;
}

std::vector<ResultatsSysteme> ResultatsCompares(const TVCP &vcp) {
    std::vector<ResultatsSysteme> r;
    for (const Systeme s : TousLesSystemes)
        if (vcp.EchantillonTaille[Numero(s)] != 0) r.push_back(ResultatsStockes(vcp, s));
    return r;
}

ResultatsSysteme ResultatsDuRun(Systeme s, int64_t N, const Accumulateurs &a, const StatistiquesParPoints &p) {
    ResultatsSysteme r{s, N, {}};
    for (int c = 1; c <= NbCategories; ++c)
        for (int q = 0; q <= PointsMax; ++q) {
            // As for stored results, only points observed in the run give a row, and exact keeps
            // its default true.
            if (a.TotalLigne[c][q] == 0) continue;
            LigneResultat l{c, q, a.TotalLigne[c][q], p.MoyenneLigne[c][q], p.EcartTypeLigne[c][q]};
            // The widened fraction times 100 in double, as the report's percentage cell computes it.
            int64_t faits = 0;
            for (int t = LeveesMaxGraphique; t >= LeveesMinGraphique; --t) {
                const size_t i = static_cast<size_t>(t - LeveesMinGraphique);
                l.reussite[i] = 100.0 * static_cast<double>(p.CaseTableau[c][q][t]);
                // faits is the running sum of the run's Tableau counts from 13 down to t, while
                // the percentage is taken as it is from CaseTableau.
                faits += a.Tableau[c][q][t];
                l.faits[i] = faits;
            }
            r.lignes.push_back(l);
        }
    return r;
}

void EcritCsv(std::ostream &out, const std::vector<ResultatsSysteme> &resultats) {
    out << "system,name,deals,category,points,n,mean,sd";
    // The p columns come first, then the lo/hi pairs in the same trick order, so every line has 30
    // fields.
    for (int t = LeveesMinGraphique; t <= LeveesMaxGraphique; ++t)
        out << ",p" << t;
    for (int t = LeveesMinGraphique; t <= LeveesMaxGraphique; ++t)
        out << ",p" << t << "_lo,p" << t << "_hi";
    out << ",exact\n";
    for (const ResultatsSysteme &r : resultats)
        for (const LigneResultat &l : r.lignes) {
            // Categories go out under their French names, the default of NomCategorie.
            out << Lettre(r.systeme) << ',' << Nom(r.systeme) << ',' << r.donnes << ','
                << NomCategorie(l.categorie) << ',' << l.points << ',' << l.n << ',' << Flottant(l.moyenne)
                << ',' << Flottant(l.ecartType);
            for (double x : l.reussite)
                out << ',' << Nombre(x);
            for (size_t i = 0; i < l.faits.size(); ++i) {
                const auto [bas, haut] = Wilson(l, i);
                out << ',' << Nombre(bas) << ',' << Nombre(haut);
            }
            out << ',' << (r.exact ? "true" : "false") << '\n';
        }
}

void EcritJson(std::ostream &out, const std::vector<ResultatsSysteme> &resultats) {
    out << "{\"systems\": [";
    for (size_t i = 0; i < resultats.size(); ++i) {
        const ResultatsSysteme &r = resultats[i];
        // Each system after the first is preceded by a comma; the newline and indent only lay the
        // text out.
        out << (i ? ",\n " : "\n ") << "{\"system\": \"" << Lettre(r.systeme) << "\", \"name\": \""
            << Nom(r.systeme) << "\", \"deals\": " << r.donnes
            << ", \"exact\": " << (r.exact ? "true" : "false") << ", \"rows\": [";
        for (size_t j = 0; j < r.lignes.size(); ++j) {
            const LigneResultat &l = r.lignes[j];
            out << (j ? ",\n  " : "\n  ") << "{\"category\": \"" << NomCategorie(l.categorie)
                << "\", \"points\": " << l.points << ", \"n\": " << l.n
                << ", \"mean\": " << Flottant(l.moyenne) << ", \"sd\": " << Flottant(l.ecartType)
                << ", \"success\": {";
            for (int t = LeveesMinGraphique; t <= LeveesMaxGraphique; ++t)
                out << (t > LeveesMinGraphique ? ", " : "") << '"' << t
                    << "\": " << Nombre(l.reussite[t - LeveesMinGraphique]);
            // Each pass closes the object before it with '}', so success, success_lo and
            // success_hi come in that order, and the final '}}' closes success_hi and the row.
            for (const bool haut : {false, true}) {
                out << "}, \"success_" << (haut ? "hi" : "lo") << "\": {";
                for (size_t k = 0; k < l.faits.size(); ++k) {
                    const auto bornes = Wilson(l, k);
                    // The key is the trick count, k + 7, matching the keys of success.
                    out << (k ? ", " : "") << '"' << k + LeveesMinGraphique
                        << "\": " << Nombre(haut ? bornes.second : bornes.first);
                }
            }
            out << "}}";
        }
        out << "]}";
    }
    out << "\n]}\n";
}

} // namespace vasterel
