#pragma once
// The store of solved deals: deal number -> the tricks of the contracts a deal is analysed for, in an SQLite
// file of the data directory. The deal sequence is fixed and the tricks do not depend on the system counted,
// so a deal once solved never needs solving again.
//
// Rows are added in transactions of many deals: a crash or an interruption loses at most the batch being
// written, never what was stored. The journal is written ahead, so other programs can read the store while a
// run appends to it, and programs appending at once take turns. A store that does not read whole (a file cut
// short, a row no solve gives, a header of another format or another deal sequence) is refused with what was
// wrong, and it is left as it is.

#include "runs/Donnes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace vasterel {

constexpr const char *NomMagasinDonnes = "DonnesResolues.sqlite";
// The layout of the rows; a store of another format is refused rather than read wrongly.
constexpr int FormatMagasinDonnes = 1;

class MagasinDonnes {
  public:
    ~MagasinDonnes();
    MagasinDonnes(const MagasinDonnes &) = delete;
    MagasinDonnes &operator=(const MagasinDonnes &) = delete;

    // Opens the store at `chemin`, creating it when there is none, and reads every deal it holds. Null when
    // it cannot be opened or does not read whole; `erreur` then says why, naming the file.
    static std::unique_ptr<MagasinDonnes> Ouvre(const std::filesystem::path &chemin, std::string &erreur);

    // The tricks of deal `numero` as they were when the store was opened; null when it was not held.
    const LeveesDonne *Levees(long numero) const;
    long Nombre() const { return nombre_; }
    // The smallest and largest deal number held, 0 when none.
    long Premiere() const { return premiere_; }
    long Derniere() const { return static_cast<long>(connues_.size()) - 1; }
    // The version of the program that created the store.
    const std::string &Version() const { return version_; }
    const std::filesystem::path &Chemin() const { return chemin_; }

    // Adds the deals in one transaction; a deal already held keeps its row. False, with why, when it failed:
    // nothing of the batch was stored then.
    bool Ajoute(const std::vector<std::pair<long, LeveesDonne>> &lot, std::string &erreur);

  private:
    MagasinDonnes() = default;
    std::string Erreur(const std::string &quoi) const;

    sqlite3 *db_ = nullptr;
    std::filesystem::path chemin_;
    std::string version_;
    // By deal number; sansAtout < 0 where the deal is not held.
    std::vector<LeveesDonne> connues_;
    long nombre_ = 0, premiere_ = 0;
};

} // namespace vasterel
