// Any text as a deal condition: compiled, or refused with a message that shows it escaped and short. What
// compiles evaluates on every deal without fault, and reads the same inside parentheses.
#include "hand/Condition.h"
#include "hand/Pbn.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<vasterel::TCarreWord> &Donnes() {
    static const std::vector<vasterel::TCarreWord> donnes = [] {
        vasterel::InitialiseTables();
        return std::vector<vasterel::TCarreWord>{
            vasterel::ParseDeal("N:AKQ2.KJ3.Q54.A32 JT98.AQ.KJT9.KQJ 76543.T98.A8.T98 .76542.7632.7654"),
            vasterel::ParseDeal("N:AKJ32.Q32.K54.32 765.JT9.JT9.AQJT QT98.AK54.AQ3.K4 4.876.8762.98765"),
            vasterel::ParseDeal("N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"),
            vasterel::ParseDeal("N:A... K... Q... J..."),
            vasterel::TCarreWord{},
        };
    }();
    return donnes;
}

void Message(const vasterel::ConditionError &e) {
    // A message never carries a control byte, and never grows with the input.
    const std::string_view m = e.what();
    for (const char c : m)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    if (m.size() > 400) std::abort();
    if (e.colonne < 1 || e.ligne < 1) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string texte(reinterpret_cast<const char *>(data), size);
    const auto &donnes = Donnes();
    try {
        const vasterel::Condition condition = vasterel::Condition::Compile(texte);
        if (condition.Text() != texte) std::abort();
        for (const auto &donne : donnes)
            if (condition.Holds(donne) != (condition.Value(donne) != 0)) std::abort();
        // The same condition, one level deeper: the same values, unless that level is one too many.
        try {
            const vasterel::Condition entre = vasterel::Condition::Compile("(" + texte + "\n)");
            for (const auto &donne : donnes)
                if (entre.Value(donne) != condition.Value(donne)) std::abort();
        } catch (const vasterel::ConditionError &e) {
            if (e.code != vasterel::CodeCondition::TropImbrique) std::abort();
        }
    } catch (const vasterel::ConditionError &e) {
        Message(e);
    }
    return 0;
}
