#pragma once
// The single-suit answers of tricks already begun: the side of the second player to play, the led card
// forced as the last card of the first trick. They cannot go into the tables of a hand leading a fresh
// trick, and the same trick start recurs across the searches of a request, so they are kept for the request
// under a 32-bit code of the trick start. An open-addressing table owned by the solver: a lookup is one or
// two probes where a tree in insertion order would walk a chain, and nothing is allocated per entry.
// An answer depends only on its code, the deal's holdings and whether the contract is notrump: a request
// that names its deal keeps the answers of the previous request of the same deal and kind.

#include "hand/TableBornee.h"
#include "solver/VideCases.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vasterel {

// One answer: the tricks of the second player's side in the suit led from this trick on, their lowest
// relevant rank (13 = none) and where the run ends (1 = the second player's hand, 2 = its partner's,
// 3 = either, 0 = no trick). Position 0 marks an empty slot: a real key is never 0.
struct TCMN {
    uint32_t Position = 0;
    int8_t Plis = 0;
    int8_t LB = 13;
    int8_t Sortie = 0;
};

class CacheCMN {
  public:
    // The code of a trick start: the cards of the suit led still in play (led card excluded) in bits 0 to 12,
    // the led rank in 13 to 16, the suit mod 4 in 17 to 18, the leader mod 4 in 19 to 20, the bound given to
    // the single-suit solver in 21 to 23.
    static uint32_t Cle(uint32_t reste, int rangEntame, int couleur, int entameur, int borne) {
        return reste | static_cast<uint32_t>(rangEntame) << 13 | static_cast<uint32_t>(couleur % 4) << 17 |
               static_cast<uint32_t>(entameur % 4) << 19 | static_cast<uint32_t>(borne) << 21;
    }

    // Empties the table for a new request, unless the request's deal signature (the four suits' holdings,
    // none when empty) is that of the answers held.
    void InitialiseCMN(const TableBornee<uint64_t, 1, 4> &donne = {}) {
        if (donne.v != decltype(donne.v){} && donne.v == donne_.v) return;
        donne_ = donne;
        if (cases_.empty())
            cases_.resize(TailleInitiale);
        else
            VideCases(cases_, occupees_, TailleInitiale);
        occupees_ = 0;
    }
    // The entry of key P, or nullptr.
    const TCMN *ChercheMem(uint32_t P) const {
        if (cases_.empty()) return nullptr;
        for (std::size_t i = Depart(P);; i = (i + 1) & (cases_.size() - 1)) {
            if (cases_[i].Position == P) return &cases_[i];
            if (cases_[i].Position == 0) return nullptr;
        }
    }
    // A new entry for a key P not in the table; the caller fills Plis, LB and Sortie.
    TCMN &InsereMem(uint32_t P) {
        if (cases_.empty()) cases_.resize(TailleInitiale);
        if (2 * (occupees_ + 1) > cases_.size()) Agrandit();
        ++occupees_;
        TCMN &e = Libre(P);
        e = TCMN{};
        e.Position = P;
        return e;
    }
    // The end of a request: the entries of a named deal stay for its next request; the others are released
    // (the room stays, for the next one).
    void DisposeCMN() {
        if (donne_.v == decltype(donne_.v){}) InitialiseCMN();
    }
    std::size_t Taille() const { return occupees_; }

  private:
    static constexpr std::size_t TailleInitiale = 1024;
    std::size_t Depart(uint32_t P) const {
        return static_cast<std::size_t>((P * 0x9E3779B1u) >> 8) & (cases_.size() - 1);
    }
    TCMN &Libre(uint32_t P) {
        std::size_t i = Depart(P);
        while (cases_[i].Position != 0)
            i = (i + 1) & (cases_.size() - 1);
        return cases_[i];
    }
    void Agrandit() {
        std::vector<TCMN> anciennes(cases_.size() * 2);
        anciennes.swap(cases_);
        for (const TCMN &e : anciennes)
            if (e.Position != 0) Libre(e.Position) = e;
    }
    std::vector<TCMN> cases_;
    std::size_t occupees_ = 0;
    TableBornee<uint64_t, 1, 4> donne_{};
};

} // namespace vasterel
