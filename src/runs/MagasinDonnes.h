#pragma once
// The store of solved deals: per set of deals, deal number -> the tricks of the contracts a deal is analysed
// for, in an SQLite file of the data directory. A set is the seeded sequence of one seed (its deals are dealt
// again from the seed, so only their tricks are kept), or a collection of deals imported from a PBN file
// (kept with its deals, and their double-dummy tables when known). The tricks do not depend on the system
// counted, so a deal once solved never needs solving again.
//
// Rows are added in transactions of many deals: a crash or an interruption loses at most the batch being
// written, never what was stored. The journal is written ahead, so other programs can read the store while a
// run appends to it, and programs appending at once take turns. Every row carries a checksum of its contents,
// checked as it is read: a row of a seeded set that fails it (or holds tricks no solve gives) is never used,
// its deal is solved again and the row rewritten; damaged pages (the file cut short or overwritten) leave
// the rows that still read and pass their checksum in use, and nothing is added until the store is repaired.
// A store whose header or deal sets do not read, or an imported set with a damaged row (its deal itself is
// then unknown), is refused with what was wrong, and it is left as it is. A store of the first format (one
// sequence, seed 142857) is brought to this one in place, in one transaction, after a copy of it is kept
// beside it; one of a newer format is refused, never rewritten.

#include "evaluation/Catalogue.h"
#include "runs/Donnes.h"

#include "hand/PbnCollection.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace vasterel {

constexpr const char *NomMagasinDonnes = "DonnesResolues.sqlite";
// The layout of the rows; a store of a newer format is refused rather than read wrongly.
constexpr int FormatMagasinDonnes = 2;

// The name of the set of the seeded sequence of `graine`; imported sets take other names.
std::string NomEnsembleGraine(uint32_t graine);
// Whether a name can be given to an imported set: 1 to 100 printable characters, not that of a seeded set.
bool NomEnsembleValide(const std::string &nom);

// A deal set as the store holds it.
struct InfoEnsemble {
    std::string nom;
    std::optional<uint32_t> graine; // a seeded sequence; none for an imported set
    std::string fichier;            // the file an imported set was read from
    long donnes = 0;                // deals held (of a seeded sequence: those solved)
    long resolues = 0;              // deals whose tricks are known
};

// A deal of an imported set, with what its file told of it.
struct DonneImportee {
    TCarreWord donne{};
    std::optional<TTableLevees> tableau; // kept only when the caller trusts it
};

// Deal numbers as a message names them: the first ten, then "...".
std::string ListeDeDonnes(const std::vector<long> &numeros);

// The tricks of the contracts a deal is analysed for, read in its double-dummy table.
LeveesDonne LeveesDuTableau(const TCarreWord &donne, const TTableLevees &tableau);

// Why a store could not be opened or written: the advice differs (an intact store is never to be deleted).
enum class PanneMagasin {
    Aucune,
    Abimee,  // the file does not read as a store
    Systeme, // the operating system refused: no space, read-only, permission, locked
    Recente, // written by a newer version
    Absente, // no imported set of that name
};

class MagasinDonnes {
  public:
    ~MagasinDonnes();
    MagasinDonnes(const MagasinDonnes &) = delete;
    MagasinDonnes &operator=(const MagasinDonnes &) = delete;

    // Messages are in the language given, French unless told, as the program's other texts.
    // Opens the store at `chemin`, creating it when there is none, for the deal set `ensemble` (the seeded
    // sequence of the program by default; a seeded set is created with its first deal), and reads every
    // deal the set holds. Null when it cannot be opened, does not read whole, or has no imported set of that
    // name; `erreur` then says why, naming the file.
    static std::unique_ptr<MagasinDonnes> Ouvre(const std::filesystem::path &chemin, std::string &erreur,
                                                const std::string &ensemble = NomEnsembleGraine(GraineDonnes),
                                                PanneMagasin *panne = nullptr,
                                                Langue langue = Langue::Francais);

    // Rebuilds a store with damaged pages: every row that still reads and passes its checksum goes into a
    // new file, which takes the store's place; the damaged file is kept beside it (`.abimee`). `perdues`
    // tells, per set, how many rows could not be kept. False, with why, when it could not.
    // `coupee` says when rows past a damaged page could not be reached.
    static bool Reconstruit(const std::filesystem::path &chemin, std::string &erreur, long &gardees,
                            long &perdues, bool &coupee, Langue langue = Langue::Francais);

    // The sets of the store at `chemin`, in the order they were made; nothing, with why, when it does not
    // read.
    static std::optional<std::vector<InfoEnsemble>>
    Ensembles(const std::filesystem::path &chemin, std::string &erreur, Langue langue = Langue::Francais);

    // Makes the imported set `nom` of `donnes`, numbered from 1, in one transaction: the deals with a table
    // are stored as solved. False, with why, when it could not (a set of that name exists already, an
    // error of the file).
    static bool Importe(const std::filesystem::path &chemin, const std::string &nom,
                        const std::string &fichier, const std::vector<DonneImportee> &donnes,
                        std::string &erreur, Langue langue = Langue::Francais);

    const std::string &Ensemble() const { return ensemble_; }
    // The seed of a seeded set; none for an imported set.
    const std::optional<uint32_t> &Graine() const { return graine_; }
    // The deals of an imported set, numbered from 1 (null for a seeded set).
    const std::shared_ptr<const std::vector<TCarreWord>> &Donnes() const { return donnes_; }

    // The tricks of deal `numero` as they were when the store was opened; null when it was not held.
    const LeveesDonne *Levees(long numero) const;
    // The double-dummy table of deal `numero` when the store holds it.
    std::optional<TTableLevees> Tableau(long numero) const;
    long Nombre() const { return nombre_; }
    // The smallest and largest deal number held, 0 when none.
    long Premiere() const { return premiere_; }
    long Derniere() const { return static_cast<long>(connues_.size()) - 1; }
    // Deals of the set whose rows fail their checksum or hold tricks no solve gives: not used, solved again
    // and rewritten by the next run (or store --check --repair).
    const std::vector<long> &Abimees() const { return abimees_; }
    // What the page check found when the file itself is damaged; empty when it reads whole.
    const std::string &PagesAbimees() const { return pages_; }
    // What a run says once about the damage found on opening; empty when none.
    std::string Avertissement() const;
    // The version of the program that created the store.
    const std::string &Version() const { return version_; }
    const std::filesystem::path &Chemin() const { return chemin_; }

    // Adds the deals in one transaction; a deal already held keeps its tricks, a damaged row is replaced.
    // False, with why, when it failed (or the file has damaged pages): nothing of the batch was stored then.
    // `remplace`: the rows of the lot replace those held (a repair with the solver's tricks).
    bool Ajoute(const std::vector<std::pair<long, LeveesDonne>> &lot, std::string &erreur,
                bool remplace = false);
    // Keeps the whole double-dummy tables of deals of the set (their tricks with them), in one transaction.
    bool AjouteTableaux(const std::vector<std::pair<long, TTableLevees>> &lot, std::string &erreur);

  private:
    MagasinDonnes() = default;
    // A text that names the store by its file (%1), its values put in after it.
    std::string Erreur(Texte texte, std::initializer_list<std::string> valeurs = {}) const;
    // The error of the last SQLite call, named for what it is when the operating system refused.
    std::string ErreurEcriture() const;
    bool Ecrivable(std::string &erreur) const;
    bool CreeEnsemble(std::string &erreur);

    sqlite3 *db_ = nullptr;
    std::filesystem::path chemin_;
    std::string version_;
    std::string ensemble_;
    long idEnsemble_ = 0; // 0 while a seeded set has no row yet
    std::optional<uint32_t> graine_;
    std::shared_ptr<const std::vector<TCarreWord>> donnes_;
    // By deal number; sansAtout < 0 where the deal is not held.
    std::vector<LeveesDonne> connues_;
    std::vector<std::optional<TTableLevees>> tableaux_;
    long nombre_ = 0, premiere_ = 0;
    std::vector<long> abimees_;
    std::string pages_;
    Langue langue_ = Langue::Francais; // of the messages
};

// The words of an error of SQLite on `db`, naming the operating system's refusal (no space, read-only,
// permission, locked) with advice that keeps the data; `systeme` says whether it was one.
std::string DecritErreurSqlite(sqlite3 *db, bool *systeme = nullptr, Langue langue = Langue::Francais);

} // namespace vasterel
