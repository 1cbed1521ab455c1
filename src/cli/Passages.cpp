// What the commands that run over deals share.

#include "cli/Passages.h"

#include "cli/Commands.h"
#include "cli/Repartition.h"

#include "runs/FichiersDonnees.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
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

std::string Duree(double secondes) {
    const long s = static_cast<long>(secondes + 0.5);
    if (s >= 3600) return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
    if (s >= 60) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s) + " s";
}

} // namespace

ObservateurLigneDeCommande::ObservateurLigneDeCommande(std::string commande)
    : commande_(std::move(commande)), terminal_(isatty(STDERR_FILENO) != 0) {}

void ObservateurLigneDeCommande::Progression(long done, long total, const Lignes &) {
    if (!terminal_ && done != 2 && done % 20 != 0 && done != total) return;
    const std::string reste =
        Duree(Secondes() / static_cast<double>(done) * static_cast<double>(total - done));
    if (terminal_) {
        constexpr int largeur = 30;
        const int plein = static_cast<int>(largeur * done / total);
        std::cerr << "\r[" << std::string(static_cast<size_t>(plein), '#')
                  << std::string(static_cast<size_t>(largeur - plein), ' ') << "] " << done << "/" << total
                  << " deals, " << reste << " left  " << std::flush;
        if (done == total) std::cerr << '\n';
    } else {
        std::cerr << commande_ << ": deal " << done << " / " << total << ", about " << reste << " left\n";
    }
}

bool ObservateurLigneDeCommande::Annule() {
    return interrompu;
}

double ObservateurLigneDeCommande::Secondes() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
}

void Langue(Session &session, const Options &o) {
    session.ChangeLangue(o.langue == "en" ? "anglais" : "francais");
}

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

std::unique_ptr<MagasinDonnes> OuvreMagasin(const Session &session, const Options &o,
                                            const std::string &commande) {
    if (o.sansMagasin || session.Repertoire != EtatRepertoire::Pret) return nullptr;
    std::string erreur;
    std::unique_ptr<MagasinDonnes> magasin =
        MagasinDonnes::Ouvre(session.AdresseParametres / NomMagasinDonnes, erreur);
    if (magasin) return magasin;
    if (o.magasinAbime == "skip") {
        std::cerr << "vasterel-cli: " << commande << ": warning: " << erreur
                  << "; it is left as it is and every deal is solved\n";
        return nullptr;
    }
    throw UsageError(commande + ": " + erreur + "; move it aside or delete it to start a new one" +
                     (commande == "evaluate" ? ", or run with --damaged-store skip or --no-store" : ""));
}

ResultatPassage Passe(Session &session, const std::vector<int> &systemes, long N, const Options &o,
                      const std::string &commande, MagasinDonnes *magasin,
                      const decltype(OptionsEvaluation::trace) &trace,
                      ObservateurLigneDeCommande &observateur) {
    OptionsEvaluation options;
    options.threads = o.threads;
    options.moinsDeThreads = [&commande](unsigned lances) {
        std::cerr << "vasterel-cli: " << commande << ": warning: only " << lances
                  << " solving thread(s) could be started; the run goes on with them\n";
    };
    options.trace = trace;
    options.magasin = magasin;
    options.magasinEnPanne = [&commande](const std::string &erreur) {
        std::cerr << "vasterel-cli: " << commande << ": warning: " << erreur
                  << "; the run goes on without adding to it\n";
    };
    // Ctrl-C ends the run between deals: nothing is stored in the data files; the deals solved stay in the
    // store.
    if (NombreDeRangs() > 1) {
        // The deals are solved over the ranks first; rank 0 then counts the points of every deal from the
        // tricks gathered, without progress (it takes seconds).
        long depuisMagasin = 0;
        const std::vector<LeveesDonne> table = ResoutSurLesRangs(
            N, o.threads, magasin, [&](long fait) { observateur.Progression(fait, N, {}); },
            options.magasinEnPanne, depuisMagasin);
        if (Rang() != 0) return {};
        options.magasin = nullptr;
        options.connues = [&table](long u) { return &table[static_cast<size_t>(u)]; };
        struct Muet : ObservateurEvaluation {
            void Progression(long, long, const Lignes &) override {}
        } muet;
        std::optional<ResultatPassage> r = EvaluerSystemes(session, systemes, N, options, muet);
        r->duMagasin = depuisMagasin;
        for (ResultatEvaluation &e : r->evaluations)
            e.duMagasin = depuisMagasin;
        return std::move(*r);
    }
    const auto precedent = std::signal(SIGINT, SurInterruption);
    std::optional<ResultatPassage> r = EvaluerSystemes(session, systemes, N, options, observateur);
    std::signal(SIGINT, precedent);
    if (!r)
        throw UsageError(
            commande + ": interrupted; " +
            (systemes.empty() ? "the deals solved so far are in the store" : "nothing was stored"));
    return std::move(*r);
}

void LigneDeFin(const std::string &commande, long N, const ResultatPassage &r, const MagasinDonnes *magasin,
                const ObservateurLigneDeCommande &observateur, const std::string &fin) {
    char cadence[64];
    std::snprintf(cadence, sizeof cadence, "%.1f s, %.0f deals per hour", observateur.Secondes(),
                  static_cast<double>(N) * 3600 / std::max(observateur.Secondes(), 1e-9));
    std::cerr << commande << ": " << N << " deals in " << cadence;
    if (magasin) std::cerr << ", " << r.duMagasin << " from the store of solved deals";
    std::cerr << fin << '\n';
}

} // namespace vasterel::cli
