#include "solver/Memoires.h"

#include <bit>

namespace vasterel {

TableBornee<uint64_t, 1, 4> SolveurDMMemoires::Signature(const Position &pos) {
    TableBornee<uint64_t, 1, 4> signature;
    for (int s = 1; s <= 4; ++s)
        signature[s] =
            TablesQT::Signature(pos.MainsDM[1][s], pos.MainsDM[2][s], pos.MainsDM[3][s], pos.MainsDM[4][s]);
    return signature;
}

void SolveurDMMemoires::FaitOwners(const Position &pos, const TableBornee<uint64_t, 1, 4> &signature) {
    // Each subset of a suit's cards in play from the one without its top card, in increasing order. A suit
    // whose holdings are those the tables were built from keeps them.
    for (int s = 1; s <= 4; ++s) {
        if (signature[s] == signatureOwners[s]) continue;
        signatureOwners[s] = signature[s];
        auto &owners = Owners[s];
        auto &leader = Leader[s];
        TableBornee<uint8_t, 0, 12> siege{};
        for (int j = 1; j <= 4; ++j)
            for (uint32_t x = pos.MainsDM[j][s]; x != 0; x &= x - 1)
                siege[std::countr_zero(x)] = static_cast<uint8_t>(j - 1);
        const uint32_t enJeu = pos.CouleurEnMainSDM[s][0];
        owners[0] = 0;
        leader[0] = 0;
        for (uint32_t m = enJeu & (~enJeu + 1); m != 0; m = (m - enJeu) & enJeu) {
            const int top = MaxCard[m];
            const uint32_t o = owners[static_cast<int>(m ^ (1u << top))] >> 2 | uint32_t{siege[top]} << 30;
            owners[static_cast<int>(m)] = o;
            leader[static_cast<int>(m)] = static_cast<uint8_t>((o >> 30) + 1);
        }
    }
}

} // namespace vasterel
