// Times our solver against the reference solver on three workloads, side by side in one run, and prints for
// each our time, the reference's and their ratio (ours / theirs), the notrump and the trump contracts apart
// and overall, with our search nodes:
//   single      every declarer and strain of the bench deals, each a fresh solve; the reference solves each
//               as one board.
//   table       the 20 results of each bench deal, one call per strain (LeveesParDeclarant, which may share
//               work across the four declarers); the reference makes its own whole-table call. For the two
//               kinds apart it makes the same call restricted to notrump or to the four suits, so its "all"
//               time is that of the whole call, not the sum of the two.
//   evaluation  the contracts an evaluation run solves on its first deals of the seeded sequence: ResoutDonne
//               per deal for the overall time, each contract alone for the two kinds; the reference solves
//               the same contracts, one board each.
//   size<n>     random deals of n cards a hand (n = 5, 7, 9, 11, 13; a fixed seed), every declarer and strain
//               a fresh solve as in `single`: the ratio by deal size, where notrump is weakest.
// Every fresh solve starts afresh on both sides: the reference would otherwise reuse its table when a call
// has the deal and trump of the one before, and our solver the single-suit answers it keeps, so that the
// single workload and the contracts alone measure independent solves. The table and ResoutDonne keep what
// they share within a deal, and what they learned of the deals before, as a run of tables or an evaluation
// run does: each of those two has a solver of its own, which meets every deal once. Both solvers take each
// deal in turn, so a change in the machine's load weighs on both alike. Absolute times on shared machines are
// noise; the ratios are the signal. Any disagreement in a trick count is reported and fails the run (exit 1).
// The last line names the deal of the most table nodes, the one to measure the peak memory of a solve on.
//
// Run it on one core (the reference is held to one thread, as ours runs):
//   taskset -c 0 build/bench_compare [DEALS-FILE [N [EVALUATION-DEALS [ROUNDS [SIZE-DEALS]]]]]
// N keeps the first N bench deals (0 or none: all); EVALUATION-DEALS is 200 by default, 0 skips that
// workload; SIZE-DEALS (20 by default, 0 skips them) is the number of random deals of each size. ROUNDS (1 by
// default) runs the three workloads that many times, each round on new solvers, and prints the medians: on a
// shared machine a single round's ratios swing by a tenth.

#include "hand/Pbn.h"
#include "runs/Donnes.h"
#include "runs/Session.h"
#include "solver/DonnesAleatoires.h"
#include "solver/Echange.h"
#include "solver/OracleDds.h"
#include "solver/SolveurDM.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace vasterel;

namespace {

using Horloge = std::chrono::steady_clock;
using Duree = std::chrono::duration<double>;

enum Genre { Nt, Atout, Tout };
Genre GenreDe(int strain) {
    return strain == SansAtout ? Nt : Atout;
}

struct Mesure {
    size_t solves = 0;
    uint64_t noeuds = 0;
    Duree nous{}, eux{};
};

// One workload: the notrump contracts, the trump contracts, all.
struct Charge {
    explicit Charge(const char *n) : nom(n) {}
    const char *nom;
    Mesure genres[3];
    int ecarts = 0;

    // Counts one result of `genre` and checks it.
    void Compare(Genre genre, size_t donne, int declarant, int strain, int nous, int eux) {
        ++genres[genre].solves;
        ++genres[Tout].solves;
        Verifie(donne, declarant, strain, nous, eux);
    }
    void Verifie(size_t donne, int declarant, int strain, int nous, int eux) {
        if (nous == eux) return;
        ++ecarts;
        std::fprintf(stderr, "%s: disagreement on deal %zu, declarer %c, strain %s: %d tricks against %d\n",
                     nom, donne, SeatLetter(declarant), StrainName(strain), nous, eux);
    }

    template <class T> T Somme(T Mesure::*champ) const { return genres[Nt].*champ + genres[Atout].*champ; }
};

// Prints one workload measured over one or more rounds: the median of each time and of the ratios of the
// rounds. Each round pairs the two solvers deal by deal, so its ratio holds even when the machine's speed
// drifts between rounds; the median leaves out a round that other work on the machine disturbed.
void Affiche(const std::vector<const Charge *> &tours) {
    const char *const noms[3] = {"nt", "trump", "all"};
    const auto mediane = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    for (int k = 0; k < 3; ++k) {
        std::vector<double> nous, eux, ratios;
        for (const Charge *c : tours) {
            const Mesure &m = c->genres[k];
            nous.push_back(m.nous.count());
            eux.push_back(m.eux.count());
            ratios.push_back(m.nous.count() / m.eux.count());
        }
        const Mesure &m = tours.front()->genres[k]; // the counts are the same in every round
        std::printf("%s %s: solves %zu nodes %llu vasterel_seconds %.3f reference_seconds %.3f ratio %.2f\n",
                    tours.front()->nom, noms[k], m.solves, static_cast<unsigned long long>(m.noeuds),
                    mediane(nous), mediane(eux), mediane(ratios));
    }
}

// Adds the time f() takes to d.
template <class F> void Chrono(Duree &d, F &&f) {
    const auto t0 = Horloge::now();
    f();
    d += Horloge::now() - t0;
}

// Every declarer and strain, each a fresh solve on both sides.
void Seules(Charge &c, SolveurDM &solveur, size_t i, const TCarreWord &deal) {
    for (int strain = 1; strain <= 5; ++strain) {
        Mesure &m = c.genres[GenreDe(strain)];
        for (int declarant = 1; declarant <= 4; ++declarant) {
            const TDonne requete = RequeteDonne(deal, Suiv[declarant], strain);
            TFutursPlis r;
            const uint64_t avant = solveur.Noeuds();
            solveur.Oublie();
            Chrono(m.nous, [&] { solveur.Resoudre(requete, r); });
            m.noeuds += solveur.Noeuds() - avant;
            test::OracleOublie();
            int eux = 0;
            Chrono(m.eux, [&] { eux = test::OracleScore(requete); });
            c.Compare(GenreDe(strain), i, declarant, strain, LeveesDeLaReponse(deal, declarant, r.Score[1]),
                      LeveesDeLaReponse(deal, declarant, eux));
        }
    }
}

// The 20 results of the deal; returns our nodes.
uint64_t Tables(Charge &c, SolveurDM &solveur, size_t i, const TCarreWord &deal) {
    test::TableOracle nous{};
    const uint64_t debut = solveur.Noeuds();
    for (int strain = 1; strain <= 5; ++strain) {
        Mesure &m = c.genres[GenreDe(strain)];
        const uint64_t avant = solveur.Noeuds();
        Chrono(m.nous,
               [&] { nous[static_cast<size_t>(strain)] = LeveesParDeclarant(solveur, deal, strain); });
        m.noeuds += solveur.Noeuds() - avant;
    }
    const uint64_t noeuds = solveur.Noeuds() - debut;
    c.genres[Tout].noeuds += noeuds;

    test::TableOracle eux, euxNt, euxAtout;
    test::OracleOublie();
    Chrono(c.genres[Tout].eux, [&] { eux = test::OracleTable(deal); });
    test::OracleOublie();
    Chrono(c.genres[Nt].eux, [&] {
        euxNt = test::OracleTable(deal, {false, false, false, false, false, true});
    });
    test::OracleOublie();
    Chrono(c.genres[Atout].eux, [&] {
        euxAtout = test::OracleTable(deal, {false, true, true, true, true, false});
    });
    for (int strain = 1; strain <= 5; ++strain) {
        const auto s = static_cast<size_t>(strain);
        for (int declarant = 1; declarant <= 4; ++declarant) {
            const auto d = static_cast<size_t>(declarant);
            c.Compare(GenreDe(strain), i, declarant, strain, nous[s][d], eux[s][d]);
            // The restricted calls answer their rows as the whole call does.
            const int restreint = strain == SansAtout ? euxNt[s][d] : euxAtout[s][d];
            c.Verifie(i, declarant, strain, restreint, eux[s][d]);
        }
    }
    return noeuds;
}

// The contracts of an evaluation run's deal: ResoutDonne on the run's solver for the overall time, then each
// contract alone, a fresh solve on another.
void Evaluation(Charge &c, SolveurDM &run, SolveurDM &solveur, size_t i, const TCarreWord &deal) {
    Mesure &tout = c.genres[Tout];
    uint64_t avant = run.Noeuds();
    LeveesDonne levees;
    Chrono(tout.nous, [&] { levees = ResoutDonne(deal, run); });
    tout.noeuds += run.Noeuds() - avant;

    const auto contrat = [&](int declarant, int strain, int8_t deResoutDonne) {
        Mesure &m = c.genres[GenreDe(strain)];
        avant = solveur.Noeuds();
        int nous = 0, eux = 0;
        solveur.Oublie();
        Chrono(m.nous, [&] { nous = LeveesDuDeclarant(solveur, deal, declarant, strain); });
        m.noeuds += solveur.Noeuds() - avant;
        const TDonne requete = RequeteDonne(deal, Suiv[declarant], strain);
        test::OracleOublie();
        Chrono(m.eux, [&] { eux = test::OracleScore(requete); });
        c.Compare(GenreDe(strain), i, declarant, strain, deResoutDonne,
                  LeveesDeLaReponse(deal, declarant, eux));
        c.Verifie(i, declarant, strain, nous, deResoutDonne);
    };
    for (int s = 1; s <= 4; ++s)
        if (const int ligne = LigneDuFit(deal, s); ligne != 0) contrat(ligne, s, levees.couleur[s]);
    contrat(1, SansAtout, levees.sansAtout);
}

constexpr int Tailles[] = {5, 7, 9, 11, 13};
constexpr const char *NomsTailles[] = {"size5", "size7", "size9", "size11", "size13"};

// One round of the workloads, on solvers made for it: every round meets the deals as the first did.
struct Tour {
    Charge seules{"single"}, tables{"table"}, evaluation{"evaluation"};
    std::vector<Charge> tailles{NomsTailles, NomsTailles + 5};
    size_t plusLente = 0;
    uint64_t plusDeNoeuds = 0;
};

void UnTour(Tour &tour, const std::vector<TCarreWord> &donnes, size_t donnesEvaluation, size_t donnesTaille,
            size_t numero, size_t tours) {
    SolveurDM solveur, solveurTables, solveurRun;
    const std::string rang =
        tours > 1 ? "round " + std::to_string(numero) + "/" + std::to_string(tours) + ": " : "";
    for (size_t i = 0; i < donnes.size(); ++i) {
        Seules(tour.seules, solveur, i + 1, donnes[i]);
        if (const uint64_t n = Tables(tour.tables, solveurTables, i + 1, donnes[i]); n > tour.plusDeNoeuds) {
            tour.plusDeNoeuds = n;
            tour.plusLente = i;
        }
        std::fprintf(stderr, "\rbench_compare: %s%zu/%zu bench deals", rang.c_str(), i + 1, donnes.size());
    }
    GenerateurDonnes generateur;
    for (size_t k = 1; k <= donnesEvaluation; ++k) {
        Evaluation(tour.evaluation, solveurRun, solveur, k, generateur.Donne());
        if (k % 20 == 0 || k == donnesEvaluation)
            std::fprintf(stderr, "\rbench_compare: %s%zu/%zu evaluation deals", rang.c_str(), k,
                         donnesEvaluation);
    }
    // The same random deals of each size in every round.
    for (size_t t = 0; t < std::size(Tailles); ++t) {
        std::mt19937 rng(4242 + static_cast<unsigned>(Tailles[t]));
        for (size_t k = 1; k <= donnesTaille; ++k)
            Seules(tour.tailles[t], solveur, k, test::DonneAleatoire(rng, Tailles[t]));
        std::fprintf(stderr, "\rbench_compare: %s%d cards a hand       ", rang.c_str(), Tailles[t]);
    }
    // What was not timed as a whole is the sum of its two kinds.
    const auto somme = [](Charge &c) {
        c.genres[Tout].noeuds = c.Somme(&Mesure::noeuds);
        c.genres[Tout].nous = c.Somme(&Mesure::nous);
        c.genres[Tout].eux = c.Somme(&Mesure::eux);
    };
    somme(tour.seules);
    for (Charge &c : tour.tailles)
        somme(c);
    tour.tables.genres[Tout].nous = tour.tables.Somme(&Mesure::nous);
    tour.evaluation.genres[Tout].eux = tour.evaluation.Somme(&Mesure::eux);
}

} // namespace

int main(int argc, char **argv) {
    vasterel::InitialiseProgramme();
    const char *fichier = argc > 1 ? argv[1] : VASTEREL_BENCH_DEALS;
    const size_t limite = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
    const size_t donnesEvaluation = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 200;
    const size_t nombreDeTours = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1;
    const size_t donnesTaille = argc > 5 ? std::strtoul(argv[5], nullptr, 10) : 20;
    if (nombreDeTours < 1 || nombreDeTours > 100) {
        std::fprintf(stderr, "bench_compare: ROUNDS must be 1 to 100, not %s\n", argv[4]);
        return 2;
    }
    std::ifstream in(fichier);
    if (!in) {
        std::fprintf(stderr, "bench_compare: cannot read %s\n", fichier);
        return 2;
    }
    std::vector<std::string> lignes;
    std::vector<TCarreWord> donnes;
    for (std::string line; std::getline(in, line) && (limite == 0 || donnes.size() < limite);) {
        if (line.empty() || line[0] == '#') continue;
        try {
            donnes.push_back(ParseDeal(line));
        } catch (const PbnError &e) {
            std::fprintf(stderr, "bench_compare: %s: %s\n", fichier, e.what());
            return 2;
        }
        lignes.push_back(line);
    }

    std::vector<Tour> tours(nombreDeTours);
    for (size_t t = 0; t < tours.size(); ++t)
        UnTour(tours[t], donnes, donnesEvaluation, donnesTaille, t + 1, tours.size());
    std::fprintf(stderr, "\n");

    std::printf("deals %zu\nevaluation_deals %zu\nrounds %zu\n", donnes.size(), donnesEvaluation,
                tours.size());
    const auto charges = [&](Charge Tour::*c) {
        std::vector<const Charge *> v;
        for (const Tour &t : tours)
            v.push_back(&(t.*c));
        return v;
    };
    Affiche(charges(&Tour::seules));
    Affiche(charges(&Tour::tables));
    if (donnesEvaluation > 0) Affiche(charges(&Tour::evaluation));
    for (size_t k = 0; k < std::size(Tailles) && donnesTaille > 0; ++k) {
        std::vector<const Charge *> v;
        for (const Tour &t : tours)
            v.push_back(&t.tailles[k]);
        Affiche(v);
    }
    const Tour &premier = tours.front();
    if (!donnes.empty())
        std::printf("most_table_nodes deal %zu nodes %llu %s\n", premier.plusLente + 1,
                    static_cast<unsigned long long>(premier.plusDeNoeuds), lignes[premier.plusLente].c_str());
    int ecarts = 0;
    for (const Tour &t : tours) {
        ecarts += t.seules.ecarts + t.tables.ecarts + t.evaluation.ecarts;
        for (const Charge &c : t.tailles)
            ecarts += c.ecarts;
    }
    return ecarts == 0 ? 0 : 1;
}
