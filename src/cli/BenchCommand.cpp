/*
 * Solves the benchmark deals held in BenchDealsText with one SolveurDM, for every declarer of
 * every strain, and prints the deal count, the nodes and the seconds, overall and split between
 * notrump and trump. RegisterBench adds the `bench` subcommand, whose --deals option keeps only
 * the first N deals. Bench parses the text, solves deal by deal, shows its progress on standard
 * error and writes the figures to standard output, one name and value per line.
 */
#include "cli/Commands.h"

#include "hand/Pbn.h"
#include "solver/Echange.h"
#include "solver/SolveurDM.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

namespace vasterel::cli {

extern const char *const BenchDealsText;

namespace {

void Bench(int count) {
    std::vector<TCarreWord> deals;
    std::istringstream in(BenchDealsText);
    // A line is parsed only if it holds something other than spaces, tabs and carriage returns and
    // does not start with '#'; a line with spaces before '#' is still parsed.
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos && line[0] != '#')
            deals.push_back(ParseDeal(line));
    // A count of 0, which is the default when --deals is not given, keeps every deal, as does a
    // count at or above the list's size.
    if (count > 0 && static_cast<size_t>(count) < deals.size()) deals.resize(static_cast<size_t>(count));

    // Notrump and trump contracts are searched with different move weights: each gets its own count.
    SolveurDM solveur;
    uint64_t noeuds[2] = {0, 0};
    std::chrono::duration<double> durees[2] = {};
    const auto debut = std::chrono::steady_clock::now();
    for (size_t i = 0; i < deals.size(); ++i) {
        for (int strain = 1; strain <= 5; ++strain) {
            // Slot 0 gathers notrump and slot 1 the four trump suits, so both arrays are indexed
            // alike.
            const int k = strain == SansAtout ? 0 : 1;
            const uint64_t avant = solveur.Noeuds();
            const auto t0 = std::chrono::steady_clock::now();
            for (int declarant = 1; declarant <= 4; ++declarant)
                LeveesDuDeclarant(solveur, deals[i], declarant, strain);
            durees[k] += std::chrono::steady_clock::now() - t0;
            noeuds[k] += solveur.Noeuds() - avant;
        }
        std::cerr << "\rbench: " << i + 1 << "/" << deals.size() << " deals" << std::flush;
    }
    // This time spans the whole loop, progress output included, so it can exceed the sum of the
    // two split times.
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    std::cerr << '\n';
    char secondes[32], nt[32], atout[32];
    std::snprintf(secondes, sizeof secondes, "%.3f", duree.count());
    std::snprintf(nt, sizeof nt, "%.3f", durees[0].count());
    std::snprintf(atout, sizeof atout, "%.3f", durees[1].count());
    // The nodes line is the solver's whole count, read directly rather than added up from the two
    // split counts.
    std::cout << "deals " << deals.size() << "\nnodes " << solveur.Noeuds() << "\nseconds " << secondes
              << "\nnodes_nt " << noeuds[0] << "\nnodes_trump " << noeuds[1] << "\nseconds_nt " << nt
              << "\nseconds_trump " << atout << '\n';
}

} // namespace

void RegisterBench(CLI::App &app) {
    // The int lives behind a shared_ptr so that it outlives this function; both the option and the
    // callback refer to that same value.
    auto count = std::make_shared<int>(0);
    auto *cmd = app.add_subcommand("bench", "Solve the fixed benchmark deals (all declarers and strains)");
    cmd->add_option("--deals", *count, "Solve only the first N deals of the list")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cmd->callback([count] { Bench(*count); });
}

} // namespace vasterel::cli
