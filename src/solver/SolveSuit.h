#pragma once
// The single-suit solver: how many tricks in a row one side takes in one suit, from the start, against the
// best defence, with all four holdings known. Every quick-trick estimate is built from its answers, which
// are kept for the whole request in PlisQT, indexed by the cards of the suit still in play (the owner of
// every card is fixed for a request, so those cards give the four holdings).

#include "hand/TableBornee.h"
#include "solver/OutilsCartes.h"

#include <cstdint>
#include <memory>

namespace vasterel {

// One answer: the tricks, the lowest rank whose place mattered (13 = none) and where the run ends (1 = in
// the leading hand, 2 = in its partner's, 3 = either, 0 = no trick).
struct EntreeQT {
    uint8_t Plis = 0;
    uint8_t LB = 13;
    uint8_t Last = 0;
    uint8_t Generation = 0; // the request that computed it; any other value means "not computed"

    // As the tables keep it: the tricks (0 to 7: no bound is above 7), the bound (0 to 13) and the exit (0 to
    // 3) in the low 9 bits, from bit 0.
    static constexpr int Bits = 9;
    static uint32_t Emballe(int plis, int lb, int last) {
        return static_cast<uint32_t>(plis | lb << 3 | last << 7);
    }
    static EntreeQT Deballe(uint32_t r, uint8_t generation) {
        return {static_cast<uint8_t>(r & 7), static_cast<uint8_t>((r >> 3) & 15),
                static_cast<uint8_t>((r >> 7) & 3), generation};
    }
};

// Answers by the suit's shape: the seat of each card in play, lowest first, counted from the leader. The
// ranks of the cards already played do not matter to an answer, so positions that differ only in which small
// cards are gone share it, in any suit of any deal: a run of many deals keeps them from one request to the
// next. The bound is kept relative too: the number of cards in play below it. A colliding answer replaces
// the one before. A case is one word: the key in bits 0 to 36, the answer above it, the generation that
// wrote it from bit 48 (0: empty). 8 bytes a case, 512 KiB.
class MotifsQT {
  public:
    MotifsQT();
    // Forgets every answer.
    void Oublie();
    bool Cherche(uint64_t cle, EntreeQT &e) const {
        const uint64_t c = cases_[Index(cle)];
        if ((c & ~MasqueReponse) != (cle | generation_)) return false;
        e = EntreeQT::Deballe(static_cast<uint32_t>(c >> BitsCle), 0);
        return true;
    }
    void Ecrit(uint64_t cle, EntreeQT e) {
        cases_[Index(cle)] = cle | uint64_t{EntreeQT::Emballe(e.Plis, e.LB, e.Last)} << BitsCle | generation_;
    }

  private:
    static constexpr int BitsIndex = 16;
    static constexpr int BitsCle = 37;
    static constexpr uint64_t MasqueReponse = ((uint64_t{1} << EntreeQT::Bits) - 1) << BitsCle;
    static constexpr uint64_t UneGeneration = uint64_t{1} << 48;
    static size_t Index(uint64_t cle) {
        return static_cast<size_t>((cle * 0x9E3779B97F4A7C15ull) >> (64 - BitsIndex));
    }
    std::unique_ptr<uint64_t[]> cases_;
    uint64_t generation_ = UneGeneration;
};

// PlisQT, PlisQTLB and PlisQTLast as one table of [suit 1..4][bound 0..7][cards in play][seat 1..4], 2 MiB:
// an answer and its generation packed in 16 bits. An answer depends only on the suit's four holdings (the
// cards in play say which are left). Each entry carries the number of its suit's generation: a request whose
// suit has other holdings moves that suit to its next number, which clears it, while a suit unchanged since
// the previous request keeps its answers (the solves of one deal share them). Clearing the table would take
// longer and flush the caches, while a request touches only a few thousand entries; a suit's quarter is
// wiped only when its 7-bit number wraps.
class TablesQT {
  public:
    TablesQT();
    // Forgets every answer, those by shape included.
    void InitPlisQT();
    // Forgets the answers of the suits whose signature changed. signature[s]: the four holdings of suit s at
    // the request's start, as Signature makes them.
    void InitPlisQT(const TableBornee<uint64_t, 1, 4> &signature);
    static uint64_t Signature(uint32_t h1, uint32_t h2, uint32_t h3, uint32_t h4) {
        return uint64_t{1} << 63 | uint64_t{h1} << 39 | uint64_t{h2} << 26 | uint64_t{h3} << 13 | h4;
    }
    bool Calculee(int j, int s, int b, uint32_t m) const {
        return Case(j, s, b, m) >> EntreeQT::Bits == generation_[s];
    }
    // An entry not computed for the suit's holdings reads as no trick.
    EntreeQT Lit(int j, int s, int b, uint32_t m) const {
        const uint16_t e = Case(j, s, b, m);
        if (e >> EntreeQT::Bits != generation_[s]) return EntreeQT{0, 13, 0, 0};
        return EntreeQT::Deballe(e, generation_[s]);
    }
    void Ecrit(int j, int s, int b, uint32_t m, int plis, int lb, int last) {
        Case(j, s, b, m) =
            static_cast<uint16_t>(EntreeQT::Emballe(plis, lb, last) | generation_[s] << EntreeQT::Bits);
    }

    MotifsQT Motifs;

  private:
    // The four seats of one position side by side: the estimators read a hand and its partner together.
    static size_t Index(int j, int s, int b, uint32_t m) {
        return ((static_cast<size_t>(s - 1) * 8 + static_cast<size_t>(b)) * 8192 + m) * 4 +
               static_cast<size_t>(j - 1);
    }
    uint16_t &Case(int j, int s, int b, uint32_t m) { return entrees_[Index(j, s, b, m)]; }
    uint16_t Case(int j, int s, int b, uint32_t m) const { return entrees_[Index(j, s, b, m)]; }
    // The generations an entry's bits above the answer can tell apart.
    static constexpr uint8_t Generations = (1 << (16 - EntreeQT::Bits)) - 1;
    void NouvelleGeneration(int s);
    std::unique_ptr<uint16_t[]> entrees_; // the answer as EntreeQT packs it, the generation above
    TableBornee<uint8_t, 1, 4> generation_{};
    TableBornee<uint64_t, 1, 4> signature_{}; // 0: none
};

// The problem and its search. The search keeps only the current line, in a fixed array; the search of a
// rest is allocated once, on first need.
class SolveurCouleur {
  public:
    // The problem, set before SolveSuit.
    TableBornee<uint32_t, 1, 4> SCM{}; // holdings of seats 1 to 4
    TableBornee<int32_t, 1, 4> SLM{};  // their lengths
    int CouleurQT = 1;
    int EntameurQT = 1; // the side counted leads the first trick, or plays second to it after FirstQT
    int FirstQT = -1;   // rank already led by Prec[EntameurQT], or -1
    // Once the side has won a trick, the rest is the same problem from the winner's hand: the search settles
    // it from the request's table, solving it there first when it is not yet known. Null for none.
    TablesQT *Tables = nullptr;

    // Tricks in a row for the side of EntameurQT, at most Mini (0 to 7); LB and Last as in EntreeQT.
    int SolveSuit(int Mini, int &LB, int &Last);
    // The same, through the answers by shape of Tables.
    EntreeQT Resout(int Mini);

  private:
    struct NoeudQT {
        uint8_t Valeur = 0;
        uint8_t ValeurLocale = 0;
        uint8_t Cardinal = 0;
        uint8_t Niveau = 0;
        int32_t Main = 0;
        int8_t Carte = -1;
        int8_t Last = 0;
        int8_t LowestBound = 13;
        int8_t Coupe = 0;
        int8_t Table = 0;
        int8_t AReussi = 0; // a move of the side already reached the target from here
        TableBornee<int32_t, 0, 9> OrdreDesCoups{};
        int32_t NumeroDuFils = 1;
    };
    using NodeQT = NoeudQT *;

    void FaitLesMainsQT();
    void FaitRacineQT(NodeQT R);
    void ArbreQT(NodeQT R, int Mini);
    void ListeCartesFilsQT();
    void OrdonneCoupsQT(int Position, TableBornee<int32_t, 0, 9> &Liste) const;
    void JoueCarteQT(int Carte, int JJ);
    void CreeNoeudQT(NodeQT N, NodeQT R, int JJ);
    void AnnuleNoeudQT(NodeQT N);
    int TrickWinnerQT(NodeQT N);
    void ValeurDuNoeudQT(NodeQT N);
    void PlisImmediatsQT(NodeQT N, int Mini);
    void AlphaBetaQT(NodeQT N, NodeQT P, int V);
    int TopExaequoQT(int J, int Carte) const;
    int ButtomExaequoQT(int J, int Carte) const;
    bool MemeCampQT(int j) const { return MemeCamp(j, EntameurQT); }
    // The answer for the cards m led from J's hand, from the request's table, solved there first if unknown.
    EntreeQT Reste(int J, int Mini, uint32_t m);
    // With a table: the most tricks in a row the side takes, the first trick searched card by card and the
    // rest read from the table. Exact between alpha and beta; a value at or beyond one of them only bounds.
    int ValeurPremierPliQT(int Mini, int alpha, int beta);
    int FinPremierPliQT(int Mini);

    TableBornee<uint32_t, 1, 4> MainQT{};
    TableBornee<uint32_t, 0, 13> CouleurEnMainQT{};
    int NPliQT = 0, PPQT = 0, JoQT = 0;
    TableBornee<int32_t, 0, 32> CardQT{}, RJQT{};
    TableBornee<int32_t, 0, 8> WinPPQT{};
    uint32_t LeveesQT = 0;
    int NLeveesQT = 0, SeuilQT = 0, TargetQT = 0;
    // The current line: index 0 is the root, index p the node of ply p (at most 7 tricks, 28 plies).
    TableBornee<NoeudQT, 0, 29> ligne_{};
    bool exact_ = false; // the last SolveSuit's answer holds for any larger bound
    // The search of a rest, made on first need: one level per trick won, at most seven deep.
    std::unique_ptr<SolveurCouleur> reste_;
};

} // namespace vasterel
