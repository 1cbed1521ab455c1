#pragma once
// The request's memories and caches, large, so kept on the heap apart from the worker: card owners, the
// three memories of moves that produced cut-offs (read by the move picker), and the single-suit solver with
// its table of answers and the cache of tricks already begun (read by the estimators).

#include "hand/TableBornee.h"
#include "solver/CacheCMN.h"
#include "solver/Estimateurs.h"
#include "solver/Position.h"
#include "solver/SolveSuit.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vasterel {

struct SolveurDMMemoires {
    // Owners[s][m]: owners of the cards of m, two bits each (seat - 1), the highest card in the top two bits
    // and each lower card in the two below.
    TableBornee<TableBornee<uint32_t, 0, 8191>, 1, 4> Owners;
    // Leader[s][m]: the seat holding the highest card of m.
    TableBornee<TableBornee<uint8_t, 0, 8191>, 1, 4> Leader;
    // [seat][suit][rank][trick]: position key in which that lead produced a cut-off; 0 = none.
    TableBornee<TableBornee<TableBornee<TableBornee<int64_t, 0, 12>, 0, 12>, 1, 4>, 1, 4> BMove1;
    // [suit][rank led][cards of the suit in play before the second card]: second-hand rank; 13 = none.
    TableBornee<TableBornee<TableBornee<uint8_t, 0, 8191>, 0, 12>, 1, 4> BMove2;
    // [rank led][second card's rank, 14 when it did not follow][led suit in play before the third card]:
    // card number of the third-hand card; 0 = none.
    TableBornee<TableBornee<TableBornee<uint8_t, 0, 8191>, 0, 14>, 0, 12> BMove3;

    TableBornee<uint64_t, 1, 4> signatureOwners{}; // the holdings Owners and Leader were built from; 0: none
    // Each suit's holdings at the request's start, as TablesQT::Signature makes them.
    static TableBornee<uint64_t, 1, 4> Signature(const Position &pos);
    // Owners and Leader for the position's cards in play; a suit whose holdings are unchanged keeps them.
    void FaitOwners(const Position &pos, const TableBornee<uint64_t, 1, 4> &signature);

    TablesQT PlisQT;
    SolveurCouleur Couleur;
    CacheCMN CMN; // answers of tricks already begun, for one request

    // Writes into BMove2 and BMove3, which remember where they wrote: a request writes a few thousand of
    // their 2 MB, and clearing only those spares a fresh solve most of its set-up.
    void Ecrit2(int s, int r, uint32_t m, uint8_t v) { Garde(BMove2[s][r][static_cast<int>(m)], v, 13); }
    void Ecrit3(int r1, int r2, uint32_t m, uint8_t v) { Garde(BMove3[r1][r2][static_cast<int>(m)], v, 0); }

    void Efface() {
        std::memset(static_cast<void *>(&BMove1), 0, sizeof BMove1);
        if (toutes_ || ecrits_.size() > LimiteEcrits) {
            std::memset(static_cast<void *>(&BMove2), 13, sizeof BMove2);
            std::memset(static_cast<void *>(&BMove3), 0, sizeof BMove3);
        } else {
            for (const Trace &e : ecrits_)
                *e.place = e.vide;
        }
        ecrits_.clear();
        toutes_ = false;
    }

  private:
    struct Trace {
        uint8_t *place;
        uint8_t vide;
    };
    static constexpr size_t LimiteEcrits = 1 << 16; // beyond, one pass over the whole is cheaper
    void Garde(uint8_t &place, uint8_t v, uint8_t vide) {
        if (place == vide && ecrits_.size() <= LimiteEcrits) ecrits_.push_back({&place, vide});
        place = v;
    }
    std::vector<Trace> ecrits_;
    bool toutes_ = true; // the first clearing is of everything
};

inline void Estimateurs::Rendement(int JJ, int Suit, int Borne) {
    const Position &pos_ = position_;
    if (!mem_->PlisQT.Calculee(JJ, Suit, Borne, pos_.CouleurEnMainSDM[Suit][pos_.NPli]))
        CalculeRendement(JJ, Suit, Borne);
}

} // namespace vasterel
