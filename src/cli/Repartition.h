#pragma once
// Runs spread over several processes (mpirun, srun): each rank solves a range of the deals with all its
// cores, and rank 0 gathers the tricks, adds them to the store and evaluates. Without MPI in the build, or
// when the program was not started by an MPI launcher, there is one process and these do nothing.

#include "runs/MagasinDonnes.h"

#include <functional>
#include <vector>

namespace vasterel::cli {

// Starts and ends MPI around the command, when the build has it and a launcher started the program.
struct Repartition {
    Repartition(int &argc, char **&argv);
    ~Repartition();
    Repartition(const Repartition &) = delete;
    Repartition &operator=(const Repartition &) = delete;
};

// This process's rank and the number of ranks (0 and 1 without MPI).
int Rang();
int NombreDeRangs();

// In the handler of an error: tells the ranks that wait to share the work (ResoutSurLesRangs) that this one
// will not come, so that the whole job ends instead of waiting for it.
void SignaleEchec();

// Every rank: first learns whether a rank failed before (then throws UsageError), then the first N deals of
// `source` solved over the ranks, those the store of rank 0 holds excepted. A set of deals given whole is
// rank 0's: the others receive it (theirs may be empty), and rank 0's N. On rank 0 every deal's number and
// tricks, in order, the deals solved added to the store round by round (a job killed loses at most the
// current round), `progression` told after each round; empty on the other ranks. `depuisMagasin` gets, on
// rank 0, how many deals the store held.
std::vector<std::pair<long, LeveesDonne>>
ResoutSurLesRangs(long N, unsigned threads, const SourceDonnes &source, MagasinDonnes *magasin,
                  const std::function<void(long fait)> &progression,
                  const std::function<void(const std::string &)> &magasinEnPanne, long &depuisMagasin);

} // namespace vasterel::cli
