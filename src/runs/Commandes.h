#pragma once
// The commands of the program, as the window's buttons and the command line run them, on a session.
//
// Every command is a function of its inputs: the front end asks its questions itself, with its own means
// and the checks and texts below, calls the command with the answers and shows what it returns. An
// evaluation run may run on any thread; the front end stores its result on its own thread if the user
// wants it.

#include "hand/VariablesGlobales.h"
#include "runs/Donnes.h"
#include "runs/Exportation.h"
#include "runs/MagasinDonnes.h"
#include "runs/Precision.h"
#include "runs/Rapports.h"
#include "runs/Session.h"

#include <functional>
#include <optional>
#include <vector>

namespace vasterel {

struct OptionsEvaluation {
    // The deals of the run: the seeded sequence of the program unless told otherwise.
    SourceDonnes source;
    // Solving threads; 0 uses every core. The results do not depend on it.
    unsigned threads = 0;
    // Told when the system could start fewer solving threads than asked: the run goes on with them.
    std::function<void(unsigned lances)> moinsDeThreads;
    // Called once per deal, in deal order, with the deal's number, the deal and its observations in the order
    // they are recorded, under each system evaluated in the order asked.
    std::function<void(long numero, const TCarreWord &donne,
                       const std::vector<std::vector<Observation>> &parSysteme)>
        trace;
    // The store of solved deals, or none: the deals it holds are not solved again, and the deals solved are
    // added to it in batches as the run goes (an interrupted run keeps those it solved).
    MagasinDonnes *magasin = nullptr;
    // Tricks known otherwise (solved on other machines), asked after the store; the deals it gives are not
    // counted as coming from the store. Called under a lock from the solving threads.
    std::function<const LeveesDonne *(long numero)> connues;
    // Told once when adding to the store failed; the run goes on without adding more.
    std::function<void(const std::string &erreur)> magasinEnPanne;
};

// What a run tells while it goes, on the thread that runs it.
class ObservateurEvaluation {
  public:
    virtual ~ObservateurEvaluation() = default;
    // After deal `fait` of `total`, its observations recorded. `rapport` is the progress report that replaces
    // the previous one, after deal 2 and every twentieth; empty after the other deals.
    virtual void Progression(long fait, long total, const Lignes &rapport) = 0;
    // Polled between deals and while waiting for one: true ends the run at once.
    virtual bool Annule() { return false; }
};

struct ResultatEvaluation {
    Systeme systeme = Systeme::SEF;
    long N = 0;
    long duMagasin = 0;   // deals whose tricks came from the store
    long distribuees = 0; // deals dealt to find the N, those a condition refused included
    Accumulateurs a;
    StatistiquesParLevees parLevees;
    StatistiquesParPoints parPoints;
};

// The number of deals answered to " Evaluer un système", checked as the program checks it: 1..1 000 000; 0
// when refused. (The system is read with SystemeDuNumeroTape.)
long NombreDeDonnesRepondu(const std::string &reponse);

// Deals N deals of the run's source and records them for one system, counting with `comptes`: a copy taken
// when the run starts, so that the editor may change the session meanwhile. Nothing when cancelled.
std::optional<ResultatEvaluation> Evaluer(const TComptes &comptes, Systeme systeme, long N,
                                          const OptionsEvaluation &options,
                                          ObservateurEvaluation &observateur);
// One pass over deals 1..N for several systems at once, each deal solved at most once: the evaluation of
// each system, in the order asked, as Evaluer gives it. With no system it only solves the deals (to fill the
// store). Nothing when cancelled.
struct ResultatPassage {
    long N = 0;
    long duMagasin = 0;
    long distribuees = 0; // deals dealt to find the N, those a condition refused included
    long nonStockees = 0; // deals solved that the store could not take
    std::vector<ResultatEvaluation> evaluations;
};
std::optional<ResultatPassage> EvaluerSystemes(const TComptes &comptes, const std::vector<Systeme> &systemes,
                                               long N, const OptionsEvaluation &options,
                                               ObservateurEvaluation &observateur);
// The report at the end of a run, in the session's language.
Lignes RapportFinal(const Session &session, const ResultatEvaluation &r);
// Stores the run as the evaluation of its system in VCP and rewrites the results file.
ResultatEnregistrement StockeEtEnregistre(Session &session, const ResultatEvaluation &r);

// Walks the first N deals of `source` while the store holds their tricks, handing each over in order;
// returns how many it walked (fewer than N when the store lacks one).
long ParcourtMagasin(const MagasinDonnes &magasin, SourceDonnes source, long N,
                     const std::function<void(long numero, const TCarreWord &, const LeveesDonne &)> &f);
// The observations of the systems on the first N deals of `source` that the store holds (those before the
// first it lacks), counted with `comptes`, for the accuracy measures.
ObservationsPassage ObservationsDuMagasin(const TComptes &comptes, const MagasinDonnes &magasin,
                                          const SourceDonnes &source, long N,
                                          const std::vector<Systeme> &systemes);

// The stored evaluation of a system as rows of numbers. When the store holds every deal of its run, and
// counting them again with the session's parameters gives the stored evaluation back, the percentages and
// counts are those of the run itself (exact); otherwise they come from the stored whole percentages.
ResultatsSysteme ResultatsDesValeurs(const Session &session, const MagasinDonnes *magasin, Systeme s);

// Why a report query gave no report.
enum class Refus {
    Aucun,
    SystemeIncorrect, // what the user gave is not a system (front ends that read one give this refusal)
    JamaisEvalue,     // the system has no stored evaluation
};
// A report query's answer: the report's lines and where they are shown, the numbers behind them (for the
// charts and the csv/json exports; none for the overbid table), or why there is none.
struct Rapport {
    Refus refus = Refus::Aucun;
    GenreRapport genre = GenreRapport::Tableaux;
    Lignes lignes;
    std::vector<ResultatsSysteme> resultats;
};
// The text of a refusal, in the session's language.
std::string TexteRefus(const Session &session, Refus refus);

// " Valeurs d'un système": the stored chances of a system, the numbers exact when `magasin` holds the
// deals of its run (see ResultatsDesValeurs).
Rapport Valeurs(const Session &session, Systeme systeme, const MagasinDonnes *magasin = nullptr);
// " Comparaison des systèmes": the six stored systems side by side; the numbers of those with a stored
// evaluation.
Rapport Comparaison(const Session &session, const MagasinDonnes *magasin = nullptr);
// " Bornes des surenchères": the overbid break-even table.
Rapport Surencheres(const Session &session);

// " Enregistrer les modifications": the question the front end asks before EnregistreParametres writes the
// parameters file.
struct Question {
    std::string titre, texte;
};
Question QuestionEnregistrement(const Session &session);

} // namespace vasterel
