#pragma once
// The estimators: sure trick counts of a position, from the single-suit answers and the suit yields, that
// let the search settle a node without expanding it. They read the position and the caches of the request
// (the single-suit answers, the answers of tricks begun, the card owners); they write only those caches and
// their own scratch, which the search then reads for the bounds of a settled node (LBQT). Nothing here knows
// of nodes or targets.

#include "hand/TableBornee.h"
#include "solver/CacheCMN.h"
#include "solver/Position.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vasterel {

struct SolveurDMMemoires;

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

class Estimateurs {
  public:
    Estimateurs(const Position &pos, SolveurDMMemoires &mem) : position_(pos), mem_(&mem) {}

    // At a trick boundary, J1 on lead: the sure tricks of J1's side from this trick on, at notrump and in a
    // trump contract; the bounds that mattered in LBQT.
    int CherchePISA(int J1);
    int CherchePIAtout(int J1);
    // Whether CherchePIAtout(J1) may reach besoin (1 <= besoin <= the tricks left), at a fraction of its
    // cost: the count is not run where it cannot settle.
    bool PeutAtteindrePIAtout(int J1, int besoin) const;
    // One trick short of settling: a trick the side of J1's left-hand opponent is sure to take later.
    int LaterTrickFirst(int J1);
    // At notrump, J1 on lead: 1 when J1 can never hand the lead to J3 and an opponent guards a suit against
    // J1 alone.
    int PartenaireInaccessible(int J1);
    // After the lead of J1 in CoulRequise, at notrump: the sure tricks of the second player's side.
    int CherchePIASA(int J1, int CoulRequise);
    // The sure tricks of the side of the second player from this trick on, in a trump contract, with the
    // way this trick goes.
    int CherchePIAAtout(Situation &SecondLeader);

    int CartesMaitresses(uint32_t X, uint32_t Y, uint32_t Z);
    // Trump tricks from lengths, in a trump contract. Each trump of a hand falls in a trick of its own, which
    // the hand's side wins unless a higher trump of the other side falls in it too, and each of those takes
    // one such trick at most. So a hand wins at least its trumps less all the other side's, whatever their
    // ranks: AtoutsSansRang, of the side whose hands hold t1 and t3 trumps against t2 and t4. And at least
    // its trumps less those of the other side above its lowest: AtoutsParRang says whether h1 or h3 takes
    // besoin so against the trumps autre, with in lb the lowest trump's rank, the one that mattered (the
    // position's lengths fix the rest).
    static int AtoutsSansRang(int t1, int t3, int t2, int t4) { return std::max(t1, t3) - (t2 + t4); }
    static bool AtoutsParRang(uint32_t h1, uint32_t h3, uint32_t autre, int besoin, int &lb);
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

    // Suit yields and their combination across suits.
    // JJ's single-suit answer in Suit into PlisQT, solved by CalculeRendement unless it is there already.
    // The check is inline, in Memoires.h: most calls find the answer.
    inline void Rendement(int JJ, int Suit, int Borne);
    void CalculeRendement(int JJ, int Suit, int Borne);
    // The combination of the yields of the suits not in SuitPlayed for the side of J1, the lead in the hand
    // LastCR names.
    int Ressources(int J1, int EntreeJeu);

    // Scratch, read and written across the counts: per suit the bound of the single-suit answers (MiniA),
    // the bounds that mattered (LBQT, read by the search), the suits left out of a combination (SuitPlayed),
    // the hand that keeps the lead after the suit led (LastCR), each hand's tricks and bounds per suit.
    TableBornee<int32_t, 1, 4> MiniA{};
    TableBornee<int32_t, 0, 4> LBQT{};
    TableBornee<int32_t, 1, 4> SuitPlayed{};
    int LastCR = 0;
    TableBornee<int32_t, 1, 4> PlisJ1{}, PlisJ3{}, LBJ1{}, LBJ3{}, R1{}, R3{};

  private:
    // Each function reads the position through a local reference named pos_: a local stays in a register,
    // where this member would be read again after every write that might alias it.
    const Position &position_;
    SolveurDMMemoires *mem_;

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
    TableBornee<TTRacineJeu, 0, 5> arbreJeu_{}; // the play tree's current path: a root and one step a suit
    // The play tree's answers by what it reads (each suit's tricks and exits from either hand, and the hand
    // the lead starts in): the same few combinations recur at every trick boundary of a search.
    struct ReponseJeu {
        uint64_t Cle = 0; // 0: empty
        int32_t Valeur = 0;
        uint32_t Parcours = 0;
    };
    std::vector<ReponseJeu> reponsesJeu_ = std::vector<ReponseJeu>(1 << 12);
};

} // namespace vasterel
