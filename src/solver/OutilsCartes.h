#pragma once
// Small card-set helpers shared by the trick estimators; each is one or two table reads.

#include "hand/VariablesGlobales.h"
#include "solver/TablesSolveur.h"

#include <cstdint>

namespace vasterel {

inline bool MemeCamp(int a, int b) {
    return ((a ^ b) & 1) == 0; // seats are positive
}
// The k-th highest card of m as a one-card mask, 0 beyond its cards.
inline uint32_t KiemeCarte(int k, uint32_t m) {
    const int r = InvRelRang[k][static_cast<int>(m)];
    return r == 13 ? 0 : static_cast<uint32_t>(PW[r]);
}
// The cards of m above rank r (all of m when r is -1).
inline uint32_t Dessus(uint32_t m, int r) {
    return m & ~static_cast<uint32_t>(CacheMainSup[r]);
}
// m without its lowest card.
inline uint32_t SansPlusBas(uint32_t m) {
    return m == 0 ? m : m & ~static_cast<uint32_t>(PW[MinCard[m]]);
}

} // namespace vasterel
