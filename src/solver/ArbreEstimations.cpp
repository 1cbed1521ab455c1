// The search's side of the estimators: a count of sure tricks settles a node when it decides the target
// either way, with the bounds that mattered to the count; short of that, a later trick of the other side may
// settle it still, and in a trump contract the trump lengths of either side.

#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"
#include "solver/SolveurDM.h"

#include <algorithm>

namespace vasterel {

void SolveurDM::RegleNoeud(Node N, int v, bool remplaceBornes) {
    N->Valeur = static_cast<int8_t>(v);
    N->Target = 1;
    const auto &LBQT = est_.LBQT;
    for (int i = 1; i <= 4; ++i)
        if (remplaceBornes || LBQT[i] < N->LowestBound[i]) N->LowestBound[i] = static_cast<int8_t>(LBQT[i]);
}

void SolveurDM::PlisImmediatsSA(Node N) {
    const int J1 = N->Main;
    const int QT = est_.CherchePISA(J1);
    if (QT == 0) return;
    if (QT >= Besoin(N, J1)) {
        RegleNoeud(N, MemeCamp(J1, pos_.Entameur) ? 1 : 0, false);
    } else if (const int autre = Besoin(N, Suiv[J1]); autre == 1) { // at notrump a later trick is one trick
        PlisLater(N, autre);
    }
}

void SolveurDM::PlisLater(Node N, int besoin) {
    const int J1 = N->Main;
    if (est_.LaterTrickFirst(J1) >= besoin)
        RegleNoeud(N, MemeCamp(Suiv[J1], pos_.Entameur) ? 1 : 0, true);
    else if (pos_.Atout != 0)
        RegleParRang(N, Suiv[J1], besoin);
}

int SolveurDM::Besoin(Node N, int J) const {
    return MemeCamp(J, pos_.Entameur) ? Target - N->ValeurLocale
                                      : pos_.NLevees - Target + 1 - (pos_.NPli - N->ValeurLocale);
}

void SolveurDM::RegleParAtouts(Node N, int J, int lb) {
    auto &LBQT = est_.LBQT;
    for (int i = 1; i <= 4; ++i)
        LBQT[i] = 13;
    LBQT[pos_.Atout] = lb;
    RegleNoeud(N, MemeCamp(J, pos_.Entameur) ? 1 : 0, true);
}

bool SolveurDM::RegleParRang(Node N, int J, int besoin) {
    const auto &m = pos_.MainsDM;
    const int A = pos_.Atout;
    int lb = 13;
    if (!Estimateurs::AtoutsParRang(m[J][A], m[Part[J]][A], m[Suiv[J]][A] | m[Prec[J]][A], besoin, lb))
        return false;
    RegleParAtouts(N, J, lb);
    return true;
}

void SolveurDM::PlisImmediatsAtout(Node N) {
    const int J1 = N->Main, J2 = Suiv[J1], A = pos_.Atout;
    const int besoin = Besoin(N, J1), autre = Besoin(N, J2);
    // The trump lengths first, for either side (at most one can settle the node): no rank matters to them.
    const auto &m = pos_.MainsDM;
    const int t1 = NumberOnes[m[J1][A]], t2 = NumberOnes[m[J2][A]], t3 = NumberOnes[m[Part[J1]][A]],
              t4 = NumberOnes[m[Prec[J1]][A]];
    if (Estimateurs::AtoutsSansRang(t1, t3, t2, t4) >= besoin) {
        RegleParAtouts(N, J1, 13);
    } else if (Estimateurs::AtoutsSansRang(t2, t4, t1, t3) >= autre) {
        RegleParAtouts(N, J2, 13);
    } else if (est_.PeutAtteindrePIAtout(J1, besoin) && est_.CherchePIAtout(J1) >= besoin) {
        RegleNoeud(N, MemeCamp(J1, pos_.Entameur) ? 1 : 0, true);
    } else if (!RegleParRang(N, J1, besoin)) {
        PlisLater(N, autre);
    }
}

void SolveurDM::RegleApresEntame(Node N, int J2, int QT) {
    const int PlisReleves = pos_.NPli - 1;
    QT = std::min(QT, pos_.NLevees - PlisReleves);
    const int V = N->Pere->ValeurLocale;
    if (MemeCamp(J2, pos_.Entameur)) {
        if (V + QT >= Target) RegleNoeud(N, 1, false);
    } else if ((PlisReleves - V) + QT > pos_.NLevees - Target) {
        RegleNoeud(N, 0, false);
    }
}

void SolveurDM::PlisImmediatsAdversaireSA(Node N) {
    const int J1 = pos_.SOne, CR = pos_.CouleurRequise[pos_.NPli];
    // The led card and the cards of the suit that the three others can still play to this trick.
    const uint32_t EtatCouleur = pos_.CouleurEnMainSDM[CR][pos_.NPli - 1] ^ pos_.MainsDM[J1][CR];
    const int L = mem_->Leader[CR][static_cast<int>(EtatCouleur)];
    if (MemeCamp(L, J1)) return;
    RegleApresEntame(N, Suiv[J1], est_.CherchePIASA(J1, CR));
}

void SolveurDM::PlisImmediatsAdversaireAtout(Node N) {
    Situation SecondLeader = Situation::SurcoupeDeJ3;
    const int QT = est_.CherchePIAAtout(SecondLeader);
    if (SecondLeader != Situation::SansEstimation) RegleApresEntame(N, Suiv[pos_.SOne], QT);
}

} // namespace vasterel
