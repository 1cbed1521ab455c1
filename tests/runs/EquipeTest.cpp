#include "runs/Equipe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vasterel {
namespace {

struct Etat {
    int calculs = 0;
};
struct Travail {
    long k = -1;
    long valeur = 0;
};

// Results in task order whatever the timing, `prend` called in task order, known tasks not worked on, and the
// calling thread stopped by `recoit` or `annule`.
TEST(Equipe, OrdreTachesConnuesEtArrets) {
    for (const unsigned threads : {1u, 2u, 5u}) {
        constexpr long n = 300;
        std::vector<long> prises, recues;
        std::atomic<int> calculs{0};
        OptionsEquipe o;
        o.threads = threads;
        const bool complet = ExecuteEnOrdre<Etat, Travail>(
            n, o, [] { return std::make_unique<Etat>(); },
            [&](long k, Travail &t) {
                prises.push_back(k); // under the runner's lock
                t.k = k;
                if (k % 7 == 0) t.valeur = -k; // known: no work
                return k % 7 != 0;
            },
            [&](Etat &, Travail &t) {
                // Uneven work, so that later tasks often end first.
                std::this_thread::sleep_for(std::chrono::microseconds((t.k * 37) % 200));
                t.valeur = t.k * t.k;
                ++calculs;
            },
            [&](long k, Travail &t) {
                EXPECT_EQ(t.k, k);
                EXPECT_EQ(t.valeur, k % 7 == 0 ? -k : k * k) << k;
                recues.push_back(k);
                return true;
            });
        EXPECT_TRUE(complet);
        std::vector<long> attendues(n);
        for (long k = 0; k < n; ++k)
            attendues[static_cast<size_t>(k)] = k;
        EXPECT_EQ(prises, attendues) << threads;
        EXPECT_EQ(recues, attendues) << threads;
        EXPECT_EQ(calculs, n - (n + 6) / 7) << threads;
    }

    // `recoit` stops the run: nothing is handed over after it.
    long recues = 0;
    const auto arretApres = [&](long m) {
        recues = 0;
        return ExecuteEnOrdre<Etat, Travail>(
            100, {2, {}, {}}, [] { return std::make_unique<Etat>(); },
            [](long k, Travail &t) {
                t.k = k;
                return true;
            },
            [](Etat &, Travail &) {}, [&](long, Travail &) { return ++recues < m; });
    };
    EXPECT_FALSE(arretApres(10));
    EXPECT_EQ(recues, 10);
    // `annule` stops a calling thread that waits.
    OptionsEquipe o;
    o.threads = 2;
    o.annule = [] { return true; };
    EXPECT_FALSE((ExecuteEnOrdre<Etat, Travail>(
        4, o, [] { return std::make_unique<Etat>(); }, [](long, Travail &) { return true; },
        [](Etat &, Travail &) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); },
        [](long, Travail &) { return true; })));
}

// What `prend` throws ends the run and is thrown again on the calling thread.
TEST(Equipe, CeQuePrendLanceRevient) {
    EXPECT_THROW((ExecuteEnOrdre<Etat, Travail>(
                     50, {3, {}, {}}, [] { return std::make_unique<Etat>(); },
                     [](long k, Travail &) {
                         if (k == 20) throw std::runtime_error("source");
                         return true;
                     },
                     [](Etat &, Travail &) {}, [](long, Travail &) { return true; })),
                 std::runtime_error);
}

// A thread short of memory gives its task to another and the run ends whole, with the number of threads left
// told; with none left, MemoireEpuisee.
TEST(Equipe, MemoireEpuisee) {
    struct Cas {
        int etatsRefuses;  // worker states that cannot be made
        long calculRefuse; // a task whose work runs out of memory once (-1: none)
        unsigned threads;
        unsigned restants; // what the run is told last (0: nothing)
        bool complet;
    };
    const std::vector<Cas> cas = {
        {2, -1, 3, 1, true},
        {0, 17, 3, 2, true},
        {1, 17, 2, 0, false}, // the one thread left fails too
        {3, -1, 3, 0, false},
    };
    for (const Cas &c : cas) {
        std::mutex m;
        int refuses = 0;
        bool calculRefuse = false;
        unsigned dit = 0;
        std::vector<long> recues;
        OptionsEquipe o;
        o.threads = c.threads;
        o.moinsDeThreads = [&](unsigned n) { dit = n; };
        const auto lance = [&] {
            return ExecuteEnOrdre<Etat, Travail>(
                40, o,
                [&] {
                    std::lock_guard<std::mutex> l(m);
                    if (refuses < c.etatsRefuses) {
                        ++refuses;
                        throw std::bad_alloc();
                    }
                    return std::make_unique<Etat>();
                },
                [](long k, Travail &t) {
                    t.k = k;
                    return true;
                },
                [&](Etat &, Travail &t) {
                    {
                        std::lock_guard<std::mutex> l(m);
                        if (t.k == c.calculRefuse && !calculRefuse) {
                            calculRefuse = true;
                            throw std::bad_alloc();
                        }
                    }
                    // Slow enough that every thread has started before the tasks run out.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    t.valeur = 2 * t.k;
                },
                [&](long k, Travail &t) {
                    EXPECT_EQ(t.valeur, 2 * k);
                    recues.push_back(k);
                    return true;
                });
        };
        if (c.complet) {
            EXPECT_TRUE(lance()) << c.threads;
            EXPECT_EQ(recues.size(), 40u);
            EXPECT_EQ(dit, c.restants);
        } else {
            EXPECT_THROW(lance(), MemoireEpuisee);
        }
    }
}

} // namespace
} // namespace vasterel
