// The transposition table on its own: paths found by the owners of the cards they cover, newest first; the
// budget that empties the table rather than grow past it; the generation that tells an entry index is stale.

#include "solver/TableTransposition.h"

#include <gtest/gtest.h>

using namespace vasterel;

namespace {

using Owners = TableBornee<uint32_t, 1, 4>;

// A path over the k top cards of each suit of the given owners, and an entry that tells it apart.
TTChemin Chemin(const Owners &o, int k) {
    TTChemin c;
    for (int s = 1; s <= 4; ++s)
        c.Mot[s] = TTChemin::Code(o[s], k);
    return c;
}
TTEPN Entree(int min) {
    TTEPN e;
    e.MinBorne = static_cast<uint8_t>(min);
    return e;
}
// The MinBorne of the first entry of the position that matches the owners, -1 for none.
int Trouve(const TableTransposition &t, int64_t cle, int emplacement, const Owners &o) {
    const int32_t ep = t.Parcourt(t.Tete(cle, emplacement), o, [](int32_t) { return true; });
    return ep == Nil ? -1 : t.Entree(ep).MinBorne;
}

} // namespace

TEST(TableTransposition, CheminsParPositionLePlusRecentDabord) {
    TableTransposition t;
    const Owners a{{0xC0000000u, 0x40000000u, 0, 0}}; // the top cards of suits 1 and 2 at seats 4 and 2
    Owners b = a;
    b[3] = 0x80000000u; // the top card of suit 3 elsewhere
    const int ici = TableTransposition::Emplacement(1, 5), ailleurs = TableTransposition::Emplacement(2, 5);
    EXPECT_EQ(t.Tete(7, ici), Nil);

    t.Ajoute(7, ici, Chemin(a, 1), Entree(1));
    t.Ajoute(7, ici, Chemin(a, 0), Entree(2)); // covers no card: matches any owners
    t.Ajoute(8, ici, Chemin(a, 1), Entree(3));
    for (int i = 0; i <= BlocTT::Taille; ++i) // one block more than full
        t.Ajoute(9, ailleurs, Chemin(b, 1), Entree(4 + i));

    EXPECT_EQ(Trouve(t, 7, ici, a), 2);       // the newest matching path wins
    EXPECT_EQ(Trouve(t, 7, ici, b), 2);       // only the path that covers nothing matches b
    EXPECT_EQ(Trouve(t, 8, ici, a), 3);       // another key, another position
    EXPECT_EQ(Trouve(t, 8, ici, b), -1);      // b differs on the one card the path covers
    EXPECT_EQ(Trouve(t, 7, ailleurs, a), -1); // same key, another seat on lead
    EXPECT_EQ(Trouve(t, 9, ailleurs, b), 4 + BlocTT::Taille);

    // A lookup reads the matching paths until one decides, across the position's blocks, the oldest last.
    int vus = 0;
    const int32_t ep =
        t.Parcourt(t.Tete(9, ailleurs), b, [&](int32_t) { return ++vus == BlocTT::Taille + 1; });
    EXPECT_EQ(vus, BlocTT::Taille + 1);
    EXPECT_EQ(t.Entree(ep).MinBorne, 4);
    EXPECT_EQ(t.Parcourt(t.Tete(9, ailleurs), b, [](int32_t) { return false; }), Nil);
    EXPECT_EQ(t.Stats().chemins, 4u + BlocTT::Taille);
}

// Under a budget the table never holds more than it allows: it empties itself, bumps its generation (entry
// indices read before are stale) and goes on storing.
TEST(TableTransposition, BudgetEtGeneration) {
    constexpr size_t budget = size_t{1} << 20;
    TableTransposition t;
    t.Limite(budget);
    const Owners o{};
    const uint32_t g0 = t.Generation();
    int64_t derniere = 0;
    for (int64_t cle = 1; cle <= 200000; ++cle) {
        t.Ajoute(cle, 1, Chemin(o, 0), Entree(static_cast<int>(cle % 13)));
        ASSERT_LE(t.Octets(), budget) << cle;
        derniere = cle;
    }
    const auto &st = t.Stats();
    EXPECT_GT(st.depassements, 0u);
    EXPECT_EQ(st.vidages, st.depassements);
    EXPECT_EQ(t.Generation(), g0 + st.vidages);
    EXPECT_EQ(Trouve(t, derniere, 1, o), static_cast<int>(derniere % 13)); // stored after the last emptying
    EXPECT_EQ(Trouve(t, 1, 1, o), -1);                                     // forgotten

    // Emptying by hand: nothing found, a new generation, the pools' memory kept for the next request.
    const size_t octets = t.Octets();
    t.Vide();
    EXPECT_EQ(Trouve(t, derniere, 1, o), -1);
    EXPECT_EQ(t.Generation(), g0 + st.vidages);
    EXPECT_EQ(t.Blocs(), 0u);
    EXPECT_EQ(t.Octets(), octets);
}

// A map grown by a large request and emptied is made small again for a small one (clearing it whole would
// cost each small request more than its search): what is stored after is found, what was before is not,
// and it grows again for the next large request.
TEST(TableTransposition, CarteRapetisseeApresUneGrandeRequete) {
    TableTransposition t;
    const Owners o{};
    const auto remplit = [&](int64_t debut, int64_t n) {
        for (int64_t cle = debut; cle < debut + n; ++cle)
            t.Ajoute(cle, 2, Chemin(o, 0), Entree(static_cast<int>(cle % 13)));
    };
    const auto tousTrouves = [&](int64_t debut, int64_t n) {
        for (int64_t cle = debut; cle < debut + n; ++cle)
            if (Trouve(t, cle, 2, o) != static_cast<int>(cle % 13)) return false;
        return true;
    };
    remplit(1, 100000);
    const size_t grande = t.Octets();
    t.Vide();
    remplit(500000, 10);
    EXPECT_TRUE(tousTrouves(500000, 10));
    EXPECT_EQ(Trouve(t, 5, 2, o), -1);
    t.Vide();
    EXPECT_LT(t.Octets(), grande);
    EXPECT_EQ(Trouve(t, 500003, 2, o), -1);
    remplit(1000000, 100000);
    EXPECT_TRUE(tousTrouves(1000000, 100000));
    EXPECT_EQ(Trouve(t, 500003, 2, o), -1);
}
