#include "solver/TableTransposition.h"

#include <algorithm>

namespace vasterel {

void IndexPositions::Vide() {
    if (occupees_ != 0) std::fill(cases_.begin(), cases_.end(), Case{});
    occupees_ = 0;
}

void TableTransposition::Vide() {
    // The pools keep their capacity: the next request reuses it instead of allocating again.
    positions_.Vide();
    blocs_.clear();
    ++generation_;
    ++stats_.vidages;
}

} // namespace vasterel
