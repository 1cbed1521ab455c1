// vasterel-cli evaluate, values, compare, overbids: the window's commands on a session of the command's own,
// with the answers taken from the arguments and the reports written to standard output.

#include "cli/Commands.h"
#include "cli/Passages.h"
#include "cli/Repartition.h"

#include "evaluation/FonctionsOrlune.h"
#include "hand/ExtraitLisible.h"
#include "hand/Pbn.h"
#include "runs/Commandes.h"
#include "runs/Exportation.h"
#include "runs/FichiersDonnees.h"
#include "runs/MagasinDonnes.h"
#include "solver/SolveurDM.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace vasterel::cli {

namespace {

// The numbers behind a report, as --format asks for them instead of the report.
void EcritResultats(const Options &o, const std::vector<ResultatsSysteme> &resultats) {
    if (o.format == "csv")
        EcritCsv(std::cout, resultats);
    else
        EcritJson(std::cout, resultats);
}

void Dessine(const Options &o, const std::string &commande, const std::string &graphiqueParDefaut,
             const std::vector<ResultatsSysteme> &resultats) {
    const std::optional<int> lue = CategorieDuTexte(o.categorie);
    if (!lue)
        throw UsageError(commande + ": --category '" + ExtraitLisible(o.categorie) +
                         "' is not a category: 1 to 6, PHo, PHl, PS_NC, PS_CST, PS_CPT or PS_Total");
    const int categorie = *lue;
    if (resultats.empty()) throw UsageError(commande + ": --plot: no system has a stored evaluation to draw");
#ifdef VASTEREL_GRAPHIQUES
    DessineGraphique(commande, o.plot, o.graphique.empty() ? graphiqueParDefaut : o.graphique, resultats,
                     categorie, o.langue);
#else
    (void)graphiqueParDefaut, (void)categorie;
    throw UsageError(commande + ": --plot: this vasterel-cli was built without charts (VASTEREL_GUI=OFF)");
#endif
}

void Evalue(const Options &o) {
    Session session;
    // --system all evaluates the six systems in one pass over the deals.
    const bool tous = o.systeme == "all";
    const std::optional<Systeme> systeme = tous ? Systeme::SEF : SystemeDuTexte(o.systeme);
    // The configurable systems count with the stored parameters unless --params gives others; --save
    // rewrites the results file.
    const bool parametres = o.params.empty() && systeme && Configurable(*systeme);
    if (parametres && o.sauve)
        Demarre(session, o, "evaluate", {NomFichierParametres, NomFichierValeurs});
    else if (parametres)
        Demarre(session, o, "evaluate", {NomFichierParametres});
    else if (o.sauve)
        Demarre(session, o, "evaluate", {NomFichierValeurs});
    else
        Demarre(session, o, "evaluate", {});
    if (!systeme)
        throw UsageError("evaluate: " + SansBlancsInitiaux(TexteRefus(session, Refus::SystemeIncorrect)));
    ChoixDonnes choix = LitChoixDonnes(session, o, "evaluate");
    std::ofstream trace;
    decltype(OptionsEvaluation::trace) ecritTrace;
    const std::string nomTrace = ExtraitLisible(o.trace);
    const std::vector<Systeme> systemes =
        tous ? std::vector<Systeme>(TousLesSystemes.begin(), TousLesSystemes.end()) : std::vector{*systeme};
    if (!o.trace.empty()) {
        // Refused before the run, which a trace that cannot even be created would otherwise waste.
        errno = 0;
        trace.open(o.trace, std::ios::trunc);
        if (!trace)
            throw UsageError("evaluate: --trace '" + nomTrace + "' cannot be created" +
                             (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "") +
                             "; nothing was run");
        // With several systems, a line per deal and system, the system's letter after the deal.
        ecritTrace = [&trace, &systemes](long u, const TCarreWord &donne,
                                         const std::vector<std::vector<Observation>> &parSysteme) {
            for (size_t i = 0; i < parSysteme.size(); ++i) {
                trace << u << ' ' << FormatDeal(donne);
                if (systemes.size() > 1) trace << ' ' << Lettre(systemes[i]);
                for (const Observation &obs : parSysteme[i])
                    trace << ' ' << obs.categorie << ':' << obs.points << ':' << obs.levees;
                trace << '\n';
            }
        };
    }
    // In a job of several ranks, rank 0 alone holds the store, evaluates and writes.
    const std::unique_ptr<MagasinDonnes> magasin =
        Rang() == 0 ? OuvreMagasin(session, o, "evaluate", choix) : nullptr;
    const SourceDonnes source = choix.Source(magasin.get());
    CompteDonnes(choix, source, "evaluate");
    const long N = choix.N;
    ObservateurLigneDeCommande observateur("evaluate");
    const ResultatPassage passage =
        Passe(session, systemes, choix, source, o, "evaluate", magasin.get(), ecritTrace, observateur);
    if (Rang() != 0) return;
    if (o.format == "text") {
        for (const ResultatEvaluation &r : passage.evaluations) {
            if (tous) std::cout << "== " << Numero(r.systeme) << ' ' << Lettre(r.systeme) << " ==\n";
            for (const std::string &l : RapportFinal(session, r))
                std::cout << l << '\n';
        }
        if (choix.condition)
            std::cout << session.T(Texte::DonnesTireesPourCondition,
                                   {std::to_string(N), std::to_string(passage.distribuees)})
                      << '\n';
    } else {
        std::vector<ResultatsSysteme> resultats;
        for (const ResultatEvaluation &r : passage.evaluations)
            resultats.push_back(ResultatsDuRun(r.systeme, N, r.a, r.parPoints));
        EcritResultats(o, resultats);
    }
    if (o.sauve) {
        // A save that fails comes after the report: the report still goes out.
        for (const ResultatEvaluation &r : passage.evaluations) {
            const ResultatEnregistrement e = StockeEtEnregistre(session, r);
            if (!e.enregistre)
                throw UsageError("evaluate: " + (e.messages.empty() ? "not stored" : e.messages[0]));
            for (const std::string &m : e.messages)
                std::cerr << "evaluate: " << m << '\n';
        }
    }
    // The results are stored by now: a trace that failed says so without hiding the report or the save.
    errno = 0;
    if (!o.trace.empty() && !trace.flush()) {
        const std::string cause = errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "";
        throw UsageError(std::string("evaluate: ") + (o.sauve ? "the results were stored, but " : "") +
                         "--trace '" + nomTrace + "' could not be written completely" + cause);
    }
    LigneDeFin("evaluate", choix, passage, magasin.get(), observateur,
               o.sauve ? ", stored" : ", not stored (--save stores)");
}

// solve-deals: fills the store with the chosen deals, evaluating nothing.
void ResoutEtStocke(const Options &o) {
    Session session;
    Demarre(session, o, "solve-deals", {});
    ChoixDonnes choix = LitChoixDonnes(session, o, "solve-deals");
    if (session.Repertoire != EtatRepertoire::Pret)
        throw UsageError("solve-deals: there is no data directory to keep the store of solved deals in");
    // Without the store there is nothing to do: a damaged one always stops the command.
    Options avecMagasin = o;
    avecMagasin.magasinAbime = "stop";
    const std::unique_ptr<MagasinDonnes> magasin =
        Rang() == 0 ? OuvreMagasin(session, avecMagasin, "solve-deals", choix) : nullptr;
    const SourceDonnes source = choix.Source(magasin.get());
    CompteDonnes(choix, source, "solve-deals");
    ObservateurLigneDeCommande observateur("solve-deals");
    const ResultatPassage passage =
        Passe(session, {}, choix, source, o, "solve-deals", magasin.get(), {}, observateur);
    if (Rang() != 0) return;
    LigneDeFin("solve-deals", choix, passage, magasin.get(), observateur, "");
}

// values, compare, overbids: the window's report, on a session of its own. `resultats`, for the reports of
// the stored evaluations, says that their numbers are asked for too, for --format and --plot.
void Montre(const Options &o, const std::string &commande,
            const std::function<Rapport(const Session &, const MagasinDonnes *)> &requete, bool resultats = false,
            const char *graphiqueParDefaut = "") {
    Session session;
    if (resultats)
        Demarre(session, o, commande, {NomFichierValeurs});
    else
        FixeLangue(session, o);
    Rapport rapport = requete(session, nullptr);
    if (rapport.refus != Refus::Aucun)
        throw UsageError(commande + ": " + SansBlancsInitiaux(TexteRefus(session, rapport.refus)));
    const auto imprime = [&] {
        for (const std::string &l : rapport.lignes)
            std::cout << l << '\n';
    };
    if (o.plot.empty() && o.format == "text") {
        imprime();
        return;
    }
    // The store gives the exact figures of the runs whose deals it holds; it is only read, and none is
    // created.
    std::unique_ptr<MagasinDonnes> magasin;
    const std::filesystem::path chemin = session.AdresseParametres / NomMagasinDonnes;
    if (std::error_code ec;
        session.Repertoire == EtatRepertoire::Pret && std::filesystem::exists(chemin, ec)) {
        std::string erreur;
        magasin =
            MagasinDonnes::Ouvre(chemin, erreur, NomEnsembleGraine(GraineDonnes), nullptr, session.langue);
        if (!magasin)
            std::cerr << "vasterel-cli: " << commande
                      << ": warning: " << session.T(Texte::ChiffresSansMagasin, {erreur}) << '\n';
    }
    if (magasin) rapport = requete(session, magasin.get());
    // The chart first: a chart that cannot be drawn stops the command before anything is printed.
    if (!o.plot.empty()) Dessine(o, commande, graphiqueParDefaut, rapport.resultats);
    if (o.format == "text")
        imprime();
    else
        EcritResultats(o, rapport.resultats);
}

// --format, and --plot with what it draws, on a command that reports results.
void Formats(CLI::App *cmd, const std::shared_ptr<Options> &o) {
    cmd->add_option("--format", o->format,
                    "text (default): the report; csv or json: its numbers, one row per category and points")
        ->check(CLI::IsMember({"text", "csv", "json"}));
}
void Graphiques(CLI::App *cmd, const std::shared_ptr<Options> &o, std::initializer_list<std::string> genres) {
    cmd->add_option("--plot", o->plot, "Draw the chart into FILE.png or FILE.svg (no display needed)");
    cmd->add_option("--chart", o->graphique, "Which chart --plot draws")->check(CLI::IsMember(genres));
    cmd->add_option("--category", o->categorie,
                    "Category --plot draws: PHo (default), PHl, PS_NC, PS_CST, PS_CPT, PS_Total, or 1 to 6");
}

CLI::App *Commande(CLI::App &app, const char *nom, const char *description,
                   const std::shared_ptr<Options> &o) {
    auto *cmd = app.add_subcommand(nom, description);
    OptionLangue(cmd, o->langue, "Language of the report: fr (default) or en");
    return cmd;
}

} // namespace

void RegisterRuns(CLI::App &app) {
    auto o = std::make_shared<Options>();
    const char *systeme =
        "System: 1 to 6, or F (SEF), A (Personnel A), B (Personnel B), Z (Zar), K (Kaplan-Rubens), "
        "C (Charles-Gigault)";

    auto *evaluate = Commande(app, "evaluate", "Evaluate a point-count system over random deals", o);
    evaluate->add_option("--system", o->systeme, std::string(systeme) + ", or all (the six in one pass)")
        ->required();
    OptionsDonnes(evaluate, o);
    evaluate->add_flag("--save", o->sauve,
                       "Store the evaluation in the results file, as a confirmed run does");
    evaluate->add_option("--trace", o->trace,
                         "Write each deal and its observations (category:points:tricks) to FILE");
    evaluate->add_option("--params", o->params,
                         "Parameters of systems 1 to 3 from FILE instead of the data directory");
    // Each thread holds a solver of its own, some 6 MB, at most about 70: 64 is more than the cores of any
    // workstation, and more threads than cores only take memory.
    evaluate
        ->add_option("--threads", o->threads,
                     "Solving threads, 1 to 64 (default: every core); results do not depend on it")
        ->check(CLI::Range(1u, 64u));
    evaluate->add_flag("--no-store", o->sansMagasin,
                       "Solve every deal, neither reading nor adding to the store of solved deals");
    const auto abime = [o](CLI::App *cmd) {
        cmd->add_option("--damaged-store", o->magasinAbime,
                        "When the store of solved deals does not read: stop (default), or skip it and "
                        "solve every deal, leaving it as it is")
            ->check(CLI::IsMember({"stop", "skip"}));
    };
    abime(evaluate);
    Formats(evaluate, o);
    evaluate->callback([o] { Evalue(*o); });

    auto *solveDeals = Commande(app, "solve-deals", "Solve deals into the store of solved deals", o);
    OptionsDonnes(solveDeals, o);
    solveDeals->add_option("--threads", o->threads, "Solving threads, 1 to 64 (default: every core)")
        ->check(CLI::Range(1u, 64u));
    solveDeals->callback([o] { ResoutEtStocke(*o); });

    auto *values = Commande(app, "values", "The stored values of one system", o);
    values->add_option("--system", o->systeme, systeme)->required();
    Formats(values, o);
    Graphiques(values, o, {"success", "mean"});
    values->callback([o] {
        const std::optional<Systeme> systeme = SystemeDuTexte(o->systeme);
        Montre(
            *o, "values",
            [systeme](const Session &s, const MagasinDonnes *m) {
                if (systeme) return Valeurs(s, *systeme, m);
                Rapport refus;
                refus.refus = Refus::SystemeIncorrect;
                return refus;
            },
            true, "success");
    });

    auto *compare = Commande(app, "compare", "The six stored systems side by side", o);
    Formats(compare, o);
    Graphiques(compare, o, {"mean", "sd"});
    compare->callback([o] {
        Montre(*o, "compare", [](const Session &s, const MagasinDonnes *m) { return Comparaison(s, m); }, true,
               "mean");
    });
    Commande(app, "overbids", "The break-even percentages of bidding one level higher", o)->callback([o] {
        Montre(*o, "overbids", [](const Session &s, const MagasinDonnes *) { return Surencheres(s); });
    });
}

} // namespace vasterel::cli
