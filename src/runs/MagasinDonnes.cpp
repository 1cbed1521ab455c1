#include "runs/MagasinDonnes.h"

#include "hand/ExtraitLisible.h"

#include <sqlite3.h>

#include <system_error>

#ifndef VASTEREL_VERSION
#define VASTEREL_VERSION "?"
#endif

namespace vasterel {

namespace {

// The largest deal number a run reaches.
constexpr long NumeroMax = 1000000;

// One prepared statement, finalized when it goes.
class Requete {
  public:
    Requete(sqlite3 *db, const char *sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Requete() { sqlite3_finalize(stmt_); }
    Requete(const Requete &) = delete;
    Requete &operator=(const Requete &) = delete;
    bool Prete() const { return code_ == SQLITE_OK; }
    sqlite3_stmt *operator*() const { return stmt_; }

  private:
    sqlite3_stmt *stmt_ = nullptr;
    int code_;
};

bool Execute(sqlite3 *db, const char *sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Texte(sqlite3_stmt *stmt, int colonne) {
    const unsigned char *t = sqlite3_column_text(stmt, colonne);
    return t ? reinterpret_cast<const char *>(t) : "";
}

constexpr const char *Schema = R"(
CREATE TABLE IF NOT EXISTS entete(cle TEXT PRIMARY KEY, valeur TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS donnes(
  numero INTEGER PRIMARY KEY,
  sans_atout INTEGER NOT NULL,
  couleur1 INTEGER, couleur2 INTEGER, couleur3 INTEGER, couleur4 INTEGER);
)";

} // namespace

MagasinDonnes::~MagasinDonnes() {
    sqlite3_close(db_);
}

std::string MagasinDonnes::Erreur(const std::string &quoi) const {
    // The path is the user's own data directory: shown whole (escaped), so the file can be found.
    return "the store of solved deals " + ExtraitLisible(chemin_.string(), 4096) + " " + quoi;
}

std::unique_ptr<MagasinDonnes> MagasinDonnes::Ouvre(const std::filesystem::path &chemin,
                                                    std::string &erreur) {
    std::unique_ptr<MagasinDonnes> m(new MagasinDonnes);
    m->chemin_ = chemin;
    const auto abime = [&](const std::string &quoi) {
        erreur = m->Erreur("is damaged (" + quoi + ")");
        return nullptr;
    };
    std::error_code ec;
    if (std::filesystem::exists(chemin, ec) && !std::filesystem::is_regular_file(chemin, ec))
        return abime("not a regular file");
    if (sqlite3_open_v2(chemin.string().c_str(), &m->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        erreur = m->Erreur(std::string("cannot be opened: ") + sqlite3_errmsg(m->db_));
        return nullptr;
    }
    // Programs appending at once wait for each other rather than fail.
    sqlite3_busy_timeout(m->db_, 60000);
    {
        // A file cut short or overwritten shows here, before any row is trusted.
        Requete verifie(m->db_, "PRAGMA quick_check");
        if (!verifie.Prete()) return abime(sqlite3_errmsg(m->db_));
        if (sqlite3_step(*verifie) != SQLITE_ROW || Texte(*verifie, 0) != "ok")
            return abime(
                ExtraitLisible(Texte(*verifie, 0).empty() ? sqlite3_errmsg(m->db_) : Texte(*verifie, 0)));
    }
    bool vide = false;
    {
        Requete tables(m->db_, "SELECT count(*) FROM sqlite_master");
        if (!tables.Prete() || sqlite3_step(*tables) != SQLITE_ROW) return abime(sqlite3_errmsg(m->db_));
        vide = sqlite3_column_int(*tables, 0) == 0;
    }
    if (vide) {
        // A new store, or one whose creation was cut before its first transaction.
        const std::string entete = "INSERT OR IGNORE INTO entete VALUES ('format', '" +
                                   std::to_string(FormatMagasinDonnes) + "'), ('graine', '" +
                                   std::to_string(GraineDonnes) + "'), ('version', '" VASTEREL_VERSION "');";
        if (!Execute(m->db_, "PRAGMA journal_mode=WAL") || !Execute(m->db_, "BEGIN IMMEDIATE") ||
            !Execute(m->db_, Schema) || !Execute(m->db_, entete.c_str()) || !Execute(m->db_, "COMMIT")) {
            erreur = m->Erreur(std::string("cannot be created: ") + sqlite3_errmsg(m->db_));
            return nullptr;
        }
    }

    std::string format, graine;
    {
        Requete entete(m->db_, "SELECT cle, valeur FROM entete");
        if (!entete.Prete()) return abime("no header");
        while (sqlite3_step(*entete) == SQLITE_ROW) {
            const std::string cle = Texte(*entete, 0);
            if (cle == "format") format = Texte(*entete, 1);
            if (cle == "graine") graine = Texte(*entete, 1);
            if (cle == "version") m->version_ = Texte(*entete, 1);
        }
    }
    if (format != std::to_string(FormatMagasinDonnes))
        return abime("format version '" + ExtraitLisible(format) + "', this program reads version " +
                     std::to_string(FormatMagasinDonnes));
    if (graine != std::to_string(GraineDonnes))
        return abime("deals of the seed '" + ExtraitLisible(graine) + "', this program deals with seed " +
                     std::to_string(GraineDonnes));

    Requete lignes(m->db_, "SELECT numero, sans_atout, couleur1, couleur2, couleur3, couleur4 FROM donnes "
                           "ORDER BY numero");
    if (!lignes.Prete()) return abime(sqlite3_errmsg(m->db_));
    const auto levees = [](sqlite3_stmt *stmt, int colonne, bool fit) -> int {
        if (!fit && sqlite3_column_type(stmt, colonne) == SQLITE_NULL) return LeveesDonne::PasDeFit;
        if (sqlite3_column_type(stmt, colonne) != SQLITE_INTEGER) return 99;
        const sqlite3_int64 l = sqlite3_column_int64(stmt, colonne);
        return l >= 0 && l <= 13 ? static_cast<int>(l) : 99;
    };
    // The rows are checked against the deals they stand for: the sequence is dealt alongside.
    GenerateurDonnes generateur;
    long dealt = 0;
    TCarreWord donne{};
    int code;
    while ((code = sqlite3_step(*lignes)) == SQLITE_ROW) {
        const sqlite3_int64 numero = sqlite3_column_int64(*lignes, 0);
        if (numero < 1 || numero > NumeroMax)
            return abime("deal number " + std::to_string(numero) + " outside 1 to " +
                         std::to_string(NumeroMax));
        while (dealt < numero) {
            donne = generateur.Donne();
            ++dealt;
        }
        LeveesDonne l;
        const int sa = levees(*lignes, 1, true);
        bool bon = sa != 99;
        l.sansAtout = static_cast<int8_t>(sa);
        for (int s = 1; s <= 4 && bon; ++s) {
            const int c = levees(*lignes, 1 + s, false);
            bon = c != 99;
            l.couleur[s] = static_cast<int8_t>(c);
        }
        if (!bon || !LeveesPlausibles(donne, l))
            return abime("deal " + std::to_string(numero) + " holds trick counts that no solve of it gives");
        m->connues_.resize(static_cast<size_t>(numero) + 1, LeveesDonne{-1, {}});
        m->connues_[static_cast<size_t>(numero)] = l;
        if (m->nombre_++ == 0) m->premiere_ = static_cast<long>(numero);
    }
    if (code != SQLITE_DONE) return abime(sqlite3_errmsg(m->db_));
    if (m->connues_.empty()) m->connues_.resize(1, LeveesDonne{-1, {}});
    return m;
}

const LeveesDonne *MagasinDonnes::Levees(long numero) const {
    if (numero < 1 || numero >= static_cast<long>(connues_.size())) return nullptr;
    const LeveesDonne &l = connues_[static_cast<size_t>(numero)];
    return l.sansAtout < 0 ? nullptr : &l;
}

bool MagasinDonnes::Ajoute(const std::vector<std::pair<long, LeveesDonne>> &lot, std::string &erreur) {
    const auto echec = [&] {
        erreur = Erreur(std::string("could not be written: ") + sqlite3_errmsg(db_));
        Execute(db_, "ROLLBACK");
        return false;
    };
    if (!Execute(db_, "BEGIN IMMEDIATE")) return echec();
    Requete insere(db_, "INSERT OR IGNORE INTO donnes VALUES (?, ?, ?, ?, ?, ?)");
    if (!insere.Prete()) return echec();
    for (const auto &[numero, levees] : lot) {
        sqlite3_bind_int64(*insere, 1, numero);
        sqlite3_bind_int(*insere, 2, levees.sansAtout);
        for (int s = 1; s <= 4; ++s)
            if (levees.couleur[s] == LeveesDonne::PasDeFit)
                sqlite3_bind_null(*insere, 2 + s);
            else
                sqlite3_bind_int(*insere, 2 + s, levees.couleur[s]);
        if (sqlite3_step(*insere) != SQLITE_DONE) return echec();
        sqlite3_reset(*insere);
    }
    if (!Execute(db_, "COMMIT")) return echec();
    return true;
}

} // namespace vasterel
