// Any text as a PBN file: its boards read, the others reported with messages that show the text escaped and
// short. What is read holds full deals and tables of 0 to 13 tricks, and writes back to a file that reads
// the same.
#include "hand/PbnCollection.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Lisible(std::string_view m) {
    for (const char c : m)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    if (m.size() > 1000) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool pret = (vasterel::InitialiseTables(), true);
    (void)pret;
    const std::string texte(reinterpret_cast<const char *>(data), size);
    vasterel::PbnCollection lu;
    try {
        lu = vasterel::ReadPbnCollection(texte);
    } catch (const vasterel::PbnError &e) {
        Lisible(e.what());
        return 0;
    }
    for (const auto *liste : {&lu.refused, &lu.tablesDropped})
        for (const auto &r : *liste) {
            Lisible(r.reason);
            if (r.number < 0 || r.line < 0) std::abort();
        }
    if (lu.refusedCount < static_cast<long>(lu.refused.size())) std::abort();
    for (const auto &b : lu.boards) {
        if (b.number < 1 || b.line < 1) std::abort();
        for (int siege = 1; siege <= 4; ++siege) {
            int cartes = 0;
            for (int s = 1; s <= 4; ++s)
                cartes += vasterel::NumberOnes[b.deal[siege][s]];
            if (cartes != 13) std::abort();
            if (b.tricks)
                for (int e = 1; e <= 5; ++e)
                    if ((*b.tricks)[siege][e] > 13) std::abort();
        }
    }
    std::ostringstream out;
    vasterel::WritePbnCollection(out, lu.boards, texte.substr(0, 40));
    const vasterel::PbnCollection relu = vasterel::ReadPbnCollection(out.str());
    if (relu.refusedCount != 0 || relu.tablesDroppedCount != 0 || relu.boards.size() != lu.boards.size())
        std::abort();
    for (size_t i = 0; i < lu.boards.size(); ++i)
        if (relu.boards[i].number != lu.boards[i].number || relu.boards[i].deal != lu.boards[i].deal ||
            relu.boards[i].tricks != lu.boards[i].tricks)
            std::abort();
    return 0;
}
