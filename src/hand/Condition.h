#pragma once
// Deal conditions in the language bridge players write deal generators' conditions in:
//
//   hcp(north) + hcp(south) >= 25 && shape(north, any 4333 + any 4432 + 5xxx - 5332)
//
// Values are integers; a condition holds when its value is not 0.
//   seats   north east south west         suits   spades hearts diamonds clubs (singular too)
//   hcp(seat) hcp(seat, suit)             high-card points, A 4 K 3 Q 2 J 1 (also hcps)
//   spades(seat) hearts(seat) ...         length of the suit (also spade, heart, ...)
//   controls(seat) controls(seat, suit)   A 2 K 1 (also control)
//   loser(seat) loser(seat, suit)         losing-trick count: of the first min(length, 3) cards, those that
//                                         are not the A, K or Q of the suit (also losers)
//   aces kings queens jacks tens (seat[, suit])   honours of that rank held (also ace, king, queen, jack)
//   top2 top3 top4 top5 (seat[, suit])    cards among the two .. five highest of each suit
//   c13(seat[, suit])                     A 6 K 4 Q 2 J 1;  pt0 .. pt9 are tens .. c13 in that order
//   hascard(seat, AS)                     1 when the seat holds the card (rank then suit: AS, TC, 2D)
//   shape(seat, any 4333 + 5xxx - 5332)   1 when the seat's lengths (spades hearts diamonds clubs) match the
//                                         list: x is any length, any permutes the suits, terms add or remove
//                                         left to right
//   integers, + - * / %, unary - and !, == != < <= > >=, && || (and, or, not), ?:, parentheses, with C's
//   precedence; comments # or // to the end of the line, /* ... */.
// Arithmetic is on 64-bit integers and wraps on overflow; a division or a remainder by 0 is 0; division
// truncates toward zero. tricks, score and imps need the solver, and rnd would deal another sequence on
// every run: they are refused with a message saying so.

#include "hand/VariablesGlobales.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vasterel {

// Why a condition does not compile. The numbers are stable: a front end may key its own texts on them.
enum class CodeCondition : uint8_t {
    CaractereInconnu = 1,     // a character that is no part of the language
    ExpressionAttendue = 2,   // a number, a function or '(' was expected
    ParentheseAttendue = 3,   // '(' after a function's name, or ')'
    VirguleAttendue = 4,      // ',' between arguments
    SiegeAttendu = 5,         // north, east, south or west
    CouleurAttendue = 6,      // spades, hearts, diamonds or clubs
    CarteAttendue = 7,        // a card such as AS
    FormeAttendue = 8,        // a shape such as 4333, 5xxx or any 4432
    FormeImpossible = 9,      // a shape whose lengths do not make 13 cards
    NomInconnu = 10,          // a name the language does not have
    NonDisponible = 11,       // a function of the language that needs the solver or chance
    DeuxPointsAttendus = 12,  // the ':' of a '?'
    FinAttendue = 13,         // an operator or the end, after a complete expression
    NombreTropGrand = 14,     // an integer above 2147483647
    TropImbrique = 15,        // nesting deeper than the compiler accepts
    TropLong = 16,            // a text longer than the compiler accepts
    CommentaireNonFerme = 17, // a '/*' without its '*/'
    ConditionVide = 18,       // nothing but blanks and comments
};

// What() reads "column 14: expected ')' after the seat" (with "line 2, " in front when the text has several
// lines); line and column count characters from 1.
struct ConditionError : std::invalid_argument {
    ConditionError(CodeCondition code, int ligne, int colonne, const std::string &message);
    CodeCondition code;
    int ligne, colonne;
};

class Condition {
  public:
    // Throws ConditionError.
    static Condition Compile(std::string_view texte);

    // Evaluated without allocation and without writing anything shared: any number of threads may evaluate
    // one condition at once.
    bool Holds(const TCarreWord &donne) const { return Value(donne) != 0; }
    int64_t Value(const TCarreWord &donne) const;
    const std::string &Text() const { return texte_; }

    // The program: a postfix sequence with jumps for && || ?:, so that evaluating it is one pass over an
    // array with a stack of known depth.
    enum class Op : uint8_t;
    struct Instruction {
        Op op;
        uint8_t siege = 0;
        uint8_t couleur = 0; // 0: the whole hand
        uint8_t rang = 0;
        int32_t index = 0;  // a weight table, a shape or a jump target
        int64_t valeur = 0; // a constant
    };

  private:
    Condition() = default;
    friend class CompilateurCondition;

    std::string texte_;
    std::vector<Instruction> programme_;
    std::vector<std::vector<uint64_t>> formes_; // one bit per (s, h, d, c) length, 14^4 bits each
};

} // namespace vasterel
