#pragma once
// The observations of a pass over deals, deal by deal, under several systems: one row per deal, system and
// observation, as CSV, as JSON lines or as an SQLite table, for a study in another tool. The rows of one
// system are its trace's observations, deal for deal, in the same order.
//
// Columns: deal (its number), pbn, system (letter), category (1..6), declarer (N or E), strain (S H D C NT),
// fit (the declaring line's trumps; at notrump its longest suit), shape (balanced, semi-balanced,
// unbalanced), controls (0..2 in a suit, empty at notrump), points, tricks.

#include "runs/Statistiques.h"

#include "hand/VariablesGlobales.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vasterel {

enum class FormatObservations { Csv, Jsonl, Sqlite };

class EcrivainObservations {
  public:
    // Rows written to `flux` (CSV and JSON lines only), or into a new file that replaces `fichier` once
    // Termine has succeeded: a failed or interrupted export leaves what was there. Throws
    // std::runtime_error, naming the cause, when the file cannot be created.
    static std::unique_ptr<EcrivainObservations>
    Cree(FormatObservations format, const std::filesystem::path &fichier, std::ostream *flux = nullptr);
    virtual ~EcrivainObservations() = default;

    // The rows of one deal: its observations under each system, in the order of `systemes`.
    virtual void Ajoute(long numero, const TCarreWord &donne, const std::vector<Systeme> &systemes,
                        const std::vector<std::vector<Observation>> &parSysteme) = 0;
    // Completes the export; throws std::runtime_error, naming the cause, when it could not be written whole.
    virtual void Termine() = 0;
};

} // namespace vasterel
