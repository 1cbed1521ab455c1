/*
 * Maps each of the parameter rows to the texts of its choice list, and converts between a list
 * index and a parameter value. The texts are built once from ValeursDeLigneParametre through
 * TexteValeur. ChercheValeurDepuisIndex reads the same table by index, while
 * ChercheIndexDepuisValeur computes the index from the value by the row's kind.
 */
#include "ui/ListesParametres.h"

#include "evaluation/FonctionsOrlune.h"
#include "runs/FichiersDonnees.h"

#include <cstdio>
#include <stdexcept>

namespace vasterel::ui {

namespace {

// The five kinds of list; every row belongs to exactly one.
enum class Genre { Demis, Longueur, Malus, Entiers, Fit };

// Rows outside 1..NbLignesParametres throw. The checks run in order: row 5 first, then the malus
// rows, then the two ranges, and every other row falls through to Demis.
Genre GenreDeLigne(int ligne) {
    if (ligne < 1 || ligne > NbLignesParametres)
        throw std::out_of_range("parameter row " + std::to_string(ligne) + " is not in 1..25");
    if (ligne == 5) return Genre::Longueur;
    if (EstLigneMalus(ligne)) return Genre::Malus;
    if (ligne >= 12 && ligne <= 14) return Genre::Entiers;
    if (ligne >= 17 && ligne <= 22) return Genre::Fit;
    return Genre::Demis; // 1..4, 6..8, 15, 16
}

} // namespace

bool EstLigneMalus(int ligne) {
    // Rows 9 to 11 and every row from 23 up.
    return (ligne >= 9 && ligne <= 11) || ligne >= 23;
}

const std::vector<std::string> &ItemsDeLigne(int ligne) {
    // The lists show the values the parameters file accepts, from the same table.
    static const std::vector<std::vector<std::string>> items = [] {
        std::vector<std::vector<std::string>> t(NbLignesParametres + 1);
        for (int r = 1; r <= NbLignesParametres; ++r)
            for (const float v : ValeursDeLigneParametre(r))
                t[static_cast<size_t>(r)].push_back(TexteValeur(v));
        return t;
    }();
    // Called only for its range check, so that a bad row throws before the table is indexed.
    GenreDeLigne(ligne);
    return items[static_cast<size_t>(ligne)];
}

float ChercheValeurDepuisIndex(int index, int ligne) {
    // at throws std::out_of_range for an index past the end of the row's values.
    return ValeursDeLigneParametre(ligne).at(static_cast<size_t>(index));
}

int ChercheIndexDepuisValeur(float v, int ligne) {
    switch (GenreDeLigne(ligne)) {
    case Genre::Demis:
        // Half steps: the index comes from twice the value, so 1.5 maps to ArrondiPair of 3.0.
        return ArrondiPair(2.0 * v);
    case Genre::Longueur:
        // Values under 2 map as half steps; any value of 2 or more is index 3.
        return v < 2 ? ArrondiPair(2.0 * v) : 3;
    case Genre::Malus:
        // The three malus values -1, -0.5 and 0 are indexes 0, 1 and 2; any other value falls back
        // to 0.
        if (v == -1.0f) return 0;
        if (v == -0.5f) return 1;
        if (v == 0.0f) return 2;
        return 0;
    case Genre::Entiers:
        return ArrondiPair(v);
    case Genre::Fit:
        // Offset by 4, so -4 maps to ArrondiPair of 0.0 and 0 to ArrondiPair of 4.0.
        return ArrondiPair(v + 4.0);
    }
    return 0;
}

std::string TexteValeur(float v) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%g", static_cast<double>(v));
    // A value that is not negative gets a leading space where a minus sign would stand, so 0.5
    // gives " 0.5" and -1 gives "-1".
    std::string resultat = v < 0 ? "" : " ";
    resultat += texte;
    return resultat;
}

} // namespace vasterel::ui
