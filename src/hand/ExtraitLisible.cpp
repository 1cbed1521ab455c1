#include "hand/ExtraitLisible.h"

#include <cstdio>
#include <cstring>

namespace vasterel {

namespace {

// The length of the well-formed UTF-8 character at the start of `s` (overlong forms, surrogates and values
// above U+10FFFF refused), or 0; `point` receives its code point.
size_t CaractereUtf8(std::string_view s, char32_t &point) {
    const auto octet = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = octet(0);
    size_t n;
    char32_t minimum;
    if (c < 0x80) {
        point = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, point = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, point = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, point = c & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((octet(i) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (octet(i) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return n;
}

} // namespace

std::string ExtraitLisible(std::string_view texte, size_t caracteres) {
    std::string resultat;
    size_t montres = 0;
    while (!texte.empty()) {
        if (montres >= caracteres) {
            resultat += "…";
            break;
        }
        char32_t point = 0;
        size_t n = CaractereUtf8(texte, point);
        char echappe[16] = "";
        if (n == 0) {
            std::snprintf(echappe, sizeof echappe, "\\x%02x", static_cast<unsigned char>(texte[0]));
            n = 1;
        } else if (point == '\t') {
            std::snprintf(echappe, sizeof echappe, "\\t");
        } else if (point == 0) {
            std::snprintf(echappe, sizeof echappe, "\\0");
        } else if (point < 0x20 || point == 0x7F) {
            std::snprintf(echappe, sizeof echappe, "\\x%02x", static_cast<unsigned>(point));
        } else if ((point >= 0x80 && point <= 0x9F) || (point >= 0x200B && point <= 0x200F) ||
                   (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) ||
                   point == 0xFEFF) {
            // C1 controls (some terminals take U+009B as the start of an escape sequence), and the invisible
            // marks that hide a character or turn the rest of the line around.
            std::snprintf(echappe, sizeof echappe, "\\u%04x", static_cast<unsigned>(point));
        }
        if (echappe[0] != '\0') {
            resultat += echappe;
            montres += std::strlen(echappe); // shown as that many characters
        } else {
            resultat.append(texte.substr(0, n));
            ++montres;
        }
        texte.remove_prefix(n);
    }
    return resultat;
}

std::string CaractereLisible(std::string_view texte) {
    if (texte.empty()) return {};
    char32_t point;
    const size_t n = CaractereUtf8(texte, point);
    return ExtraitLisible(texte.substr(0, n == 0 ? 1 : n), 1);
}

} // namespace vasterel
