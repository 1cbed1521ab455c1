#pragma once
// The window's own texts that are not in the legend table, as its widgets take them: the introduction beside
// the editor, the help text of " Présentation", the words of the progress bar and the window's helps. The
// words are those of the program's catalogue of texts.

#include "evaluation/Langue.h"

#include <string>
#include <vector>

namespace vasterel::ui {

// The window's title, the same in both languages.
extern const char *const TitreFenetre;

std::vector<std::string> TexteIntroduction(Langue langue);
std::vector<std::string> TexteAide(Langue langue);

struct TextesProgression {
    const char *donnes;      // followed by "done / total"
    const char *reste;       // followed by the time left
    const char *annuler;     // the button
    const char *annule;      // the report line of a run cancelled by the user
    const char *cadence;     // the report line at the end of a run: deals, seconds, deals per hour
    const char *duMagasin;   // after it, when the run used the store: %1 deals came from it
    const char *sansMagasin; // after why the store does not read: whether to run without it
};
const TextesProgression &Progression(Langue langue);

// The choice of the deals of a run, after the number of deals, and the line that ends a filtered run.
struct TextesDonnes {
    const char *titre;
    const char *questionGraine; // %1: the imported sets, or nothing
    const char *ensembles;      // before the list of imported sets
    const char *questionCondition;
    const char *conditionIllisible; // %1: the parser's message
    const char *grainesValides;     // a seed that is not one
    const char *ensembleTropPetit;  // %1 the set, %2 its deals
    const char *distribuees;        // %1 deals dealt to find %2
};
const TextesDonnes &Donnes(Langue langue);

// The view of the accuracy of the systems.
struct TextesPrecision {
    const char *bouton;
    const char *titre;
    const char *calcul;    // %1 deals
    const char *partiel;   // %1 deals held of %2
    const char *rien;      // the store holds none of the deals
    const char *categorie; // the label of the category list
    const char *exporter;
    const char *image;
    const char *fermer;
};
const TextesPrecision &Precision(Langue langue);

// The window's own helps and questions.
struct TextesFenetre {
    const char *bulles[8]; // the tooltips of the eight commands
    const char *bulleRetour;
    const char *aPropos;      // the title of the About box
    const char *texteAPropos; // %1 the version, %2 the data directory
    const char *titreQuitter;
    const char *questionQuitter; // on Quit, when the parameters were changed and not saved
    // The values a prompt accepts, shown beside its question: a system, a number of deals. (The seed's
    // question says its own.)
    const char *plages[2];
};
enum class Plage { Systeme, Donnes };
const TextesFenetre &Fenetre(Langue langue);

} // namespace vasterel::ui
