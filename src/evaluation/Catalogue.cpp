/*
 * Looks up the catalogue's texts by name and language, fills their %n placeholders and splits them
 * into lines; the table and the Texte enum come from the same Catalogue.def list, so an enum
 * value's number is its row.
 */
#include "evaluation/Catalogue.h"

#include <cstddef>
#include <string_view>

namespace vasterel {

namespace {

struct Traductions {
    const char *francais;
    const char *anglais;
};

constexpr Traductions Catalogue[] = {
#define TEXTE(nom, francais, anglais) {francais, anglais},
#include "evaluation/Catalogue.def"
#undef TEXTE
};

} // namespace

const char *Traduction(Texte texte, Langue langue) {
    const Traductions &t = Catalogue[static_cast<size_t>(texte)];
    return langue == Langue::Anglais ? t.anglais : t.francais;
}

std::string Traduction(Texte texte, Langue langue, const std::vector<std::string> &valeurs) {
    const std::string_view modele = Traduction(texte, langue);
    std::string r;
    for (size_t i = 0; i < modele.size(); ++i) {
        // The character after % picks values[character - '1'], so "%2" gives values[1]; a '0', a
        // last-character %, or a number past the values leaves n out of range and the % is copied.
        const size_t n = i + 1 < modele.size() ? static_cast<size_t>(modele[i + 1] - '1') : valeurs.size();
        if (modele[i] == '%' && n < valeurs.size()) {
            r += valeurs[n];
            ++i;
        } else {
            r += modele[i];
        }
    }
    return r;
}

std::vector<std::string> LignesDuTexte(Texte texte, Langue langue) {
    std::vector<std::string> lignes;
    std::string_view reste = Traduction(texte, langue);
    for (size_t fin; (fin = reste.find('\n')) != std::string_view::npos; reste.remove_prefix(fin + 1))
        lignes.emplace_back(reste.substr(0, fin));
    // The tail is always kept, so "a\n" gives two lines, the second empty.
    lignes.emplace_back(reste);
    return lignes;
}

} // namespace vasterel
