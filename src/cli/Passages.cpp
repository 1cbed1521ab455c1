// What the commands that run over deals share.

#include "cli/Passages.h"

#include "cli/Commands.h"
#include "cli/Repartition.h"

#include "hand/ExtraitLisible.h"
#include "runs/FichiersDonnees.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#ifdef _WIN32
#include <io.h>
// On Windows the POSIX names used below map to the C runtime's _isatty and to descriptor 2, so the
// terminal test in the constructor compiles unchanged.
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace vasterel::cli {

namespace {

// Set by the SIGINT handler and read by Annule; it is atomic because a signal handler writes it
// while the run reads it.
std::atomic<bool> interrompu{false};

// Only raises the flag: the run notices it through Annule and stops between deals rather than
// inside the handler.
extern "C" void SurInterruption(int) {
    interrompu = true;
}

// Rounds to the nearest second, then picks the two largest units: 3725.4 becomes 3725, which is 1
// h and 125 s, giving "1 h 2 min"; 59.6 becomes 60, giving "1 min 0 s".
std::string Duree(double secondes) {
    const long s = static_cast<long>(secondes + 0.5);
    if (s >= 3600) return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
    if (s >= 60) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s) + " s";
}

} // namespace

// Whether standard error is a terminal is decided once, here; debut_ is also set at construction,
// so Secondes counts from the observer's creation.
ObservateurLigneDeCommande::ObservateurLigneDeCommande(std::string commande)
    : commande_(std::move(commande)), terminal_(isatty(STDERR_FILENO) != 0) {}

void ObservateurLigneDeCommande::Progression(long done, long total, const Lignes &) {
    // Off a terminal, lines are written only at deal 2, at every multiple of 20 and at the last
    // deal. For 50 deals, that gives lines at 2, 20, 40 and 50.
    if (!terminal_ && done != 2 && done % 20 != 0 && done != total) return;
    // The time left is the average time per deal so far multiplied by the deals remaining. For
    // example, 30 s for 10 of 100 deals gives 3 s × 90 = 270 s, shown as "4 min 30 s".
    const std::string reste =
        Duree(Secondes() / static_cast<double>(done) * static_cast<double>(total - done));
    if (terminal_) {
        constexpr int largeur = 30;
        // Integer share of the 30 cells: 7 of 20 deals gives 30 × 7 / 20 = 10 filled cells.
        const int plein = static_cast<int>(largeur * done / total);
        // The leading \r redraws the same line each time; the trailing blanks erase what a longer
        // previous line left behind.
        std::cerr << "\r[" << std::string(static_cast<size_t>(plein), '#')
                  << std::string(static_cast<size_t>(largeur - plein), ' ') << "] " << done << "/" << total
                  << " deals, " << reste << " left  " << std::flush;
        // Only the last report ends the line, so later output starts on a line of its own.
        if (done == total) std::cerr << '\n';
    } else {
        std::cerr << commande_ << ": deal " << done << " / " << total << ", about " << reste << " left\n";
    }
}

// True after Ctrl-C in this process or after Arrete.
bool ObservateurLigneDeCommande::Annule() {
    return interrompu || arrete_;
}

// Uses the steady clock, so changes to the wall clock do not affect the time left or the rate.
double ObservateurLigneDeCommande::Secondes() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
}

void FixeLangue(Session &session, const Options &o) {
    session.ChangeLangue(o.langue);
}

// The language is set first so that every message below is translated. Files the command names in
// `exiges` stop it if they are unreadable; any other startup message is only printed.
void Demarre(Session &session, const Options &o, const std::string &commande,
             std::initializer_list<const char *> exiges) {
    FixeLangue(session, o);
    Demarrage(session);
    for (const char *nom : exiges)
        if (const ResultatLecture &r = session.Lecture(nom); r.Illisible())
            throw UsageError(commande + ": " +
                             session.T(Texte::FichierIllisible, {r.Detail(session.langue)}));
    for (const std::string &m : session.MessagesDeDemarrage())
        std::cerr << "vasterel-cli: " << commande << ": " << m << '\n';
    // Because it comes after Demarrage, the --params file's values are the last written into
    // session.ComptePoints.
    if (!o.params.empty()) ChargeParams(commande, o.params, session.ComptePoints, session.langue);
}

// Only spaces are stripped, not tabs; a text made only of spaces is returned unchanged, since find
// gives npos.
std::string SansBlancsInitiaux(const std::string &t) {
    const size_t i = t.find_first_not_of(' ');
    return i == std::string::npos ? t : t.substr(i);
}

ChoixDonnes LitChoixDonnes(const Session &session, const Options &o, const std::string &commande) {
    ChoixDonnes choix;
    if (!o.ensemble.empty() && !o.graine.empty())
        throw UsageError(commande +
                         ": --seed chooses a sequence of random deals and --set an imported set: give "
                         "one of them");
    if (!o.graine.empty()) {
        const std::string &g = o.graine;
        // The length test comes before stoull, so ten digits at most can never overflow it.
        // "4294967296" passes the first two tests but exceeds 0xFFFFFFFF and is refused.
        if (g.size() > 10 || g.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(g) > 0xFFFFFFFFull)
            throw UsageError(commande + ": --seed '" + ExtraitLisible(g) +
                             "' is not a seed: a whole number from 0 to 4294967295");
        choix.graine = static_cast<uint32_t>(std::stoull(g));
    }
    // The set name follows the seed by default and is replaced only by --set.
    choix.ensemble = NomEnsembleGraine(choix.graine);
    if (!o.ensemble.empty()) {
        // An imported set is read from the store, so --set cannot be combined with --no-store.
        if (o.sansMagasin)
            throw UsageError(commande +
                             ": --set takes its deals from the store: it cannot go with --no-store");
        choix.ensemble = o.ensemble;
        choix.importe = true;
    }
    // The condition is compiled once and shared read-only by every source built from this choice.
    if (!o.condition.empty()) try {
            choix.condition = std::make_shared<const Condition>(Condition::Compile(o.condition));
        } catch (const ConditionError &e) {
            throw UsageError(commande + ": --where: " + e.what());
        }
    // Without --deals, N stays 0; this is allowed only for --set, where CompteDonnes fills it in
    // later.
    if (o.donnes.empty()) {
        if (!choix.importe) throw UsageError(commande + ": --deals is required (1 to 1000000)");
    } else {
        choix.N = NombreDeDonnesRepondu(o.donnes);
        // A zero count from NombreDeDonnesRepondu is how a refused --deals text shows up here.
        if (choix.N == 0)
            throw UsageError(
                commande + ": " +
                session.T(Texte::NombreDeDonnesRefuse,
                          {SansBlancsInitiaux(session.T(Texte::NombreIncorrect)), ExtraitLisible(o.donnes)}));
    }
    return choix;
}

SourceDonnes ChoixDonnes::Source(const MagasinDonnes *magasin) const {
    // Without a store, for example on a rank other than 0, an imported set yields an empty list of
    // deals.
    if (!importe) return SourceDonnes(graine, condition);
    return SourceDonnes(magasin && magasin->Donnes() ? magasin->Donnes()
                                                     : std::make_shared<const std::vector<TCarreWord>>(),
                        condition);
}

void CompteDonnes(ChoixDonnes &choix, const SourceDonnes &source, const std::string &commande) {
    // Only rank 0 counts the set; other ranks leave N as it is.
    if (!choix.importe || Rang() != 0) return;
    const long restantes = source.Restantes();
    const std::string des = "the set " + choix.ensemble + " holds " + std::to_string(restantes) + " deals" +
                            (choix.condition ? " that meet the condition" : "");
    if (restantes == 0) throw UsageError(commande + ": " + des);
    // For example, --deals 500 on a set holding 300 kept deals is refused.
    if (choix.N > restantes) throw UsageError(commande + ": --deals " + std::to_string(choix.N) + ": " + des);
    // Without --deals, every kept deal is used, capped at 1000000: a set of 1500000 deals gives
    // 1000000.
    if (choix.N == 0) choix.N = std::min(restantes, 1000000L);
}

std::string DescriptionDonnes(const ChoixDonnes &choix, const ResultatPassage &r) {
    std::string d;
    if (choix.importe)
        d = "deals of the set " + choix.ensemble;
    else if (choix.graine != GraineDonnes)
        d = "deals of the seed " + std::to_string(choix.graine);
    // For example: "deals of the seed 7, 4200 dealt to find the 1000 that meet the condition".
    if (choix.condition)
        d += (d.empty() ? "" : ", ") + std::to_string(r.distribuees) + " dealt to find the " +
             std::to_string(r.N) + " that meet the condition";
    return d;
}

std::unique_ptr<MagasinDonnes> OuvreMagasin(const Session &session, const Options &o,
                                            const std::string &commande, const ChoixDonnes &choix) {
    // An imported set is refused before --no-store is even considered, since it has no other
    // source.
    if (choix.importe && session.Repertoire != EtatRepertoire::Pret)
        throw UsageError(commande + ": --set: there is no data directory, so no store of deal sets");
    if (o.sansMagasin || session.Repertoire != EtatRepertoire::Pret) return nullptr;
    std::string erreur;
    PanneMagasin panne;
    // `panne` says why the store failed to open, which decides below whether --damaged-store skip
    // may apply.
    std::unique_ptr<MagasinDonnes> magasin = MagasinDonnes::Ouvre(
        session.AdresseParametres / NomMagasinDonnes, erreur, choix.ensemble, &panne, session.langue);
    if (magasin) {
        // Said once: the damaged rows are solved again as the run meets them.
        if (const std::string a = magasin->Avertissement(); !a.empty())
            std::cerr << "vasterel-cli: " << commande << ": warning: " << a << '\n';
        return magasin;
    }
    // A failure always stops an imported set, whatever --damaged-store says.
    if (choix.importe) throw UsageError(commande + ": --set: " + erreur);
    if (o.magasinAbime == "skip") {
        std::cerr << "vasterel-cli: " << commande
                  << ": warning: " << session.T(Texte::MagasinAbimeLaisse, {erreur}) << '\n';
        return nullptr;
    }
    // Only a store that does not read may be set aside; one the system refused is intact and kept.
    if (panne == PanneMagasin::Abimee)
        throw UsageError(commande + ": " +
                         session.T(commande == "evaluate" ? Texte::MagasinAbimeArreteEvaluation
                                                          : Texte::MagasinAbimeArrete,
                                   {erreur}));
    // Any other failure stops the command with the store's own message.
    throw UsageError(commande + ": " + erreur);
}

// The values are stored as raw text; LitChoixDonnes checks them only when the command runs.
void OptionsDonnes(CLI::App *cmd, const std::shared_ptr<Options> &o) {
    cmd->add_option(
        "--deals", o->donnes,
        "Number of deals, 1 to 1000000 (with --set: the set's first ones; all of them without it)");
    cmd->add_option("--seed", o->graine,
                    "Seed of the random deals, 0 to 4294967295 (default 142857, the program's own sequence)");
    cmd->add_option(
        "--where", o->condition,
        "Keep only the deals on which EXPR holds, e.g. \"hcp(north) + hcp(south) >= 25\" (the deal "
        "generators' condition language)");
    cmd->add_option("--set", o->ensemble, "The deals of the imported set NAME (see import and store --list)");
}

ResultatPassage Passe(Session &session, const std::vector<Systeme> &systemes, const ChoixDonnes &choix,
                      const SourceDonnes &source, const Options &o, const std::string &commande,
                      MagasinDonnes *magasin, const decltype(OptionsEvaluation::trace) &trace,
                      ObservateurLigneDeCommande &observateur) {
    // For an imported set without --deals, this is valid only after CompteDonnes has set it on
    // rank 0.
    const long N = choix.N;
    OptionsEvaluation options;
    options.source = source;
    options.threads = o.threads;
    // Captures `commande` by reference, so it must not be called after Passe returns.
    options.moinsDeThreads = [&commande](unsigned lances) {
        std::cerr << "vasterel-cli: " << commande << ": warning: only " << lances
                  << " solving thread(s) could be started; the run goes on with them\n";
    };
    options.trace = trace;
    options.magasin = magasin;
    // Solving without storing is the point of evaluate, not of solve-deals: that one stops at once.
    std::string panneMagasin;
    // Records the error. With no systems, the run is ended through Arrete and the recorded error
    // makes Passe throw after the run; with systems, the run goes on after a warning.
    options.magasinEnPanne = [&](const std::string &erreur) {
        panneMagasin = erreur;
        if (systemes.empty()) {
            observateur.Arrete();
            return;
        }
        // Said once on opening already.
        if (magasin && !magasin->PagesAbimees().empty()) return;
        std::cerr << "vasterel-cli: " << commande
                  << ": warning: " << session.T(Texte::MagasinEnPanneContinue, {erreur}) << '\n';
    };
    // Ctrl-C ends the run between deals: nothing is stored in the data files; the deals solved stay in the
    // store.
    if (NombreDeRangs() > 1) {
        // The deals are solved over the ranks first; rank 0 then counts the points of every deal from the
        // tricks gathered, without progress (it takes seconds).
        long depuisMagasin = 0;
        // The deals are solved across all ranks; depuisMagasin receives how many came from the
        // store.
        const std::vector<std::pair<long, LeveesDonne>> table = ResoutSurLesRangs(
            N, o.threads, source, magasin, [&](long fait) { observateur.Progression(fait, N, {}); },
            options.magasinEnPanne, depuisMagasin);
        // Only rank 0 evaluates; every other rank returns an empty result.
        if (Rang() != 0) return {};
        // The tricks now come from `table` through `connues`, so the store is not consulted again.
        options.magasin = nullptr;
        // In the run's order, so by deal number.
        options.connues = [&table](long numero) -> const LeveesDonne * {
            // A binary search, valid only because the table is sorted by deal number. With numbers
            // 5, 6, 7, 9, looking up 7 finds its entry and looking up 8 gives nullptr.
            const auto i = std::partition_point(table.begin(), table.end(),
                                                [numero](const auto &e) { return e.first < numero; });
            return i != table.end() && i->first == numero ? &i->second : nullptr;
        };
        // An observer that writes nothing, so the counting stage prints no progress.
        struct Muet : ObservateurEvaluation {
            void Progression(long, long, const Lignes &) override {}
        } muet;
        std::optional<ResultatPassage> r = EvaluerSystemes(session.ComptePoints, systemes, N, options, muet);
        // The store count from the solving stage is copied into the result and into each system's
        // evaluation.
        r->duMagasin = depuisMagasin;
        for (ResultatEvaluation &e : r->evaluations)
            e.duMagasin = depuisMagasin;
        return std::move(*r);
    }
    // The SIGINT handler is installed only in a single-rank run and is restored both after
    // SourceEpuisee and after a normal end.
    const auto precedent = std::signal(SIGINT, SurInterruption);
    std::optional<ResultatPassage> r;
    try {
        r = EvaluerSystemes(session.ComptePoints, systemes, N, options, observateur);
    } catch (const SourceEpuisee &e) {
        std::signal(SIGINT, precedent);
        throw UsageError(commande + ": --where: " + e.what() + "; write a condition that more deals meet" +
                         (systemes.empty() ? "" : "; nothing was stored"));
    }
    std::signal(SIGINT, precedent);
    // A solve-only run whose store failed is refused even if it reached its end.
    if (!panneMagasin.empty() && systemes.empty())
        throw UsageError(commande + ": " + session.T(Texte::MagasinEnPanneArrete, {panneMagasin}));
    // An empty result means the run was cancelled, by Ctrl-C or by Arrete.
    if (!r)
        throw UsageError(
            commande + ": interrupted; " +
            (systemes.empty() ? "the deals solved so far are in the store" : "nothing was stored"));
    return std::move(*r);
}

void LigneDeFin(const std::string &commande, const ChoixDonnes &choix, const ResultatPassage &r,
                const MagasinDonnes *magasin, const ObservateurLigneDeCommande &observateur,
                const std::string &fin) {
    const long N = choix.N;
    char cadence[64];
    std::snprintf(cadence, sizeof cadence, "%.1f s, %.0f deals per hour", observateur.Secondes(),
                  static_cast<double>(N) * 3600 / std::max(observateur.Secondes(), 1e-9));
    std::cerr << commande << ": " << N << " deals";
    if (const std::string d = DescriptionDonnes(choix, r); !d.empty()) std::cerr << " (" << d << ")";
    std::cerr << " in " << cadence;
    // The store count is printed only when a store was open.
    if (magasin) std::cerr << ", " << r.duMagasin << " from the store of solved deals";
    if (r.nonStockees > 0) std::cerr << ", " << r.nonStockees << " solved but not added to the store";
    std::cerr << fin << '\n';
}

} // namespace vasterel::cli
