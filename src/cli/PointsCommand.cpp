// vasterel-cli points: the hand points and high-card points of a hand, or its support points for a trump
// suit. vasterel-cli controls: the control category of a partnership for a trump suit.

#include "cli/Commands.h"

#include "evaluation/Catalogue.h"
#include "evaluation/FonctionsOrlune.h"
#include "hand/Pbn.h"
#include "runs/FichiersDonnees.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace vasterel::cli {

namespace {

// 1..4, or the suit letters S, H, D, C.
int AtoutDepuisTexte(const std::string &t, const char *commande, Langue langue) {
    // 0 means no trump suit was found and leads to the refusal below.
    int atout = 0;
    // Text that FO_VerifieEntier accepts for the bounds 0 and 5 is taken as a number; otherwise a
    // single letter goes through StrainFromText.
    if (FO_VerifieEntier(t, 0, 5))
        atout = std::stoi(t);
    else if (t.size() == 1) {
        const int s = StrainFromText(t);
        // A strain above 4 is treated as no trump suit and refused.
        atout = s <= 4 ? s : 0;
    }
    if (atout == 0)
        throw UsageError(std::string(commande) + ": " + Traduction(Texte::AtoutRefuse, langue, {t}));
    return atout;
}

// Parameters of the configurable systems: --params FILE, else the data directory's file when it exists,
// else the SEF defaults (the personal systems then have no values).
TComptes ChargeParametres(const std::string &params, Langue langue) {
    // Starts from the initial counts, so anything a file does not set keeps its default value.
    TComptes comptes = ComptesInitiaux();
    if (!params.empty()) {
        ChargeParams("points", params, comptes, langue);
        return comptes;
    }
    const std::filesystem::path repertoire = RepertoireDonnees();
    // Without a data directory, the default counts are used unchanged.
    if (repertoire.empty()) return comptes;
    // Here a missing file just leaves the defaults; only an unreadable one is refused.
    // ChargeParams, by contrast, also refuses a file that is absent.
    const ResultatLecture r = ChargeParametresDesComptesDePoints(repertoire / NomFichierParametres, comptes);
    if (r.Illisible())
        throw UsageError("points: " +
                         Traduction(Texte::FichierParametresIllisible, langue, {r.Detail(langue)}));
    return comptes;
}

struct PointsOptions {
    std::string systeme, main, atout, longueurPartenaire, params;
    Langue langue = Langue::Francais;
};

// The checks run in order: system, hand text, card count, then the pairing of --trump with
// --partner-length. Parameters are read only after all of these pass.
void Points(const PointsOptions &o) {
    const std::optional<Systeme> systeme = SystemeDuTexte(o.systeme);
    if (!systeme) throw UsageError("points: " + Traduction(Texte::SystemeRefuse, o.langue, {o.systeme}));
    TMain main;
    try {
        main = ParseHand(o.main);
    } catch (const PbnError &e) {
        throw UsageError(std::string("points: ") + e.what());
    }
    // The hand must hold exactly 13 cards, and the message reports how many were found.
    if (const int n = CountCards(main); n != 13)
        throw UsageError("points: " +
                         Traduction(Texte::MainIncomplete, o.langue, {o.main, std::to_string(n)}));
    // --trump and --partner-length must be given together or not at all.
    if (o.atout.empty() != o.longueurPartenaire.empty())
        throw UsageError(std::string("points: ") + Traduction(Texte::AtoutSansLongueur, o.langue));
    // Only configurable systems read a parameter file; the others always use the initial counts.
    const TComptes comptes =
        Configurable(*systeme) ? ChargeParametres(o.params, o.langue) : ComptesInitiaux();

    const char option = Lettre(*systeme);
    constexpr int siege = 1; // no count depends on the seat
    if (o.atout.empty()) {
        int pho = 0;
        // Fills `pho` as an output and prints the points, then pho.
        const int points = FO_CalculPoints(comptes, main, siege, siege, pho, option);
        std::cout << points << ' ' << pho << '\n';
        return;
    }
    const int atout = AtoutDepuisTexte(o.atout, "points", o.langue);
    // The hand's length in the trump suit, read from NumberOnes for main[atout].
    const int longueur = NumberOnes[main[atout]];
    // The message quotes 13 minus the hand's trump length as the most the partner can hold. With 5
    // trumps, the partner can hold at most 8.
    if (!FO_VerifieEntier(o.longueurPartenaire, -1, 14 - longueur))
        throw UsageError("points: " + Traduction(Texte::LongueurPartenaireRefusee, o.langue,
                                                 {o.longueurPartenaire, std::to_string(13 - longueur),
                                                  std::to_string(longueur)}));
    const int lonPar = std::stoi(o.longueurPartenaire);
    std::cout << FO_CalculPS(comptes, {main, atout, siege, siege, lonPar}, option) << '\n';
}

struct ControlesOptions {
    std::string atout, ligne, donne;
    Langue langue = Langue::Francais;
};

void Controles(const ControlesOptions &o) {
    const int atout = AtoutDepuisTexte(o.atout, "controls", o.langue);
    // Only the exact texts "1" and "2" are accepted.
    if (o.ligne != "1" && o.ligne != "2")
        throw UsageError("controls: " + Traduction(Texte::LigneRefusee, o.langue, {o.ligne}));
    TCarreWord donne;
    try {
        donne = ParseDeal(o.donne);
    } catch (const PbnError &e) {
        throw UsageError(std::string("controls: ") + e.what());
    }
    // The line number passed is 1 for "1" and 2 for "2".
    std::cout << FO_ControlesLigne(donne, atout, o.ligne == "1" ? 1 : 2) << '\n';
}

} // namespace

void ChargeParams(const std::string &commande, const std::string &fichier, TComptes &comptes, Langue langue) {
    const ResultatLecture r = ChargeParametresDesComptesDePoints(fichier, comptes);
    if (r.Illisible())
        throw UsageError(commande + ": " +
                         Traduction(Texte::FichierParametresIllisible, langue, {r.Detail(langue)}));
    // A file named on the command line must exist; a missing one is an error here, not a fallback
    // to defaults.
    if (r.etat == ResultatLecture::Etat::Absent)
        throw UsageError(commande + ": " + Traduction(Texte::FichierParametresAbsent, langue, {fichier}));
}

CLI::Option *OptionLangue(CLI::App *cmd, Langue &langue, const std::string &description) {
    // CLI11 runs the IsMember check before the function, so LangueDuCode only ever receives "fr"
    // or "en".
    return cmd
        ->add_option_function<std::string>(
            "--lang", [&langue](const std::string &code) { langue = *LangueDuCode(code); }, description)
        ->check(CLI::IsMember({"fr", "en"}));
}

void RegisterPoints(CLI::App &app) {
    // The options live in a shared_ptr captured by the callback, so they outlive this function
    // until the command runs.
    auto o = std::make_shared<PointsOptions>();
    auto *cmd = app.add_subcommand(
        "points",
        "Hand points and high-card points of a hand; with --trump and --partner-length, its support points");
    cmd->add_option("hand", o->main, "The hand as S.H.D.C (13 cards)")->required();
    cmd->add_option("--system", o->systeme,
                    "1 to 6, or F (SEF), A, B (personal), Z (Zar), K (Kaplan-Rubens), "
                    "C (Charles-Gigault)")
        ->required();
    cmd->add_option("--trump", o->atout, "Trump suit: 1 to 4 (or S, H, D, C)");
    cmd->add_option("--partner-length", o->longueurPartenaire,
                    "Partner's trump length as this hand assumes it");
    cmd->add_option("--params", o->params,
                    "Parameter file of systems 1 to 3 (default: the data directory's)");
    OptionLangue(cmd, o->langue, "Language of the messages: fr (default) or en");
    cmd->callback([o] { Points(*o); });
}

void RegisterControls(CLI::App &app) {
    auto o = std::make_shared<ControlesOptions>();
    auto *cmd = app.add_subcommand(
        "controls",
        "Control category of a partnership for a trump suit: 0 none, 1 second-round, 2 first-round");
    cmd->add_option("deal", o->donne, "The deal as N:S.H.D.C S.H.D.C S.H.D.C S.H.D.C")->required();
    cmd->add_option("--trump", o->atout, "Trump suit: 1 to 4 (or S, H, D, C)")->required();
    cmd->add_option("--line", o->ligne, "Partnership: 1 (seats 1 and 3, N-S) or 2 (seats 2 and 4, E-W)")
        ->required();
    OptionLangue(cmd, o->langue, "Language of the messages: fr (default) or en");
    cmd->callback([o] { Controles(*o); });
}

} // namespace vasterel::cli
