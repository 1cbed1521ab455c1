#pragma once
// The numbers behind the result reports, as rows a spreadsheet, a notebook or a chart takes: per system, one
// row per (category, points) observed, with the count, the mean and deviation of the tricks and the chance
// of making 7 to 13 tricks. Written as CSV or JSON in full float precision, always with a decimal point.

#include "runs/Statistiques.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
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
};

struct ResultatsSysteme {
    int systeme = 0;    // 1..6
    int64_t donnes = 0; // the sample: number of deals
    std::vector<LigneResultat> lignes;
};

// The letter (F, A, B, Z, K, C) and name of a system; the name of a category as the French reports write it
// (PHo ... PS_Total), or the English ones (HCP ... SP_Total).
char LettreSysteme(int s);
const char *NomSysteme(int s);
const char *NomCategorie(int c, bool anglais = false);

// The stored evaluation of system s: percentages are sums of the stored whole percentages, as the values
// report adds them (so a little above 100 at times).
ResultatsSysteme ResultatsStockes(const TVCP &vcp, int s);
// Every system with a stored evaluation, in order.
std::vector<ResultatsSysteme> ResultatsCompares(const TVCP &vcp);
// A run of N deals: percentages are the run's shares times 100, as the final report shows them.
ResultatsSysteme ResultatsDuRun(int s, int64_t N, const Accumulateurs &a, const StatistiquesParPoints &p);

// Header `system,name,deals,category,points,n,mean,sd,p7,...,p13`, then one line per row.
void EcritCsv(std::ostream &out, const std::vector<ResultatsSysteme> &resultats);
// {"systems": [{"system", "name", "deals", "rows": [{"category", "points", "n", "mean", "sd",
// "success": {"7": ..., "13": ...}}]}]}
void EcritJson(std::ostream &out, const std::vector<ResultatsSysteme> &resultats);

} // namespace vasterel
