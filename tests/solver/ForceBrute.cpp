/*
 * Counts, by exhaustive minimax, the tricks the side on lead takes. Pli starts each trick and
 * memoizes its result. Carte tries each legal card seat by seat, maximizing for the leader's side
 * and minimizing for the other. After the fourth card it scores the trick and calls Pli again from
 * the winner. Each card is taken out of the shared hands before the recursion and put back after
 * it, so the hands are unchanged once a call returns.
 */
#include "solver/ForceBrute.h"

#include <algorithm>
#include <unordered_map>

namespace vasterel::test {

namespace {

struct Recherche {
    TCarreWord mains;
    // In notrump this is 0, which matches no suit 1..4, so no card ruffs.
    int atout;
    // Key: the cards left (52 bits) and the seat on lead; value: tricks of the side on lead.
    std::unordered_map<uint64_t, int> memo;

    // The four seats are ORed into one 52-bit set. A card only ever leaves the seat it was dealt
    // to, so the cards left fix the position within one deal.
    uint64_t Cle(int leader) const {
        uint64_t k = 0;
        for (int seat = 1; seat <= 4; ++seat)
            for (int s = 1; s <= 4; ++s)
                k |= static_cast<uint64_t>(mains[seat][s]) << (13 * (s - 1));
        return k | static_cast<uint64_t>(leader) << 52;
    }
    int Cartes(int seat) const {
        int n = 0;
        for (int s = 1; s <= 4; ++s)
            n += __builtin_popcount(mains[seat][s]);
        return n;
    }

    // Tricks of the leader's side from this trick boundary on.
    int Pli(int leader) {
        // Hands stay equal, so an empty leader means no tricks are left.
        if (Cartes(leader) == 0) return 0;
        const uint64_t k = Cle(leader);
        if (auto it = memo.find(k); it != memo.end()) return it->second;
        int couleurs[4] = {}, rangs[4] = {};
        const int v = Carte(leader, leader, 0, couleurs, rangs);
        memo.emplace(k, v);
        return v;
    }

    // The card of the i-th seat of the trick; the value is the tricks of the leader's side.
    int Carte(int leader, int seat, int i, int (&couleurs)[4], int (&rangs)[4]) {
        if (i == 4) {
            int gagnant = 0;
            for (int j = 1; j < 4; ++j) {
                const bool coupe = couleurs[j] == atout && couleurs[gagnant] != atout;
                const bool dessus = couleurs[j] == couleurs[gagnant] && rangs[j] > rangs[gagnant];
                if (coupe || dessus) gagnant = j;
            }
            // gagnant counts from the leader: leader 3 with gagnant 2 gives (2+2)%4+1 = 1.
            const int prochain = (leader - 1 + gagnant) % 4 + 1;
            const bool nous = gagnant % 2 == 0;
            const int suite = Pli(prochain);
            // The trick's cards are already out of the hands, so Cartes(leader) is the number of
            // tricks left after this one.
            return (nous ? 1 : 0) + (nous ? suite : Cartes(leader) - suite);
        }
        const bool campLeader = i % 2 == 0;
        const bool suit = i > 0 && mains[seat][couleurs[0]] != 0;
        int meilleur = campLeader ? -1 : 99;
        for (int s = 1; s <= 4; ++s) {
            if (suit && s != couleurs[0]) continue;
            for (int r = 0; r <= 12; ++r) {
                const auto bit = static_cast<uint16_t>(1u << r);
                if (!(mains[seat][s] & bit)) continue;
                mains[seat][s] &= static_cast<uint16_t>(~bit);
                couleurs[i] = s, rangs[i] = r;
                const int v = Carte(leader, seat % 4 + 1, i + 1, couleurs, rangs);
                mains[seat][s] |= bit;
                meilleur = campLeader ? std::max(meilleur, v) : std::min(meilleur, v);
            }
        }
        return meilleur;
    }
};

} // namespace

int ForceBrute(const TCarreWord &deal, int leader, int strain) {
    Recherche r{deal, strain == 5 ? 0 : strain, {}};
    return r.Pli(leader);
}

} // namespace vasterel::test
