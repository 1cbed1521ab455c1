// The window's texts, grouped as its widgets take them; the words are the catalogue's.

#include "ui/Textes.h"

#include "evaluation/Catalogue.h"

namespace vasterel::ui {

namespace {

// The groups of both languages, made once: the widgets keep their pointers.
template <typename Groupe, typename Fait> const Groupe &DansLaLangue(Langue langue, Fait fait) {
    // Both groups are built together on the first call for either language, and the result is kept
    // in function-local statics that live until the program ends, so the pointers a widget takes
    // stay valid. Each accessor below passes its own lambda type, so it gets its own pair of
    // statics.
    static const Groupe francais = fait(Langue::Francais), anglais = fait(Langue::Anglais);
    // Any value other than Anglais falls back to the French group.
    return langue == Langue::Anglais ? anglais : francais;
}

} // namespace

// The title is set during static initialisation, before main, and always from the French entry.
const char *const TitreFenetre = Traduction(Texte::TitreFenetre, Langue::Francais);

// Unlike the groups below, this returns a new vector on each call, so nothing keeps pointers into
// it.
std::vector<std::string> TexteIntroduction(Langue langue) {
    return LignesDuTexte(Texte::Introduction, langue);
}

std::vector<std::string> TexteAide(Langue langue) {
    return LignesDuTexte(Texte::Aide, langue);
}

// The lambda's l is the language DansLaLangue passes, once for each language, not the caller's.
// The braces fill the struct by position, so the order of these entries must follow the order of
// the fields in TextesProgression.
const TextesProgression &Progression(Langue langue) {
    return DansLaLangue<TextesProgression>(langue, [](Langue l) {
        return TextesProgression{
            Traduction(Texte::ProgressionDonnes, l),     Traduction(Texte::ProgressionReste, l),
            Traduction(Texte::ProgressionAnnuler, l),    Traduction(Texte::ProgressionAnnule, l),
            Traduction(Texte::ProgressionCadence, l),    Traduction(Texte::ProgressionDuMagasin, l),
            Traduction(Texte::ProgressionSansMagasin, l)};
    });
}

// Filled by position: the sixth entry, DonnesGraineInvalide, lands in the field grainesValides.
const TextesDonnes &Donnes(Langue langue) {
    return DansLaLangue<TextesDonnes>(langue, [](Langue l) {
        return TextesDonnes{Traduction(Texte::DonnesTitre, l),
                            Traduction(Texte::DonnesQuestionGraine, l),
                            Traduction(Texte::DonnesEnsembles, l),
                            Traduction(Texte::DonnesQuestionCondition, l),
                            Traduction(Texte::DonnesConditionIllisible, l),
                            Traduction(Texte::DonnesGraineInvalide, l),
                            Traduction(Texte::DonnesEnsembleTropPetit, l),
                            Traduction(Texte::DonnesDistribuees, l)};
    });
}

// The nine entries follow the nine fields of TextesPrecision in order, from the button to the
// close label.
const TextesPrecision &Precision(Langue langue) {
    return DansLaLangue<TextesPrecision>(langue, [](Langue l) {
        return TextesPrecision{Traduction(Texte::PrecisionBouton, l),   Traduction(Texte::PrecisionTitre, l),
                               Traduction(Texte::PrecisionCalcul, l),   Traduction(Texte::PrecisionPartiel, l),
                               Traduction(Texte::PrecisionRien, l),     Traduction(Texte::PrecisionCategorie, l),
                               Traduction(Texte::PrecisionExporter, l), Traduction(Texte::PrecisionImage, l),
                               Traduction(Texte::PrecisionFermer, l)};
    });
}

// The first inner brace fills bulles in the order of the eight commands. The last fills plages,
// which Plage indexes: Systeme is 0 and Donnes is 1.
const TextesFenetre &Fenetre(Langue langue) {
    return DansLaLangue<TextesFenetre>(langue, [](Langue l) {
        return TextesFenetre{
            {Traduction(Texte::BullePresentation, l), Traduction(Texte::BulleModifier, l),
             Traduction(Texte::BulleEnregistrer, l), Traduction(Texte::BulleSurencheres, l),
             Traduction(Texte::BulleValeurs, l), Traduction(Texte::BulleEvaluer, l),
             Traduction(Texte::BulleComparaison, l), Traduction(Texte::BulleQuitter, l)},
            Traduction(Texte::BulleRetour, l),
            Traduction(Texte::TitreAPropos, l),
            Traduction(Texte::TexteAPropos, l),
            Traduction(Texte::TitreQuitter, l),
            Traduction(Texte::QuestionQuitter, l),
            {Traduction(Texte::PlageSysteme, l), Traduction(Texte::PlageDonnes, l)}};
    });
}

} // namespace vasterel::ui
