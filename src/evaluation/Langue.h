#pragma once
// The language the program speaks: the legends, the reports, the messages. Every front end sets it the same
// way: the window's two flags, the command line's --lang.

#include <optional>
#include <string_view>

namespace vasterel {

enum class Langue { Francais, Anglais };

// The code of a language as the command line takes it: "fr" or "en"; nothing for another.
constexpr std::optional<Langue> LangueDuCode(std::string_view code) {
    if (code == "fr") return Langue::Francais;
    if (code == "en") return Langue::Anglais;
    return std::nullopt;
}

} // namespace vasterel
