#pragma once
// The moves of a node: the candidate moves of the player to move, equivalent cards grouped into one move,
// weighed by a bridge judgement and sorted, so that the moves most likely to reach the player's goal come
// first. The weights order the search, never change its value. The picker reads the position, the killer
// moves and the memories of moves that cut off; it writes only the node's list and its own context.

#include "hand/TableBornee.h"
#include "solver/Position.h"
#include "solver/TableTransposition.h"

#include <cstdint>

namespace vasterel {

struct SolveurDMMemoires;

// One candidate move: a group of equivalent cards of one player, from Carte down to ExAequo. Small fields
// keep a record at 16 bytes: the ordering sorts records and every node holds a list of them.
struct TListeC {
    int8_t Couleur = 0;
    int8_t Carte = -1; // -1 ends the list
    uint8_t ExAequo = 0;
    int8_t Sequence = -1;
    int8_t Gain = 0; // fourth card of an early trick: seat that wins the trick with it
    int8_t CWR = 0;  // same case: ply of the winning card when its rank was contested, else 0
    int32_t Poids = 0;
    EPN PEP = Nil; // same case: a table entry that settles the position after the trick (-2: not probed)
};
static_assert(sizeof(TListeC) == 16);
using TListeCoups = TableBornee<TListeC, 1, 14>;

// Killer moves: [1 = suit, 2 = rank][ply].
using TueursParPly = TableBornee<TableBornee<int32_t, 0, 49>, 1, 2>;

// The context of the node weighed, written by the stage Contexte and read by the weights: per suit the hands
// of the four seats from the one to move (CMC) and their lengths (LMC), the suits' weights at the lead (SWD);
// in the suit led the hands of the trick's four seats from its leader (CM) and their lengths (LM), the same
// in trumps (CMA, LMA); the one-card masks of the cards played to the trick (C1..C4) and their suits
// (CC1..CC3). A field the stage does not write at a node keeps an older node's value, which no weight of
// that node reads.
struct ContexteCoups {
    TableBornee<uint32_t, 1, 4> CMC1{}, CMC2{}, CMC3{}, CMC4{};
    TableBornee<int32_t, 1, 4> LMC1{}, LMC2{}, LMC3{}, LMC4{};
    TableBornee<int32_t, 1, 4> SWD{};
    uint32_t CM1 = 0, CM2 = 0, CM3 = 0, CM4 = 0;
    int LM1 = 0, LM2 = 0, LM3 = 0, LM4 = 0;
    uint32_t C1 = 0, C2 = 0, C3 = 0, C4 = 0;
    int CC1 = 0, CC2 = 0, CC3 = 0;
    uint32_t CMA1 = 0, CMA2 = 0, CMA3 = 0, CMA4 = 0;
    int LMA1 = 0, LMA2 = 0, LMA3 = 0, LMA4 = 0;
};

class MovePicker {
  public:
    // The stages of a node's list, in order. The search runs GainsDuPli itself between Groupes and Contexte:
    // it reads the transposition table.
    enum class Etape {
        CarteImposee, // a card already on the table: the only move
        Groupes,      // one move per group of equivalent cards, in generation order
        GainsDuPli,   // the fourth card of an early trick: its winner and a deciding table entry
        Contexte,     // the lead or follow context the weights read
        Poids,        // the weight of each move
        Tri,          // the moves by decreasing weight, equal weights in generation order
        Fin,
    };

    MovePicker(const Position &pos, const SolveurDMMemoires &mem, const TueursParPly &tueurs)
        : position_(pos), mem_(&mem), BestMove(tueurs) {}

    // Stage CarteImposee: when the card to play is on the table already, the list holds it alone; true then.
    bool CarteImposee(const Requete &requete, TListeCoups &Liste);
    // Stage Groupes: the list of the player to move, ended by a Carte of -1; returns the number of moves.
    int Groupes(TListeCoups &Liste);
    // Stage Contexte: what the weights read of the position, for the lead or a follow.
    void Contexte();
    const ContexteCoups &ContexteCourant() const { return ctx_; }
    // Stage Poids: the weight of each of the n moves of the list.
    void Poids(TListeCoups &Liste, int n);
    // Stage Tri: the moves from debut to n.
    static void TrieListe(TListeCoups &Liste, int n, int debut = 1);
    // The killer move of this ply first, when it is in one of the n moves of the list, the others in their
    // order behind it; false when it is not there.
    bool TueurEnTete(TListeCoups &Liste, int n) const;
    // The n moves but the first, which was tried, weighed and sorted.
    void OrdonneSuite(TListeCoups &Liste, int n) {
        Contexte();
        Poids(Liste, n);
        TrieListe(Liste, n, 2);
    }
    // Stages Contexte, Poids and Tri on the n moves of the list (more than one: a single move needs none).
    void Ordonne(TListeCoups &Liste, int n) {
        Contexte();
        Poids(Liste, n);
        TrieListe(Liste, n);
    }
    // The picker's own stages up to fin, GainsDuPli left out; returns the number of moves. A single move
    // stops at Groupes.
    int Jusqua(Etape fin, const Requete &requete, TListeCoups &Liste);

  private:
    // Each function reads the position through a local reference named pos_: a local stays in a register,
    // where this member would be read again after every write to a move (a byte, which may alias anything).
    const Position &position_;
    const SolveurDMMemoires *mem_;
    const TueursParPly &BestMove;

    void EtudeEntameLevee();
    int WinTrick() const;

    // Move weights: a bridge judgement of each candidate move; they order the search, never change its
    // value. The functions taking a list weigh all its moves; where a rule reads the one-card mask (C1..C4)
    // of the card weighed at its place in the trick, they write it first.
    void PoidsEntamesSA(TListeCoups &Liste, int n); // the lead
    void PoidsEntamesAtout(TListeCoups &Liste, int n);
    void PoidsSuiteSA(TListeCoups &Liste, int n); // second to fourth card
    void PoidsSuiteAtout(TListeCoups &Liste, int n);
    int PoidsCoupe(int Carte, int ExAequo); // a ruff, trump contracts
    int PoidsDefausseAtout(int Couleur, int Carte, int SuitAdd, bool hautChezNous);
    bool PerdLevee(int Couleur, int Carte, uint32_t CM, int leader) const; // inline, in Poids.h
    // The card that last produced a cut-off at this ply (the killer move).
    bool EstCoupTueur(int Couleur, int Carte) const {
        const Position &pos_ = position_;
        return BestMove[1][pos_.PP] == Couleur && BestMove[2][pos_.PP] == Carte;
    }
    int CouleurFournie2(int Couleur, int Carte, uint32_t CM, bool atout) const;
    int CouleurFournie2SA(int Couleur, int Carte, uint32_t CM) const {
        return CouleurFournie2(Couleur, Carte, CM, false);
    }
    int CouleurFournie2A(int Couleur, int Carte, uint32_t CM) const {
        return CouleurFournie2(Couleur, Carte, CM, true);
    }
    int CouleurFournie3(int Couleur, int Carte, uint32_t CM) const;
    int CouleurFournie4(int Couleur, int Carte, uint32_t CM) const;
    int ButtomExaequo(int J, int Couleur, int Carte) const;

    ContexteCoups ctx_;
};

} // namespace vasterel
