// vasterel-cli evaluate, values, compare, overbids: the window's commands on a session of the command's own,
// with the answers taken from the arguments and the reports written to standard output.

#include "cli/Commands.h"

#include "evaluation/FonctionsOrlune.h"
#include "hand/ExtraitLisible.h"
#include "hand/Pbn.h"
#include "runs/Commandes.h"
#include "runs/Exportation.h"
#include "runs/FichiersDonnees.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace vasterel::cli {

namespace {

std::atomic<bool> interrompu{false};

extern "C" void SurInterruption(int) {
    interrompu = true;
}

std::string SansBlancsInitiaux(const std::string &t) {
    const size_t i = t.find_first_not_of(' ');
    return i == std::string::npos ? t : t.substr(i);
}

std::string Duree(double secondes) {
    const long s = static_cast<long>(secondes + 0.5);
    if (s >= 3600) return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
    if (s >= 60) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s) + " s";
}

// The short commands' front end: answers from the arguments, the report area kept for standard output. Every
// message of these commands reports something that did not happen as asked; it is kept for the caller to
// stop the command with.
class FrontEndLigneDeCommande : public FrontEnd {
  public:
    explicit FrontEndLigneDeCommande(std::deque<std::string> reponses) : reponses_(std::move(reponses)) {}

    std::string Prompt(const std::string &, const std::string &, const std::string &defaut) override {
        if (reponses_.empty()) return defaut;
        std::string r = reponses_.front();
        reponses_.pop_front();
        return r;
    }
    void Message(const std::string &text) override { messages.push_back(text); }
    bool Confirm(const std::string &, const std::string &) override { return false; }
    void ShowReportArea(int) override { ClearReport(); }
    void ClearReport() override { zone_.clear(); }
    void AppendLine(const std::string &line) override { zone_.push_back(line); }
    void ScrollReportToTop() override {}

    void Imprime() const {
        for (const std::string &l : zone_)
            std::cout << l << '\n';
    }

    std::vector<std::string> messages;

  private:
    std::deque<std::string> reponses_;
    std::vector<std::string> zone_;
};

// Progress of a run on standard error: a bar with the time left on a terminal, else a line at each progress
// report and at the end. Ctrl-C cancels.
class ObservateurLigneDeCommande : public ObservateurEvaluation {
  public:
    void Progression(long done, long total, const Lignes &) override {
        if (!terminal_ && done != 2 && done % 20 != 0 && done != total) return;
        const std::string reste =
            Duree(Secondes() / static_cast<double>(done) * static_cast<double>(total - done));
        if (terminal_) {
            constexpr int largeur = 30;
            const int plein = static_cast<int>(largeur * done / total);
            std::cerr << "\r[" << std::string(static_cast<size_t>(plein), '#')
                      << std::string(static_cast<size_t>(largeur - plein), ' ') << "] " << done << "/"
                      << total << " deals, " << reste << " left  " << std::flush;
            if (done == total) std::cerr << '\n';
        } else {
            std::cerr << "evaluate: deal " << done << " / " << total << ", about " << reste << " left\n";
        }
    }
    bool Annule() override { return interrompu; }
    double Secondes() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
    }

  private:
    bool terminal_ = isatty(STDERR_FILENO) != 0;
    std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

struct Options {
    std::string systeme, donnes, trace, params, langue = "fr";
    std::string format = "text", plot, graphique, categorie = "PHo";
    bool sauve = false;
    unsigned threads = 0;
};

void Langue(Session &session, const Options &o) {
    session.ChangeLangue(o.langue == "en" ? "anglais" : "francais");
}

// The language and the stored files, as the window starts. A file that does not read stops the command only
// when the command needs it (`exiges`); otherwise it is a warning and the command goes on.
void Demarre(Session &session, const Options &o, const std::string &commande,
             std::initializer_list<const char *> exiges) {
    Langue(session, o);
    Demarrage(session);
    for (const char *nom : exiges)
        if (const ResultatLecture &r = session.Lecture(nom); r.Illisible())
            throw UsageError(commande + ": " +
                             session.T(Texte::FichierIllisible, {r.Detail(session.EnAnglais())}));
    for (const std::string &m : session.MessagesDeDemarrage())
        std::cerr << "vasterel-cli: " << commande << ": " << m << '\n';
    if (!o.params.empty()) ChargeParams(commande, o.params, session.ComptePoints);
}

// The system as the window's prompt takes it: a number. Anything else goes as typed, for the prompt's own
// check to refuse it with the program's message.
std::string ReponseSysteme(const std::string &t) {
    const int s = SystemeDepuisTexte(t);
    return s != 0 ? std::to_string(s) : t;
}

// The numbers behind a report, as --format asks for them instead of the report.
void EcritResultats(const Options &o, const std::vector<ResultatsSysteme> &resultats) {
    if (o.format == "csv")
        EcritCsv(std::cout, resultats);
    else
        EcritJson(std::cout, resultats);
}

// --category: 1 to 6, or a category's name as either language's reports write it.
int CategorieDepuisTexte(const std::string &commande, const std::string &t) {
    const auto pareil = [](const std::string &a, const char *b) {
        return std::equal(a.begin(), a.end(), b, b + std::strlen(b), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (int c = 1; c <= NbCategories; ++c)
        if (t == std::to_string(c) || pareil(t, NomCategorie(c)) || pareil(t, NomCategorie(c, true)))
            return c;
    throw UsageError(commande + ": --category '" + ExtraitLisible(t) +
                     "' is not a category: 1 to 6, PHo, PHl, PS_NC, PS_CST, PS_CPT or PS_Total");
}

void Dessine(const Options &o, const std::string &commande, const std::string &graphiqueParDefaut,
             const std::vector<ResultatsSysteme> &resultats) {
    const int categorie = CategorieDepuisTexte(commande, o.categorie);
    if (resultats.empty()) throw UsageError(commande + ": --plot: no system has a stored evaluation to draw");
#ifdef VASTEREL_GRAPHIQUES
    DessineGraphique(commande, o.plot, o.graphique.empty() ? graphiqueParDefaut : o.graphique, resultats,
                     categorie, o.langue == "en");
#else
    (void)graphiqueParDefaut, (void)categorie;
    throw UsageError(commande + ": --plot: this vasterel-cli was built without charts (VASTEREL_GUI=OFF)");
#endif
}

void Evalue(const Options &o) {
    Session session;
    const std::string reponse = ReponseSysteme(o.systeme);
    // The configurable systems count with the stored parameters unless --params gives others; --save
    // rewrites the results file.
    const bool parametres = o.params.empty() && (reponse == "1" || reponse == "2" || reponse == "3");
    if (parametres && o.sauve)
        Demarre(session, o, "evaluate", {NomFichierParametres, NomFichierValeurs});
    else if (parametres)
        Demarre(session, o, "evaluate", {NomFichierParametres});
    else if (o.sauve)
        Demarre(session, o, "evaluate", {NomFichierValeurs});
    else
        Demarre(session, o, "evaluate", {});
    const int systeme = SystemeRepondu(reponse);
    if (systeme == 0) throw UsageError("evaluate: " + SansBlancsInitiaux(session.L(LegendeValeurIncorrecte)));
    const long N = NombreDeDonnesRepondu(o.donnes);
    if (N == 0) throw UsageError("evaluate: " + session.T(Texte::NombreIncorrect));

    std::ofstream trace;
    OptionsEvaluation options;
    options.threads = o.threads;
    options.moinsDeThreads = [](unsigned lances) {
        std::cerr << "vasterel-cli: evaluate: warning: only " << lances
                  << " solving thread(s) could be started; the run goes on with them\n";
    };
    const std::string nomTrace = ExtraitLisible(o.trace);
    if (!o.trace.empty()) {
        trace.open(o.trace, std::ios::trunc);
        if (!trace) throw UsageError("evaluate: --trace '" + nomTrace + "' cannot be written");
        options.trace = [&trace](long u, const TCarreWord &donne,
                                 const std::vector<Observation> &observations) {
            trace << u << ' ' << FormatDeal(donne);
            for (const Observation &obs : observations)
                trace << ' ' << obs.categorie << ':' << obs.points << ':' << obs.levees;
            trace << '\n';
        };
    }
    // Ctrl-C ends the run between deals: nothing is stored and the files are not touched.
    ObservateurLigneDeCommande observateur;
    const auto precedent = std::signal(SIGINT, SurInterruption);
    const std::optional<ResultatEvaluation> resultat = Evaluer(session, systeme, N, options, observateur);
    std::signal(SIGINT, precedent);
    if (!resultat) throw UsageError("evaluate: interrupted; nothing was stored");
    if (o.format == "text")
        for (const std::string &l : RapportFinal(session, *resultat))
            std::cout << l << '\n';
    else
        EcritResultats(o, {ResultatsDuRun(systeme, N, resultat->a, resultat->parPoints)});
    if (o.sauve) {
        // A save that fails comes after the report: the report still goes out.
        const ResultatEnregistrement r = StockeEtEnregistre(session, *resultat);
        if (!r.enregistre)
            throw UsageError("evaluate: " + (r.messages.empty() ? "not stored" : r.messages[0]));
        for (const std::string &m : r.messages)
            std::cerr << "evaluate: " << m << '\n';
    }
    // The results are stored by now: a trace that failed says so without hiding the report or the save.
    errno = 0;
    if (!o.trace.empty() && !trace.flush()) {
        const std::string cause = errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "";
        throw UsageError(std::string("evaluate: ") + (o.sauve ? "the results were stored, but " : "") +
                         "--trace '" + nomTrace + "' could not be written completely" + cause);
    }
    char cadence[64];
    std::snprintf(cadence, sizeof cadence, "%.1f s, %.0f deals per hour", observateur.Secondes(),
                  static_cast<double>(N) * 3600 / std::max(observateur.Secondes(), 1e-9));
    std::cerr << "evaluate: " << o.donnes << " deals in " << cadence
              << (o.sauve ? ", stored" : ", not stored (--save stores)") << '\n';
}

// values, compare, overbids: the window's command on a session of its own. `resultats`, for the commands that
// read the stored evaluations, gives the numbers behind the report, for --format and --plot.
void Rapport(const Options &o, const std::string &commande, void (*execute)(FrontEnd &, const Session &),
             std::vector<ResultatsSysteme> (*resultats)(const Session &, const Options &) = nullptr,
             const char *graphiqueParDefaut = "") {
    Session session;
    FrontEndLigneDeCommande fe({ReponseSysteme(o.systeme)});
    if (resultats)
        Demarre(session, o, commande, {NomFichierValeurs});
    else
        Langue(session, o);
    execute(fe, session);
    if (!fe.messages.empty()) throw UsageError(commande + ": " + SansBlancsInitiaux(fe.messages.front()));
    // The chart first: a chart that cannot be drawn stops the command before anything is printed.
    if (!o.plot.empty()) Dessine(o, commande, graphiqueParDefaut, resultats(session, o));
    if (o.format == "text")
        fe.Imprime();
    else
        EcritResultats(o, resultats(session, o));
}

std::vector<ResultatsSysteme> ValeursStockees(const Session &session, const Options &o) {
    return {ResultatsStockes(session.VCP, SystemeRepondu(ReponseSysteme(o.systeme)))};
}

std::vector<ResultatsSysteme> SystemesCompares(const Session &session, const Options &) {
    return ResultatsCompares(session.VCP);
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
    cmd->add_option("--lang", o->langue, "Language of the report: fr (default) or en")
        ->check(CLI::IsMember({"fr", "en"}));
    return cmd;
}

} // namespace

void RegisterRuns(CLI::App &app) {
    auto o = std::make_shared<Options>();
    const char *systeme =
        "System: 1 to 6, or F (SEF), A (Personnel A), B (Personnel B), Z (Zar), K (Kaplan-Rubens), "
        "C (Charles-Gigault)";

    auto *evaluate = Commande(app, "evaluate", "Evaluate a point-count system over random deals", o);
    evaluate->add_option("--system", o->systeme, systeme)->required();
    evaluate->add_option("--deals", o->donnes, "Number of random deals, 1 to 1000000")->required();
    evaluate->add_flag("--save", o->sauve,
                       "Store the evaluation in the results file, as a confirmed run does");
    evaluate->add_option("--trace", o->trace,
                         "Write each deal and its observations (category:points:tricks) to FILE");
    evaluate->add_option("--params", o->params,
                         "Parameters of systems 1 to 3 from FILE instead of the data directory");
    // Each thread holds a solver of its own, some 4 MB: 64 is more than the cores of any workstation, and
    // more threads than cores only take memory.
    evaluate
        ->add_option("--threads", o->threads,
                     "Solving threads, 1 to 64 (default: every core); results do not depend on it")
        ->check(CLI::Range(1u, 64u));
    Formats(evaluate, o);
    evaluate->callback([o] { Evalue(*o); });

    auto *values = Commande(app, "values", "The stored values of one system", o);
    values->add_option("--system", o->systeme, systeme)->required();
    Formats(values, o);
    Graphiques(values, o, {"success", "mean"});
    values->callback([o] { Rapport(*o, "values", AfficheValeurs, ValeursStockees, "success"); });

    auto *compare = Commande(app, "compare", "The six stored systems side by side", o);
    Formats(compare, o);
    Graphiques(compare, o, {"mean", "sd"});
    compare->callback([o] { Rapport(*o, "compare", ComparaisonSystemes, SystemesCompares, "mean"); });
    Commande(app, "overbids", "The break-even percentages of bidding one level higher", o)->callback([o] {
        Rapport(*o, "overbids", TableauEncheres);
    });
}

} // namespace vasterel::cli
