/*
 * Writes one row per observation of each deal and system, as CSV, JSON lines or an SQLite table,
 * through the EcrivainObservations that Cree picks. A writer is made once, given each deal with
 * Ajoute, then closed with Termine; Rangees turns a deal's observations into rows by pairing them
 * with the deal's contexts. Output goes to a temporary file beside the target, renamed over it
 * only once Termine has found every write sound. A writer destroyed before that removes its
 * temporary file, so a failed or stopped run leaves the old file as it was. The text writer can
 * instead write to a stream it is given.
 */
#include "runs/ExportationDonnes.h"

#include "hand/ExtraitLisible.h"
#include "hand/Pbn.h"
#include "runs/Donnes.h"
#include "runs/Exportation.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace vasterel {

namespace {

namespace fs = std::filesystem;

// The fields of one row, as text; controls is empty at notrump.
struct Rangee {
    long deal;
    std::string pbn;
    char system;
    int category;
    char declarer;
    // strain and shape point at names from StrainName and NomForme; they are not copied into the
    // row.
    const char *strain;
    int fit;
    const char *shape;
    std::string controls;
    int points, tricks;
};

const char *NomForme(FormeLigne f) {
    return f == FormeLigne::Equilibree       ? "balanced"
           : f == FormeLigne::SemiEquilibree ? "semi-balanced"
                                             : "unbalanced";
}

// Calls `f` with each row of a deal: system by system, observations in their recorded order.
template <typename F>
void Rangees(long numero, const TCarreWord &donne, const std::vector<Systeme> &systemes,
             const std::vector<std::vector<Observation>> &parSysteme, F f) {
    // Contexts depend on the deal alone, so they and the PBN text are made once and shared by the
    // rows of every system.
    const std::vector<ContexteObservation> contextes = ContextesDonne(donne);
    const std::string pbn = FormatDeal(donne);
    for (size_t i = 0; i < systemes.size(); ++i)
        for (size_t k = 0; k < contextes.size() && k < parSysteme[i].size(); ++k) {
            const ContexteObservation &c = contextes[k];
            // The controls go as text, empty at notrump, where the context holds -1.
            f(Rangee{numero, pbn, Lettre(systemes[i]), c.categorie, SeatLetter(c.declarant),
                     StrainName(c.strain), c.fit, NomForme(c.forme),
                     c.controles < 0 ? std::string() : std::to_string(c.controles), parSysteme[i][k].points,
                     parSysteme[i][k].levees});
        }
}

fs::path Temporaire(const fs::path &fichier) {
    fs::path t = fichier;
    // The suffix is added to the whole name, extension kept, and carries the process id, so two
    // programs writing the same file use different temporary files.
    t += ".nouveau-" + std::to_string(getpid());
    return t;
}

std::string Nom(const fs::path &fichier) {
    std::string nom(1, '\'');
    // Used in every error message below: the name in quotes, passed through ExtraitLisible with
    // 400.
    nom += ExtraitLisible(fichier.string(), 400);
    nom += '\'';
    return nom;
}

// Moves the finished file over the one it replaces.
void Remplace(const fs::path &temporaire, const fs::path &fichier) {
    std::error_code ec;
    fs::rename(temporaire, fichier, ec);
    // On failure the temporary file is removed, so nothing is left beside the target.
    if (ec) {
        fs::remove(temporaire, ec);
        throw std::runtime_error(Nom(fichier) + " cannot be replaced (" + ec.message() + ")");
    }
}

class EcrivainTexte : public EcrivainObservations {
  public:
    EcrivainTexte(bool json, const fs::path &fichier, std::ostream *flux) : json_(json), fichier_(fichier) {
        // With no stream given, output goes to the temporary file, opened truncated and binary so
        // that rows end in '\n' on every platform.
        if (!flux) {
            temporaire_ = Temporaire(fichier);
            fichierOuvert_.open(temporaire_, std::ios::trunc | std::ios::binary);
            if (!fichierOuvert_)
                throw std::runtime_error(Nom(fichier) + " cannot be written (" + std::strerror(errno) + ")");
            flux = &fichierOuvert_;
        }
        out_ = flux;
        // Only CSV has a header; JSON lines are one object per line.
        if (!json_) *out_ << "deal,pbn,system,category,declarer,strain,fit,shape,controls,points,tricks\n";
    }
    ~EcrivainTexte() override {
        // An unfinished file, left by an exception or a stop, is closed and its temporary file
        // removed; a stream given by the caller is left alone.
        if (!temporaire_.empty() && !termine_) {
            fichierOuvert_.close();
            std::error_code ec;
            fs::remove(temporaire_, ec);
        }
    }

    void Ajoute(long numero, const TCarreWord &donne, const std::vector<Systeme> &systemes,
                const std::vector<std::vector<Observation>> &parSysteme) override {
        Rangees(numero, donne, systemes, parSysteme, [this](const Rangee &r) {
            // controls becomes null at notrump in JSON and an empty field in CSV; the other text
            // fields are written as they are.
            if (json_)
                *out_ << "{\"deal\": " << r.deal << ", \"pbn\": \"" << r.pbn << "\", \"system\": \""
                      << r.system << "\", \"category\": " << r.category << ", \"declarer\": \"" << r.declarer
                      << "\", \"strain\": \"" << r.strain << "\", \"fit\": " << r.fit << ", \"shape\": \""
                      << r.shape << "\", \"controls\": " << (r.controls.empty() ? "null" : r.controls)
                      << ", \"points\": " << r.points << ", \"tricks\": " << r.tricks << "}\n";
            else
                *out_ << r.deal << ',' << r.pbn << ',' << r.system << ',' << r.category << ',' << r.declarer
                      << ',' << r.strain << ',' << r.fit << ',' << r.shape << ',' << r.controls << ','
                      << r.points << ',' << r.tricks << '\n';
        });
    }

    void Termine() override {
        // errno is cleared first, so that any errno seen after the flush and close comes from them
        // and goes into the message.
        errno = 0;
        out_->flush();
        if (!temporaire_.empty()) fichierOuvert_.close();
        // A bad stream or a failed close both mean lost rows; the exception leaves termine_ false,
        // so the destructor removes the temporary file.
        if (!*out_ || (!temporaire_.empty() && fichierOuvert_.fail()))
            throw std::runtime_error(Nom(fichier_) + " could not be written completely" +
                                     (errno ? std::string(" (") + std::strerror(errno) + ")" : ""));
        // Only a temporary file is moved; with a given stream there is nothing to rename.
        if (!temporaire_.empty()) Remplace(temporaire_, fichier_);
        termine_ = true;
    }

  private:
    bool json_;
    fs::path fichier_, temporaire_;
    std::ofstream fichierOuvert_;
    std::ostream *out_ = nullptr;
    bool termine_ = false;
};

// One table `observations` with the columns of the rows, in a new database that replaces the file.
class EcrivainSqlite : public EcrivainObservations {
  public:
    explicit EcrivainSqlite(const fs::path &fichier) : fichier_(fichier), temporaire_(Temporaire(fichier)) {
        std::error_code ec;
        // Any file left at the temporary name is removed first, so the database opened is a new
        // one.
        fs::remove(temporaire_, ec);
        // The journal and synchronous writes are turned off, and a failed run only damages the
        // temporary file; BEGIN opens one transaction that holds every insert until Termine
        // commits it. The insert has 11 parameters, one per column in order.
        if (sqlite3_open_v2(temporaire_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK ||
            sqlite3_exec(
                db_,
                "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                "CREATE TABLE observations(deal INTEGER NOT NULL, pbn TEXT NOT NULL, system TEXT NOT "
                "NULL, category INTEGER NOT NULL, declarer TEXT NOT NULL, strain TEXT NOT NULL, fit "
                "INTEGER NOT NULL, shape TEXT NOT NULL, controls INTEGER, points INTEGER NOT NULL, "
                "tricks INTEGER NOT NULL);",
                nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT INTO observations VALUES (?,?,?,?,?,?,?,?,?,?,?)", -1, &insere_,
                               nullptr) != SQLITE_OK)
            Echec("cannot be written");
    }
    ~EcrivainSqlite() override {
        // Both calls do nothing on null, as after Termine; an unfinished database is closed before
        // its file is removed.
        sqlite3_finalize(insere_);
        sqlite3_close(db_);
        if (!termine_) {
            std::error_code ec;
            fs::remove(temporaire_, ec);
        }
    }

    void Ajoute(long numero, const TCarreWord &donne, const std::vector<Systeme> &systemes,
                const std::vector<std::vector<Observation>> &parSysteme) override {
        Rangees(numero, donne, systemes, parSysteme, [this](const Rangee &r) {
            // The one-letter fields become two-character strings; SQLITE_TRANSIENT has sqlite copy
            // them, like the PBN, before the locals go.
            const char system[2] = {r.system, 0}, declarer[2] = {r.declarer, 0};
            sqlite3_bind_int64(insere_, 1, r.deal);
            sqlite3_bind_text(insere_, 2, r.pbn.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insere_, 3, system, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insere_, 4, r.category);
            sqlite3_bind_text(insere_, 5, declarer, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insere_, 6, r.strain, -1, SQLITE_STATIC);
            sqlite3_bind_int(insere_, 7, r.fit);
            sqlite3_bind_text(insere_, 8, r.shape, -1, SQLITE_STATIC);
            // The controls text is turned back into an integer, or NULL at notrump.
            if (r.controls.empty())
                sqlite3_bind_null(insere_, 9);
            else
                sqlite3_bind_int(insere_, 9, std::stoi(r.controls));
            sqlite3_bind_int(insere_, 10, r.points);
            sqlite3_bind_int(insere_, 11, r.tricks);
            if (sqlite3_step(insere_) != SQLITE_DONE) Echec("could not be written completely");
            // Reset lets the one prepared statement take the next row; every parameter is bound
            // again for each row.
            sqlite3_reset(insere_);
        });
    }

    void Termine() override {
        // COMMIT writes every row of the transaction; a failure throws and leaves the temporary
        // file for the destructor to remove.
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            Echec("could not be written completely");
        // The statement is finalized before the close, since sqlite3_close fails while a prepared
        // statement remains; both pointers are nulled so the destructor does not release them
        // again.
        sqlite3_finalize(insere_);
        insere_ = nullptr;
        if (sqlite3_close(db_) != SQLITE_OK) Echec("could not be written completely");
        db_ = nullptr;
        Remplace(temporaire_, fichier_);
        termine_ = true;
    }

  private:
    [[noreturn]] void Echec(const char *quoi) {
        // db_ is null when the open could not allocate a handle, and then sqlite has no message to
        // give.
        throw std::runtime_error(Nom(fichier_) + " " + quoi + " (" +
                                 (db_ ? sqlite3_errmsg(db_) : "no memory") + ")");
    }

    fs::path fichier_, temporaire_;
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *insere_ = nullptr;
    bool termine_ = false;
};

} // namespace

std::unique_ptr<EcrivainObservations>
EcrivainObservations::Cree(FormatObservations format, const fs::path &fichier, std::ostream *flux) {
    // SQLite always writes a file, so flux is ignored; every other format is text, JSON lines for
    // Jsonl and CSV otherwise.
    if (format == FormatObservations::Sqlite) return std::make_unique<EcrivainSqlite>(fichier);
    return std::make_unique<EcrivainTexte>(format == FormatObservations::Jsonl, fichier, flux);
}

} // namespace vasterel
