#pragma once
// Every text of the program's two languages that is not a legend of the parameter table, by name: the list
// is Catalogue.def. The code names the text and the language; the catalogue gives the words.

#include "evaluation/Langue.h"

#include <string>
#include <vector>

namespace vasterel {

enum class Texte {
#define TEXTE(nom, francais, anglais) nom,
#include "evaluation/Catalogue.def"
#undef TEXTE
};

// The text in that language, as written.
const char *Traduction(Texte texte, Langue langue);
// The same with %1, %2, ... replaced by the values (a %n without a value stays as it is).
std::string Traduction(Texte texte, Langue langue, const std::vector<std::string> &valeurs);
// A text of several lines, line by line.
std::vector<std::string> LignesDuTexte(Texte texte, Langue langue);

} // namespace vasterel
