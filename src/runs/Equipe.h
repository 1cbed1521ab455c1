#pragma once
// The one ordered parallel runner of the program: tasks 0 to n-1 are taken in order, worked on by a team of
// threads each with a worker state of its own (a solver and its tables), and their results handed over in
// task order on the calling thread, whatever the timing. Runs and `solve` both go through it.
//
// - `prend(k, travail)` is called under the runner's lock, once per task and in task order, so that what must
//   be read in sequence (the next deal of a seeded sequence) is; it returns false when the task needs no work
//   (its result is known already, as a deal the store holds).
// - `calcule(etat, travail)` does the work on a team thread, with that thread's own state.
// - `recoit(k, travail)` takes each result on the calling thread, in task order; false stops the run.
// - `annule` is polled while the calling thread waits; true stops the run.
//
// A thread that cannot be started, or whose state cannot get its memory (when it is made or during a task),
// is given up: its task goes to another thread and `moinsDeThreads` is told how many still work. When no
// thread could be started the calling thread does the work alone; when every thread has run out of memory,
// MemoireEpuisee is thrown. What `prend` throws stops the run and is thrown again on the calling thread.
// Returns true when every task was received.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace vasterel {

// Not one thread of a run could get the memory of its worker state: the run cannot go on.
struct MemoireEpuisee : std::runtime_error {
    MemoireEpuisee()
        : std::runtime_error("not enough memory for a single solver: free some memory, or run fewer programs "
                             "at once, and run again") {}
};

struct OptionsEquipe {
    unsigned threads = 0; // 0: every core
    std::function<bool()> annule;
    std::function<void(unsigned)> moinsDeThreads;
};

template <class Etat, class Travail>
bool ExecuteEnOrdre(long n, const OptionsEquipe &options,
                    const std::function<std::unique_ptr<Etat>()> &creeEtat,
                    const std::function<bool(long, Travail &)> &prend,
                    const std::function<void(Etat &, Travail &)> &calcule,
                    const std::function<bool(long, Travail &)> &recoit) {
    if (n <= 0) return true;
    unsigned threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<long>(threads, n));

    std::mutex verrou;
    std::condition_variable pret;
    long prochaine = 0;
    bool arret = false;
    std::exception_ptr panne;       // what `prend` threw
    std::map<long, Travail> faits;  // done, not yet handed over, by task
    std::map<long, Travail> rendus; // taken by a thread that ran out of memory: the next thread does them
    unsigned abandons = 0;          // threads given up for want of memory

    const auto travailleur = [&] {
        const auto abandonne = [&](std::optional<std::pair<long, Travail>> rendu) {
            std::lock_guard<std::mutex> l(verrou);
            if (rendu) rendus.insert(std::move(*rendu));
            ++abandons;
            pret.notify_all();
        };
        std::unique_ptr<Etat> etat;
        try {
            etat = creeEtat();
        } catch (const std::bad_alloc &) {
            abandonne(std::nullopt);
            return;
        }
        for (;;) {
            long k;
            Travail t{};
            {
                std::lock_guard<std::mutex> l(verrou);
                for (;;) {
                    if (arret || panne) return;
                    if (!rendus.empty()) {
                        k = rendus.begin()->first;
                        t = std::move(rendus.begin()->second);
                        rendus.erase(rendus.begin());
                        break;
                    }
                    if (prochaine >= n) return;
                    try {
                        k = prochaine;
                        const bool aFaire = prend(k, t);
                        ++prochaine;
                        if (aFaire) break;
                    } catch (...) {
                        panne = std::current_exception();
                        pret.notify_all();
                        return;
                    }
                    faits.emplace(k, std::move(t));
                    t = Travail{};
                    pret.notify_all();
                }
            }
            try {
                calcule(*etat, t);
            } catch (const std::bad_alloc &) {
                etat.reset(); // its memory goes back first
                abandonne(std::make_pair(k, std::move(t)));
                return;
            }
            {
                std::lock_guard<std::mutex> l(verrou);
                faits.emplace(k, std::move(t));
            }
            pret.notify_all();
        }
    };

    std::vector<std::thread> equipe;
    try {
        for (unsigned i = 0; i < threads; ++i)
            equipe.emplace_back(travailleur);
    } catch (const std::system_error &) {
        // Out of threads or memory for their stacks: fewer threads give the same results, only later.
        if (options.moinsDeThreads)
            options.moinsDeThreads(std::max<unsigned>(1, static_cast<unsigned>(equipe.size())));
    }
    if (equipe.empty()) {
        const std::unique_ptr<Etat> etat = creeEtat();
        for (long k = 0; k < n; ++k) {
            Travail t{};
            if (prend(k, t)) calcule(*etat, t);
            if (!recoit(k, t)) return false;
        }
        return true;
    }

    bool complet = true, sansMemoire = false;
    unsigned abandonsDits = 0;
    for (long k = 0; k < n && complet; ++k) {
        Travail t{};
        unsigned restants = 0;
        {
            std::unique_lock<std::mutex> l(verrou);
            while (!faits.count(k) && !panne && abandons < equipe.size()) {
                pret.wait_for(l, std::chrono::milliseconds(100));
                if (!faits.count(k) && options.annule && options.annule()) break;
            }
            if (abandons != abandonsDits) {
                abandonsDits = abandons;
                restants = static_cast<unsigned>(equipe.size()) - abandons;
            }
            const auto it = faits.find(k);
            if (it == faits.end()) {
                sansMemoire = abandons == equipe.size() && !panne;
                complet = false;
                break;
            }
            t = std::move(it->second);
            faits.erase(it);
        }
        if (restants > 0 && options.moinsDeThreads) options.moinsDeThreads(restants);
        complet = recoit(k, t);
    }
    {
        std::lock_guard<std::mutex> l(verrou);
        arret = true;
    }
    for (std::thread &t : equipe)
        t.join();
    if (panne) std::rethrow_exception(panne);
    if (sansMemoire) throw MemoireEpuisee();
    return complet;
}

} // namespace vasterel
