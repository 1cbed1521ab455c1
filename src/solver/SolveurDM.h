#pragma once
// The exact double-dummy solver. One SolveurDM object holds all the working state of a request (hands in
// play, search cursor, move memories, transposition table), so several objects may solve on several
// threads at once; the start-up tables they read are shared and immutable.

#include "hand/VariablesGlobales.h"
#include "solver/CacheCMN.h"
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
    TListeCoups OrdreDesCoups;
    // Per suit, the lowest rank whose place mattered for the value found so far; 13 = none.
    TableBornee<int8_t, 1, 4> LowestBound{};
    TableBornee<uint32_t, 1, 4> UnderLB{}; // ranks already tried from this node, for pruning
    uint32_t GenerationTT = 0;             // of the table when OrdreDesCoups' entry indices were read
    Noeud *FilsAine = nullptr;
    Noeud *Pere = nullptr;
};
using Node = Noeud *;

// After a lead in a trump contract, who wins the trick and how: what the count of the sure tricks of the
// second player's side (J2 and J4; J1 led, J3 is his partner) starts from. The values are the codes the
// counts were first written with.
enum class Situation : int8_t {
    SansEstimation = -1,           // no count: the second player's side keeps nothing sure
    SurcoupeDeJ3 = 0,              // the leader's side wins: J3 overruffs any ruff; the count is 0
    AtoutMaitreAdverse = 1,        // trump led; J2 or J4 holds the best trump of the trick
    CouleurMaitreAdverse = 2,      // side suit led; J2 or J4 holds its best card; J3 follows or has no trump
    CoupeBasseDeJ2 = 3,            // J2 ruffs with its lowest trump; J3 cannot overruff
    CoupeBasseDeJ4 = 4,            // J4 ruffs with its lowest trump
    SurcoupeDeJ2 = 7,              // J2 ruffs with its lowest trump above J3's best trump
    SurcoupeDeJ4 = 8,              // J4 ruffs or overruffs with its lowest trump above J3's best trump
    PliDuCampEntameur = 9,         // side suit led; J1 or J3 wins it; neither J2 nor J4 can ruff
    AtoutGardeParAdversaires = 11, // trump led; the leader's side wins, the other side keeps the best trump
    CoupeDeJ3 = 12,                // J3 ruffs the best card of J2 or J4, whose partner cannot overruff
    AdversairesToutAtout = 13,     // J2 ruffs; J2 and J4 hold nothing but trumps
};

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
    friend struct EssaiEstimations; // the estimators' tests set up positions and read their scratch
    using Memoires = struct SolveurDMMemoires;

    // Entry and set-up. Takes the request in: checks it, lays its cards out, readies the tables as its flags
    // say; a position of one card a hand is played out at once. The estimators' tests start from here too.
    enum class Prise { HorsLimites, Incoherente, DernierPli, Prete };
    Prise Prend(const Requete &requete);
    // Each suit's holdings at the request's start, as TablesQT::Signature makes them.
    TableBornee<uint64_t, 1, 4> SignatureDonne() const;
    void InitOwners(const TableBornee<uint64_t, 1, 4> &signature);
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
    void VerifieTTImmediat(TListeC &L, int VL);
    EPN ChercheEPImmediat(int VL, int32_t tete, const TListeC &L);
    int CheckBoundsImmediat(EPN EP, int VL) const;

    // The moves of a node, by the picker's stages; the search's own stage reads the table. VL: the tricks of
    // the side of Entameur before this trick.
    void MoveOrdering(int VL, TListeCoups &Liste);

    // Quick tricks: hooks of the search that settle nodes early.
    void PlisImmediatsSA(Node N);
    void PlisImmediatsAtout(Node N);
    void PlisImmediatsAdversaireSA(Node N);
    void PlisImmediatsAdversaireAtout(Node N);
    int CherchePISA(Node N);
    void PlisLater(Node N);
    int LaterTrickFirst(int J1);
    int CartesMaitresses(uint32_t X, uint32_t Y, uint32_t Z);
    // The rank of the lowest card of the run of JM that equals the top cards of CM; 0 when JM does not hold
    // the highest card of CM.
    static int ExAequo(uint32_t JM, uint32_t CM);
    // The sure trump tricks of J1's side from its trump stoppers. Entame is false when the other side leads
    // the next trick: that side can force the long trump hand to ruff ahead of an overruff, so only the top
    // trumps count, not the length behind them nor a guarded trump waiting over the master.
    int ArretSAtout(int &LBCR, int J1, int QT, bool Entame = true);
    // The tricks of H's master cards in the suits other than trumps and sauf, when nobody can ruff them: H's
    // cards above all others, and one more where H leads to its partner's master; bounds in LBQT.
    int Maitresses(int H, int sauf);
    // After the lead of J1 in suit CR with rank rangEntame: the side of the second player's count of the suit
    // led from this trick on, bounded by borne, from the request's cache or solved and stored there.
    TCMN PlisCouleurEntamee(int J1, int CR, int rangEntame, int borne);
    int CherchePIASA(Node N, int J1, int CoulRequise);
    // The sure tricks of the side of the second player from this trick on, in a trump contract, with the
    // way this trick goes in SecondLeader (0: J3 overruffs; -1: no estimate, the count is then 0).
    int CherchePIAAtout(Situation &SecondLeader);
    // The final test after a lead: QT sure tricks of the side of J2 from this trick on.
    void RegleApresEntame(Node N, int J2, int QT);
    // Settles N at v with the estimate's bounds; at notrump each bound only falls.
    void RegleNoeud(Node N, int v, bool remplaceBornes);

    // Suit yields and their combination across suits.
    // JJ's single-suit answer in Suit into PlisQT, solved by CalculeRendement unless it is there already.
    // The check is inline, in Memoires.h: most calls find the answer.
    inline void Rendement(int JJ, int Suit, int Borne);
    void CalculeRendement(int JJ, int Suit, int Borne);
    int Ressources(int J1, int EntreeJeu);
    // A step of the play tree of Ressources: a suit cashed from one hand of the side.
    struct TTRacineJeu {
        int8_t Valeur = 0;
        int8_t ValeurLocale = 0;
        int8_t Joueur = 0; // 1 = J1, 3 = J3
        int8_t Couleur = 0;
        uint32_t Parcours = 0;      // path code of the best total below: two bits per suit, 1 = J1, 2 = J3
        uint32_t ParcoursLocal = 0; // path code of the path to this node
        int NumeroDuFils = 1;
        TableBornee<TableBornee<int8_t, 1, 9>, 1, 2> Liste{}; // [1 = hand, 2 = suit][entry]; hand 0 ends
    };
    using TRacineJeu = TTRacineJeu *;
    void ArbreJeu(TRacineJeu R, int EntreeJeu);
    void FaitListeJeu(TRacineJeu R, int EntreeJeu);
    void CreeFilsJeu(TRacineJeu N, TRacineJeu R);
    void AnnuleJeu(TRacineJeu N);

    const Requete *requete_ = nullptr; // the request being solved

    Position pos_; // the cards, the tricks played, the cursor
    // The search's bounds: plies from Seuil on end at the last trick, plies above SeuilTTPost use the table.
    int Seuil = 0;
    int SeuilTTPost = 0;
    int Target = 0; // the tricks the side of Entameur must reach in the current yes/no search
    TableBornee<int32_t, 1, 4> MiniA{};

    // Scratch of the quick-trick estimators.
    TableBornee<int32_t, 0, 4> LBQT{};
    TableBornee<int32_t, 1, 4> SuitPlayed{};
    int LastCR = 0;
    TableBornee<int32_t, 1, 4> PlisJ1{}, PlisJ3{}, LBJ1{}, LBJ3{}, R1{}, R3{};
    TableBornee<TTRacineJeu, 0, 5> arbreJeu_{}; // the play tree's current path: a root and one step a suit
    // The play tree's answers by what it reads (each suit's tricks and exits from either hand, and the hand
    // the lead starts in): the same few combinations recur at every trick boundary of a search.
    struct ReponseJeu {
        uint64_t Cle = 0; // 0: empty
        int32_t Valeur = 0;
        uint32_t Parcours = 0;
    };
    std::vector<ReponseJeu> reponsesJeu_ = std::vector<ReponseJeu>(1 << 12);

    // Killer moves: [1 = suit, 2 = rank][ply].
    TueursParPly BestMove{};
    std::unique_ptr<Memoires> mem_; // owners, leaders and the three move memories: large, so on the heap
    MovePicker picker_{pos_, *mem_, BestMove}; // the moves of a node

    // The nodes of the current line: index 0 is the root's scratch parent, index p + 1 the node of ply p.
    std::vector<Noeud> ligne_;

    // The transposition table: the solver's own unless the caller gave one.
    std::unique_ptr<TableTransposition> ttPropre_;
    TableTransposition &tt_;
    TableBornee<uint64_t, 1, 4> signatureOwners_{}; // the holdings Owners and Leader were built from; 0: none

    uint64_t compteNoeuds_ = 0;
};

} // namespace vasterel
