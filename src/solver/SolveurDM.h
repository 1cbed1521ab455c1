#pragma once
// The exact double-dummy solver: the per-thread worker that runs a request. It owns one of each part (the
// Position, the MovePicker, the Estimateurs, the memories of the request) and holds a TableTransposition;
// what it keeps itself is the search: its line of nodes, its bounds, the killer moves, the hooks that settle
// nodes. Several workers may solve on several threads at once; the start-up tables they read are shared and
// immutable.

#include "hand/VariablesGlobales.h"
#include "solver/CacheCMN.h"
#include "solver/Estimateurs.h"
#include "solver/MovePicker.h"
#include "solver/Position.h"
#include "solver/Requete.h"
#include "solver/TableTransposition.h"
#include "solver/TablesSolveur.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vasterel {
struct SolveurDMMemoires;
}

namespace vasterel {

// One position of the current line. Valeur is seen from the side of Entameur: 1 when it reaches Target.
struct Noeud {
    int8_t Valeur = 0;
    int8_t ValeurLocale = 0;
    int8_t Cardinal = 0;
    int8_t Niveau = 0;
    int8_t Main = 0;
    int8_t Carte = 0;
    int8_t Couleur = 0;
    int32_t Coupe = 0;  // the player who chose this card reached his goal: no sibling needs trying
    int32_t Table = 0;  // settled by counting, by the last trick or by a table bound
    int32_t Target = 0; // settled by a quick-trick estimate
    int8_t NumeroDuFils = 1;
    int8_t AOrdonner = 0; // the moves of OrdreDesCoups when only the first is placed, the rest unweighed
    TListeCoups OrdreDesCoups;
    // Per suit, the lowest rank whose place mattered for the value found so far; 13 = none.
    TableBornee<int8_t, 1, 4> LowestBound{};
    TableBornee<uint32_t, 1, 4> UnderLB{}; // ranks already tried from this node, for pruning
    uint32_t GenerationTT = 0;             // of the table when OrdreDesCoups' entry indices were read
    Noeud *FilsAine = nullptr;
    Noeud *Pere = nullptr;
};
using Node = Noeud *;

class SolveurDM {
  public:
    SolveurDM(); // with a transposition table of its own
    // With a table owned by the caller, who keeps it alive and gives it to one solver at a time.
    explicit SolveurDM(TableTransposition &table);
    ~SolveurDM();
    SolveurDM(const SolveurDM &) = delete;
    SolveurDM &operator=(const SolveurDM &) = delete;

    // Answers the request into resultat (the exchange's record, converted by RequeteDe); Score[1] = -1 when
    // the request is inconsistent. estimation, when it lies within the tricks left, is the first guess of the
    // tricks of the side on lead: a caller that knows a near answer saves searches. It never changes the
    // answer.
    void Resoudre(const TDonne &donne, TFutursPlis &resultat, int estimation = -1);
    // The same in the solver's own terms; the record above is converted to this one.
    Reponse Resoudre(const Requete &requete);

    // Forgets what earlier requests learned of their deal (the single-suit answers kept for it, the
    // transposition table), so that the next request solves as if on a deal never seen. For benchmarks of
    // independent solves: the single-suit answers by shape go too, for they hold the shapes of the deals
    // solved before. What holds for every deal (the suit combinations' answers) stays.
    void Oublie();

    // Search nodes visited since construction or the last RemiseAZeroNoeuds: the benchmark's signal.
    uint64_t Noeuds() const { return compteNoeuds_; }
    void RemiseAZeroNoeuds() { compteNoeuds_ = 0; }

    // The transposition table's memory stays within a budget: when a new position would not fit, the table
    // is emptied and starts again.
    static constexpr size_t LimiteTTParDefaut = TableTransposition::LimiteParDefaut;
    void LimiteMemoireTT(size_t octets) { tt_.Limite(octets); }
    size_t MemoireTT() const { return tt_.Octets(); } // bytes held by the table's pools
    const TableTransposition &Table() const { return tt_; }

  private:
    SolveurDM(std::unique_ptr<TableTransposition> propre, TableTransposition *table);
    friend struct EssaiNoeuds; // the tests of the hooks that settle nodes set up a root and a target
    using Memoires = struct SolveurDMMemoires;

    // Entry and set-up. Takes the request in: checks it, lays its cards out, readies the tables as its flags
    // say; a position of one card a hand is played out at once. The hooks' tests start from here too.
    enum class Prise { HorsLimites, Incoherente, DernierPli, Prete };
    Prise Prend(const Requete &requete);
    void InitialiseBestMoves();
    void FaitRacine(Node R);
    int ChercheCible() const;
    void DernierPli();

    // Search. The steps marked inline run at every node and are defined in Arbre.cpp, the only file that
    // calls them: inlined into the search loop, they save a call apiece.
    void Arbre(Node R);
    inline void AlphaBeta(Node N, int V);
    void CreeNoeud(Node N, Node R, int J);
    void AnnuleNoeud(Node N);
    inline void ListeCartesFils(Node R);
    void JoueCarte(int J, const TListeC &L) { pos_.Joue(J, L.Couleur, L.Carte, L.ExAequo); }
    inline void CarteFils(Node R, int J);
    inline int CarteFrere(Node P);
    inline void ValeurDuNoeud(Node N, const TListeC &L);
    void DerniereLevee(Node N, int Retour);

    // The search's use of the transposition table: what a node stores, and what a stored entry settles.
    void FaitTT(Node N);
    TTChemin CheminDuNoeud(Node N) const;
    TTEPN EntreeDuNoeud(Node N) const;
    // An entry's bounds, kept for N-S, seen from the side of Entameur.
    struct Bornes {
        int min, max;
    };
    Bornes BornesEntameur(const TTEPN &e) const;
    void VerifieTT(Node N);
    void ChercheEP(Node N, int32_t tete);
    int CheckBounds(Node N, EPN EP);
    // The table entry that decides the fourth card L before it is played, into L.PEP (Nil when none): the
    // value it gives the side of Entameur, 1 or 0, or -1 when none. VL: that side's tricks before this trick.
    int SondeImmediat(TListeC &L, int VL);
    // The PEP of a fourth card whose probe waits until it is tried.
    static constexpr EPN NonSondee = -2;
    EPN ChercheEPImmediat(int VL, int32_t tete, const TListeC &L);
    int CheckBoundsImmediat(EPN EP, int VL) const;

    // The moves of a node, by the picker's stages; the search's own stage reads the table. VL: the tricks of
    // the side of Entameur before this trick.
    // Returns the number of moves when only the first is placed (a lead's killer move, tried before the
    // others are weighed: most such nodes take no other move), else 0.
    int MoveOrdering(int VL, TListeCoups &Liste);

    // Quick tricks: hooks of the search that settle nodes early, on the estimators' counts.
    void PlisImmediatsSA(Node N);
    void PlisImmediatsAtout(Node N);
    void PlisImmediatsAdversaireSA(Node N);
    void PlisImmediatsAdversaireAtout(Node N);
    // A later trick of the other side of N's leader, which needs besoin tricks to settle N its way.
    void PlisLater(Node N, int besoin);
    // At a trick start: the tricks the side of J needs to settle N its way.
    int Besoin(Node N, int J) const;
    // Settles N for the side of J by its trump tricks, only the trumps' rank lb (13: none) having mattered.
    void RegleParAtouts(Node N, int J, int lb);
    // Settles N for the side of J when its trump tricks counted against the other side's higher trumps reach
    // besoin.
    bool RegleParRang(Node N, int J, int besoin);
    // The final test after a lead: QT sure tricks of the side of J2 from this trick on.
    void RegleApresEntame(Node N, int J2, int QT);
    // Settles N at v with the estimate's bounds; at notrump each bound only falls.
    void RegleNoeud(Node N, int v, bool remplaceBornes);

    const Requete *requete_ = nullptr; // the request being solved

    Position pos_; // the cards, the tricks played, the cursor
    // The search's bounds: plies from Seuil on end at the last trick, plies above SeuilTTPost use the table.
    int Seuil = 0;
    int SeuilTTPost = 0;
    int Target = 0; // the tricks the side of Entameur must reach in the current yes/no search

    // Killer moves: [1 = suit, 2 = rank][ply].
    TueursParPly BestMove{};
    std::unique_ptr<Memoires> mem_; // owners, leaders and the three move memories: large, so on the heap
    MovePicker picker_{pos_, *mem_, BestMove}; // the moves of a node
    Estimateurs est_{pos_, *mem_};             // the sure trick counts

    // The nodes of the current line: index 0 is the root's scratch parent, index p + 1 the node of ply p.
    std::vector<Noeud> ligne_;

    // The transposition table: the solver's own unless the caller gave one.
    std::unique_ptr<TableTransposition> ttPropre_;
    TableTransposition &tt_;

    uint64_t compteNoeuds_ = 0;
};

} // namespace vasterel
