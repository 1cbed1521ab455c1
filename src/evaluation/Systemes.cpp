/*
 * Turns typed text into a system: a number is tried first, and only a single character that is not
 * a number is then read as a system letter, with lower case folded to upper case.
 */
#include "evaluation/Systemes.h"

#include "evaluation/FonctionsOrlune.h"

#include <string>

namespace vasterel {

std::optional<Systeme> SystemeDuNumeroTape(std::string_view t) {
    // SystemeDuNumero still rejects anything outside 1 to 6, so 0 or 7 gives no system even if the
    // text passes the integer check.
    return FO_VerifieEntier(t, 0, NbSystemes + 1) ? SystemeDuNumero(std::stoi(std::string(t))) : std::nullopt;
}

std::optional<Systeme> SystemeDuTexte(std::string_view t) {
    if (const auto s = SystemeDuNumeroTape(t)) return s;
    if (t.size() != 1) return std::nullopt;
    const char c = t[0];
    return SystemeDeLaLettre(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
}

} // namespace vasterel
