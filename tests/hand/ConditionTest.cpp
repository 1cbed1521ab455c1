/*
 * Tests the deal-condition language. Condition::Compile turns a text into a Condition, and Value
 * evaluates it as an int64 on a deal parsed by ParseDeal. Holds is true when that value is
 * nonzero, and Text gives back the source as typed. Valeurs checks every function, operator and
 * shape pattern on two fixed deals. Erreurs checks that each faulty text throws ConditionError
 * with the expected code, the 1-based column of the fault and a message fragment.
 */
#include "hand/Condition.h"
#include "hand/Pbn.h"

#include <gtest/gtest.h>

using namespace vasterel;

namespace {

// N 4333 19 points, E 4243 17, S 5323 4, W 0544 0.
const char *const Donne1 = "N:AKQ2.KJ3.Q54.A32 JT98.AQ.KJT9.KQJ 76543.T98.A8.T98 .76542.7632.7654";
// N 5332 13 points, E 3334 9, S 4432 18, W 1345 0.
const char *const Donne2 = "N:AKJ32.Q32.K54.32 765.JT9.JT9.AQJT QT98.AK54.AQ3.K4 4.876.8762.98765";

} // namespace

// Each function, operator and shape pattern on two hand-made deals; the value is the expression's on each.
TEST(Condition, Valeurs) {
    // Both deals are in PBN form from North, seats clockwise and suits in the order spades,
    // hearts, diamonds, clubs; in Donne1 West is void in spades.
    const TCarreWord d1 = ParseDeal(Donne1), d2 = ParseDeal(Donne2);
    const struct {
        const char *texte;
        // v1 and v2 are the values on Donne1 and Donne2. Several rows pack two counts into one
        // number: jacks(east) * 10 + tens(east) is 32 on Donne1, for three jacks and two tens.
        // Division truncates toward zero, so -7 / 2 * 10 + -7 % 3 is -3 * 10 + -1 = -31, and
        // dividing by zero gives 0. Comparisons, !, not, &&, || and their word forms give only 0
        // or 1.
        int64_t v1, v2;
    } cas[] = {
        // Points, lengths, controls, losers, honours.
        {"hcp(north)", 19, 13},
        {"hcp(north) + hcp(south)", 23, 31},
        {"hcp(north, spades)", 9, 8},
        {"hcps(east, clubs)", 6, 7},
        {"spades(north)", 4, 5},
        {"hearts(west)", 5, 3},
        {"diamond(east)", 4, 3},
        {"clubs(south)", 3, 2},
        {"controls(north)", 6, 4},
        {"control(east, hearts)", 2, 0},
        {"loser(north)", 6, 7}, // AKQx 0, Kxx 2, Qxx 2, Axx 2 / AKxxx 1, Qxx 2, Kxx 2, xx 2
        {"losers(west, spades)", 0, 1},
        {"loser(east, hearts)", 1, 3}, // AQ doubleton 1 / JT9 3
        {"aces(north) * 10 + kings(east)", 22, 10},
        {"queens(north, diamonds)", 1, 0},
        {"jacks(east) * 10 + tens(east)", 32, 33},
        {"top3(north, spades)", 3, 2},
        {"top5(east)", 10, 8},
        {"c13(north)", 25, 17},
        {"pt9(north) * 10 + pt4(north)", 252, 171},
        {"hascard(south, TC)", 1, 0},
        {"hascard(east, tc) + hascard(north, AS) * 2", 2, 3},
        {"hascard(west, 2D)", 1, 1},
        // Shapes: exact, any, x, and terms added and removed left to right.
        {"shape(north, 4333)", 1, 0},
        {"shape(north, any 4333 + any 4432 + 5xxx - 5332)", 1, 0},
        {"shape(south, any 4432)", 0, 1},
        {"shape(east, any 4432)", 1, 0},
        {"shape(north, 5xxx)", 0, 1},
        {"shape(north, 5xxx - 5332)", 0, 0},
        {"shape(west, x5xx)", 1, 0},
        {"shape(west, any 5440)", 1, 0},
        {"shape(west, any 0xxx)", 1, 0},
        {"shape(west, any 5xxx - any 5440)", 0, 1},
        {"shape(north, xxxx - 4333 + any 4333)", 1, 1},
        {"SHAPE(North, ANY 4333) && HCP(NORTH) >= 19", 1, 0},
        // Operators, precedence and associativity as in C.
        {"1 + 2 * 3", 7, 7},
        {"(1 + 2) * 3", 9, 9},
        {"10 - 4 - 3", 3, 3},
        {"2 * 3 % 4", 2, 2},
        {"7 / 2 * 10 + 7 % 3", 31, 31},
        {"-7 / 2 * 10 + -7 % 3", -31, -31},
        {"5 / 0 + 5 % 0", 0, 0},
        {"hcp(north) > 18", 1, 0},
        {"hcp(north) >= 19", 1, 0},
        {"hcp(north) < 19", 0, 1},
        {"hcp(north) <= 13", 0, 1},
        {"hcp(north) == 13", 0, 1},
        {"hcp(north) != 13", 1, 0},
        {"1 < 2 == 1", 1, 1},
        {"!0 + !5 * 10", 1, 1},
        {"not hcp(west)", 1, 1},
        {"- -3 + -hcp(north)", -16, -10},
        {"1 || 0 && 0", 1, 1},
        {"5 && 3", 1, 1},
        {"0 || 7", 1, 1},
        {"0 or 0", 0, 0},
        {"1 and 2", 1, 1},
        {"hcp(north) > 15 ? 1 : 2", 1, 2},
        {"0 ? 1 : 0 ? 2 : 3", 3, 3},
        {"1 ? 0 ? 4 : 5 : 6", 5, 5},
        {"1 + 2 > 2 && 3", 1, 1},
        // Comments.
        {"hcp(north) # points", 19, 13},
        {"/* north */ hcp(north) // points", 19, 13},
        {"hcp(north)\n# a line\n+ 1", 20, 14},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        // Compile throws on bad text, so each table row must also be valid syntax.
        const Condition condition = Condition::Compile(c.texte);
        EXPECT_EQ(condition.Text(), c.texte);
        EXPECT_EQ(condition.Value(d1), c.v1);
        EXPECT_EQ(condition.Value(d2), c.v2);
        // Holds is checked on the first deal only, as Value != 0. The overflow row below expects
        // unsigned 64-bit wrap-around, not an error.
        EXPECT_EQ(condition.Holds(d1), c.v1 != 0);
    }
    // Overflow wraps.
    EXPECT_EQ(Condition::Compile("2147483647 * 2147483647 * 4").Value(d1),
              static_cast<int64_t>(uint64_t{2147483647} * uint64_t{2147483647} * 4));
}

TEST(Condition, Erreurs) {
    // Both nest well past the limit, and both fail at column 101, where the 101st opener stands.
    const std::string profond = std::string(150, '(') + "1" + std::string(150, ')');
    const std::string nons = std::string(300, '!') + "1";
    const struct {
        std::string texte;
        CodeCondition code;
        // Columns count from 1 within the current line. A fault at the end points one past the
        // last character: "hcp(north" has 9 characters and fails at 10, and "  # nothing" has 11
        // and fails at 12.
        int colonne;
        std::string message;
    } cas[] = {
        {"", CodeCondition::ConditionVide, 1, "column 1: the condition is empty"},
        {"  # nothing", CodeCondition::ConditionVide, 12, "the condition is empty"},
        {"hcp(north", CodeCondition::ParentheseAttendue, 10,
         "column 10: expected ',' and a suit, or ')', after the seat, found the end of the condition"},
        {"hcp(nord)", CodeCondition::SiegeAttendu, 5,
         "column 5: expected a seat (north, east, south or west) as the first argument of hcp, found 'nord'"},
        {"hcp(north, sans)", CodeCondition::CouleurAttendue, 12, "expected a suit (spades, hearts"},
        {"spades(north, hearts)", CodeCondition::ParentheseAttendue, 13,
         "expected ')' after the seat, found ','"},
        {"hcp(north) >", CodeCondition::ExpressionAttendue, 13,
         "expected a number, a function such as hcp(north) or '(', found the end of the condition"},
        {"hcp(north) = 10", CodeCondition::CaractereInconnu, 12, "compare with '=='"},
        {"hcp(north) & 1", CodeCondition::CaractereInconnu, 12, "use '&&'"},
        {"hcp(north) @ 1", CodeCondition::CaractereInconnu, 12, "column 12: '@' is not part of a condition"},
        {"1 > é", CodeCondition::CaractereInconnu, 5, "column 5: 'é' is not part"},
        {"1 > \x1b[2J", CodeCondition::CaractereInconnu, 5, "'\\x1b' is not part"},
        {"spades(north) > 4 5", CodeCondition::FinAttendue, 19,
         "expected an operator or the end of the condition, found '5'"},
        {"1 + 2)", CodeCondition::FinAttendue, 6, "found ')'"},
        {"(1 + 2", CodeCondition::ParentheseAttendue, 7, "expected ')' to close the '(' of column 1"},
        {"1 ? 2", CodeCondition::DeuxPointsAttendus, 6, "expected ':' for the '?' of column 3"},
        {"north > 1", CodeCondition::ExpressionAttendue, 1, "north is a seat, not a value"},
        {"spades > 1", CodeCondition::ExpressionAttendue, 1, "spades is a suit, not a value"},
        {"hcp north", CodeCondition::ParentheseAttendue, 5, "expected '(' after hcp"},
        {"hcpp(north)", CodeCondition::NomInconnu, 1, "unknown name 'hcpp'"},
        {"tricks(north, spades) > 9", CodeCondition::NonDisponible, 1,
         "tricks needs the double-dummy solver; it is not available in a deal condition"},
        {"shape(north, 4442)", CodeCondition::FormeImpossible, 14,
         "column 14: the shape 4442 holds 14 cards, a hand holds 13"},
        {"shape(north, 9xx5)", CodeCondition::FormeImpossible, 14, "the shape 9xx5 holds more than 13 cards"},
        {"shape(north, 433)", CodeCondition::FormeAttendue, 14, "expected a shape of four lengths"},
        {"shape(north, any 43333)", CodeCondition::FormeAttendue, 18, "found '43333'"},
        {"shape(north, 4333 +)", CodeCondition::FormeAttendue, 20, "found ')'"},
        {"shape(north, 4333 - ", CodeCondition::FormeAttendue, 21, "found the end of the condition"},
        {"shape(north 4333)", CodeCondition::VirguleAttendue, 13, "expected ',' and a list of shapes"},
        {"hascard(north, ZS)", CodeCondition::CarteAttendue, 16, "expected a card, its rank then its suit"},
        {"hascard(north, AS", CodeCondition::ParentheseAttendue, 18, "expected ')' after the card"},
        {"99999999999 > 1", CodeCondition::NombreTropGrand, 1, "too large (at most 2147483647)"},
        {"1 /* x", CodeCondition::CommentaireNonFerme, 3, "the comment '/*' is not closed"},
        {"hcp(north) > 1\n&& hcp(south) >", CodeCondition::ExpressionAttendue, 16,
         "line 2, column 16: expected"},
        {profond, CodeCondition::TropImbrique, 101, "nested too deeply"},
        {nons, CodeCondition::TropImbrique, 101, "nested too deeply"},
        {std::string(100'001, ' '), CodeCondition::TropLong, 100'001, "longer than 100000 characters"},
    };
    for (const auto &c : cas) {
        // Long inputs such as the 100001 spaces are cut to 60 characters for the trace.
        SCOPED_TRACE(c.texte.substr(0, 60));
        try {
            Condition::Compile(c.texte);
            ADD_FAILURE() << "compiled";
        } catch (const ConditionError &e) {
            EXPECT_EQ(e.code, c.code) << e.what();
            EXPECT_EQ(e.colonne, c.colonne) << e.what();
            // The message is matched as a substring, so a case may list only the part that
            // matters.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
