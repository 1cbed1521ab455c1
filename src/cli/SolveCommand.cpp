#include "cli/Commands.h"

#include "hand/Pbn.h"
#include "runs/Equipe.h"
#include "solver/Echange.h"
#include "solver/SolveurDM.h"

#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace vasterel::cli {

namespace {

struct SolveOptions {
    std::vector<std::string> deals;
    std::string declarer;
    std::string strain;
    unsigned threads = 0;
};

void Solve(const SolveOptions &o) {
    if (o.declarer.empty() != o.strain.empty())
        throw UsageError("solve: --declarer and --strain go together (as in --declarer N --strain NT)");
    int declarant = 0, strain = 0;
    if (!o.declarer.empty()) {
        declarant = o.declarer.size() == 1 ? SeatFromLetter(o.declarer[0]) : 0;
        if (declarant == 0)
            throw UsageError("solve: --declarer '" + o.declarer + "' is not a seat (N, E, S or W)");
        strain = StrainFromText(o.strain);
        if (strain == 0)
            throw UsageError("solve: --strain '" + o.strain + "' is not a strain (S, H, D, C or NT)");
    }

    std::vector<std::string> lines = o.deals;
    const bool fromStdin = lines.empty();
    if (fromStdin)
        for (std::string line; std::getline(std::cin, line);)
            lines.push_back(line);

    // Read every deal first: a bad one is reported before any table is printed.
    std::vector<TCarreWord> deals;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (fromStdin && lines[i].find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            deals.push_back(ParseDeal(lines[i]));
        } catch (const PbnError &e) {
            throw UsageError((fromStdin ? "line " : "deal ") + std::to_string(i + 1) + ": " + e.what());
        }
    }

    // The work comes in pieces: a table's row of one strain (its four declarers), or with --declarer the one
    // count of a deal, solved on the team's threads each with a solver of its own; the pieces come back in
    // order, and each deal is printed as soon as its last piece is in.
    const long parDonne = declarant != 0 ? 1 : 5;
    struct Piece {
        long k = 0;
        std::array<int, 5> ligne{}; // by declarer
    };
    const auto strainDe = [&](long k) {
        return declarant != 0 ? strain : static_cast<int>(k % parDonne) + 1;
    };
    std::array<std::array<int, 5>, 6> table{}; // [strain][declarer] of the deal being received
    OptionsEquipe options;
    options.threads = o.threads;
    options.moinsDeThreads = [](unsigned lances) {
        std::cerr << "vasterel-cli: solve: warning: only " << lances
                  << " solving thread(s) could be started; the solve goes on with them\n";
    };
    ExecuteEnOrdre<SolveurDM, Piece>(
        static_cast<long>(deals.size()) * parDonne, options, [] { return std::make_unique<SolveurDM>(); },
        [](long k, Piece &p) {
            p.k = k;
            return true;
        },
        [&](SolveurDM &solveur, Piece &p) {
            const TCarreWord &deal = deals[static_cast<size_t>(p.k / parDonne)];
            if (declarant != 0)
                p.ligne[static_cast<size_t>(declarant)] = LeveesDuDeclarant(solveur, deal, declarant, strain);
            else
                p.ligne = LeveesParDeclarant(solveur, deal, strainDe(p.k));
        },
        [&](long k, Piece &p) {
            table[static_cast<size_t>(strainDe(k))] = p.ligne;
            if (k % parDonne != parDonne - 1) return true;
            if (declarant != 0) {
                std::cout << table[static_cast<size_t>(strain)][static_cast<size_t>(declarant)] << '\n';
                return true;
            }
            std::cout << "S H D C NT\n";
            for (size_t seat = 1; seat <= 4; ++seat) {
                std::cout << SeatLetter(static_cast<int>(seat));
                for (size_t s = 1; s <= 5; ++s)
                    std::cout << ' ' << table[s][seat];
                std::cout << '\n';
            }
            return true;
        });
    std::cout.flush();
}

} // namespace

void RegisterSolve(CLI::App &app) {
    auto o = std::make_shared<SolveOptions>();
    auto *cmd = app.add_subcommand(
        "solve", "Double-dummy tricks of each deal (PBN, or one per line on standard input)");
    cmd->add_option("deals", o->deals, "Deals as N:S.H.D.C S.H.D.C S.H.D.C S.H.D.C");
    cmd->add_option("--declarer", o->declarer, "Declarer seat: N, E, S or W (with --strain)");
    cmd->add_option("--strain", o->strain, "Strain: S, H, D, C or NT (with --declarer)");
    // Each thread holds a solver of its own, its transposition table with it: more threads than cores only
    // take memory.
    cmd->add_option("--threads", o->threads,
                    "Solving threads, 1 to 64 (default: every core); results do not depend on it")
        ->check(CLI::Range(1u, 64u));
    cmd->callback([o] { Solve(*o); });
}

} // namespace vasterel::cli
