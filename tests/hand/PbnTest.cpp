/*
 * Tests deal and hand text: ParseDeal and FormatDeal round trip, malformed deals throw PbnError
 * whose message names the fault, hostile bytes in those messages are escaped through
 * ExtraitLisible, and seat and strain names map to their numbers. The error cases are matched by
 * substring, so the context added around each message may change without breaking them.
 */
#include "hand/Pbn.h"

#include "hand/ExtraitLisible.h"

#include <gtest/gtest.h>

using namespace vasterel;

TEST(Pbn, AllerRetour) {
    const char *texte = "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3";
    const TCarreWord deal = ParseDeal(texte);
    EXPECT_EQ(FormatDeal(deal), texte);
    // Rank 2 is bit 0 and the ace bit 12, so Q, J and 6 are bits 10, 9 and 4.
    EXPECT_EQ(deal[1][1], (1 << 10) | (1 << 9) | (1 << 4)); // N spades Q J 6
    // Hands are given clockwise from the named seat.
    EXPECT_EQ(FormatDeal(ParseDeal("E:873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3 QJ6.K652.J85.T98")),
              texte);
    // A void may be written "-" and a ten "10"; formatting gives the void as an empty field and
    // the ten as T.
    EXPECT_EQ(FormatHand(ParseHand("-.AK10..2")), ".AKT..2");
}

TEST(Pbn, EntreesInvalides) {
    struct Cas {
        const char *texte, *message;
    };
    const Cas cas[] = {
        {"QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3",
         "must start with the first seat"},
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652", "3 hand(s)"},
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3 2...",
         "more than four hands"},
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJZ", "'Z' at column 16"},
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AQ942.AT4.32.KJ3",
         "the Q of S is held by both N and W"},
        {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A765 AT942.AQ4.32.KJ3", "hands of unequal size"},
        {"N:QJ6.K652.J85 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3", "3 suit(s) found"},
        {"N:QQJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3", "written twice"},
        {"N:... ... ... ...", "hold no cards"},
    };
    for (const auto &c : cas) {
        try {
            ParseDeal(c.texte);
            // Reached only when the parse accepted the text, which is the failure under test.
            ADD_FAILURE() << "accepted: " << c.texte;
        } catch (const PbnError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Hostile text comes back in a message that a terminal shows as it is: short, escaped, whole characters.
TEST(Pbn, MessagesLisibles) {
    using namespace std::string_literals;
    // A hand of a million aces: the message must still quote only an 80-character excerpt of deal
    // and hand, each ended by an ellipsis.
    const std::string long_ = "N:" + std::string(1'000'000, 'A');
    const struct {
        std::string texte, message;
    } cas[] = {
        {"N:AK\0Q... ... ... ..."s,
         "'N:AK\\0Q... ... ... ...': N hand 'AK\\0Q...': '\\0' at column 3 is not a rank"},
        {"N:A\x1b[2J... ... ... ...", "'N:A\\x1b[2J... ... ... ...'"},
        {"N:Aé... ... ... ...", "'é' at column 2 is not a rank"},
        {"N:A\xe9... ... ... ...", "'\\xe9' at column 2 is not a rank"},
        {"N:A\u202e... ... ... ...", "'\\u202e' at column 2"},
        {long_, "deal 'N:" + std::string(78, 'A') + "…': N hand '" + std::string(80, 'A') +
                    "…': the A of S is written twice"},
    };
    for (const auto &c : cas) {
        try {
            ParseDeal(c.texte);
            ADD_FAILURE() << "accepted: " << c.texte.substr(0, 40);
        } catch (const PbnError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // However long or hostile the input, the message stays under 400 bytes.
            EXPECT_LT(std::string(e.what()).size(), 400u);
        }
    }
    // A character cut at the end of the excerpt is not cut in half.
    EXPECT_EQ(ExtraitLisible("abcé", 3), "abc…");
    EXPECT_EQ(ExtraitLisible("abcé", 4), "abcé");
    // A lone UTF-8 lead byte is not a character, so it is escaped byte by byte.
    EXPECT_EQ(ExtraitLisible("\xc3", 4), "\\xc3");
    EXPECT_EQ(ExtraitLisible("\xc2\x9b"
                             "31m\x7f\t"),
              "\\u009b31m\\x7f\\t");
}

TEST(Pbn, Noms) {
    // Letters are read in either case; an unknown letter gives 0.
    EXPECT_EQ(SeatFromLetter('w'), 4);
    EXPECT_EQ(SeatFromLetter('X'), 0);
    // Strains run 1 for spades to 5 for notrump, and a digit is taken as the strain number;
    // unknown text gives 0.
    EXPECT_EQ(StrainFromText("nt"), 5);
    EXPECT_EQ(StrainFromText("H"), 2);
    EXPECT_EQ(StrainFromText("4"), 4);
    EXPECT_EQ(StrainFromText("Z"), 0);
}
