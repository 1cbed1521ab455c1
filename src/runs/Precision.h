#pragma once
// How well each system's points predict the tricks: correlation, the least-squares line and its error, the
// error of the mean tricks per points value, the Brier score of the chance of game, and each system against a
// baseline with paired bootstrap intervals over the deals. Computed from the observations of a pass over
// deals, kept deal by deal so that the deals can be resampled.

#include "evaluation/Langue.h"
#include "runs/Donnes.h"
#include "runs/Statistiques.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vasterel {

// The observations of a pass over deals under several systems. The contracts of a deal and their tricks are
// the same under every system; only the points differ.
class ObservationsPassage {
  public:
    explicit ObservationsPassage(std::vector<Systeme> systemes) : systemes_(std::move(systemes)) {}

    // One deal: its observations under each system, in the order of Systemes().
    void Ajoute(long numero, const TCarreWord &donne,
                const std::vector<std::vector<Observation>> &parSysteme);

    const std::vector<Systeme> &Systemes() const { return systemes_; }
    size_t NombreDonnes() const { return numeros_.size(); }
    size_t NombreObservations() const { return contextes_.size(); }
    long Numero(size_t donne) const { return numeros_[donne]; }
    const TCarreWord &Donne(size_t donne) const { return donnes_[donne]; }
    // The observations of deal `donne` are those from Debut(donne) to Debut(donne + 1) - 1.
    size_t Debut(size_t donne) const { return donne < debuts_.size() ? debuts_[donne] : contextes_.size(); }
    const ContexteObservation &Contexte(size_t o) const { return contextes_[o]; }
    int Levees(size_t o) const { return levees_[o]; }
    // The points of observation o under the i-th system.
    int Points(size_t o, size_t i) const { return points_[o * systemes_.size() + i]; }

  private:
    std::vector<Systeme> systemes_;
    std::vector<long> numeros_;
    std::vector<TCarreWord> donnes_;
    std::vector<size_t> debuts_;
    std::vector<ContexteObservation> contextes_;
    std::vector<int8_t> levees_;
    std::vector<int8_t> points_;
};

// How the measures are split besides the whole of each category.
enum class Decoupage {
    Aucun,
    Fit,   // the declaring line's cards in the trump suit: 8, 9, 10+ (notrump: its longest suit, <8 below 8)
    Forme, // the declaring line's shape: balanced, semi-balanced, unbalanced
};

// The group of an observation under a split, as the exports write it ("all" without a split).
const char *GroupeObservation(const ContexteObservation &c, Decoupage d);
// The groups of a split in their order, "all" first.
std::vector<const char *> GroupesDecoupage(Decoupage d);

// The tricks that make the category's game: 9 at notrump, 10 in a suit.
int LeveesDeManche(int categorie);

struct OptionsMesures {
    Systeme reference = Systeme::SEF; // the baseline system
    Decoupage decoupage = Decoupage::Aucun;
    int tirages = 2000;  // bootstrap resamples of the deals; 0: no intervals
    uint32_t graine = 1; // of the resampling, so that the intervals are reproducible
};

// A measure that has no value (too few observations, no variance) is empty, never 0.
using ValeurMesure = std::optional<double>;

// The measures of one system in one category and group.
struct MesureSysteme {
    Systeme systeme = Systeme::SEF;
    int categorie = 0;
    std::string groupe;
    long n = 0;
    ValeurMesure moyennePoints, moyenneLevees;
    ValeurMesure r, r2, pente, ordonnee, reqm;
    ValeurMesure reqmParPoints; // leave-one-out error of the mean tricks of the same points
    ValeurMesure brier;         // leave-one-out Brier score of the chance of game
    bool reference = false;
    // Against the baseline (empty for the baseline itself): this system's value minus the baseline's, and the
    // 2.5 % and 97.5 % points of that difference over the resamples.
    ValeurMesure reqmDiff, reqmDiffBas, reqmDiffHaut;
    ValeurMesure rDiff, rDiffBas, rDiffHaut;
};

struct Mesures {
    long donnes = 0;
    OptionsMesures options;
    // By category, then group, then system in the order of the pass.
    std::vector<MesureSysteme> lignes;
};

Mesures CalculeMesures(const ObservationsPassage &observations, const OptionsMesures &options);

// The Wilson 95 % interval of a proportion of k successes in n trials, as fractions; (0, 1) when n is 0.
std::pair<double, double> IntervalleWilson(double k, double n);

// A category and a group as the table of the measures describes them, in French or English.
const char *DescriptionCategorie(int categorie, Langue langue);
std::string DescriptionGroupe(const std::string &groupe, Langue langue);

// The measures as JSON ({"deals", "baseline", "bootstrap", "seed", "by", "rows": [...]}), as CSV (a header
// and a row per line), or as a table to read, in French or English.
void EcritMesuresJson(std::ostream &out, const Mesures &m);
void EcritMesuresCsv(std::ostream &out, const Mesures &m);
std::vector<std::string> TableauMesures(const Mesures &m, Langue langue);

} // namespace vasterel
