#pragma once
// Random deals and what one deal tells: for the notrump contract of seats 1 and 3 and for every suit contract
// of an eight-card fit, the points of the declaring line against declarer's double-dummy tricks.

#include "evaluation/FonctionsOrlune.h"
#include "hand/VariablesGlobales.h"
#include "runs/Statistiques.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace vasterel {

class SolveurDM;

// The seed of every evaluation run, so that every run deals the same sequence of deals.
constexpr uint32_t GraineDonnes = 142857;

// std::mt19937 seeded with one value is the standard MT19937 (init_genrand, standard tempering).
class GenerateurDonnes {
  public:
    explicit GenerateurDonnes(uint32_t graine = GraineDonnes) : mt_(graine) {}
    // A uniform integer below n: the upper 32 bits of x * n for the next 32-bit output x.
    uint32_t Tirage(uint32_t n) { return static_cast<uint32_t>((static_cast<uint64_t>(mt_()) * n) >> 32); }
    // Four hands of 13 cards, dealt to seats 1 to 4 in turn by drawing cards and discarding those dealt.
    TCarreWord Donne();

  private:
    std::mt19937 mt_;
};

class Condition;

// Where the deals of a run come from, each with its number: the seeded sequence (deal i is the i-th dealt) or
// a set of deals given whole (numbered from 1), every deal of it or only those a condition holds on. A copy
// starts where the original stands.
class SourceDonnes {
  public:
    // Deals the condition holds on in a row of this many dealt, at most: past it, the condition is taken to
    // hold on none, rather than dealing for ever.
    static constexpr long MaxEssais = 1000000;

    SourceDonnes() = default;
    explicit SourceDonnes(uint32_t graine, std::shared_ptr<const Condition> condition = nullptr);
    explicit SourceDonnes(std::shared_ptr<const std::vector<TCarreWord>> donnes,
                          std::shared_ptr<const Condition> condition = nullptr);

    // The next deal of the run and its number. Throws SourceEpuisee when the condition held on none of
    // MaxEssais deals dealt in a row, and std::out_of_range past the last deal of a set.
    void Suivante(long &numero, TCarreWord &donne);
    // The deals dealt so far, those the condition refused included.
    long Distribuees() const { return distribuees_; }
    // Of a set: how many deals it has left for the run (those the condition holds on); -1 for a sequence.
    long Restantes() const;
    uint32_t Graine() const { return graine_; }
    const Condition *Filtre() const { return condition_.get(); }
    bool Importee() const { return donnes_ != nullptr; }
    // The deals of a set (null for a sequence), and the same source over other deals, from the start.
    const std::shared_ptr<const std::vector<TCarreWord>> &Donnes() const { return donnes_; }
    SourceDonnes AvecDonnes(std::shared_ptr<const std::vector<TCarreWord>> donnes) const {
        return SourceDonnes(std::move(donnes), condition_);
    }

  private:
    uint32_t graine_ = GraineDonnes;
    GenerateurDonnes generateur_;
    std::shared_ptr<const Condition> condition_;
    std::shared_ptr<const std::vector<TCarreWord>> donnes_;
    long distribuees_ = 0;
};

struct SourceEpuisee : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Declarer's double-dummy tricks of the contracts a deal is analysed for: the notrump contract declared by
// seat 1 and, per suit, the contract of the line that holds eight cards or more in it, declared by seat 1 for
// line 1 and seat 2 for line 2 (both lines cannot hold eight cards of one suit). They do not depend on the
// system counted, so one solve of a deal serves every system.
struct LeveesDonne {
    static constexpr int8_t PasDeFit = -1;
    int8_t sansAtout = 0;
    std::array<int8_t, 5> couleur{PasDeFit, PasDeFit, PasDeFit, PasDeFit, PasDeFit}; // [1..4]
    bool operator==(const LeveesDonne &) const = default;
};

// The line (1 or 2) that holds eight cards or more of suit s, 0 when neither does.
int LigneDuFit(const TCarreWord &donne, int s);
// Whether the tricks can be those of the deal: a count of 0 to 13 for exactly the suits that are fits.
bool LeveesPlausibles(const TCarreWord &donne, const LeveesDonne &levees);

// Solves the contracts of a deal. The solver's state is reset by every solve.
LeveesDonne ResoutDonne(const TCarreWord &donne, SolveurDM &solveur);

// The shape of the two hands of a declaring line: balanced hands are 4333, 4432 and 5332; semi-balanced ones
// 5422, 6322 and 7222 (no singleton or void, one suit of five or more).
enum class FormeLigne : int8_t {
    Equilibree,     // both hands balanced
    SemiEquilibree, // both balanced or semi-balanced, one semi-balanced at least
    Desequilibree,  // a hand with a singleton or a void
};
FormeLigne FormeDeLaLigne(const TCarreWord &donne, int ligne);

// What an observation is about, the same under every system: its category, the declarer's seat and the
// strain (1..4, or SansAtout), the declaring line's cards in the trump suit (at notrump its longest suit),
// the line's shape, and for a suit contract its control category (ControlesNC..ControlesCPT; -1 at notrump).
struct ContexteObservation {
    int8_t categorie = 0;
    int8_t declarant = 0;
    int8_t strain = 0;
    int8_t fit = 0;
    FormeLigne forme = FormeLigne::Equilibree;
    int8_t controles = -1;
    bool operator==(const ContexteObservation &) const = default;
};
// The contexts of the observations of a deal, in the order ObservationsDonne records them.
std::vector<ContexteObservation> ContextesDonne(const TCarreWord &donne);

// The observations of one deal, in the order they are recorded: the suit contracts of line 1 then line 2,
// suit by suit (each twice: its control category, then PS_Total), then the notrump contract (PHo, PHl).
// Lettres are the option characters of line 1 and line 2; the configurable systems count with ComptePoints.
std::vector<Observation> ObservationsDonne(const TComptes &ComptePoints, const TCarreWord &donne,
                                           char lettreLigne1, char lettreLigne2, const LeveesDonne &levees);
// Both at once.
std::vector<Observation> AnalyseDonne(const TComptes &ComptePoints, const TCarreWord &donne,
                                      char lettreLigne1, char lettreLigne2, SolveurDM &solveur);

// Takes the deals of a run from `source`, the 1st to the `derniere`-th, and hands those from the
// `premiere`-th on over, with their numbers and tricks, in order, on the calling thread, to `recoit`, which
// returns false to stop; `resolue` says whether the tricks were solved now. The tricks of a deal come from
// `connues` (given the deal's number) when it has them (it is called under a lock, from the solving threads),
// and are otherwise solved on `threads` threads (0: every core), each with a solver of its own. `annule` is
// polled while waiting; true stops as well. Returns true when every deal was received. When the system cannot
// start every thread, the run goes on with those it could start (with the calling thread alone when it could
// start none) and `moinsDeThreads` is told how many solve; so too when a thread's solver runs out of memory
// (its deal goes to another thread), and when none is left, MemoireEpuisee is thrown. What `source.Suivante`
// throws ends the run and is thrown again here; `source` is left where the run stopped dealing.
bool ResoutDonnes(
    long premiere, long derniere, unsigned threads, SourceDonnes &source,
    const std::function<const LeveesDonne *(long)> &connues,
    const std::function<bool(long, const TCarreWord &, const LeveesDonne &, bool resolue)> &recoit,
    const std::function<bool()> &annule, const std::function<void(unsigned)> &moinsDeThreads = {});

} // namespace vasterel
