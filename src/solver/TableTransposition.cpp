#include "solver/TableTransposition.h"

#include "solver/VideCases.h"

namespace vasterel {

void IndexPositions::Vide() {
    if (occupees_ == 0) return;
    VideCases(cases_, occupees_, TailleInitiale);
    occupees_ = 0;
}

void TableTransposition::Vide() {
    // The block pool keeps its capacity: the next request reuses it instead of allocating again. The map
    // keeps its own unless it is far larger than what this request filled.
    positions_.Vide();
    blocs_.clear();
    ++generation_;
    ++stats_.vidages;
}

} // namespace vasterel
