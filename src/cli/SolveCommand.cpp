#include "cli/Commands.h"

#include "hand/Pbn.h"
#include "runs/Donnes.h"
#include "solver/Echange.h"
#include "solver/SolveurDM.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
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
    // count of a deal. Each thread takes the next piece and solves it with a solver of its own; the calling
    // thread solves too and prints each deal as soon as all its pieces are in, in the order given.
    const size_t parDonne = declarant != 0 ? 1 : 5;
    const size_t pieces = deals.size() * parDonne;
    std::vector<std::array<std::array<int, 5>, 6>> tables(deals.size()); // [strain][declarer]
    std::vector<size_t> faites(deals.size());
    std::mutex verrou;
    std::condition_variable rendue;
    size_t prochaine = 0;
    std::vector<size_t> reprises; // pieces given back by a thread that ran out of memory
    unsigned abandons = 0;        // solvers given up for want of memory
    // Solves the next piece with `solveur`; false when none is left. A solver that runs out of memory gives
    // its piece back to the others and is given up.
    const auto resoutUne = [&](std::unique_ptr<SolveurDM> &solveur) {
        size_t k;
        {
            std::lock_guard<std::mutex> l(verrou);
            if (!reprises.empty()) {
                k = reprises.back();
                reprises.pop_back();
            } else if (prochaine == pieces) {
                return false;
            } else {
                k = prochaine++;
            }
        }
        const size_t d = k / parDonne;
        const int s = declarant != 0 ? strain : static_cast<int>(k % parDonne) + 1;
        std::array<int, 5> ligne{};
        try {
            if (declarant != 0)
                ligne[static_cast<size_t>(declarant)] =
                    LeveesDuDeclarant(*solveur, deals[d], declarant, strain);
            else
                ligne = LeveesParDeclarant(*solveur, deals[d], s);
        } catch (const std::bad_alloc &) {
            solveur.reset();
            std::lock_guard<std::mutex> l(verrou);
            reprises.push_back(k);
            ++abandons;
            rendue.notify_all();
            return false;
        }
        {
            std::lock_guard<std::mutex> l(verrou);
            tables[d][static_cast<size_t>(s)] = ligne;
            ++faites[d];
        }
        rendue.notify_all();
        return true;
    };
    const auto nouveauSolveur = [&]() -> std::unique_ptr<SolveurDM> {
        try {
            return std::make_unique<SolveurDM>();
        } catch (const std::bad_alloc &) {
            std::lock_guard<std::mutex> l(verrou);
            ++abandons;
            rendue.notify_all();
            return nullptr;
        }
    };

    unsigned threads = o.threads != 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(pieces, 1)));
    std::vector<std::jthread> aides;
    try {
        for (unsigned i = 1; i < threads; ++i)
            aides.emplace_back([&] {
                std::unique_ptr<SolveurDM> solveur = nouveauSolveur();
                while (solveur && resoutUne(solveur)) {
                }
            });
    } catch (const std::system_error &) {
        // Out of threads or memory for their stacks: fewer threads give the same tables, only later.
        std::cerr << "vasterel-cli: solve: warning: only " << aides.size() + 1
                  << " solving thread(s) could be started; the solve goes on with them\n";
    }
    const unsigned lances = static_cast<unsigned>(aides.size()) + 1;
    unsigned abandonsDits = 0;
    // Says how many solvers are left when one was given up; none left ends the command.
    const auto compteSolveurs = [&](std::unique_lock<std::mutex> &) {
        if (abandons == abandonsDits) return;
        abandonsDits = abandons;
        if (abandons >= lances) throw MemoireEpuisee();
        std::cerr << "vasterel-cli: solve: warning: only " << lances - abandons
                  << " solving thread(s) have the memory they need; the solve goes on with them\n";
    };

    std::unique_ptr<SolveurDM> solveur = nouveauSolveur();
    for (size_t d = 0; d < deals.size(); ++d) {
        for (;;) {
            {
                std::unique_lock<std::mutex> l(verrou);
                compteSolveurs(l);
                if (faites[d] == parDonne) break;
                if (!solveur || (prochaine == pieces && reprises.empty())) {
                    // The rest of this deal is being solved on other threads.
                    rendue.wait(l, [&] {
                        return faites[d] == parDonne || abandons != abandonsDits ||
                               (solveur && !reprises.empty());
                    });
                    continue;
                }
            }
            resoutUne(solveur);
        }
        const auto &table = tables[d];
        if (declarant != 0) {
            std::cout << table[static_cast<size_t>(strain)][static_cast<size_t>(declarant)] << '\n';
            continue;
        }
        std::cout << "S H D C NT\n";
        for (size_t seat = 1; seat <= 4; ++seat) {
            std::cout << SeatLetter(static_cast<int>(seat));
            for (size_t s = 1; s <= 5; ++s)
                std::cout << ' ' << table[s][seat];
            std::cout << '\n';
        }
    }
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
