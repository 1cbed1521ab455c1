/*
 * Builds random solver positions for tests. DonneAleatoire shuffles the 52 card numbers and deals
 * the first 4n round-robin as per-suit bitmasks. JoueDebutDePli plays k cards from the leader,
 * recording them in the trick and taking them out of hand. Decrit prints what is left.
 */
#include "solver/DonnesAleatoires.h"

#include "hand/Pbn.h"

#include <algorithm>
#include <vector>

namespace vasterel::test {

TCarreWord DonneAleatoire(std::mt19937 &rng, int n) {
    std::vector<int> paquet(52);
    for (int i = 0; i < 52; ++i)
        paquet[static_cast<size_t>(i)] = i;
    std::shuffle(paquet.begin(), paquet.end(), rng);
    TCarreWord deal{};
    // Card i goes to seat i%4+1, so each seat gets n cards.
    for (int i = 0; i < 4 * n; ++i) {
        const int c = paquet[static_cast<size_t>(i)];
        deal[i % 4 + 1][CouleurDeCarte(c)] |= static_cast<uint16_t>(1u << RangDeCarte(c));
    }
    return deal;
}

void JoueDebutDePli(std::mt19937 &rng, TDonne &d, int k) {
    int seat = d.MainD;
    for (int i = 1; i <= k; ++i) {
        std::vector<int> jouables;
        for (int s = 1; s <= 4; ++s)
            for (int r = 0; r <= 12; ++r)
                if (d.CartesEnMain[seat][s] & (1u << r)) jouables.push_back(NumeroCarte(s, r));
        // From the second card on, a hand holding the suit led must play it; otherwise any card it
        // holds.
        if (i > 1 && d.CartesEnMain[seat][d.CouleursJouees[1]] != 0)
            std::erase_if(jouables, [&](int c) { return CouleurDeCarte(c) != d.CouleursJouees[1]; });
        const int c = jouables[std::uniform_int_distribution<size_t>(0, jouables.size() - 1)(rng)];
        d.CouleursJouees[i] = static_cast<uint8_t>(CouleurDeCarte(c));
        d.CartesJouees[i] = static_cast<uint8_t>(RangDeCarte(c));
        // The played card leaves the hand, so Decrit shows only the cards still held.
        d.CartesEnMain[seat][CouleurDeCarte(c)] &= static_cast<uint16_t>(~(1u << RangDeCarte(c)));
        seat = Suiv[seat];
    }
}

std::string Decrit(const TDonne &d) {
    TCarreWord deal{};
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            deal[seat][s] = d.CartesEnMain[seat][s];
    std::string out = FormatDeal(deal) + " strain " + StrainName(d.Atout) + " leader " + SeatLetter(d.MainD);
    // Stops at the first empty slot or after three cards, with the rank printed as a number.
    for (int i = 1; i <= 3 && d.CouleursJouees[i] != 0; ++i)
        out += " played " + std::string(StrainName(d.CouleursJouees[i])) + std::to_string(d.CartesJouees[i]);
    return out;
}

} // namespace vasterel::test
