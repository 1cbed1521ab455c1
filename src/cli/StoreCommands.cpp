// vasterel-cli store and import: what the store of solved deals holds, a check of it, its deal sets, PBN
// files read into it and written out of it.

#include "cli/Commands.h"
#include "cli/Passages.h"

#include "hand/ExtraitLisible.h"
#include "hand/Pbn.h"
#include "hand/PbnCollection.h"
#include "runs/FichiersDonnees.h"
#include "runs/MagasinDonnes.h"
#include "solver/Echange.h"
#include "solver/SolveurDM.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

namespace vasterel::cli {

namespace {

// Throws a UsageError naming the calling command when the session has no ready data directory;
// otherwise the store lies under the parameters directory, whether or not the file exists yet.
std::filesystem::path CheminMagasin(const Session &session, const std::string &commande) {
    if (session.Repertoire != EtatRepertoire::Pret)
        throw UsageError(commande + ": there is no data directory, so no store of solved deals");
    return session.AdresseParametres / NomMagasinDonnes;
}

// The deal of number `numero` of the open set: dealt again from its seed, or kept in the store.
class DonnesDuMagasin {
  public:
    // A set with no seed of its own is dealt from GraineDonnes, so a seeded set and the default
    // set are drawn the same way.
    explicit DonnesDuMagasin(const MagasinDonnes &m)
        : m_(m), generateur_(m.Graine().value_or(GraineDonnes)) {}
    // Deal numbers asked in increasing order.
    const TCarreWord &Donne(long numero) {
        // An imported set holds its deals in the store, numbered from 1: deal 1 is element 0, so
        // `numero` must be from 1 to the set's size.
        if (m_.Donnes()) return (*m_.Donnes())[static_cast<size_t>(numero - 1)];
        // A seeded set is dealt again by drawing deals until `u_` reaches `numero`, discarding
        // those in between. Asking 3 then 7 draws deals 1 to 3, then 4 to 7. Asking the same
        // number twice returns the deal kept in `donne_`. A smaller number than the last returns
        // the last deal drawn, so callers must ask in increasing order.
        while (u_ < numero) {
            donne_ = generateur_.Donne();
            ++u_;
        }
        return donne_;
    }

  private:
    const MagasinDonnes &m_;
    GenerateurDonnes generateur_;
    // How many deals the generator has drawn so far; 0 before the first request.
    long u_ = 0;
    TCarreWord donne_{};
};

// store --check: what the set holds, the page check, the rows that fail their checksum, and a sample of the
// set solved again and compared; each cause found is named with the deals concerned. With --repair, damaged
// pages are left behind (the rows that read go to a new file), and failing rows and disagreeing deals are
// solved again and rewritten.
void Verifie(const Options &o, const Session &session, const std::filesystem::path &chemin) {
    const ChoixDonnes choix = LitChoixDonnes(session, Options{o}, "store");
    // A store that does not exist yet is reported as holding no deals, and the check ends without
    // an error.
    if (!std::filesystem::exists(chemin)) {
        std::cout << "store " << chemin.string() << "\ndeals 0\n";
        return;
    }
    std::string erreur;
    // Filled by Ouvre with the kind of failure, so a damaged file can be told apart from other
    // errors.
    PanneMagasin panne;
    const Langue langue = session.langue;
    std::unique_ptr<MagasinDonnes> magasin =
        MagasinDonnes::Ouvre(chemin, erreur, choix.ensemble, &panne, langue);
    // Rebuilds the file, reports what was kept and lost, then reopens it into `magasin`, which can
    // come back null; the callers test it again afterwards.
    const auto reconstruit = [&] {
        long gardees = 0, perdues = 0;
        bool coupee = false;
        if (!MagasinDonnes::Reconstruit(chemin, erreur, gardees, perdues, coupee, langue))
            throw UsageError("store: --repair: " + erreur);
        std::cout << "repaired: " << gardees << " rows kept in a new file, " << perdues
                  << " failing their checksum left out"
                  << (coupee ? ", the rest past a damaged page lost" : "") << "; the damaged file is kept as "
                  << chemin.string() << ".abimee\n";
        magasin = MagasinDonnes::Ouvre(chemin, erreur, choix.ensemble, &panne, langue);
    };
    // A file too damaged to open is rebuilt only with --repair; without it, the message below asks
    // for a verification.
    if (!magasin && panne == PanneMagasin::Abimee && o.repare) reconstruit();
    if (!magasin)
        throw UsageError("store: " + (panne == PanneMagasin::Abimee && !o.repare
                                          ? session.T(Texte::MagasinAbimeVerification, {erreur})
                                          : erreur));
    // The file opened but some of its pages are damaged: with --repair it is rebuilt and reopened,
    // so the rest of the check runs on the new file.
    if (!magasin->PagesAbimees().empty() && o.repare) reconstruit();
    if (!magasin) throw UsageError("store: " + erreur);
    std::cout << "store " << chemin.string() << "\nversion " << magasin->Version() << "\nset "
              << magasin->Ensemble() << "\ndeals " << magasin->Nombre() << '\n';
    if (magasin->Nombre() > 0)
        std::cout << "range " << magasin->Premiere() << " to " << magasin->Derniere() << '\n';
    std::vector<std::string> causes;
    std::cout << "pages " << (magasin->PagesAbimees().empty() ? "ok" : "damaged: " + magasin->PagesAbimees())
              << '\n';
    if (!magasin->PagesAbimees().empty())
        causes.push_back(session.T(Texte::DefautPagesAbimees, {magasin->PagesAbimees()}));
    std::cout << "rows failing their checksum " << magasin->Abimees().size() << '\n';
    // Solved again: the failing rows, then a sample drawn afresh at each check, so that checks over time
    // cover the store.
    std::vector<long> aResoudre;
    // Only failing rows with a number of 1 or more are solved again; the others are counted in the
    // line above but not rewritten.
    for (const long u : magasin->Abimees())
        if (u >= 1) aResoudre.push_back(u);
    std::vector<long> tenues;
    // The `Nombre() > 0` test keeps an empty store from walking its range, so it yields no sample.
    for (long u = magasin->Premiere(); u <= magasin->Derniere() && magasin->Nombre() > 0; ++u)
        if (magasin->Levees(u)) tenues.push_back(u);
    // Seeded from the device, so each check draws a different sample. Shuffling, then cutting to
    // --sample, then sorting gives random numbers in the increasing order DonnesDuMagasin needs.
    // With 500 deals held and --sample 20, 20 random numbers come out, sorted.
    std::mt19937 alea{std::random_device{}()};
    std::shuffle(tenues.begin(), tenues.end(), alea);
    tenues.resize(std::min<size_t>(tenues.size(), static_cast<size_t>(o.echantillon)));
    std::sort(tenues.begin(), tenues.end());
    std::vector<long> ecarts;
    std::vector<std::pair<long, LeveesDonne>> corrections, reecritures;
    {
        // The sample and the failing rows are merged and sorted into one pass, so a seeded set's
        // generator runs forward only once.
        std::vector<long> tous = tenues;
        tous.insert(tous.end(), aResoudre.begin(), aResoudre.end());
        std::sort(tous.begin(), tous.end());
        // Failing rows are solved again only with --repair, and only for a seeded set; an imported
        // set's failing rows are not solved here.
        const bool rendre = o.repare && !magasin->Donnes();
        DonnesDuMagasin donnes(*magasin);
        SolveurDM solveur;
        for (const long numero : tous) {
            const bool abimee = std::binary_search(aResoudre.begin(), aResoudre.end(), numero);
            if (abimee && !rendre) continue;
            // Each deal is solved with one solver reused for the whole pass. A sampled deal whose
            // tricks differ from the stored ones is both listed for the report and kept as a
            // correction.
            const LeveesDonne l = ResoutDonne(donnes.Donne(numero), solveur);
            if (abimee) {
                reecritures.emplace_back(numero, l);
            } else if (l != *magasin->Levees(numero)) {
                ecarts.push_back(numero);
                corrections.emplace_back(numero, l);
            }
        }
    }
    // The count shown is the sample size alone; failing rows solved again are not included in it.
    std::cout << "checked " << tenues.size() << " deals solved again: " << ecarts.size() << " differ\n";
    if (!magasin->Abimees().empty()) {
        if (o.repare) {
            if (!magasin->Ajoute(reecritures, erreur)) throw UsageError("store: --repair: " + erreur);
            std::cout << "repaired: " << reecritures.size() << " failing rows solved again and rewritten\n";
        } else {
            causes.push_back(session.T(Texte::DefautSommesDeControle, {ListeDeDonnes(magasin->Abimees())}));
        }
    }
    if (!ecarts.empty()) {
        if (o.repare) {
            // The corrections go back to the store with the extra argument set to true, unlike the
            // rewritten failing rows above.
            if (!magasin->Ajoute(corrections, erreur, true)) throw UsageError("store: --repair: " + erreur);
            std::cout << "repaired: " << corrections.size() << " deals rewritten with this solver's tricks\n";
        } else {
            causes.push_back(session.T(Texte::DefautLeveesDifferentes, {ListeDeDonnes(ecarts)}));
        }
    }
    // Every cause left unrepaired is joined with "; " into one UsageError, so the check fails
    // whenever one remains.
    if (!causes.empty()) {
        std::string t;
        for (const std::string &c : causes)
            t += (t.empty() ? "" : "; ") + c;
        throw UsageError("store: " +
                         session.T(Texte::MagasinAReparer, {ExtraitLisible(chemin.string(), 4096), t}));
    }
}

// store --list: the deal sets, a line each.
void Liste(const Session &session, const std::filesystem::path &chemin) {
    // The path is printed first, even when no store file exists; in that case nothing more is
    // printed.
    std::cout << "store " << chemin.string() << '\n';
    if (!std::filesystem::exists(chemin)) return;
    std::string erreur;
    const auto ensembles = MagasinDonnes::Ensembles(chemin, erreur, session.langue);
    if (!ensembles) throw UsageError("store: " + erreur);
    // The set column is at least 3 wide, the width of its heading, and widens to the longest name.
    // With names "a" and "tournoi" it is 7.
    size_t largeur = 3;
    for (const InfoEnsemble &e : *ensembles)
        largeur = std::max(largeur, e.nom.size());
    std::printf("%-*s  %-30s  %9s  %9s\n", static_cast<int>(largeur), "set", "source", "deals", "solved");
    for (const InfoEnsemble &e : *ensembles) {
        // A seeded set shows its seed; an imported set shows the file it came from.
        const std::string source = e.graine ? "seed " + std::to_string(*e.graine) : "file " + e.fichier;
        std::printf("%-*s  %-30s  %9ld  %9ld\n", static_cast<int>(largeur), ExtraitLisible(e.nom).c_str(),
                    ExtraitLisible(source, 200).c_str(), e.donnes, e.resolues);
    }
}

// The whole double-dummy table of a deal: declarer's tricks, [seat][strain].
TTableLevees TableauComplet(SolveurDM &solveur, const TCarreWord &donne) {
    // Zero-initialised, with index 0 of each dimension left unused: seats go from 1 to 4 and
    // strains from 1 to 5. Each strain's row of four declarers is narrowed to uint8_t.
    TTableLevees t{};
    for (int strain = 1; strain <= 5; ++strain) {
        const std::array<int, 5> l = LeveesParDeclarant(solveur, donne, strain);
        for (int siege = 1; siege <= 4; ++siege)
            t[static_cast<size_t>(siege)][static_cast<size_t>(strain)] =
                static_cast<uint8_t>(l[static_cast<size_t>(siege)]);
    }
    return t;
}

// store --export-pbn FILE: the set's deals held, with their double-dummy tables; a deal whose table the store
// does not hold is solved whole, and its table kept.
void ExportePbn(const Options &o, const Session &session, const std::filesystem::path &chemin) {
    const ChoixDonnes choix = LitChoixDonnes(session, Options{o}, "store");
    // Unlike --check, exporting from a store that does not exist is an error.
    if (!std::filesystem::exists(chemin)) throw UsageError("store: there is no store of solved deals yet");
    std::string erreur;
    const std::unique_ptr<MagasinDonnes> magasin =
        MagasinDonnes::Ouvre(chemin, erreur, choix.ensemble, nullptr, session.langue);
    if (!magasin) throw UsageError("store: " + erreur);
    std::vector<long> numeros;
    // An imported set exports every one of its deals. A seeded set exports only the numbers in its
    // range whose tricks the store holds.
    if (magasin->Donnes())
        for (long u = 1; u <= static_cast<long>(magasin->Donnes()->size()); ++u)
            numeros.push_back(u);
    else
        for (long u = magasin->Premiere(); u <= magasin->Derniere(); ++u)
            if (magasin->Levees(u)) numeros.push_back(u);
    if (numeros.empty())
        throw UsageError("store: the set " + magasin->Ensemble() + " holds no deal to export");

    std::vector<PbnBoard> boards;
    std::vector<std::pair<long, TTableLevees>> nouveaux;
    DonnesDuMagasin donnes(*magasin);
    SolveurDM solveur;
    ObservateurLigneDeCommande observateur("store --export-pbn");
    long fait = 0, resolus = 0;
    for (const long numero : numeros) {
        PbnBoard b;
        // PBN board numbers are int: a deal number past 2147483647 is written as 2147483647.
        b.number = static_cast<int>(std::min<long>(numero, 2147483647));
        b.deal = donnes.Donne(numero);
        // When the store has no full table for the deal, all 20 counts are solved and queued to be
        // stored with the others after the loop.
        b.tricks = magasin->Tableau(numero);
        if (!b.tricks) {
            b.tricks = TableauComplet(solveur, b.deal);
            nouveaux.emplace_back(numero, *b.tricks);
            ++resolus;
        }
        boards.push_back(b);
        observateur.Progression(++fait, static_cast<long>(numeros.size()), {});
        // Cancellation is checked after each deal. Since both the store and the file are written
        // only after the loop, an interrupted export changes neither.
        if (observateur.Annule()) throw UsageError("store: interrupted; nothing was written");
    }
    // When the new tables cannot be stored, only a warning is given; the PBN file is still written
    // with them.
    if (!nouveaux.empty() && !magasin->AjouteTableaux(nouveaux, erreur))
        std::cerr << "vasterel-cli: store: warning: " << erreur
                  << "; the tables solved are written to the file only\n";
    // The whole collection is built in memory and handed to RemplaceFichier at once. A
    // runtime_error from that call becomes a UsageError.
    std::ostringstream texte;
    WritePbnCollection(texte, boards, magasin->Ensemble());
    try {
        RemplaceFichier(o.exportePbn, texte.str());
    } catch (const std::runtime_error &e) {
        throw UsageError(std::string("store: --export-pbn ") + e.what());
    }
    std::cerr << "store: " << boards.size() << " deals of the set " << magasin->Ensemble() << " written to "
              << ExtraitLisible(o.exportePbn, 400) << " (" << resolus << " tables solved now)\n";
}

void Magasin(const Options &o) {
    Session session;
    Demarre(session, o, "store", {});
    // The three actions add up as 0 or 1 each: --check with --list makes 2, and none makes 0; both
    // are refused. The store's path is checked only after that.
    const int actions = o.verifie + o.liste + !o.exportePbn.empty();
    if (actions != 1) throw UsageError("store: give one of --check, --list and --export-pbn FILE");
    const std::filesystem::path chemin = CheminMagasin(session, "store");
    if (o.liste)
        Liste(session, chemin);
    else if (o.verifie)
        Verifie(o, session, chemin);
    else
        ExportePbn(o, session, chemin);
}

// import FILE --set NAME: the boards of a PBN file as a deal set of the store. A table the file carries is
// kept once a sample of the tables agrees with the solver (or with --trust).
void Importe(const Options &o) {
    Session session;
    Demarre(session, o, "import", {});
    const std::filesystem::path chemin = CheminMagasin(session, "import");
    // The name is validated before the store or the PBN file is read.
    if (!NomEnsembleValide(o.ensemble))
        throw UsageError("import: --set '" + ExtraitLisible(o.ensemble) +
                         "' cannot name a set: 1 to 100 printable characters, not starting with 'seed-'");
    if (std::filesystem::exists(chemin)) {
        // Said before the file is read and checked, which takes time.
        std::string erreur;
        const auto ensembles = MagasinDonnes::Ensembles(chemin, erreur, session.langue);
        if (!ensembles) throw UsageError("import: " + erreur);
        // An existing set with the same name stops the import; sets are never merged or replaced.
        for (const InfoEnsemble &e : *ensembles)
            if (e.nom == o.ensemble)
                throw UsageError("import: the store holds a deal set named '" + ExtraitLisible(o.ensemble) +
                                 "' already: choose another name");
    }
    // Opened in binary mode, so the bytes reach the PBN reader unchanged.
    std::ifstream in(o.fichier, std::ios::binary);
    if (!in) throw UsageError("import: '" + ExtraitLisible(o.fichier, 400) + "' cannot be read");
    PbnCollection c;
    try {
        c = ReadPbnCollection(in);
    } catch (const PbnError &e) {
        throw UsageError("import: '" + ExtraitLisible(o.fichier, 400) + "': " + e.what());
    }
    const std::string nom = ExtraitLisible(o.fichier, 400);
    // A remark with board number 0 is not tied to a board, so it names no board and says nothing
    // is skipped.
    for (const PbnRemark &r : c.refused)
        std::cerr << "vasterel-cli: import: warning: " << nom << ": "
                  << (r.number ? "board " + std::to_string(r.number) + ", " : std::string()) << "line "
                  << r.line << ": " << r.reason << (r.number ? "; the board is skipped" : "") << '\n';
    // The list of refusals can be shorter than their count; the rest are summed up in one line.
    if (c.refusedCount > static_cast<long>(c.refused.size()))
        std::cerr << "vasterel-cli: import: warning: " << c.refusedCount - static_cast<long>(c.refused.size())
                  << " more boards skipped\n";
    for (const PbnRemark &r : c.tablesDropped)
        std::cerr << "vasterel-cli: import: warning: " << nom << ": board " << r.number << ", line " << r.line
                  << ": " << r.reason << "; the board is kept without its table\n";
    // When no board reads, nothing is written to the store.
    if (c.boards.empty())
        throw UsageError("import: '" + nom + "' holds no board that reads: nothing was imported");

    std::vector<size_t> avecTableau;
    for (size_t i = 0; i < c.boards.size(); ++i)
        if (c.boards[i].tricks) avecTableau.push_back(i);
    bool tablesGardees = !avecTableau.empty();
    if (tablesGardees && o.confiance) {
        std::cerr << "vasterel-cli: import: warning: the double-dummy tables of " << nom
                  << " are kept without being checked (--trust)\n";
    } else if (tablesGardees) {
        // A sample spread over the file, the same at every import of it.
        std::vector<size_t> echantillon;
        // The sample takes `k` boards evenly spaced among those with tables, at least one. With
        // 100 tables and --sample 20, it takes indices 0, 5, 10, and so on up to 95. The same file
        // therefore always gets the same sample.
        const size_t k = std::min(avecTableau.size(), static_cast<size_t>(std::max(1L, o.echantillon)));
        for (size_t j = 0; j < k; ++j)
            echantillon.push_back(avecTableau[j * avecTableau.size() / k]);
        SolveurDM solveur;
        for (const size_t i : echantillon) {
            const PbnBoard &b = c.boards[i];
            const LeveesDonne resolues = ResoutDonne(b.deal, solveur);
            const LeveesDonne lues = LeveesDuTableau(b.deal, *b.tricks);
            if (resolues == lues) continue;
            // The report starts at no-trump with declarer 1. Each differing suit overrides it, so
            // the last differing suit is named, with declarer from LigneDuFit. When only no-trump
            // differs, no-trump is named with declarer 1.
            int strain = SansAtout, declarant = 1;
            for (int s = 1; s <= 4; ++s)
                if (resolues.couleur[s] != lues.couleur[s]) strain = s, declarant = LigneDuFit(b.deal, s);
            const int l = strain == SansAtout ? lues.sansAtout : lues.couleur[strain];
            const int r = strain == SansAtout ? resolues.sansAtout : resolues.couleur[strain];
            std::cerr << "vasterel-cli: import: warning: " << nom << ": board " << b.number << ", line "
                      << b.line << ": its table gives " << SeatLetter(declarant) << " " << l << " tricks at "
                      << StrainName(strain) << ", the solver " << r
                      << "; no table of the file is kept: its deals will be solved when a run needs them\n";
            // One disagreement drops the tables of every board, not just this one, and the sample
            // stops there.
            tablesGardees = false;
            break;
        }
    }
    std::vector<DonneImportee> donnes;
    for (const PbnBoard &b : c.boards)
        donnes.push_back({b.deal, tablesGardees ? b.tricks : std::nullopt});
    std::string erreur;
    // Only the file's name is kept with the set, not its directory.
    const std::string fichier = std::filesystem::path(o.fichier).filename().string();
    if (!MagasinDonnes::Importe(chemin, o.ensemble, fichier, donnes, erreur, session.langue))
        throw UsageError("import: " + erreur);
    std::cerr << "import: " << donnes.size() << " deals of " << nom << " kept as the set " << o.ensemble
              << " (" << (tablesGardees ? avecTableau.size() : 0) << " with their tables), " << c.refusedCount
              << " boards skipped\n";
}

} // namespace

void RegisterStore(CLI::App &app) {
    // One Options object is shared by both subcommands, so store and import write their flags into
    // the same fields.
    auto o = std::make_shared<Options>();
    auto *store = app.add_subcommand("store", "What the store of solved deals holds: its deal sets, a check");
    store->add_flag("--check", o->verifie,
                    "Count the deals of a set and solve a random sample of them again");
    store->add_flag("--list", o->liste, "The deal sets: name, source, deals, deals solved");
    store->add_option("--export-pbn", o->exportePbn,
                      "Write the deals of a set with their double-dummy tables to FILE, as PBN");
    store->add_flag("--repair", o->repare,
                    "With --check: keep what still reads of damaged pages in a new file, and solve again and "
                    "rewrite the rows that fail their checksum or disagree with the solver");
    // Here 0 is allowed, which checks no sample; import below requires at least 1.
    store->add_option("--sample", o->echantillon, "Deals solved again by --check (default 20)")
        ->check(CLI::Range(0L, 1000000L));
    store->add_option("--set", o->ensemble, "The set of --check and --export-pbn: an imported set's name");
    store->add_option("--seed", o->graine,
                      "The set of --check and --export-pbn: the deals of this seed (default "
                      "142857)");
    OptionLangue(store, o->langue, "Language of the messages: fr (default) or en");
    store->callback([o] {
        // The callback works on a copy, so setting `donnes` leaves the shared options unchanged.
        Options copie = *o;
        copie.donnes = "1"; // the set is chosen whole
        Magasin(copie);
    });

    auto *import =
        app.add_subcommand("import", "Read the boards of a PBN file into the store, as a deal set");
    import->add_option("FILE", o->fichier, "The PBN file")->required();
    import->add_option("--set", o->ensemble, "The name of the new set")->required();
    import->add_flag("--trust", o->confiance,
                     "Keep the file's double-dummy tables without checking a sample");
    import->add_option("--sample", o->echantillon, "Tables checked against the solver (default 20)")
        ->check(CLI::Range(1L, 1000000L));
    // As with store, the language option sets only the messages the command prints.
    OptionLangue(import, o->langue, "Language of the messages: fr (default) or en");
    import->callback([o] { Importe(*o);
});
} // namespace vasterel::cli

} // namespace vasterel::cli
