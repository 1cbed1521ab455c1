/*
 * Keeps deals and their solved trick counts in an SQLite file, one named set of rows per sequence:
 * a seeded set holds only numbers and tricks, its deals dealt again from the seed, while an
 * imported set also holds each deal's text. Ouvre opens or creates the store, runs SQLite's quick
 * check, brings a first-format store to the current layout, finds the set and reads each of its
 * rows into memory, checking the row's numbers, tricks, table and checksum. Rows that fail are
 * listed in abimees_ and a damaged page in pages_. Ajoute and AjouteTableaux then write lots, one
 * transaction each, and refuse to while pages_ is set. Importe adds a set, Ensembles lists them,
 * and Reconstruit copies every row whose checksum holds into a new file that replaces the old one.
 */
#include "runs/MagasinDonnes.h"

#include "hand/ExtraitLisible.h"
#include "hand/Pbn.h"
#include "runs/FichiersDonnees.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#ifndef VASTEREL_VERSION
// Only used as the text of the header's 'version' row when a store is created or rebuilt.
#define VASTEREL_VERSION "?"
#endif

namespace vasterel {

namespace {

// The largest deal number a set holds: a run takes at most 1 000 000 deals, and a condition may deal many
// more to find them.
constexpr long NumeroMax = 2000000000;

// One prepared statement, finalized when it goes.
class Requete {
  public:
    // The result of preparation is kept so that callers ask Prete() before stepping; after a
    // failure stmt_ stays null, which sqlite3_finalize accepts, so the destructor needs no special
    // case.
    Requete(sqlite3 *db, const char *sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Requete() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Requete(const Requete &) = delete;
    Requete &operator=(const Requete &) = delete;
    bool Prete() const { return code_ == SQLITE_OK; }
    sqlite3_stmt *operator*() const { return stmt_; }

  private:
    sqlite3_stmt *stmt_ = nullptr;
    int code_;
};

// Runs every statement of the text, discarding any rows and the error text; callers read the cause
// afterwards from the connection (sqlite3_errmsg, DecritErreurSqlite).
bool Execute(sqlite3 *db, const char *sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A NULL column reads as "", the same as the empty text that Ecrit stores as NULL, so a row read
// back gives Controle the same text it was written with.
std::string TexteColonne(sqlite3_stmt *stmt, int colonne) {
    const unsigned char *t = sqlite3_column_text(stmt, colonne);
    return t ? reinterpret_cast<const char *>(t) : "";
}

// Deals of a seeded set have no text: they are dealt again from the seed. `controle` is a checksum of the
// rest of the row and of its set, so that a row damaged or moved to another set does not read.
constexpr const char *Schema = R"(
CREATE TABLE IF NOT EXISTS entete(cle TEXT PRIMARY KEY, valeur TEXT NOT NULL);
CREATE TABLE ensembles(
  id INTEGER PRIMARY KEY,
  nom TEXT NOT NULL UNIQUE,
  graine INTEGER,
  fichier TEXT,
  cree TEXT NOT NULL);
CREATE TABLE donnes(
  ensemble INTEGER NOT NULL,
  numero INTEGER NOT NULL,
  donne TEXT,
  sans_atout INTEGER, couleur1 INTEGER, couleur2 INTEGER, couleur3 INTEGER, couleur4 INTEGER,
  tableau TEXT,
  controle INTEGER NOT NULL,
  PRIMARY KEY (ensemble, numero)) WITHOUT ROWID;
)";

// The columns of a row, as the checksum reads them.
struct Rangee {
    long ensemble = 0, numero = 0;
    std::string donne; // empty for a seeded set
    // Absent when the row's sans_atout column is NULL, that is when the deal has not been solved.
    std::optional<LeveesDonne> levees;
    std::string tableau; // empty when unknown
};

// FNV-1a over the row's values written out: any change of one of them changes it.
int64_t Controle(const Rangee &r) {
    // The row written out with '|' between fields: set 2, deal 7, no deal text, no tricks, no
    // table gives "2|7|||"; with tricks, the notrump count and four comma-led suit counts come
    // before the last '|'.
    std::string t = std::to_string(r.ensemble) + '|' + std::to_string(r.numero) + '|' + r.donne + '|';
    // Suits without a fit add PasDeFit's value; Ecrit stores them as NULL and LeveesDesColonnes
    // turns NULL back into PasDeFit, so the checksum of a stored row is recomputed from the same
    // numbers.
    if (r.levees) {
        t += std::to_string(r.levees->sansAtout);
        for (int s = 1; s <= 4; ++s)
            t += ',' + std::to_string(r.levees->couleur[s]);
    }
    t += '|' + r.tableau;
    // The 64-bit FNV offset basis; the multiplier below is the 64-bit FNV prime.
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : t)
        h = (h ^ c) * 1099511628211ull;
    // Shifting out one bit keeps the value non-negative in an int64_t, the type SQLite stores and
    // returns, so the comparison with sqlite3_column_int64 is exact.
    return static_cast<int64_t>(h >> 1);
}

// The tricks in the five columns from `premiere` on (notrump, then suits 1 to 4, NULL where no line holds a
// fit), as a row that passed its checks holds them.
LeveesDonne LeveesDesColonnes(sqlite3_stmt *stmt, int premiere) {
    LeveesDonne l;
    // No range check here: values are cast to int8_t as they stand, so only a caller that has
    // checked the row, or compares its checksum, can rely on them.
    l.sansAtout = static_cast<int8_t>(sqlite3_column_int(stmt, premiere));
    for (int s = 1; s <= 4; ++s)
        l.couleur[s] = sqlite3_column_type(stmt, premiere + s) == SQLITE_NULL
                           ? LeveesDonne::PasDeFit
                           : static_cast<int8_t>(sqlite3_column_int(stmt, premiere + s));
    return l;
}

// Writes one row, replacing a row of the same deal when `remplace`.
bool Ecrit(sqlite3 *db, const Rangee &r, bool remplace) {
    // With OR IGNORE an existing row of the same (ensemble, numero) is kept, and the step still
    // ends in SQLITE_DONE, so the call returns true without having written anything.
    Requete insere(db, remplace ? "INSERT OR REPLACE INTO donnes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                : "INSERT OR IGNORE INTO donnes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insere.Prete()) return false;
    sqlite3_bind_int64(*insere, 1, r.ensemble);
    sqlite3_bind_int64(*insere, 2, r.numero);
    if (r.donne.empty())
        sqlite3_bind_null(*insere, 3);
    else
        sqlite3_bind_text(*insere, 3, r.donne.c_str(), -1, SQLITE_TRANSIENT);
    // Columns 4 to 8: k 0 is notrump, k 1 to 4 the suits. A row without tricks gets NULL in all
    // five, and a NULL sans_atout is how Ouvre and Ensembles tell an unsolved row.
    for (int k = 0; k < 5; ++k) {
        const int8_t l = !r.levees ? LeveesDonne::PasDeFit
                         : k == 0  ? r.levees->sansAtout
                                   : r.levees->couleur[k];
        if (l == LeveesDonne::PasDeFit)
            sqlite3_bind_null(*insere, 4 + k);
        else
            sqlite3_bind_int(*insere, 4 + k, l);
    }
    if (r.tableau.empty())
        sqlite3_bind_null(*insere, 9);
    else
        sqlite3_bind_text(*insere, 9, r.tableau.c_str(), -1, SQLITE_TRANSIENT);
    // The checksum comes from the same Rangee whose values were bound, so it matches what Ouvre
    // and Reconstruit recompute from the columns.
    sqlite3_bind_int64(*insere, 10, Controle(r));
    // Anything but SQLITE_DONE, such as a constraint or a busy store, makes the write fail.
    return sqlite3_step(*insere) == SQLITE_DONE;
}

// UTC time as year-month-dayThour:minute:secondZ, 20 characters, which the 32-byte buffer holds
// with its terminator; it becomes a set's cree column.
std::string Maintenant() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#ifdef _WIN32
    // gmtime_s takes its arguments in the opposite order to gmtime_r; both fill the local tm
    // rather than a shared one.
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return texte;
}

// The format the store's header says, "" when it has none.
std::string FormatLu(sqlite3 *db) {
    // A store without a header table fails to prepare and one without a 'format' row gives no row:
    // both give "", which Ouvre reports as a store without header.
    Requete f(db, "SELECT valeur FROM entete WHERE cle = 'format'");
    return f.Prete() && sqlite3_step(*f) == SQLITE_ROW ? TexteColonne(*f, 0) : "";
}

// The store's file as its messages name it: the user's own data directory, shown whole (escaped), so that
// the file can be found.
std::string CheminAffiche(const std::filesystem::path &chemin) {
    return ExtraitLisible(chemin.string(), 4096);
}

// A store of the first format: one sequence, seed 142857, a row per deal (numero, sans_atout, couleur1..4).
// Its rows become those of the set of that seed, in one transaction after a copy of the file is kept beside
// it: a failure leaves the file as it was.
bool MigreDuFormat1(sqlite3 *db, const std::filesystem::path &chemin, std::string &erreur, Langue langue) {
    // The copy goes beside the store as <name>.format1; one left by an earlier attempt is removed
    // first so that VACUUM INTO writes a new file.
    std::filesystem::path copie = chemin;
    copie += ".format1";
    std::error_code ec;
    std::filesystem::remove(copie, ec);
    // The path sits inside an SQL string literal, so each single quote is doubled:
    // /home/o'k/d.format1 becomes '/home/o''k/d.format1'.
    const std::string vers = "VACUUM INTO '" + [&] {
        std::string t;
        for (const char c : copie.string())
            t += c == '\'' ? std::string("''") : std::string(1, c);
        return t;
    }() + "'";
    // Without the copy nothing is changed: the migration has not begun.
    if (!Execute(db, vers.c_str())) {
        erreur = Traduction(Texte::MagasinNonCopie, langue, {CheminAffiche(chemin), sqlite3_errmsg(db)});
        return false;
    }
    // Names the store, the failed step and SQLite's message, then rolls back whatever this
    // transaction did, the table's rename included.
    const auto echec = [&](const std::string &quoi) {
        erreur = Traduction(Texte::MagasinNonMisAuFormat, langue,
                            {CheminAffiche(chemin), quoi, sqlite3_errmsg(db)});
        Execute(db, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so no other program writes between the checks below
    // and the rewrite.
    if (!Execute(db, "BEGIN IMMEDIATE")) return echec("begin");
    {
        Requete graine(db, "SELECT valeur FROM entete WHERE cle = 'graine'");
        // The first format held a single sequence whose seed was kept in the header; only one
        // dealt from GraineDonnes can become that seed's set.
        if (!graine.Prete() || sqlite3_step(*graine) != SQLITE_ROW ||
            TexteColonne(*graine, 0) != std::to_string(GraineDonnes))
            return echec(Traduction(Texte::MagasinGraineFormat1, langue));
    }
    // The old rows move aside so that Schema can create the new donnes table; entete already
    // exists and is kept by its IF NOT EXISTS.
    if (!Execute(db, "ALTER TABLE donnes RENAME TO donnes_format1")) return echec("rename");
    if (!Execute(db, Schema)) return echec("new tables");
    // The set takes id 1, which every copied row names; NomEnsembleGraine gives "seed-" and digits
    // only, so the name needs no quoting in the literal.
    const std::string ensemble = "INSERT INTO ensembles VALUES (1, '" + NomEnsembleGraine(GraineDonnes) +
                                 "', " + std::to_string(GraineDonnes) + ", NULL, '" + Maintenant() + "')";
    if (!Execute(db, ensemble.c_str())) return echec("set");
    {
        Requete lignes(
            db, "SELECT numero, sans_atout, couleur1, couleur2, couleur3, couleur4 FROM donnes_format1");
        if (!lignes.Prete()) return echec("rows");
        int code;
        // Each old row becomes a row of set 1 with no deal text; Ecrit computes its checksum
        // afresh.
        while ((code = sqlite3_step(*lignes)) == SQLITE_ROW) {
            Rangee r;
            r.ensemble = 1;
            r.numero = static_cast<long>(sqlite3_column_int64(*lignes, 0));
            r.levees = LeveesDesColonnes(*lignes, 1);
            if (!Ecrit(db, r, false)) return echec("copy of a row");
        }
        // Stepping that stops on an error rather than at the end undoes the whole migration.
        if (code != SQLITE_DONE) return echec("rows");
    }
    // The seed now lives in the set's row, so the header's 'graine' key goes; the format is raised
    // only in the same transaction as the rows.
    if (!Execute(db, "DROP TABLE donnes_format1") ||
        !Execute(db, ("UPDATE entete SET valeur = '" + std::to_string(FormatMagasinDonnes) +
                      "' WHERE cle = 'format'")
                         .c_str()) ||
        !Execute(db, "DELETE FROM entete WHERE cle = 'graine'") || !Execute(db, "COMMIT"))
        return echec("end");
    return true;
}

// The table of a row: 20 hexadecimal digits (declarers N, S, E, W, each NT, S, H, D, C).
std::string TexteTableau(const TTableLevees &t) {
    return FormatDoubleDummyTricks(t);
}

} // namespace

std::string DecritErreurSqlite(sqlite3 *db, bool *systeme, Langue langue) {
    const std::string lectureSeule = Traduction(Texte::MagasinLectureSeule, langue);
    const std::string permission = Traduction(Texte::MagasinPermission, langue);
    // The low byte of the extended code is its primary code: SQLITE_IOERR_WRITE becomes
    // SQLITE_IOERR. err is the operating system's errno of the last failed call, 0 when there was
    // none.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const int err = sqlite3_system_errno(db);
    std::string os;
    // The tests run in order, so a full disk or quota is named before a read-only or permission
    // cause, and those before lock or memory.
    if (code == SQLITE_FULL || err == ENOSPC || err == EDQUOT)
        os = Traduction(Texte::MagasinPlusDePlace, langue);
    else if (code == SQLITE_READONLY || err == EROFS)
        os = lectureSeule;
    else if (code == SQLITE_PERM || code == SQLITE_AUTH || err == EACCES || err == EPERM)
        os = permission;
    else if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        os = Traduction(Texte::MagasinVerrouille, langue);
    else if (code == SQLITE_NOMEM)
        os = Traduction(Texte::MagasinMemoire, langue);
    else if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) {
        // The journal's files beside the store could not be made: the directory says why.
        const char *fichier = sqlite3_db_filename(db, "main");
        // The directory of the main database file, where SQLite makes its journal files; empty
        // when SQLite gives no file name.
        const std::string dir =
            fichier && *fichier ? std::filesystem::path(fichier).parent_path().string() : std::string();
        // A read-only mount reads as read-only; otherwise a directory this process may not write
        // reads as a permission refusal. If neither holds, os stays empty for the general case
        // below.
        struct statvfs fs {};
        if (!dir.empty() && statvfs(dir.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
            os = lectureSeule;
        else if (!dir.empty() && access(dir.c_str(), W_OK) != 0 && errno == EACCES)
            os = permission;
    }
    // Remaining I/O or open failures are the system's too: the errno's text, or SQLite's message
    // when errno is 0.
    if (os.empty() && (code == SQLITE_IOERR || code == SQLITE_CANTOPEN))
        os = Traduction(Texte::MagasinErreurSysteme, langue, {err ? std::strerror(err) : sqlite3_errmsg(db)});
    // systeme tells the caller whether the cause was the system's; Ouvre reports those as failures
    // to read and takes anything else as damage.
    if (systeme) *systeme = !os.empty();
    // A cause that was recognised is wrapped in the MagasinIntact text; otherwise SQLite's own
    // message is returned as it is.
    return os.empty() ? sqlite3_errmsg(db) : Traduction(Texte::MagasinIntact, langue, {os});
}

// At most ten numbers, then ", ..." when more follow: {3, 8} gives "3, 8", eleven numbers give the
// first ten and ", ...".
std::string ListeDeDonnes(const std::vector<long> &numeros) {
    std::string t;
    for (size_t i = 0; i < numeros.size() && i < 10; ++i)
        t += (i ? ", " : "") + std::to_string(numeros[i]);
    return t + (numeros.size() > 10 ? ", ..." : "");
}

// Ouvre parses this form back and requires the round trip to give the same name.
std::string NomEnsembleGraine(uint32_t graine) {
    return "seed-" + std::to_string(graine);
}

bool NomEnsembleValide(const std::string &nom) {
    // 1 to 100 bytes, not starting with "seed-" so a named set cannot take a seeded set's name;
    // control bytes and DEL are refused, bytes from 0x80 up are accepted.
    if (nom.empty() || nom.size() > 100 || nom.rfind("seed-", 0) == 0) return false;
    for (const char c : nom)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

LeveesDonne LeveesDuTableau(const TCarreWord &donne, const TTableLevees &tableau) {
    LeveesDonne l;
    l.sansAtout = static_cast<int8_t>(tableau[1][SansAtout]);
    for (int s = 1; s <= 4; ++s)
        // Seat 1 declares for line 1, seat 2 for line 2.
        if (const int ligne = LigneDuFit(donne, s); ligne != 0)
            l.couleur[s] = static_cast<int8_t>(tableau[ligne][s]);
    return l;
}

MagasinDonnes::~MagasinDonnes() {
    // Reconstruit sets db_ to null after closing by hand, and sqlite3_close takes null as nothing
    // to do.
    sqlite3_close(db_);
}

std::string MagasinDonnes::Erreur(Texte texte, std::initializer_list<std::string> valeurs) const {
    // The store's path is always the text's first value; the given values follow it.
    std::vector<std::string> v{CheminAffiche(chemin_)};
    v.insert(v.end(), valeurs);
    return Traduction(texte, langue_, v);
}

std::string MagasinDonnes::ErreurEcriture() const {
    return Erreur(Texte::MagasinNonEcrit, {DecritErreurSqlite(db_, nullptr, langue_)});
}

bool MagasinDonnes::Ecrivable(std::string &erreur) const {
    // pages_ holds the complaint found at opening (quick check or a page that stopped the reading
    // of rows); while it is set every write is refused with that complaint in its message.
    if (pages_.empty()) return true;
    erreur = Erreur(Texte::MagasinPagesRienAjoute, {pages_});
    return false;
}

std::string MagasinDonnes::Avertissement() const {
    // Four cases: nothing wrong gives "", then pages only, rows only, or both, each naming the
    // store.
    if (abimees_.empty())
        return pages_.empty() ? std::string() : Erreur(Texte::MagasinPagesAbimees, {pages_});
    const std::string nombre = std::to_string(abimees_.size()), liste = ListeDeDonnes(abimees_);
    if (pages_.empty()) return Erreur(Texte::MagasinRangeesAbimees, {nombre, liste});
    return Erreur(Texte::MagasinPagesEtRangeesAbimees, {pages_, nombre, liste});
}

std::unique_ptr<MagasinDonnes> MagasinDonnes::Ouvre(const std::filesystem::path &chemin, std::string &erreur,
                                                    const std::string &ensemble, PanneMagasin *panne,
                                                    Langue langue) {
    std::unique_ptr<MagasinDonnes> m(new MagasinDonnes);
    m->chemin_ = chemin;
    m->langue_ = langue;
    const auto T = [&](Texte texte, std::initializer_list<std::string> valeurs = {}) {
        return Traduction(texte, langue, valeurs);
    };
    m->ensemble_ = ensemble;
    PanneMagasin sansPanne;
    // A null panne is pointed at a local so that the lambdas below can always write through it.
    if (!panne) panne = &sansPanne;
    *panne = PanneMagasin::Aucune;
    // Marks the store as damaged with the reason and returns nullptr, so a call to it can end
    // Ouvre directly.
    const auto abime = [&](const std::string &quoi) {
        erreur = m->Erreur(Texte::MagasinAbime, {quoi});
        *panne = PanneMagasin::Abimee;
        return nullptr;
    };
    // An error of SQLite: the operating system's refusal is named as such, never taken for damage.
    const auto echec = [&] {
        bool systeme = false;
        // When the cause is not the system's, the error is taken for damage of the file.
        const std::string pourquoi = DecritErreurSqlite(m->db_, &systeme, langue);
        if (!systeme) return abime(ExtraitLisible(pourquoi));
        erreur = m->Erreur(Texte::MagasinNonLu, {pourquoi});
        *panne = PanneMagasin::Systeme;
        return nullptr;
    };
    std::error_code ec;
    // A path that exists but is not a regular file (a directory, a device) is refused before
    // SQLite opens it; a missing path goes on and is created.
    if (std::filesystem::exists(chemin, ec) && !std::filesystem::is_regular_file(chemin, ec))
        return abime(T(Texte::MagasinPasUnFichierOrdinaire));
    // The error is read from the handle SQLite gave back; the destructor closes it with the store.
    if (sqlite3_open_v2(chemin.string().c_str(), &m->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        bool systeme = false;
        erreur = m->Erreur(Texte::MagasinNonOuvert, {DecritErreurSqlite(m->db_, &systeme, langue)});
        *panne = systeme ? PanneMagasin::Systeme : PanneMagasin::Abimee;
        return nullptr;
    }
    // Programs appending at once wait for each other rather than fail.
    sqlite3_busy_timeout(m->db_, 60000);
    {
        // A file cut short or overwritten shows here, before any row is trusted. It costs a read of the
        // file, less than reading the rows of a set does.
        Requete verifie(m->db_, "PRAGMA quick_check");
        if (!verifie.Prete()) return echec();
        // No row means the check itself failed: a file that is no database is damaged, a system
        // cause fails the opening, and any other error is kept in pages_ while the rows are still
        // read.
        const int code = sqlite3_step(*verifie);
        if (code != SQLITE_ROW) {
            if ((sqlite3_extended_errcode(m->db_) & 0xff) == SQLITE_NOTADB)
                return abime(sqlite3_errmsg(m->db_));
            bool systeme = false;
            const std::string pourquoi = DecritErreurSqlite(m->db_, &systeme, langue);
            if (systeme) return echec();
            m->pages_ = ExtraitLisible(pourquoi);
        } else if (TexteColonne(*verifie, 0) != "ok") {
            // The check's first row reads "ok" when nothing is wrong; otherwise only that first
            // complaint is kept.
            m->pages_ = ExtraitLisible(TexteColonne(*verifie, 0));
        }
    }
    // True only when sqlite_master lists no table at all.
    bool vide = false;
    {
        Requete tables(m->db_, "SELECT count(*) FROM sqlite_master");
        if (!tables.Prete() || sqlite3_step(*tables) != SQLITE_ROW) return echec();
        vide = sqlite3_column_int(*tables, 0) == 0;
    }
    if (vide) {
        // A new store, or one whose creation was cut before its first transaction.
        const std::string entete = "INSERT OR IGNORE INTO entete VALUES ('format', '" +
                                   std::to_string(FormatMagasinDonnes) +
                                   "'), ('version', '" VASTEREL_VERSION "');";
        // The schema and header go in one transaction: on failure it is rolled back and the file
        // stays without tables, so the next opening creates it again. WAL is set before any table
        // exists.
        if (!Execute(m->db_, "PRAGMA journal_mode=WAL") || !Execute(m->db_, "BEGIN IMMEDIATE") ||
            !Execute(m->db_, Schema) || !Execute(m->db_, entete.c_str()) || !Execute(m->db_, "COMMIT")) {
            bool systeme = false;
            erreur = m->Erreur(Texte::MagasinNonCree, {DecritErreurSqlite(m->db_, &systeme, langue)});
            *panne = systeme ? PanneMagasin::Systeme : PanneMagasin::Abimee;
            Execute(m->db_, "ROLLBACK");
            return nullptr;
        }
    }

    // After a successful migration the header is read again and holds the current format.
    std::string format = FormatLu(m->db_);
    if (format == "1") {
        if (!MigreDuFormat1(m->db_, chemin, erreur, langue)) return nullptr;
        format = FormatLu(m->db_);
    }
    if (format.empty()) return abime(T(Texte::MagasinSansEntete));
    if (format != std::to_string(FormatMagasinDonnes)) {
        // Digits only and fewer than 9 of them, so std::stoi cannot overflow; a larger number is a
        // store of a more recent program, refused without calling it damaged.
        const bool recent = format.find_first_not_of("0123456789") == std::string::npos &&
                            format.size() < 9 && std::stoi(format) > FormatMagasinDonnes;
        if (recent) {
            erreur = m->Erreur(Texte::MagasinRecent, {format, std::to_string(FormatMagasinDonnes)});
            *panne = PanneMagasin::Recente;
            return nullptr;
        }
        return abime(
            T(Texte::MagasinFormatInconnu, {ExtraitLisible(format), std::to_string(FormatMagasinDonnes)}));
    }
    {
        Requete version(m->db_, "SELECT valeur FROM entete WHERE cle = 'version'");
        // Without a version row version_ is left as it was.
        if (version.Prete() && sqlite3_step(*version) == SQLITE_ROW) m->version_ = TexteColonne(*version, 0);
    }

    // The set: a seeded one may not have a row yet.
    {
        // No row leaves idEnsemble_ at 0, which the tests below read as a set that has no row yet.
        Requete e(m->db_, "SELECT id, graine FROM ensembles WHERE nom = ?");
        if (!e.Prete()) return abime(sqlite3_errmsg(m->db_));
        sqlite3_bind_text(*e, 1, ensemble.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(*e) == SQLITE_ROW) {
            m->idEnsemble_ = static_cast<long>(sqlite3_column_int64(*e, 0));
            // An imported set's seed column is NULL, so graine_ stays unset for it.
            if (sqlite3_column_type(*e, 1) == SQLITE_INTEGER)
                m->graine_ = static_cast<uint32_t>(sqlite3_column_int64(*e, 1));
        }
    }
    const bool seme = ensemble.rfind("seed-", 0) == 0;
    if (seme) {
        // 1 to 10 digits, at most 0xFFFFFFFF, and a name that NomEnsembleGraine writes back
        // exactly: "seed-007" is refused, since seed 7 is named "seed-7".
        const std::string nombre = ensemble.substr(5);
        unsigned long long g = 0;
        if (nombre.empty() || nombre.size() > 10 ||
            nombre.find_first_not_of("0123456789") != std::string::npos ||
            (g = std::stoull(nombre)) > 0xFFFFFFFFull ||
            NomEnsembleGraine(static_cast<uint32_t>(g)) != ensemble) {
            // A name of the seeded form that no seed gives is reported as an absent set, not as
            // damage.
            erreur = m->Erreur(Texte::MagasinSansEnsembleGraine, {ExtraitLisible(ensemble)});
            *panne = PanneMagasin::Absente;
            return nullptr;
        }
        // The seed stored in the set's row must be the one its name gives.
        if (m->idEnsemble_ != 0 && m->graine_ != g) return abime(T(Texte::MagasinAutreGraine, {ensemble}));
        // A seeded set without a row still gets its seed; CreeEnsemble makes the row on the first
        // write.
        m->graine_ = static_cast<uint32_t>(g);
    } else if (m->idEnsemble_ == 0) {
        erreur = m->Erreur(Texte::MagasinSansEnsembleNomme, {ExtraitLisible(ensemble)});
        *panne = PanneMagasin::Absente;
        return nullptr;
    } else if (m->graine_) {
        return abime(T(Texte::MagasinEnsembleAvecGraine, {ExtraitLisible(ensemble)}));
    }

    // Rows come in ascending numbers: the seeded sequence is dealt forward only, and an imported
    // set must number its rows 1, 2, 3 without a gap.
    Requete lignes(m->db_,
                   "SELECT numero, donne, sans_atout, couleur1, couleur2, couleur3, couleur4, tableau, "
                   "controle FROM donnes WHERE ensemble = ? ORDER BY numero");
    if (!lignes.Prete()) return abime(sqlite3_errmsg(m->db_));
    // With idEnsemble_ 0 (a seeded set without a row) the query matches no row and the loop reads
    // nothing.
    sqlite3_bind_int64(*lignes, 1, m->idEnsemble_);
    // Gives 0 to 13, PasDeFit for a NULL suit column, and 99 as the mark of anything else: a suit
    // column holding 14, a text or a NULL notrump column gives 99.
    const auto levees = [](sqlite3_stmt *stmt, int colonne, bool fit) -> int {
        if (!fit && sqlite3_column_type(stmt, colonne) == SQLITE_NULL) return LeveesDonne::PasDeFit;
        if (sqlite3_column_type(stmt, colonne) != SQLITE_INTEGER) return 99;
        const sqlite3_int64 l = sqlite3_column_int64(stmt, colonne);
        return l >= 0 && l <= 13 ? static_cast<int>(l) : 99;
    };
    // The rows of a seeded set are checked against the deals they stand for: the sequence is dealt alongside.
    GenerateurDonnes generateur(m->graine_.value_or(GraineDonnes));
    // dealt counts the deals drawn so far; donne is deal number dealt.
    long dealt = 0;
    auto donnes = std::make_shared<std::vector<TCarreWord>>();
    TCarreWord donne{};
    int code;
    // A damaged row of a seeded set is set aside: its deal is dealt again from the seed and solved again. One
    // of an imported set leaves the deal itself unknown: the set is refused.
    const auto reimporte = [&](const std::string &quoi) {
        return abime(T(Texte::MagasinReimporter, {quoi}));
    };
    // Returns true when the row can be skipped (seeded set, its number added to abimees_, in
    // ascending order as the rows come) and false after refusing an imported set.
    const auto mauvaise = [&](sqlite3_int64 numero, const std::string &quoi) {
        if (!seme) {
            reimporte(quoi);
            return false;
        }
        m->abimees_.push_back(static_cast<long>(numero));
        return true;
    };
    while ((code = sqlite3_step(*lignes)) == SQLITE_ROW) {
        const sqlite3_int64 numero = sqlite3_column_int64(*lignes, 0);
        const std::string n = std::to_string(numero);
        // The number is bounded before it drives the dealing or sizes connues_ and tableaux_.
        if (numero < 1 || numero > NumeroMax) {
            if (!mauvaise(numero, T(Texte::MagasinNumeroHorsLimites, {n, std::to_string(NumeroMax)})))
                return nullptr;
            continue;
        }
        Rangee r;
        r.ensemble = m->idEnsemble_;
        r.numero = static_cast<long>(numero);
        r.donne = TexteColonne(*lignes, 1);
        r.tableau = TexteColonne(*lignes, 7);
        if (seme) {
            // Rows of a seeded set hold no deal text.
            if (!r.donne.empty()) {
                mauvaise(numero, "");
                continue;
            }
            // Deals forward to this row's number: rows 3 then 7 deal 1 to 3, then 4 to 7, so each
            // deal is dealt once over the whole pass.
            while (dealt < numero) {
                donne = generateur.Donne();
                ++dealt;
            }
        } else {
            // The next row must be number size()+1: rows 1, 2, 4 stop at 4 with deal 3 named as
            // missing.
            if (numero != static_cast<sqlite3_int64>(donnes->size()) + 1)
                return abime(T(Texte::MagasinDonneManquante, {std::to_string(donnes->size() + 1)}));
            try {
                donne = ParseDeal(r.donne);
            } catch (const PbnError &) {
                return reimporte(T(Texte::MagasinDonneIllisible, {n}));
            }
            // The four entries of donne[1], counted through NumberOnes, must sum to 13; otherwise
            // the set is refused.
            if (NumberOnes[donne[1][1]] + NumberOnes[donne[1][2]] + NumberOnes[donne[1][3]] +
                    NumberOnes[donne[1][4]] !=
                13)
                return reimporte(T(Texte::MagasinDonneIncomplete, {n}));
            donnes->push_back(donne);
        }
        // An unsolved row is normal for an imported set (a deal without tricks) but a seeded set's
        // row exists only for its tricks, so there it counts as damaged.
        const bool resolue = sqlite3_column_type(*lignes, 2) != SQLITE_NULL;
        if (resolue) {
            LeveesDonne l;
            const int sa = levees(*lignes, 2, true);
            bool bon = sa != 99;
            l.sansAtout = static_cast<int8_t>(sa);
            for (int s = 1; s <= 4 && bon; ++s) {
                const int c = levees(*lignes, 2 + s, false);
                bon = c != 99;
                l.couleur[s] = static_cast<int8_t>(c);
            }
            // Any 99 stops the suit loop at once and fails the row, as does tricks that
            // LeveesPlausibles rejects for the deal.
            if (!bon || !LeveesPlausibles(donne, l)) {
                if (!mauvaise(numero, T(Texte::MagasinLeveesImpossibles, {n}))) return nullptr;
                continue;
            }
            r.levees = l;
        } else if (seme) {
            mauvaise(numero, "");
            continue;
        }
        std::optional<TTableLevees> tableau;
        if (!r.tableau.empty()) {
            tableau = ParseDoubleDummyTricks(r.tableau);
            // The table must parse and give, through LeveesDuTableau, exactly the tricks the row
            // holds: a stored notrump 9 against a table giving 8 fails the row.
            if (!tableau || (r.levees && LeveesDuTableau(donne, *tableau) != *r.levees)) {
                if (!mauvaise(numero, T(Texte::MagasinTableauIllisible, {n}))) return nullptr;
                continue;
            }
        }
        // The checksum is compared last, over the values as read, so any change to one column
        // since Ecrit wrote it shows here.
        if (sqlite3_column_int64(*lignes, 8) != Controle(r)) {
            if (!mauvaise(numero, T(Texte::MagasinSommeFausse, {n}))) return nullptr;
            continue;
        }
        const size_t i = static_cast<size_t>(numero);
        if (r.levees) {
            // Slots between known deals take sansAtout -1, which Levees reports as unknown;
            // nombre_ counts solved rows and, the rows being ascending, premiere_ is the lowest
            // solved number.
            m->connues_.resize(std::max(m->connues_.size(), i + 1), LeveesDonne{-1, {}});
            m->connues_[i] = *r.levees;
            if (m->nombre_++ == 0) m->premiere_ = static_cast<long>(numero);
        }
        if (tableau) {
            // Gaps are empty optionals, which Tableau returns as no table.
            m->tableaux_.resize(std::max(m->tableaux_.size(), i + 1));
            m->tableaux_[i] = tableau;
        }
    }
    // The pass ended on an error: a system cause fails the opening; otherwise a damaged page hides
    // the rows after it, refusing an imported set while a seeded one keeps the rows read.
    if (code != SQLITE_DONE) {
        bool systeme = false;
        const std::string pourquoi = DecritErreurSqlite(m->db_, &systeme, langue);
        if (systeme) return echec();
        // Rows past a damaged page do not read: those read are kept, an imported set is refused.
        if (!seme) return abime(ExtraitLisible(pourquoi));
        if (m->pages_.empty()) m->pages_ = ExtraitLisible(pourquoi);
    }
    // connues_ holds at least slot 0, which Levees never returns.
    if (m->connues_.empty()) m->connues_.resize(1, LeveesDonne{-1, {}});
    // Only an imported set keeps its deals; Ajoute and AjouteTableaux tell the two kinds apart by
    // donnes_ being set.
    if (!seme) m->donnes_ = std::move(donnes);
    return m;
}

std::optional<std::vector<InfoEnsemble>> MagasinDonnes::Ensembles(const std::filesystem::path &chemin,
                                                                  std::string &erreur, Langue langue) {
    // Opening the program's own set checks the store whole and brings an old one to this format.
    std::unique_ptr<MagasinDonnes> m =
        Ouvre(chemin, erreur, NomEnsembleGraine(GraineDonnes), nullptr, langue);
    if (!m) return std::nullopt;
    // donnes counts every row of the set, resolues only those with a non-NULL sans_atout.
    Requete e(m->db_, "SELECT nom, graine, fichier, (SELECT count(*) FROM donnes WHERE ensemble = id), "
                      "(SELECT count(*) FROM donnes WHERE ensemble = id AND sans_atout IS NOT NULL) "
                      "FROM ensembles ORDER BY id");
    if (!e.Prete()) {
        erreur = m->Erreur(Texte::MagasinAbime, {sqlite3_errmsg(m->db_)});
        return std::nullopt;
    }
    std::vector<InfoEnsemble> ensembles;
    while (sqlite3_step(*e) == SQLITE_ROW) {
        InfoEnsemble i;
        i.nom = TexteColonne(*e, 0);
        if (sqlite3_column_type(*e, 1) == SQLITE_INTEGER)
            i.graine = static_cast<uint32_t>(sqlite3_column_int64(*e, 1));
        i.fichier = TexteColonne(*e, 2);
        i.donnes = static_cast<long>(sqlite3_column_int64(*e, 3));
        i.resolues = static_cast<long>(sqlite3_column_int64(*e, 4));
        ensembles.push_back(std::move(i));
    }
    return ensembles;
}

bool MagasinDonnes::Importe(const std::filesystem::path &chemin, const std::string &nom,
                            const std::string &fichier, const std::vector<DonneImportee> &donnes,
                            std::string &erreur, Langue langue) {
    // Opening the program's own seeded set runs the checks and any migration before anything is
    // written.
    std::unique_ptr<MagasinDonnes> m =
        Ouvre(chemin, erreur, NomEnsembleGraine(GraineDonnes), nullptr, langue);
    if (!m) return false;
    sqlite3 *db = m->db_;
    if (!m->Ecrivable(erreur)) return false;
    const auto echec = [&](Texte texte, const std::string &quoi) {
        erreur = m->Erreur(texte, {quoi});
        Execute(db, "ROLLBACK");
        return false;
    };
    const auto nonEcrit = [&] {
        return echec(Texte::MagasinNonEcrit, DecritErreurSqlite(db, nullptr, langue));
    };
    // The whole set is written in one transaction: any failure rolls back, so a set is either all
    // there or absent.
    if (!Execute(db, "BEGIN IMMEDIATE")) return nonEcrit();
    {
        Requete existe(db, "SELECT 1 FROM ensembles WHERE nom = ?");
        if (!existe.Prete()) return echec(Texte::MagasinPasPuEtreLu, DecritErreurSqlite(db, nullptr, langue));
        sqlite3_bind_text(*existe, 1, nom.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(*existe) == SQLITE_ROW)
            return echec(Texte::MagasinEnsembleExiste, ExtraitLisible(nom));
    }
    // An imported set has a NULL seed and keeps the name of the file it came from.
    Requete ensemble(db, "INSERT INTO ensembles (nom, graine, fichier, cree) VALUES (?, NULL, ?, ?)");
    if (!ensemble.Prete()) return nonEcrit();
    const std::string cree = Maintenant();
    sqlite3_bind_text(*ensemble, 1, nom.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(*ensemble, 2, fichier.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(*ensemble, 3, cree.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(*ensemble) != SQLITE_DONE) return nonEcrit();
    // id is an INTEGER PRIMARY KEY, so the last inserted rowid is the set's id.
    const long id = static_cast<long>(sqlite3_last_insert_rowid(db));
    for (size_t i = 0; i < donnes.size(); ++i) {
        Rangee r;
        r.ensemble = id;
        r.numero = static_cast<long>(i + 1);
        r.donne = FormatDeal(donnes[i].donne);
        if (donnes[i].tableau) {
            // The tricks are taken from the table, so they match it as Ouvre requires.
            r.levees = LeveesDuTableau(donnes[i].donne, *donnes[i].tableau);
            r.tableau = TexteTableau(*donnes[i].tableau);
        }
        if (!Ecrit(db, r, false)) return nonEcrit();
    }
    if (!Execute(db, "COMMIT")) return nonEcrit();
    return true;
}

bool MagasinDonnes::Reconstruit(const std::filesystem::path &chemin, std::string &erreur, long &gardees,
                                long &perdues, bool &coupee, Langue langue) {
    gardees = perdues = 0;
    coupee = false;
    // The two stores serve for their handles and messages; whatever is still open when the
    // function leaves is closed by their destructors.
    MagasinDonnes ancien, nouveau; // closed when they go
    ancien.chemin_ = chemin;
    ancien.langue_ = nouveau.langue_ = langue;
    std::filesystem::path neuf = chemin, garde = chemin;
    neuf += ".reparation";
    garde += ".abimee";
    nouveau.chemin_ = neuf;
    // The text names the store's file (%1), then the table when there is one, then why SQLite failed.
    const auto echec = [&](const MagasinDonnes &m, Texte texte, const std::string &table = {}) {
        const std::string pourquoi = DecritErreurSqlite(m.db_, nullptr, langue);
        erreur = table.empty() ? m.Erreur(texte, {pourquoi}) : m.Erreur(texte, {table, pourquoi});
        return false;
    };
    // Opened without CREATE: a missing file fails here instead of becoming an empty store.
    if (sqlite3_open_v2(chemin.string().c_str(), &ancien.db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return echec(ancien, Texte::MagasinNonOuvert);
    std::error_code ec;
    // A repair file left by an earlier attempt is removed so the new one starts empty.
    std::filesystem::remove(neuf, ec);
    if (sqlite3_open_v2(neuf.string().c_str(), &nouveau.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK ||
        !Execute(nouveau.db_, "PRAGMA journal_mode=WAL") || !Execute(nouveau.db_, "BEGIN IMMEDIATE") ||
        !Execute(nouveau.db_, Schema))
        return echec(nouveau, Texte::MagasinPasPuEtreCree);
    // The sets must read: without them no row can be placed. A header that does not read is written anew: it
    // holds only the format, which the rows' layout gives, and the version.
    const std::string entete = "INSERT OR IGNORE INTO entete VALUES ('format', '" +
                               std::to_string(FormatMagasinDonnes) +
                               "'), ('version', '" VASTEREL_VERSION "')";
    // Both tables are copied row by row; an unreadable entete is skipped (it is written anew
    // below) and one cut short is tolerated, while ensembles must read whole.
    for (const std::string table : {"entete", "ensembles"}) {
        const std::string sql = "SELECT * FROM " + table;
        Requete lit(ancien.db_, sql.c_str());
        if (!lit.Prete() && table == "entete") continue;
        if (!lit.Prete()) return echec(ancien, Texte::MagasinSansTableLisible, table);
        const int colonnes = sqlite3_column_count(*lit);
        const std::string place =
            "INSERT INTO " + table + " VALUES (?" + (colonnes == 2 ? "" : ", ?, ?, ?") + ", ?)";
        int code;
        while ((code = sqlite3_step(*lit)) == SQLITE_ROW) {
            Requete ecrit(nouveau.db_, place.c_str());
            for (int c = 0; c < colonnes; ++c)
                sqlite3_bind_value(*ecrit, c + 1, sqlite3_column_value(*lit, c));
            if (sqlite3_step(*ecrit) != SQLITE_DONE) return echec(nouveau, Texte::MagasinNonEcrit);
        }
        if (code != SQLITE_DONE && table != "entete")
            return echec(ancien, Texte::MagasinTableIncomplete, table);
    }
    // Adds format and version only where the copied header lacks them.
    if (!Execute(nouveau.db_, entete.c_str())) return echec(nouveau, Texte::MagasinNonEcrit);
    // Every row that reads and passes its checksum; the next opening checks the rest as always.
    Requete lignes(ancien.db_, "SELECT ensemble, numero, donne, sans_atout, couleur1, couleur2, couleur3, "
                               "couleur4, tableau, controle FROM donnes");
    if (!lignes.Prete()) return echec(ancien, Texte::MagasinSansRangees);
    int code;
    while ((code = sqlite3_step(*lignes)) == SQLITE_ROW) {
        Rangee r;
        r.ensemble = static_cast<long>(sqlite3_column_int64(*lignes, 0));
        r.numero = static_cast<long>(sqlite3_column_int64(*lignes, 1));
        r.donne = TexteColonne(*lignes, 2);
        // Tricks are taken only when sans_atout is not NULL, as Ouvre does, so the recomputed
        // checksum matches a row written by Ecrit.
        if (sqlite3_column_type(*lignes, 3) != SQLITE_NULL) r.levees = LeveesDesColonnes(*lignes, 3);
        r.tableau = TexteColonne(*lignes, 8);
        // A row whose checksum fails is counted as lost and not copied.
        if (sqlite3_column_int64(*lignes, 9) != Controle(r)) {
            ++perdues;
            continue;
        }
        if (!Ecrit(nouveau.db_, r, false)) return echec(nouveau, Texte::MagasinNonEcrit);
        ++gardees;
    }
    // A read that stops on an error loses the rows after it, which are not counted in perdues.
    coupee = code != SQLITE_DONE;
    if (!Execute(nouveau.db_, "COMMIT")) return echec(nouveau, Texte::MagasinNonEcrit);
    // Both connections are closed before the files are renamed.
    sqlite3_close(nouveau.db_);
    nouveau.db_ = nullptr;
    sqlite3_close(ancien.db_);
    ancien.db_ = nullptr;
    // The damaged file is kept beside the new one, never deleted.
    std::filesystem::rename(chemin, garde, ec);
    if (!ec) std::filesystem::rename(neuf, chemin, ec);
    if (ec) {
        erreur = ancien.Erreur(Texte::MagasinNonRemplace, {ec.message()});
        return false;
    }
    // The journal files named after the path belong to the damaged store; they are removed so none
    // is left beside the new file. Failures are ignored.
    for (const char *suffixe : {"-wal", "-shm"}) {
        std::filesystem::path f = chemin;
        f += suffixe;
        std::filesystem::remove(f, ec);
    }
    return true;
}

const LeveesDonne *MagasinDonnes::Levees(long numero) const {
    if (numero < 1 || numero >= static_cast<long>(connues_.size())) return nullptr;
    const LeveesDonne &l = connues_[static_cast<size_t>(numero)];
    // Null for a number outside connues_ or a slot marked -1; the pointer refers into connues_.
    return l.sansAtout < 0 ? nullptr : &l;
}

std::optional<TTableLevees> MagasinDonnes::Tableau(long numero) const {
    if (numero < 1 || numero >= static_cast<long>(tableaux_.size())) return std::nullopt;
    return tableaux_[static_cast<size_t>(numero)];
}

bool MagasinDonnes::CreeEnsemble(std::string &erreur) {
    // Named sets always have a row after Ouvre, so only a seeded set without one reaches the
    // insert, with the seed Ouvre set from its name.
    if (idEnsemble_ != 0) return true;
    Requete e(db_, "INSERT OR IGNORE INTO ensembles (nom, graine, fichier, cree) VALUES (?, ?, NULL, ?)");
    const std::string cree = Maintenant();
    if (e.Prete()) {
        sqlite3_bind_text(*e, 1, ensemble_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(*e, 2, *graine_);
        sqlite3_bind_text(*e, 3, cree.c_str(), -1, SQLITE_TRANSIENT);
    }
    // Another program may have made it since this one opened the store.
    Requete id(db_, "SELECT id FROM ensembles WHERE nom = ?");
    // OR IGNORE lets the insert pass when another program made the same name first (nom is
    // UNIQUE); the id is read back in both cases. It runs inside the caller's transaction and is
    // rolled back with it.
    if (e.Prete() && sqlite3_step(*e) == SQLITE_DONE && id.Prete()) {
        sqlite3_bind_text(*id, 1, ensemble_.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(*id) == SQLITE_ROW) idEnsemble_ = static_cast<long>(sqlite3_column_int64(*id, 0));
    }
    if (idEnsemble_ != 0) return true;
    erreur = ErreurEcriture();
    return false;
}

// The whole lot goes in one transaction; on any failure nothing of it is kept.
bool MagasinDonnes::Ajoute(const std::vector<std::pair<long, LeveesDonne>> &lot, std::string &erreur,
                           bool remplace) {
    const auto echec = [&] {
        erreur = ErreurEcriture();
        Execute(db_, "ROLLBACK");
        return false;
    };
    if (!Ecrivable(erreur)) return false;
    if (!Execute(db_, "BEGIN IMMEDIATE")) return echec();
    if (!CreeEnsemble(erreur)) {
        Execute(db_, "ROLLBACK");
        return false;
    }
    for (const auto &[numero, levees] : lot) {
        Rangee r;
        r.ensemble = idEnsemble_;
        r.numero = numero;
        r.levees = levees;
        if (donnes_) {
            // A deal of an imported set has its row: its tricks join its text (and a table it may have).
            if (numero < 1 || numero > static_cast<long>(donnes_->size())) continue;
            r.donne = FormatDeal((*donnes_)[static_cast<size_t>(numero - 1)]);
            if (const auto t = Tableau(numero)) r.tableau = TexteTableau(*t);
            // A row already solved at opening is kept (OR IGNORE); only an unsolved one is
            // replaced.
            if (!Ecrit(db_, r, Levees(numero) == nullptr)) return echec();
        } else if (!Ecrit(db_, r, remplace || std::binary_search(abimees_.begin(), abimees_.end(), numero))) {
            return echec();
        }
    }
    if (!Execute(db_, "COMMIT")) return echec();
    return true;
}

bool MagasinDonnes::AjouteTableaux(const std::vector<std::pair<long, TTableLevees>> &lot,
                                   std::string &erreur) {
    const auto echec = [&] {
        erreur = ErreurEcriture();
        Execute(db_, "ROLLBACK");
        return false;
    };
    if (!Ecrivable(erreur)) return false;
    if (!Execute(db_, "BEGIN IMMEDIATE")) return echec();
    if (!CreeEnsemble(erreur)) {
        Execute(db_, "ROLLBACK");
        return false;
    }
    GenerateurDonnes generateur(graine_.value_or(GraineDonnes));
    long dealt = 0;
    TCarreWord donne{};
    for (const auto &[numero, tableau] : lot) {
        Rangee r;
        r.ensemble = idEnsemble_;
        r.numero = numero;
        if (donnes_) {
            if (numero < 1 || numero > static_cast<long>(donnes_->size())) continue;
            donne = (*donnes_)[static_cast<size_t>(numero - 1)];
            r.donne = FormatDeal(donne);
        } else {
            // The lot is in deal order, as a pass over the set gives it.
            if (numero < dealt) generateur = GenerateurDonnes(*graine_), dealt = 0;
            while (dealt < numero) {
                donne = generateur.Donne();
                ++dealt;
            }
        }
        // The tricks come from the table, so both always agree; the row is always replaced.
        r.levees = LeveesDuTableau(donne, tableau);
        r.tableau = TexteTableau(tableau);
        if (!Ecrit(db_, r, true)) return echec();
    }
    if (!Execute(db_, "COMMIT")) return echec();
    return true;
}

} // namespace vasterel
