// Any text given as a deal or a hand: parsed, or refused with a message that shows it escaped and short.
#include "hand/ExtraitLisible.h"
#include "hand/Pbn.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The card counts come from the start-up tables: without them every deal holds no card.
    static const bool pret = (vasterel::InitialiseTables(), true);
    (void)pret;
    const std::string_view texte(reinterpret_cast<const char *>(data), size);
    const auto message = [](const std::exception &e) {
        // A message never carries a control byte, and never grows with the input.
        const std::string_view m = e.what();
        for (const char c : m)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        if (m.size() > 1000) std::abort();
    };
    try {
        const vasterel::TCarreWord donne = vasterel::ParseDeal(texte);
        // What was read writes back to a text that reads the same deal.
        if (vasterel::ParseDeal(vasterel::FormatDeal(donne)) != donne) std::abort();
    } catch (const vasterel::PbnError &e) {
        message(e);
    }
    try {
        vasterel::ParseHand(texte);
    } catch (const vasterel::PbnError &e) {
        message(e);
    }
    return 0;
}
