#pragma once
// The transposition table: for positions at a trick boundary, bounds on the tricks still to take, stored by
// path. It knows nothing of the search: the search says which position a path belongs to, what it holds and
// which stored entry settles a node.

#include "hand/TableBornee.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vasterel {

// Pool indices stand for the pointers of a linked structure; -1 is nil. Indices, unlike pointers, stay valid
// when a pool grows.
using EPN = int32_t;
constexpr int32_t Nil = -1;

// Stored result of one transposition-table path: bounds on the tricks the side of Entameur still takes.
struct TTEPN {
    uint8_t MinBorne = 0;
    uint8_t MaxBorne = 15;
    TableBornee<int8_t, 1, 4> LowestBound{}; // relative ranks: 1 = highest card left, 0 = none mattered
    TableBornee<int8_t, 1, 2> BestMove{};    // suit, rank of the lead that reached the goal; suit 0 = none
};

// One path of a position: per suit, the owners of the top cards that mattered, packed from the highest bits
// down as the owner tables pack them, with a marker bit just below them. The marker gives the mask, so that
// a path takes 16 bytes: a block holds five.
struct TTChemin {
    TableBornee<uint32_t, 1, 4> Mot{};
    // The word of the k top cards (0 to 13) of owners.
    static uint32_t Code(uint32_t owners, int k) {
        const uint32_t marque = 1u << (31 - 2 * k);
        return (owners & Couvre(marque)) | marque;
    }
    // The top cards a word covers: every bit above its marker (none for 0 cards, whose marker is bit 31).
    static uint32_t Couvre(uint32_t marque) { return 0u - (marque << 1); }
};

// The paths of one position, in blocks chained newest first. A lookup scans a few contiguous entries per
// block where a walk over a trie of suit levels chased a pointer per level: the table's lookups were the
// largest single cost of the search in time, most of it waiting for memory. A block is two cache lines, its
// paths, their entries and its chain together: a scan reads those two lines and nothing else.
struct alignas(64) BlocTT {
    static constexpr int Taille = 5;
    static constexpr int Pas = 8; // entry indices: block * Pas + path, a power of two to divide by
    TTChemin Chemins[Taille];
    TTEPN Entrees[Taille];
    int32_t Suivant = Nil; // the older block of the same position
    int32_t N = 0;         // paths filled
};
static_assert(sizeof(BlocTT) == 128);

// Open-addressing map from (seat on lead, trick, position key) to the newest block of the position's paths:
// a lookup reads the map and then the block, with no index in between to wait for.
class IndexPositions {
  public:
    int32_t Cherche(int64_t cle, int emplacement) const; // Nil for a position not met
    // The newest block of the position, to be set by the caller: Nil for a position not met, which the map
    // then holds (it doubles first when it must). emplacement is never 0.
    int32_t &Place(int64_t cle, int emplacement);
    void Vide();
    size_t Octets() const { return cases_.capacity() * sizeof(Case); }
    bool VaCroitre() const { return 2 * (occupees_ + 1) > cases_.size(); } // a new position doubles it

  private:
    struct Case {
        int64_t cle = 0;
        int32_t valeur = Nil;
        int32_t emplacement = 0; // 0: an empty case
    };
    size_t Depart(int64_t cle, int emplacement) const;
    // The index of the key's case, or of the empty case where its probe ends and the key would go.
    size_t Sonde(int64_t cle, int emplacement) const;
    static constexpr size_t TailleInitiale = size_t{1} << 12;
    std::vector<Case> cases_ = std::vector<Case>(TailleInitiale);
    size_t occupees_ = 0;
};

class TableTransposition {
  public:
    // A table of full deals stays far below the default; the budget bounds a pathological deal.
    static constexpr size_t LimiteParDefaut = size_t{64} << 20;

    // The place of a position's paths in the map: the seat on lead and the trick, never 0.
    static int Emplacement(int main, int pli) { return (main - 1) * 13 + pli; }

    // The newest block of the position's paths; Nil for a position not met.
    int32_t Tete(int64_t cle, int emplacement) const { return positions_.Cherche(cle, emplacement); }

    // Stores one more path of the position. When it would take the table's memory beyond its budget the
    // table is emptied first and starts again; the pools keep their capacity.
    void Ajoute(int64_t cle, int emplacement, const TTChemin &chemin, const TTEPN &entree);

    // The first path from tete, newest first, whose owners match and whose entry decide accepts; Nil if
    // none.
    template <typename Decide>
    int32_t Parcourt(int32_t tete, const TableBornee<uint32_t, 1, 4> &owners, Decide decide) const;

    // Entry indices are never negative here: unsigned arithmetic makes the division a shift.
    const TTEPN &Entree(int32_t ep) const {
        const auto i = static_cast<uint32_t>(ep);
        return blocs_[i / BlocTT::Pas].Entrees[i % BlocTT::Pas];
    }

    // Forgets every position. Entry indices read before are stale from then on: Generation tells.
    void Vide();
    uint32_t Generation() const { return generation_; }

    void Limite(size_t octets) { limite_ = octets; }
    size_t Octets() const { return positions_.Octets() + blocs_.capacity() * sizeof(BlocTT); }

    // Counted where the table writes, never on a lookup: lookups run at every node.
    struct Statistiques {
        uint64_t chemins = 0;      // paths stored
        uint64_t vidages = 0;      // emptyings, by the search or over budget
        uint64_t depassements = 0; // emptyings over budget
    };
    const Statistiques &Stats() const { return stats_; }
    size_t Blocs() const { return blocs_.size(); }

  private:
    bool Place() const;
    // Whether the owners of the cards in play, per suit, are those of the path on the cards it covers. Every
    // lookup runs it on every path it reads: the four suits at once where the machine has vectors.
    static bool Correspond(const TTChemin &c, const TableBornee<uint32_t, 1, 4> &owners);

    IndexPositions positions_;
    std::vector<BlocTT> blocs_; // the paths of all positions, a pool
    size_t limite_ = LimiteParDefaut;
    uint32_t generation_ = 0; // counts the emptyings
    Statistiques stats_;
};

// Inline: the search reads the table at most nodes and writes it at many.
inline size_t IndexPositions::Depart(int64_t cle, int emplacement) const {
    uint64_t h = static_cast<uint64_t>(cle) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(emplacement);
    h ^= h >> 29;
    return static_cast<size_t>(h) & (cases_.size() - 1);
}

inline size_t IndexPositions::Sonde(int64_t cle, int emplacement) const {
    size_t i = Depart(cle, emplacement);
    while (cases_[i].emplacement != 0 && (cases_[i].cle != cle || cases_[i].emplacement != emplacement))
        i = (i + 1) & (cases_.size() - 1);
    return i;
}

inline int32_t IndexPositions::Cherche(int64_t cle, int emplacement) const {
    return cases_[Sonde(cle, emplacement)].valeur; // an empty case holds Nil
}

inline int32_t &IndexPositions::Place(int64_t cle, int emplacement) {
    size_t i = Sonde(cle, emplacement);
    if (cases_[i].emplacement != 0) return cases_[i].valeur;
    if (2 * (occupees_ + 1) > cases_.size()) {
        // Keep the table at most half full: probes stay short.
        std::vector<Case> anciennes(cases_.size() * 2);
        anciennes.swap(cases_);
        for (const Case &c : anciennes)
            if (c.emplacement != 0) cases_[Sonde(c.cle, c.emplacement)] = c;
        i = Sonde(cle, emplacement);
    }
    ++occupees_;
    cases_[i] = {cle, Nil, emplacement};
    return cases_[i].valeur;
}

inline bool TableTransposition::Place() const {
    // A new path takes at most one position and one block. The pools grow by doubling: they grow only if
    // both still fit in the budget once grown.
    const bool indexCroit = positions_.VaCroitre();
    const bool blocsCroit = blocs_.size() + 1 > blocs_.capacity();
    if (!indexCroit && !blocsCroit) return true;
    const size_t blocs = blocsCroit ? std::max<size_t>(2 * blocs_.capacity(), 1 << 10) : blocs_.capacity();
    const size_t index = positions_.Octets() * (indexCroit ? 2 : 1);
    return index + blocs * sizeof(BlocTT) <= limite_;
}

inline void TableTransposition::Ajoute(int64_t cle, int emplacement, const TTChemin &chemin,
                                       const TTEPN &entree) {
    if (!Place()) {
        ++stats_.depassements;
        Vide();
    } else if (blocs_.size() == blocs_.capacity()) {
        blocs_.reserve(std::max<size_t>(2 * blocs_.capacity(), 1 << 10));
    }
    // The block pool grows below, never the map: the newest block's place in the map stays put.
    int32_t &tete = positions_.Place(cle, emplacement);
    // Always a new path, even where the same path is stored already (a few in a thousand): each holds what
    // one search proved, a lookup reads every path that matches, and looking for the copy cost more than
    // it saved.
    if (tete == Nil || blocs_[static_cast<size_t>(tete)].N == BlocTT::Taille) {
        blocs_.emplace_back();
        blocs_.back().Suivant = tete;
        tete = static_cast<int32_t>(blocs_.size() - 1);
    }
    BlocTT &bloc = blocs_[static_cast<size_t>(tete)];
    bloc.Chemins[bloc.N] = chemin;
    bloc.Entrees[bloc.N++] = entree;
    ++stats_.chemins;
}

inline bool TableTransposition::Correspond(const TTChemin &c, const TableBornee<uint32_t, 1, 4> &owners) {
#if defined(__SSE2__)
    // A word is zero below its marker: it matches when the owners differ from it only at the marker and
    // below, the bits that mot ^ (mot - 1) sets. Five vector operations a path where the marker's mask
    // rebuilt took ten.
    const __m128i mot = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&c.Mot[1]));
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&owners[1]));
    const __m128i libres = _mm_xor_si128(mot, _mm_add_epi32(mot, _mm_set1_epi32(-1)));
    const __m128i ecart = _mm_andnot_si128(libres, _mm_xor_si128(o, mot));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(ecart, _mm_setzero_si128())) == 0xFFFF;
#else
    uint32_t ecart = 0;
    for (int s = 1; s <= 4; ++s) {
        const uint32_t mot = c.Mot[s], marque = mot & (0u - mot);
        ecart |= ((owners[s] & TTChemin::Couvre(marque)) | marque) ^ mot;
    }
    return ecart == 0;
#endif
}

template <typename Decide>
int32_t TableTransposition::Parcourt(int32_t tete, const TableBornee<uint32_t, 1, 4> &owners,
                                     Decide decide) const {
    // Newest paths first: the first one that matches and decides wins.
    for (int32_t b = tete; b != Nil; b = blocs_[static_cast<size_t>(b)].Suivant) {
        const BlocTT &bloc = blocs_[static_cast<size_t>(b)];
        for (int i = bloc.N - 1; i >= 0; --i) {
            if (!Correspond(bloc.Chemins[i], owners)) continue;
            const int32_t ep = b * BlocTT::Pas + i;
            if (decide(ep)) return ep;
        }
    }
    return Nil;
}

} // namespace vasterel
