// The single-suit solver: hand-made suits, then random small suits against a plain minimax of the same
// problem, with the request's table and the answers by shape in use and the bound it reports put to the
// test.

#include "solver/SolveSuit.h"
#include "hand/VariablesGlobales.h"
#include "solver/TablesSolveur.h"

#include "Tenue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace vasterel;

namespace {

using test::Tenue;

struct Probleme {
    TableBornee<uint32_t, 1, 4> h{};
    int entameur = 1;
};

struct Reponse {
    int plis, lb, last;
};

// parForme: through the answers by shape of the table (SolveurCouleur::Resout).
Reponse Resout(const Probleme &p, int mini, TablesQT *tables = nullptr, int couleur = 1,
               bool parForme = false) {
    SolveurCouleur sc;
    for (int j = 1; j <= 4; ++j) {
        sc.SCM[j] = p.h[j];
        sc.SLM[j] = NumberOnes[p.h[j]];
    }
    sc.EntameurQT = p.entameur;
    sc.CouleurQT = couleur;
    sc.Tables = tables;
    Reponse r{};
    if (parForme) {
        const EntreeQT e = sc.Resout(mini);
        return {e.Plis, e.LB, e.Last};
    }
    r.plis = sc.SolveSuit(mini, r.lb, r.last);
    return r;
}

// Plain minimax of the same game: can the side of the leader win `need` tricks in a row, leading each one
// from the hand that won the one before, the last of them won by `sortie` (0: by either hand)? Every seat
// that holds a card of the suit plays one.
bool Gagne(std::array<uint32_t, 5> h, int meneur, int need, int sortie) {
    if (h[meneur] == 0) return false;
    const int s2 = Suiv[meneur], s3 = Part[meneur], s4 = Prec[meneur];
    auto cartes = [&](int j) {
        std::vector<int> v;
        for (int r = 0; r < 13; ++r)
            if (h[j] & (1u << r)) v.push_back(r);
        if (v.empty()) v.push_back(-1);
        return v;
    };
    auto joue = [&](int j, int r) {
        if (r >= 0) h[j] &= ~(1u << r);
    };
    auto rend = [&](int j, int r) {
        if (r >= 0) h[j] |= 1u << r;
    };
    for (int a : cartes(meneur)) {
        joue(meneur, a);
        bool tousB = true;
        for (int b : cartes(s2)) {
            joue(s2, b);
            bool unC = false;
            for (int c : cartes(s3)) {
                joue(s3, c);
                bool tousD = true;
                for (int d : cartes(s4)) {
                    joue(s4, d);
                    const int haut = std::max({a, b, c, d});
                    const int gagnant = haut == a ? meneur : haut == b ? s2 : haut == c ? s3 : s4;
                    bool ok;
                    if (gagnant % 2 != meneur % 2)
                        ok = false;
                    else if (need == 1)
                        ok = sortie == 0 || gagnant == sortie;
                    else
                        ok = Gagne(h, gagnant, need - 1, sortie);
                    rend(s4, d);
                    if (!ok) {
                        tousD = false;
                        break;
                    }
                }
                rend(s3, c);
                if (tousD) {
                    unC = true;
                    break;
                }
            }
            rend(s2, b);
            if (!unC) {
                tousB = false;
                break;
            }
        }
        rend(meneur, a);
        if (tousB) return true;
    }
    return false;
}

int PlisMinimax(const Probleme &p, int mini) {
    std::array<uint32_t, 5> h{};
    for (int j = 1; j <= 4; ++j)
        h[j] = p.h[j];
    int n = 0;
    while (n < mini && Gagne(h, p.entameur, n + 1, 0))
        ++n;
    return n;
}

Probleme Aleatoire(std::mt19937 &rng, int cartes) {
    std::vector<int> rangs(13);
    for (int r = 0; r < 13; ++r)
        rangs[static_cast<size_t>(r)] = r;
    std::shuffle(rangs.begin(), rangs.end(), rng);
    Probleme p;
    for (int i = 0; i < cartes; ++i)
        p.h[std::uniform_int_distribution<int>(1, 4)(rng)] |= 1u << rangs[static_cast<size_t>(i)];
    p.entameur = std::uniform_int_distribution<int>(1, 4)(rng);
    return p;
}

// The problem restricted to the cards of m: what the request's table holds once those are all that is left.
Probleme Restreint(const Probleme &p, uint32_t m, int entameur) {
    Probleme q;
    for (int j = 1; j <= 4; ++j)
        q.h[j] = p.h[j] & m;
    q.entameur = entameur;
    return q;
}

} // namespace

TEST(SolveSuit, CouleursConstruites) {
    struct Cas {
        const char *n, *e, *s, *w; // holdings of seats 1 to 4
        int entameur, mini, plis, last;
        const char *pourquoi;
    };
    const Cas cas[] = {
        {"AKQ", "J54", "", "32", 1, 7, 3, 1, "three top cards, the run ends where it began"},
        {"AQ", "K5", "32", "4", 1, 7, 1, 1, "the Q is never a winner on lead: only the A"},
        {"AKQ", "J54", "", "32", 1, 1, 1, 1, "bound 1: one trick at most"},
        {"AKQ", "J54", "", "32", 1, 0, 0, 0, "bound 0: nothing is searched"},
        {"AK", "T987", "QJ32", "654", 1, 7, 2, 1, "A K opposite Q J 3 2: blocked after two tricks"},
        {"AK", "T987", "QJ32", "654", 3, 7, 2, 2, "led from the long hand the block stays: it ends in N"},
        {"A", "T98", "KQ32", "765", 1, 7, 1, 1, "bare A: the lead stays stranded in N"},
        {"A", "T98", "KQ32", "765", 3, 7, 1, 2, "S leads to the bare A and cannot get back"},
        {"A2", "T98", "KQ43", "765", 3, 7, 4, 1,
         "an entry card: S leads the K and Q first, then the 3 to the A"},
        {"AKQJ", "", "", "", 1, 7, 4, 1, "nobody follows: every card is credited at once"},
        {"K2", "A3", "54", "76", 1, 7, 0, 0, "the A behind: no lead can win the first trick"},
        {"", "A3", "K54", "76", 3, 7, 0, 0, "the master card is the opponents'"},
        {"AK2", "Q543", "", "J", 1, 7, 2, 1, "the count never exceeds what the defence allows"},
        // A K 2 opposite J 8 3, against Q 9 and T 6: the third round reaches the J.
        {"AK2", "Q9", "J83", "T6", 1, 7, 3, 2, "the 2 to the J after A and K: it ends opposite"},
        {"AK2", "Q9", "J83", "T6", 1, 2, 2, 1,
         "bound 2: the two tricks end where they began, the J is out of reach"},
    };
    for (const auto &c : cas) {
        Probleme p;
        p.h[1] = Tenue(c.n), p.h[2] = Tenue(c.e), p.h[3] = Tenue(c.s), p.h[4] = Tenue(c.w);
        p.entameur = c.entameur;
        const Reponse r = Resout(p, c.mini);
        EXPECT_EQ(r.plis, c.plis) << c.pourquoi;
        EXPECT_EQ(r.last, c.last) << c.pourquoi;
        // With the request's table the tricks after the first are read from it: the same answer.
        TablesQT tables;
        tables.InitPlisQT();
        const Reponse t = Resout(p, c.mini, &tables);
        EXPECT_EQ(t.plis, c.plis) << c.pourquoi << " (table)";
        EXPECT_EQ(t.last, c.last) << c.pourquoi << " (table)";
        EXPECT_EQ(r.plis, PlisMinimax(p, c.mini)) << c.pourquoi;
        if (r.plis == 0) {
            EXPECT_EQ(r.lb, 13) << c.pourquoi;
        }
    }
}

// Random small suits (all four holdings, every bound): the count equals the minimax; each exit it reports
// is reachable; and the count still holds when the cards below the bound it reports change hands (each seat
// keeping its length), which is what the transposition table relies on. At notrump the table shortcut is
// in use, filled the way a request fills it.
TEST(SolveSuit, AleatoireContreMinimax) {
    std::mt19937 rng(4242);
    TablesQT tables, partagee;
    for (int essai = 0; essai < 3000; ++essai) {
        const int cartes = std::uniform_int_distribution<int>(1, 9)(rng);
        const Probleme p = Aleatoire(rng, cartes);
        // Without a table; with one filled beforehand, as the search meets the smaller sets of cards; with an
        // empty one, which the search fills as it goes, asked through the answers by shape that every problem
        // of the test shares.
        const int mode = essai % 3;
        tables.InitPlisQT();
        TableBornee<uint64_t, 1, 4> signature{};
        signature[1] = TablesQT::Signature(p.h[1], p.h[2], p.h[3], p.h[4]);
        partagee.InitPlisQT(signature);
        const uint32_t tout = p.h[1] | p.h[2] | p.h[3] | p.h[4];
        for (int mini = 1; mini <= 7; ++mini) {
            if (mode == 1) {
                std::vector<uint32_t> sous;
                for (uint32_t m = tout;; m = (m - 1) & tout) {
                    if (m != tout && m != 0) sous.push_back(m);
                    if (m == 0) break;
                }
                std::sort(sous.begin(), sous.end(),
                          [](uint32_t a, uint32_t b) { return NumberOnes[a] < NumberOnes[b]; });
                for (uint32_t m : sous)
                    for (int j = 1; j <= 4; ++j) {
                        if (tables.Calculee(j, 1, mini, m)) continue;
                        const Reponse r = Resout(Restreint(p, m, j), mini, &tables);
                        tables.Ecrit(j, 1, mini, m, r.plis, r.lb, r.last);
                    }
            }
            const Reponse r = mode == 0   ? Resout(p, mini)
                              : mode == 1 ? Resout(p, mini, &tables)
                                          : Resout(p, mini, &partagee, 1, true);
            const int attendu = PlisMinimax(p, mini);
            ASSERT_EQ(r.plis, attendu) << "essai " << essai << " bound " << mini;
            if (r.plis == 0) continue;
            std::array<uint32_t, 5> h{};
            for (int j = 1; j <= 4; ++j)
                h[j] = p.h[j];
            if (r.last & 1) {
                EXPECT_TRUE(Gagne(h, p.entameur, r.plis, p.entameur)) << "essai " << essai;
            }
            if (r.last & 2) {
                EXPECT_TRUE(Gagne(h, p.entameur, r.plis, Part[p.entameur])) << "essai " << essai;
            }

            // The cards below the bound change hands at random, lengths kept.
            const uint32_t bas = tout & ((1u << r.lb) - 1);
            for (int k = 0; k < 4; ++k) {
                std::vector<int> proprietaires;
                for (int rr = 0; rr < 13; ++rr)
                    if (bas & (1u << rr))
                        for (int j = 1; j <= 4; ++j)
                            if (p.h[j] & (1u << rr)) proprietaires.push_back(j);
                std::shuffle(proprietaires.begin(), proprietaires.end(), rng);
                std::array<uint32_t, 5> g{};
                for (int j = 1; j <= 4; ++j)
                    g[j] = p.h[j] & ~bas;
                size_t i = 0;
                for (int rr = 0; rr < 13; ++rr)
                    if (bas & (1u << rr)) g[proprietaires[i++]] |= 1u << rr;
                EXPECT_TRUE(Gagne(g, p.entameur, r.plis, 0)) << "essai " << essai << " bound " << mini;
                if (r.last & 1) {
                    EXPECT_TRUE(Gagne(g, p.entameur, r.plis, p.entameur)) << "essai " << essai;
                }
                if (r.last & 2) {
                    EXPECT_TRUE(Gagne(g, p.entameur, r.plis, Part[p.entameur])) << "essai " << essai;
                }
            }
        }
    }
}

// The answers are packed into a few bits each: the extreme values read back as written, and an answer of a
// suit whose holdings changed never reads as computed, even once the suit's generation number has wrapped.
TEST(SolveSuit, TableDesReponses) {
    TablesQT tables;
    tables.InitPlisQT();
    TableBornee<uint64_t, 1, 4> signature{};
    signature[2] = TablesQT::Signature(1, 2, 4, 8);
    tables.InitPlisQT(signature);
    const struct {
        int j, b, plis, lb, last;
    } cas[] = {{1, 0, 0, 13, 0}, {4, 7, 7, 0, 3}, {2, 7, 7, 13, 3}, {3, 3, 3, 12, 2}};
    for (const auto &c : cas) {
        tables.Ecrit(c.j, 2, c.b, 0xF, c.plis, c.lb, c.last);
        ASSERT_TRUE(tables.Calculee(c.j, 2, c.b, 0xF));
        const EntreeQT e = tables.Lit(c.j, 2, c.b, 0xF);
        EXPECT_EQ(e.Plis, c.plis);
        EXPECT_EQ(e.LB, c.lb);
        EXPECT_EQ(e.Last, c.last);
        EXPECT_FALSE(tables.Calculee(c.j, 1, c.b, 0xF)) << "another suit";
    }
    for (int n = 1; n <= 300; ++n) {
        signature[2] = TablesQT::Signature(1, 2, 4, 8 + 16 * static_cast<uint32_t>(n));
        tables.InitPlisQT(signature);
        for (const auto &c : cas)
            ASSERT_FALSE(tables.Calculee(c.j, 2, c.b, 0xF)) << "after " << n << " new holdings";
        // Written again one generation in two: the wrap must not revive it.
        if (n % 2 == 0) tables.Ecrit(1, 2, 0, 0xF, 0, 13, 0);
    }
}
