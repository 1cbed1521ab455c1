#include "cli/Repartition.h"

#include "cli/Commands.h"

#ifdef VASTEREL_MPI
#include <mpi.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#endif

namespace vasterel::cli {

#ifndef VASTEREL_MPI

Repartition::Repartition(int &, char **&) {}
Repartition::~Repartition() = default;
int Rang() {
    return 0;
}
int NombreDeRangs() {
    return 1;
}
std::vector<std::pair<long, LeveesDonne>>
ResoutSurLesRangs(long, unsigned, const SourceDonnes &, MagasinDonnes *, const std::function<void(long)> &,
                  const std::function<void(const std::string &)> &, long &) {
    return {};
}
void SignaleEchec() {}

#else

namespace {

bool actif = false;

// Started by a launcher: Open MPI's mpirun, or a scheduler's PMI (srun). A program started by hand does not
// start MPI at all.
bool LanceParUnLanceur() {
    for (const char *v : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(v)) return true;
    return false;
}

// One deal in a round's buffer: its five trick counts and whether it was solved now; sansAtout < 0 where no
// deal is.
constexpr int Octets = 6;
using Entree = std::array<int8_t, Octets>;
// Deals per rank in a round: the store receives them at the end of each round.
constexpr long ParTour = 32;

} // namespace

Repartition::Repartition(int &argc, char **&argv) {
    if (!LanceParUnLanceur()) return;
    MPI_Init(&argc, &argv);
    actif = true;
}

Repartition::~Repartition() {
    if (actif) MPI_Finalize();
}

int Rang() {
    int r = 0;
    if (actif) MPI_Comm_rank(MPI_COMM_WORLD, &r);
    return r;
}

int NombreDeRangs() {
    int n = 1;
    if (actif) MPI_Comm_size(MPI_COMM_WORLD, &n);
    return n;
}

namespace {

// Whether this rank has met the others where they learn of a failure; once past it, none waits for another
// before the work is shared.
bool rencontre = false;

// Every rank comes here once, failed or not: true when any has failed.
bool UnRangAEchoue(bool echec) {
    rencontre = true;
    int local = echec ? 1 : 0, un = 0;
    MPI_Allreduce(&local, &un, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
    return un != 0;
}

} // namespace

void SignaleEchec() {
    if (actif && !rencontre && NombreDeRangs() > 1) UnRangAEchoue(true);
}

std::vector<std::pair<long, LeveesDonne>>
ResoutSurLesRangs(long N, unsigned threads, const SourceDonnes &sourceDuRang, MagasinDonnes *magasin,
                  const std::function<void(long)> &progression,
                  const std::function<void(const std::string &)> &magasinEnPanne, long &depuisMagasin) {
    if (UnRangAEchoue(false)) throw UsageError("another rank of the job failed");
    const int rang = Rang(), rangs = NombreDeRangs();
    // Rank 0 alone knows how many deals an imported set gives.
    MPI_Bcast(&N, 1, MPI_LONG, 0, MPI_COMM_WORLD);
    SourceDonnes source = sourceDuRang;
    if (source.Importee()) {
        // The set's deals are read by rank 0 alone.
        static_assert(sizeof(TCarreWord) == 50);
        long taille = rang == 0 ? static_cast<long>(source.Donnes()->size()) : 0;
        MPI_Bcast(&taille, 1, MPI_LONG, 0, MPI_COMM_WORLD);
        auto donnes = std::make_shared<std::vector<TCarreWord>>(static_cast<size_t>(taille));
        if (rang == 0) *donnes = *source.Donnes();
        MPI_Bcast(donnes->data(), static_cast<int>(donnes->size() * sizeof(TCarreWord)), MPI_BYTE, 0,
                  MPI_COMM_WORLD);
        source = source.AvecDonnes(std::move(donnes));
    }
    // The numbers of the run's deals, in order (a condition leaves gaps), and what rank 0's store holds of
    // them, by place in the run: both go to every rank, so that no rank solves a stored deal again.
    std::vector<long> numeros(static_cast<size_t>(N) + 1);
    {
        SourceDonnes copie = source;
        TCarreWord d;
        for (long u = 1; u <= N; ++u)
            copie.Suivante(numeros[static_cast<size_t>(u)], d);
    }
    const auto place = [&](long numero) {
        return static_cast<size_t>(std::lower_bound(numeros.begin() + 1, numeros.end(), numero) -
                                   numeros.begin());
    };
    std::vector<LeveesDonne> table(static_cast<size_t>(N) + 1, LeveesDonne{-1, {}});
    depuisMagasin = 0;
    if (rang == 0 && magasin)
        for (long u = 1; u <= N; ++u)
            if (const LeveesDonne *l = magasin->Levees(numeros[static_cast<size_t>(u)])) {
                table[static_cast<size_t>(u)] = *l;
                ++depuisMagasin;
            }
    static_assert(sizeof(LeveesDonne) == 6);
    MPI_Bcast(table.data(), static_cast<int>(table.size() * sizeof(LeveesDonne)), MPI_BYTE, 0,
              MPI_COMM_WORLD);

    // Rank r solves the r-th slice of the deals; the slices are handed over in rounds of equal count.
    const long tranche = (N + rangs - 1) / rangs;
    const auto debut = [&](int r) { return std::min(N + 1, 1 + r * tranche); };
    const long tours = std::max(1L, (tranche + ParTour - 1) / ParTour);
    std::vector<Entree> tour(ParTour, Entree{-1}), recus(rang == 0 ? ParTour * rangs : 0);
    long faits = 0, tourFait = 0, fait = 0;
    const auto echange = [&] {
        MPI_Gather(tour.data(), ParTour * Octets, MPI_BYTE, recus.data(), ParTour * Octets, MPI_BYTE, 0,
                   MPI_COMM_WORLD);
        if (rang == 0) {
            std::vector<std::pair<long, LeveesDonne>> lot;
            for (int r = 0; r < rangs; ++r)
                for (long j = 0; j < ParTour; ++j) {
                    const Entree &e = recus[static_cast<size_t>(r * ParTour + j)];
                    if (e[0] < 0) continue;
                    const long u = debut(r) + tourFait * ParTour + j;
                    LeveesDonne &l = table[static_cast<size_t>(u)];
                    l.sansAtout = e[0];
                    std::copy(e.begin() + 1, e.begin() + 5, l.couleur.begin() + 1);
                    if (e[5]) lot.emplace_back(numeros[static_cast<size_t>(u)], l);
                    ++fait;
                }
            std::string erreur;
            if (magasin && !lot.empty() && !magasin->Ajoute(lot, erreur)) {
                magasin = nullptr;
                if (magasinEnPanne) magasinEnPanne(erreur);
            }
            if (progression) progression(fait);
        }
        ++tourFait;
        faits = 0;
        std::fill(tour.begin(), tour.end(), Entree{-1});
    };
    ResoutDonnes(
        debut(rang), debut(rang + 1) - 1, threads, source,
        [&](long numero) {
            const LeveesDonne &l = table[place(numero)];
            return l.sansAtout < 0 ? nullptr : &l;
        },
        [&](long, const TCarreWord &, const LeveesDonne &l, bool resolue) {
            Entree &e = tour[static_cast<size_t>(faits++)];
            e[0] = l.sansAtout;
            std::copy(l.couleur.begin() + 1, l.couleur.end(), e.begin() + 1);
            e[5] = resolue;
            if (faits == ParTour) echange();
            return true;
        },
        {});
    // Every rank takes part in every round, those whose slice ended first with nothing to give.
    while (tourFait < tours)
        echange();
    if (rang != 0) return {};
    std::vector<std::pair<long, LeveesDonne>> levees;
    for (long u = 1; u <= N; ++u)
        levees.emplace_back(numeros[static_cast<size_t>(u)], table[static_cast<size_t>(u)]);
    return levees;
}

#endif

} // namespace vasterel::cli
