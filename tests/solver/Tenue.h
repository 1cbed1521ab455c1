#pragma once
// A holding of one suit written as its ranks, "AKT2", as a suit mask.

#include <cstdint>
#include <string_view>

namespace vasterel::test {

inline uint32_t Tenue(std::string_view rangs) {
    constexpr std::string_view ordre = "23456789TJQKA";
    uint32_t m = 0;
    for (char c : rangs)
        m |= 1u << ordre.find(c);
    return m;
}

} // namespace vasterel::test
