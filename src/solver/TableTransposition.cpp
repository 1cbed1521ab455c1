#include "solver/TableTransposition.h"

#include <algorithm>
#include <bit>

namespace vasterel {

void IndexPositions::Vide() {
    if (occupees_ == 0) return;
    // Cleared whole, a map grown for a large request would cost each small request after it more than its
    // search (fresh solves of 5-card deals after full ones: a quarter of their time). A map eight times
    // larger than what the request filled goes back to four times.
    if (cases_.size() > TailleInitiale && 8 * occupees_ < cases_.size())
        cases_ = std::vector<Case>(std::max(TailleInitiale, std::bit_ceil(4 * occupees_)));
    else
        std::fill(cases_.begin(), cases_.end(), Case{});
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
