#pragma once
// Emptying the open-addressing maps a request fills (the transposition table's map of positions, the cache of
// tricks begun) for the next request.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace vasterel {

// Empties cases, of which the request filled occupees. Cleared whole, a map grown for a large request would
// cost each small request after it more than its search (fresh solves of 5-card deals after full ones: a
// quarter of their time): a map eight times larger than what the request filled goes back to four times
// that, never below initiale.
template <typename Case> void VideCases(std::vector<Case> &cases, size_t occupees, size_t initiale) {
    if (cases.size() > initiale && 8 * occupees < cases.size())
        cases = std::vector<Case>(std::max(initiale, std::bit_ceil(4 * occupees)));
    else if (occupees != 0)
        std::fill(cases.begin(), cases.end(), Case{});
}

} // namespace vasterel
