#pragma once
// What the commands that run over deals share: their options, the start of a session as the window starts,
// the store of solved deals, a pass over the deals with progress on standard error and Ctrl-C, and the line
// that ends it.

#include "hand/Condition.h"
#include "runs/Commandes.h"
#include "runs/MagasinDonnes.h"
#include "runs/Session.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vasterel::cli {

struct Options {
    std::string systeme, donnes, trace, params, magasinAbime = "stop";
    Langue langue = Langue::Francais;
    std::string format = "text", plot, graphique, categorie = "PHo";
    bool sauve = false, sansMagasin = false, verifie = false, repare = false;
    unsigned threads = 0;
    long echantillon = 20;
    // metrics and export-deals
    std::string reference = "F", decoupage = "none", sortie;
    int tirages = 2000;
    uint32_t graineTirages = 1;
    // The deals: --seed, --where, --set; import and store
    std::string graine, condition, ensemble, fichier, exportePbn;
    bool confiance = false, liste = false;
};

// The deals a run takes, as --seed, --where, --set and --deals choose them.
struct ChoixDonnes {
    std::string ensemble; // the set of the store that holds them
    uint32_t graine = GraineDonnes;
    std::shared_ptr<const Condition> condition;
    bool importe = false;
    long N = 0; // 0 until the set is read: every deal of it that the condition keeps
    // The source of the run; an imported set's deals come from `magasin` (rank 0 alone has it).
    SourceDonnes Source(const MagasinDonnes *magasin) const;
};
// Checks the options that choose the deals, before anything is opened or solved.
ChoixDonnes LitChoixDonnes(const Session &session, const Options &o, const std::string &commande);
// The number of deals of a run over an imported set without --deals: those of the set the condition keeps;
// more than the set holds is refused.
void CompteDonnes(ChoixDonnes &choix, const SourceDonnes &source, const std::string &commande);
// How the deals were chosen, for the line that ends a run (empty for the program's own sequence, whole).
std::string DescriptionDonnes(const ChoixDonnes &choix, const ResultatPassage &r);

// Progress of a run on standard error: a bar with the time left on a terminal, else a line at each progress
// report and at the end. Ctrl-C cancels.
class ObservateurLigneDeCommande : public ObservateurEvaluation {
  public:
    explicit ObservateurLigneDeCommande(std::string commande);
    void Progression(long done, long total, const Lignes &) override;
    bool Annule() override;
    double Secondes() const;
    // Ends the run between deals, as Ctrl-C does, for a reason of the command's own.
    void Arrete() { arrete_ = true; }

  private:
    bool arrete_ = false;
    std::string commande_;
    bool terminal_;
    std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

void FixeLangue(Session &session, const Options &o);

// A text of the window's without the blanks that align it there.
std::string SansBlancsInitiaux(const std::string &t);

// The language and the stored files, as the window starts. A file that does not read stops the command only
// when the command needs it (`exiges`); otherwise it is a warning and the command goes on.
void Demarre(Session &session, const Options &o, const std::string &commande,
             std::initializer_list<const char *> exiges);

// The store of solved deals of the data directory; none with --no-store or without a data directory. A store
// that does not read stops the command, or with --damaged-store skip is left as it is and not used.
// An imported set needs the store: it never goes without.
std::unique_ptr<MagasinDonnes> OuvreMagasin(const Session &session, const Options &o,
                                            const std::string &commande, const ChoixDonnes &choix);

// Runs the systems (none: only solves) over the chosen deals with the store, Ctrl-C ending the run.
ResultatPassage Passe(Session &session, const std::vector<Systeme> &systemes, const ChoixDonnes &choix,
                      const SourceDonnes &source, const Options &o, const std::string &commande,
                      MagasinDonnes *magasin, const decltype(OptionsEvaluation::trace) &trace,
                      ObservateurLigneDeCommande &observateur);

// The options that choose the deals of a run: --seed, --where, --set, and --deals (needed without --set).
void OptionsDonnes(CLI::App *cmd, const std::shared_ptr<Options> &o);

// The line that ends a run on standard error: the time, the rate, and how many deals the store gave.
void LigneDeFin(const std::string &commande, const ChoixDonnes &choix, const ResultatPassage &r,
                const MagasinDonnes *magasin, const ObservateurLigneDeCommande &observateur,
                const std::string &fin);

} // namespace vasterel::cli
