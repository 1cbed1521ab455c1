#include "hand/PbnCollection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace vasterel;

namespace {

const char *const Deal1 = "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3";
const char *const Deal2 = "E:QJT5432.T.6.QJ82 .J97543.K7532.94 87.A62.QJT4.AT75 AK96.KQ8.A98.K63";

std::string Fixture() {
    std::ifstream in(VASTEREL_TEST_DATA "/collection.pbn", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Raisons(const std::vector<PbnRemark> &remarques) {
    std::string r;
    for (const auto &m : remarques)
        r += std::to_string(m.number) + "@" + std::to_string(m.line) + ": " + m.reason + "\n";
    return r;
}

} // namespace

// A file as a hand-record program writes it. Board 4's DoubleDummyTricks is deliberately wrong (N NT 9,
// where the deal gives 3): only a solve can tell, so the reader keeps it.
TEST(PbnCollection, Fichier) {
    const std::string texte = Fixture();
    ASSERT_TRUE(texte.starts_with("\xEF\xBB\xBF% PBN")) << "the fixture lost its byte-order mark";
    ASSERT_NE(texte.find("\r\n"), std::string::npos) << "the fixture lost its CR LF line ends";
    const PbnCollection c = ReadPbnCollection(texte);

    ASSERT_EQ(c.boards.size(), 4u) << Raisons(c.refused);
    const int numeros[] = {1, 2, 4, 5}, lignes[] = {9, 16, 45, 48};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.boards[i].number, numeros[i]);
        EXPECT_EQ(c.boards[i].line, lignes[i]);
    }
    EXPECT_EQ(c.boards[0].deal, ParseDeal(Deal1));
    EXPECT_EQ(c.boards[1].deal, ParseDeal(Deal2));
    // The published tables of deals 1 and 2: [declarer][strain], strain 5 notrump.
    ASSERT_TRUE(c.boards[0].tricks && c.boards[1].tricks && c.boards[2].tricks);
    const TTableLevees &t1 = *c.boards[0].tricks, &t2 = *c.boards[1].tricks;
    EXPECT_EQ(t1[1][5], 6);
    EXPECT_EQ(t1[2][1], 8);
    EXPECT_EQ(t1[4][3], 7);
    EXPECT_EQ(t1[3][4], 7);
    // Read from the OptimumResultTable; the same as its DoubleDummyTricks would be.
    EXPECT_EQ(t2[1][2], 10);
    EXPECT_EQ(t2[2][4], 7);
    EXPECT_EQ(t2, ParseDoubleDummyTricks("94a8694a863923739237"));
    EXPECT_EQ((*c.boards[2].tricks)[1][5], 9);
    EXPECT_FALSE(c.boards[3].tricks);

    EXPECT_EQ(c.refusedCount, 3);
    ASSERT_EQ(c.refused.size(), 3u);
    const struct {
        int numero, ligne;
        const char *raison;
    } refus[] = {
        {3, 43, "the A of S is held by both N and W"},
        {6, 52, "the hand of W is not given ('-')"},
        {7, 55, "hands of 5 cards: only full deals of 13 cards a hand are kept"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.refused[i].number, refus[i].numero);
        EXPECT_EQ(c.refused[i].line, refus[i].ligne);
        EXPECT_NE(c.refused[i].reason.find(refus[i].raison), std::string::npos) << c.refused[i].reason;
    }
    ASSERT_EQ(c.tablesDropped.size(), 1u);
    EXPECT_EQ(c.tablesDropped[0].number, 5);
    EXPECT_EQ(c.tablesDropped[0].line, 49);
    EXPECT_NE(c.tablesDropped[0].reason.find("'43983439838a4498a44' is not 20 digits 0 to d"),
              std::string::npos);
}

TEST(PbnCollection, AllerRetour) {
    std::vector<PbnBoard> boards = ReadPbnCollection(Fixture()).boards;
    boards.push_back({12, 0, ParseDeal(Deal2), std::nullopt});
    std::ostringstream out;
    WritePbnCollection(out, boards, "Set \"A\\B\"\nnext");
    const PbnCollection relu = ReadPbnCollection(out.str());
    EXPECT_EQ(relu.refusedCount + relu.tablesDroppedCount, 0) << out.str();
    ASSERT_EQ(relu.boards.size(), boards.size()) << out.str();
    for (size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(relu.boards[i].number, boards[i].number);
        EXPECT_EQ(relu.boards[i].deal, boards[i].deal);
        EXPECT_EQ(relu.boards[i].tricks, boards[i].tricks);
    }
    EXPECT_NE(out.str().find("[Event \"Set \\\"A\\\\B\\\" next\"]\n[Board \"1\"]\n[Deal \"" +
                             std::string(Deal1) + "\"]\n[DoubleDummyTricks \"65657656576867568675\"]\n\n"),
              std::string::npos)
        << out.str();
}

// Layouts of boards and damage within a file: how many boards are kept, and what is said of the others.
TEST(PbnCollection, Cas) {
    const std::string d1 = std::string("[Deal \"") + Deal1 + "\"]",
                      d2 = std::string("[Deal \"") + Deal2 + "\"]";
    std::string lignes;
    for (const char *d : {"N", "E", "S", "W"})
        for (const char *s : {"S", "H", "D", "C", "NT"})
            lignes += std::string("7 ") + d + " " + s + "\n";
    const std::string ort = "[OptimumResultTable \"Result;Declarer;Denomination\"]\n" + lignes;
    const struct {
        std::string texte;
        size_t gardees;
        std::string remarque; // of the first board refused, else of the first table dropped
    } cas[] = {
        // Lines ended by CR alone; boards apart without a blank line, by a second Board or Event tag.
        {"[Board \"1\"]\r" + d1 + "\r\r[Board \"2\"]\r" + d2 + "\r", 2, ""},
        {"[Event \"a\"] " + d1 + "\n[Event \"b\"] " + d2 + "\n", 2, ""},
        // A value "#" repeats the previous board's.
        {d1 + "\n\n[Deal \"#\"]\n", 2, ""},
        {"[Board \"1\"]\n[Deal \"N:QJ6.K652.J85.T98 873]\n\n" + d2, 1,
         "1@2: the value of the tag 'Deal' has no closing '\"'"},
        {"[Board \"1\"]\n{ a comment never closed\n" + d1 + "\n", 0, "1@1: the board has no Deal tag"},
        {d1 + "\n{ a comment never closed\n\n" + d2 + "\n", 1,
         "0@2: the comment '{' opened on this line is not closed"},
        {"[Board \"9\"]\n" + d1 + "\n" + ort, 1, ""},
        {"[Board \"9\"]\n" + d1 + "\n" + ort.substr(0, ort.size() - 7), 1,
         "9@3: OptimumResultTable gives 19 of the 20 results"},
        {"[Board \"9\"]\n" + d1 + "\n" + ort + "7 N Z\n", 1,
         "9@3: OptimumResultTable, line 24: '7 N Z' is not a declarer"},
        {"[Board \"9\"]\n" + d1 + "\n[DoubleDummyTricks \"77777777777777777777\"]\n" + ort, 1, ""},
        {"[Board \"9\"]\n" + d1 + "\n" + ort + lignes + lignes + lignes + lignes + lignes, 1,
         "9@3: OptimumResultTable has more than 100 lines"},
        {"[Board \"9\"]\n" + d1 + "\n[DoubleDummyTricks \"77777777777777777778\"]\n" + ort, 1,
         "9@3: DoubleDummyTricks and OptimumResultTable disagree (W C: 8 against 7); neither is kept"},
        {"[Board \"x\"]\n" + d1 + "\n\n[Board]\n" + d2, 1,
         "2@4: the tag 'Board' has no value in double quotes"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        const PbnCollection lu = ReadPbnCollection(c.texte);
        EXPECT_EQ(lu.boards.size(), c.gardees) << Raisons(lu.refused);
        const std::string remarques = Raisons(lu.refused) + Raisons(lu.tablesDropped);
        if (c.remarque.empty())
            EXPECT_EQ(remarques, "");
        else
            EXPECT_TRUE(remarques.starts_with(c.remarque)) << remarques;
    }
    // Where tables are kept, they are read as written.
    const PbnCollection avecTable = ReadPbnCollection("[Board \"9\"]\n" + d1 + "\n" + ort);
    ASSERT_TRUE(avecTable.boards.at(0).tricks);
    EXPECT_EQ(FormatDoubleDummyTricks(*avecTable.boards[0].tricks), "77777777777777777777");
}

// An input that is no PBN text at all is refused whole, without reading it into memory.
TEST(PbnCollection, EntreesAbsurdes) {
    try {
        ReadPbnCollection("[Board \"1\"]\n" + std::string(PbnMaxLine + 1, 'A'));
        ADD_FAILURE() << "read";
    } catch (const PbnError &e) {
        EXPECT_STREQ(e.what(), "line 2 is longer than 1 MB: the input is not PBN text");
    }
    // A stream that fails part way.
    struct Panne : std::streambuf {
        int_type underflow() override { throw std::ios_base::failure("disk"); }
    } panne;
    std::istream in(&panne);
    EXPECT_THROW(ReadPbnCollection(in), PbnError);
}
