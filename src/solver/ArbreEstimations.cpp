// The search's side of the estimators: a count of sure tricks settles a node when it decides the target
// either way, with the bounds that mattered to the count; one trick short, a later trick of the other side
// may settle it still.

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
    int QT = est_.CherchePISA(J1);
    if (QT == 0) return;
    QT = std::min(QT, pos_.NLevees - pos_.NPli);
    if (MemeCamp(J1, pos_.Entameur)) {
        if (N->ValeurLocale + QT >= Target) {
            RegleNoeud(N, 1, false);
            return;
        }
        if (pos_.NPli - N->ValeurLocale == pos_.NLevees - Target) PlisLater(N);
    } else {
        if ((pos_.NPli - N->ValeurLocale) + QT > pos_.NLevees - Target) {
            RegleNoeud(N, 0, false);
            return;
        }
        if (N->ValeurLocale == Target - 1) PlisLater(N);
    }
}

void SolveurDM::PlisLater(Node N) {
    const int J1 = N->Main;
    const int QT = est_.LaterTrickFirst(J1);
    if (QT == 0) return;
    if (MemeCamp(Suiv[J1], pos_.Entameur)) {
        if (N->ValeurLocale + QT >= Target) RegleNoeud(N, 1, true);
    } else if ((pos_.NPli - N->ValeurLocale) + QT > pos_.NLevees - Target) {
        RegleNoeud(N, 0, true);
    }
}

void SolveurDM::PlisImmediatsAtout(Node N) {
    const int J1 = N->Main;
    // The tricks J1's side needs to settle the node its way.
    const bool camp = MemeCamp(J1, pos_.Entameur);
    const int besoin =
        camp ? Target - N->ValeurLocale : pos_.NLevees - Target + 1 - (pos_.NPli - N->ValeurLocale);
    if (est_.PeutAtteindrePIAtout(J1, besoin) && est_.CherchePIAtout(J1) >= besoin)
        RegleNoeud(N, camp ? 1 : 0, true);
    else
        PlisLater(N);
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
