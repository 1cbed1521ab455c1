// A large comparison with the reference solver on random partial deals: 2 to 7 cards a hand, every seat on
// lead, notrump and every trump suit. The trick estimators go wrong on rare positions that the fixed test
// suites do not reach; this finds them. Too slow for the default suite: run it by hand after a change to the
// search or its estimators.
//   bench_partial_compare [DEALS [SEED]]     (default 2500 deals, 20 positions each)
// Prints every disagreement with its position, then a summary; exits 1 on any disagreement.

#include "hand/Pbn.h"
#include "solver/Echange.h"
#include "solver/OracleDds.h"
#include "solver/SolveurDM.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace vasterel;

int main(int argc, char **argv) {
    const unsigned long donnes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2500;
    const unsigned long graine = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    std::mt19937 rng(static_cast<unsigned>(graine));
    SolveurDM solveur;
    unsigned long positions = 0, ecarts = 0;
    for (unsigned long n = 0; n < donnes; ++n) {
        const int cartes = std::uniform_int_distribution<int>(2, 7)(rng);
        std::vector<int> paquet(52);
        for (int i = 0; i < 52; ++i)
            paquet[static_cast<size_t>(i)] = i;
        std::shuffle(paquet.begin(), paquet.end(), rng);
        TCarreWord deal{};
        for (int i = 0; i < 4 * cartes; ++i) {
            const int c = paquet[static_cast<size_t>(i)];
            deal[i % 4 + 1][c / 13 + 1] |= static_cast<uint16_t>(1u << (c % 13));
        }
        for (int strain = 1; strain <= 5; ++strain)
            for (int leader = 1; leader <= 4; ++leader) {
                const TDonne d = RequeteDonne(deal, leader, strain);
                TFutursPlis r;
                solveur.Resoudre(d, r);
                const int attendu = test::OracleScore(d);
                ++positions;
                if (r.Score[1] != attendu) {
                    ++ecarts;
                    std::printf("disagreement: %s strain %s leader %c: %d against %d\n",
                                FormatDeal(deal).c_str(), StrainName(strain), SeatLetter(leader), r.Score[1],
                                attendu);
                }
            }
        if ((n + 1) % 500 == 0)
            std::fprintf(stderr, "%lu deals, %lu positions, %lu disagreements\n", n + 1, positions, ecarts);
    }
    std::printf("deals %lu\npositions %lu\ndisagreements %lu\n", donnes, positions, ecarts);
    return ecarts == 0 ? 0 : 1;
}
