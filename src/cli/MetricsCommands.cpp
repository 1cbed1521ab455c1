// vasterel-cli metrics and export-deals: how well the systems' points predict the tricks, and the
// observations behind it deal by deal, from one pass over the deals (the store's deals are not solved again).

#include "cli/Commands.h"
#include "cli/Passages.h"
#include "cli/Repartition.h"

#include "hand/ExtraitLisible.h"
#include "runs/ExportationDonnes.h"
#include "runs/FichiersDonnees.h"
#include "runs/Precision.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace vasterel::cli {

namespace {

// --system: all, or systems separated by commas (1..6 or letters), each once, in the order given.
std::vector<Systeme> ListeSystemes(const std::string &commande, const std::string &texte) {
    // "all" returns every system in the order of TousLesSystemes, and no other text is split.
    if (texte == "all") return {TousLesSystemes.begin(), TousLesSystemes.end()};
    std::vector<Systeme> systemes;
    std::stringstream flux(texte);
    // Splitting on commas: with getline, "1,2," yields only "1" and "2", and an empty text yields
    // no piece at all.
    for (std::string t; std::getline(flux, t, ',');) {
        const std::optional<Systeme> s = SystemeDuTexte(t);
        if (!s)
            throw UsageError(commande + ": --system '" + ExtraitLisible(t) +
                             "' is not a system: all, or 1 to 6 or F, A, B, Z, K, C separated by commas");
        // A repeated system is dropped and the first mention keeps its place, so "2,1,2" gives
        // systems 2 then 1.
        if (std::find(systemes.begin(), systemes.end(), *s) == systemes.end()) systemes.push_back(*s);
    }
    // Each piece either adds a system or throws, so this is reached only when the text held no
    // piece, for example an empty --system.
    if (systemes.empty()) throw UsageError(commande + ": --system names no system");
    return systemes;
}

// The session of a command that counts points: the parameters file is needed for systems 1 to 3 unless
// --params gives them.
void DemarrePoints(Session &session, const Options &o, const std::string &commande,
                   const std::vector<Systeme> &systemes) {
    // The parameters file is listed as needed only when some chosen system is Configurable and
    // --params was left empty.
    const bool configurables = std::any_of(systemes.begin(), systemes.end(), Configurable);
    if (configurables && o.params.empty())
        Demarre(session, o, commande, {NomFichierParametres});
    else
        Demarre(session, o, commande, {});
}

// A pass over the chosen deals counting the systems, each deal handed with its observations to `recoit`.
void PasseObservations(Session &session, const std::vector<Systeme> &systemes, const Options &o,
                       const std::string &commande, const decltype(OptionsEvaluation::trace) &recoit) {
    // Only rank 0 opens the store of solved deals; every other rank runs the same pass with a null
    // store.
    ChoixDonnes choix = LitChoixDonnes(session, o, commande);
    const std::unique_ptr<MagasinDonnes> magasin =
        Rang() == 0 ? OuvreMagasin(session, o, commande, choix) : nullptr;
    const SourceDonnes source = choix.Source(magasin.get());
    CompteDonnes(choix, source, commande);
    ObservateurLigneDeCommande observateur(commande);
    const ResultatPassage passage =
        Passe(session, systemes, choix, source, o, commande, magasin.get(), recoit, observateur);
    // Ranks other than 0 end here without the closing line, which only rank 0 writes.
    if (Rang() != 0) return;
    LigneDeFin(commande, choix, passage, magasin.get(), observateur, "");
}

void Mesure(const Options &o) {
    Session session;
    std::vector<Systeme> systemes = ListeSystemes("metrics", o.systeme);
    // --baseline is read like one item of --system; a refused text is a UsageError, which ends the
    // command with status 2.
    const std::optional<Systeme> reference = SystemeDuTexte(o.reference);
    if (!reference)
        throw UsageError("metrics: --baseline '" + ExtraitLisible(o.reference) +
                         "' is not a system (1 to 6, or F, A, B, Z, K, C)");
    // The baseline is always measured, first when it was not asked for.
    if (std::find(systemes.begin(), systemes.end(), *reference) == systemes.end())
        systemes.insert(systemes.begin(), *reference);
    // The session is started only after the baseline has been added, so a configurable baseline
    // also makes the parameters file needed.
    DemarrePoints(session, o, "metrics", systemes);
    ObservationsPassage observations(systemes);
    // Observations are only gathered during the pass; the measures are computed once every deal
    // has been seen.
    PasseObservations(session, systemes, o, "metrics",
                      [&](long u, const TCarreWord &donne, const std::vector<std::vector<Observation>> &p) {
                          observations.Ajoute(u, donne, p);
                      });
    // Only rank 0 computes and prints the measures.
    if (Rang() != 0) return;
    OptionsMesures options;
    options.reference = *reference;
    // Any value other than "fit" or "shape", the default "none" included, means no split.
    options.decoupage = o.decoupage == "fit"     ? Decoupage::Fit
                        : o.decoupage == "shape" ? Decoupage::Forme
                                                 : Decoupage::Aucun;
    options.tirages = o.tirages;
    options.graine = o.graineTirages;
    const Mesures m = CalculeMesures(observations, options);
    // "json" and "csv" write the figures in full; any other value prints the table lines in the
    // chosen language.
    if (o.format == "json")
        EcritMesuresJson(std::cout, m);
    else if (o.format == "csv")
        EcritMesuresCsv(std::cout, m);
    else
        for (const std::string &l : TableauMesures(m, o.langue))
            std::cout << l << '\n';
}

void ExporteDonnes(const Options &o) {
    Session session;
    const std::vector<Systeme> systemes = ListeSystemes("export-deals", o.systeme);
    DemarrePoints(session, o, "export-deals", systemes);
    // "sqlite" and "jsonl" are mapped by name; every other value, "csv" included, writes CSV.
    const FormatObservations format = o.format == "sqlite"  ? FormatObservations::Sqlite
                                      : o.format == "jsonl" ? FormatObservations::Jsonl
                                                            : FormatObservations::Csv;
    // SQLite output needs a file, so the command stops before any deal is read.
    if (format == FormatObservations::Sqlite && o.sortie.empty())
        throw UsageError("export-deals: --format sqlite writes a file: give it with --output FILE");
    std::unique_ptr<EcrivainObservations> ecrivain;
    // The writer is created only on rank 0; with no --output it is given std::cout, and otherwise
    // a null stream and the file name.
    if (Rang() == 0) try {
            ecrivain = EcrivainObservations::Cree(format, o.sortie, o.sortie.empty() ? &std::cout : nullptr);
        } catch (const std::runtime_error &e) {
            // A failure to open the output becomes a UsageError, so it is reported like bad
            // options, with status 2.
            throw UsageError(std::string("export-deals: --output ") + e.what());
        }
    PasseObservations(session, systemes, o, "export-deals",
                      [&](long u, const TCarreWord &donne, const std::vector<std::vector<Observation>> &p) {
                          ecrivain->Ajoute(u, donne, systemes, p);
                      });
    if (Rang() != 0) return;
    try {
        // Termine is called once, after the whole pass; a failure at that point is reported in the
        // same way as one at creation.
        ecrivain->Termine();
    } catch (const std::runtime_error &e) {
        throw UsageError(std::string("export-deals: --output ") + e.what());
    }
}

} // namespace

void RegisterMetrics(CLI::App &app) {
    // Both subcommands share this one Options object, with "all" as the default for --system.
    auto o = std::make_shared<Options>();
    o->systeme = "all";
    // Adds the options common to metrics and export-deals to the given subcommand, all of them
    // bound to the shared Options.
    const auto communes = [o](CLI::App *cmd) {
        cmd->add_option("--system", o->systeme,
                        "all (default), or systems separated by commas: 1 to 6 or F, A, B, Z, K, C");
        OptionsDonnes(cmd, o);
        cmd->add_option("--params", o->params,
                        "Parameters of systems 1 to 3 from FILE instead of the data directory");
        cmd->add_option("--threads", o->threads, "Solving threads, 1 to 64 (default: every core)")
            ->check(CLI::Range(1u, 64u));
        cmd->add_flag("--no-store", o->sansMagasin,
                      "Solve every deal, neither reading nor adding to the store of solved deals");
        cmd->add_option("--damaged-store", o->magasinAbime,
                        "When the store of solved deals does not read: stop (default), or skip it")
            ->check(CLI::IsMember({"stop", "skip"}));
        OptionLangue(cmd, o->langue, "Language of the messages and tables: fr (default) or en");
    };

    auto *metrics =
        app.add_subcommand("metrics", "How well each system's points predict the tricks, against a baseline");
    communes(metrics);
    metrics->add_option("--baseline", o->reference,
                        "The system the others are compared with (default F, SEF)");
    metrics
        ->add_option("--by", o->decoupage,
                     "Split by the line's fit (8, 9, 10+), its shape, or none (default)")
        ->check(CLI::IsMember({"none", "fit", "shape"}));
    metrics
        ->add_option("--bootstrap", o->tirages,
                     "Paired resamples of the deals for the intervals (default 2000; 0: none)")
        ->check(CLI::Range(0, 100000));
    metrics->add_option("--bootstrap-seed", o->graineTirages, "Seed of the resampling (default 1)");
    metrics
        ->add_option("--format", o->format,
                     "text (default): a table to read; csv or json: the figures in full")
        ->check(CLI::IsMember({"text", "csv", "json"}));
    metrics->callback([o] { Mesure(*o); });

    auto *exporte =
        app.add_subcommand("export-deals", "The observations of every deal and system, one row each");
    communes(exporte);
    exporte->add_option("--format", o->format, "csv (default), jsonl or sqlite")
        ->check(CLI::IsMember({"csv", "jsonl", "sqlite"}))
        ->default_str("csv");
    exporte->add_option("--output", o->sortie,
                        "The file to write (default: standard output; needed for sqlite)");
    exporte->callback([o] {
        // The format field is shared with metrics, which accepts "text"; on a copy, that value is
        // turned into "csv", and the shared Options is left as it was.
        Options copie = *o;
        if (copie.format == "text") copie.format = "csv";
        ExporteDonnes(copie);
    });
}

} // namespace vasterel::cli
