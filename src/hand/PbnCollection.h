#pragma once
// Collections of boards in PBN files as players exchange them: tag pairs [Tag "value"] per board, boards
// separated by a blank line (or a new Event, Board or Deal tag), comments { ... } over any number of lines
// and ; to the end of a line, lines starting with % ignored, LF, CR LF or CR line ends, a UTF-8 byte-order
// mark. What is read of a board: its number, its deal and the double-dummy table it may carry, from
//   [DoubleDummyTricks "65657656576867568675"]  20 hexadecimal digits 0 to d: declarer N, S, E, W in turn,
//                                              each for notrump, spades, hearts, diamonds, clubs
// or [OptimumResultTable "Declarer;Denomination\2R;Result\2R"] followed by one line per declarer and strain
// ("N NT 6"). Auctions, play and the other tags are passed over.

#include "hand/Pbn.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vasterel {

// Declarer's double-dummy tricks, [declarer seat 1..4][strain 1..5]; index 0 of each dimension unused.
using TTableLevees = std::array<std::array<uint8_t, 6>, 5>;

struct PbnBoard {
    int number = 0; // the Board tag when it is a whole number, else the board's place in the file from 1
    int line = 0;   // the line of its Deal tag
    TCarreWord deal{};
    std::optional<TTableLevees> tricks;
};

// A board that was skipped, or a table that was not kept with its board, and why. Number 0 is no board: the
// rest of the file from that line was not read.
struct PbnRemark {
    int number = 0;
    int line = 0;
    std::string reason;
};

struct PbnCollection {
    std::vector<PbnBoard> boards;
    // Boards skipped: a deal that does not read, a hand not given ("-"), fewer than 13 cards a hand (only
    // full deals are kept), a damaged tag. The first MaxRemarks are listed, all are counted.
    std::vector<PbnRemark> refused;
    long refusedCount = 0;
    // Boards kept without the table they carried: a table that does not read, or two that disagree.
    std::vector<PbnRemark> tablesDropped;
    long tablesDroppedCount = 0;
    static constexpr size_t MaxRemarks = 1000;
};

// The longest line read; a longer one is no PBN text, and the whole input is refused.
constexpr size_t PbnMaxLine = 1 << 20;

// Throws PbnError only when the input as a whole is not read: a line longer than PbnMaxLine, or a stream
// that fails (what() names the line). A board that does not read is reported in the collection instead.
PbnCollection ReadPbnCollection(std::istream &in);
PbnCollection ReadPbnCollection(std::string_view text);

// Boards as [Event] (when `event` is not empty), [Board], [Deal] and [DoubleDummyTricks] tags, a blank line
// after each; ReadPbnCollection reads back the same numbers, deals and tables.
void WritePbnCollection(std::ostream &out, const std::vector<PbnBoard> &boards, std::string_view event);

// The value of a DoubleDummyTricks tag; nullopt when it is not 20 digits 0 to d.
std::optional<TTableLevees> ParseDoubleDummyTricks(std::string_view text);
std::string FormatDoubleDummyTricks(const TTableLevees &tricks);

} // namespace vasterel
