#pragma once
// The six point-count systems, and the one place where a system is turned into its number (1 to 6: the
// stores, the command line and the window's question), its letter (F A B Z K C: the option of the counting
// functions, the exports and the trace) and its name, and back.

#include <array>
#include <optional>
#include <string_view>

namespace vasterel {

enum class Systeme { SEF = 1, PersonnelA, PersonnelB, Zar, KaplanRubens, CharlesGigault };

constexpr int NbSystemes = 6;
constexpr std::array<Systeme, NbSystemes> TousLesSystemes = {Systeme::SEF,          Systeme::PersonnelA,
                                                             Systeme::PersonnelB,   Systeme::Zar,
                                                             Systeme::KaplanRubens, Systeme::CharlesGigault};

constexpr int Numero(Systeme s) { return static_cast<int>(s); }
constexpr std::optional<Systeme> SystemeDuNumero(int n) {
    if (n < 1 || n > NbSystemes) return std::nullopt;
    return static_cast<Systeme>(n);
}

// The first three count with the parameters the user sets; the other three are fixed.
constexpr bool Configurable(Systeme s) { return Numero(s) <= 3; }

constexpr char Lettre(Systeme s) { return "FABZKC"[Numero(s) - 1]; }
// The letter as the counting functions take it: upper case only.
constexpr std::optional<Systeme> SystemeDeLaLettre(char c) {
    for (const Systeme s : TousLesSystemes)
        if (Lettre(s) == c) return s;
    return std::nullopt;
}

constexpr const char *Nom(Systeme s) {
    constexpr const char *noms[NbSystemes] = {"SEF", "Personnel A", "Personnel B", "Zar", "Kaplan-Rubens",
                                              "Charles-Gigault"};
    return noms[Numero(s) - 1];
}

// A system as a user types it: its number 1 to 6 (blanks around it, a sign or leading zeros allowed, as
// every number the program asks for) ...
std::optional<Systeme> SystemeDuNumeroTape(std::string_view t);
// ... or, on the command line, also its letter in either case.
std::optional<Systeme> SystemeDuTexte(std::string_view t);

} // namespace vasterel
