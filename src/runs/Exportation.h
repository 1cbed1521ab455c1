#pragma once
// The numbers behind the result reports, as rows a spreadsheet, a notebook or a chart takes: per system, one
// row per (category, points) observed, with the count, the mean and deviation of the tricks and the chance
// of making 7 to 13 tricks. Written as CSV or JSON in full float precision, always with a decimal point.

#include "evaluation/Langue.h"
#include "runs/Statistiques.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vasterel {

constexpr int LeveesMinGraphique = 7;
constexpr int LeveesMaxGraphique = 13;

struct LigneResultat {
    int categorie = 0; // 1..6
    int points = 0;    // 0..50
    int64_t n = 0;     // observations with these points, never 0 in a row
    float moyenne = 0; // mean tricks
    float ecartType = 0;
    // Percent of the observations making 7, 8, ..., 13 tricks or more.
    std::array<double, LeveesMaxGraphique - LeveesMinGraphique + 1> reussite{};
    // How many made 7, 8, ..., 13 tricks or more: counted, or estimated from stored percentages.
    std::array<int64_t, LeveesMaxGraphique - LeveesMinGraphique + 1> faits{};
};

struct ResultatsSysteme {
    Systeme systeme = Systeme::SEF;
    int64_t donnes = 0; // the sample: number of deals
    std::vector<LigneResultat> lignes;
    // False when the percentages come from the whole percentages of the results file: their sums, kept
    // within 100, and the counts estimated from them.
    bool exact = true;
};

// The name of a category 1..6 as the French reports write it (PHo ... PS_Total), or the English ones (HCP ...
// SP_Total).
const char *NomCategorie(int c, Langue langue = Langue::Francais);
// A category as a user gives it: 1 to 6, or its name as either language's reports write it, in any case.
std::optional<int> CategorieDuTexte(std::string_view t);

// The stored evaluation of a system: percentages are sums of the stored whole percentages, as the values
// report adds them, kept within 100 (sums of rounded percentages reach 102 at times); not exact.
ResultatsSysteme ResultatsStockes(const TVCP &vcp, Systeme s);
// Every system with a stored evaluation, in order.
std::vector<ResultatsSysteme> ResultatsCompares(const TVCP &vcp);
// A run of N deals: percentages are the run's shares times 100, as the final report shows them.
ResultatsSysteme ResultatsDuRun(Systeme s, int64_t N, const Accumulateurs &a, const StatistiquesParPoints &p);

// Header `system,name,deals,category,points,n,mean,sd,p7,...,p13,p7_lo,p7_hi,...,p13_lo,p13_hi,exact`,
// then one line per row; pK_lo and pK_hi bound the Wilson 95 % interval of pK.
void EcritCsv(std::ostream &out, const std::vector<ResultatsSysteme> &resultats);
// {"systems": [{"system", "name", "deals", "exact", "rows": [{"category", "points", "n", "mean", "sd",
// "success": {"7": ..., "13": ...}, "success_lo": {...}, "success_hi": {...}}]}]}
void EcritJson(std::ostream &out, const std::vector<ResultatsSysteme> &resultats);

} // namespace vasterel
