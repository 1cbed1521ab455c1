// The search's side of the transposition table: what a node proved becomes a stored path and its bounds, and
// a stored entry settles a node whose position matches. Two positions share an entry when the same seat leads
// at the same trick, every seat has played the same number of cards in every suit, and in every suit the
// cards that mattered belong to the same seats. The bounds hold for any Target, so the table serves every
// yes/no search of a request; they are kept for N-S whichever side leads the request, so that the requests of
// one deal and strain may share the table.

#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"
#include "solver/SolveurDM.h"

namespace vasterel {

void SolveurDM::FaitTT(Node N) {
    tt_.Ajoute(pos_.PositionCourante, TableTransposition::Emplacement(N->Main, pos_.NPli), CheminDuNoeud(N),
               EntreeDuNoeud(N));
}

TTChemin SolveurDM::CheminDuNoeud(Node N) const {
    TTChemin chemin;
    for (int s = 1; s <= 4; ++s) {
        const uint32_t rem = pos_.CouleurEnMainSDM[s][pos_.NPli];
        chemin.Mot[s] =
            TTChemin::Code(mem_->Owners[s][static_cast<int>(rem)], RelRang[N->LowestBound[s]][rem]);
    }
    return chemin;
}

SolveurDM::Bornes SolveurDM::BornesEntameur(const TTEPN &e) const {
    if (MemeCamp(pos_.Entameur, 1)) return {e.MinBorne, e.MaxBorne};
    const int reste = pos_.NLevees - pos_.NPli; // the tricks after the one just completed
    return {reste - e.MaxBorne, reste - e.MinBorne};
}

TTEPN SolveurDM::EntreeDuNoeud(Node N) const {
    TTEPN e;
    for (int s = 1; s <= 4; ++s)
        e.LowestBound[s] = RelRang[N->LowestBound[s]][pos_.CouleurEnMainSDM[s][pos_.NPli]];
    // What the search proved for the side of Entameur, turned into a bound for N-S. The node was not settled
    // by counting its tricks, so 1 <= Target - V <= reste: the bound is tighter than the entry's defaults.
    const int V = N->ValeurLocale;
    const int reste = pos_.NLevees - pos_.NPli;
    const bool entameurNS = MemeCamp(pos_.Entameur, 1);
    if (N->Valeur == 1) {
        const auto b = static_cast<uint8_t>(Target - V); // tricks the side of Entameur takes at least
        if (entameurNS)
            e.MinBorne = b;
        else
            e.MaxBorne = static_cast<uint8_t>(reste - b);
    } else {
        const auto b = static_cast<uint8_t>(Target - V - 1); // tricks it takes at most
        if (entameurNS)
            e.MaxBorne = b;
        else
            e.MinBorne = static_cast<uint8_t>(reste - b);
    }
    // The lead last tried from N reached the goal of the side on lead when the value is that side's goal.
    if ((N->Valeur == 1) == MemeCamp(N->Main, pos_.Entameur)) {
        e.BestMove[1] = static_cast<int8_t>(pos_.SQ[pos_.PP + 1]);
        e.BestMove[2] = static_cast<int8_t>(pos_.Card[pos_.PP + 1] % 16);
    }
    return e;
}

void SolveurDM::VerifieTT(Node N) {
    const int32_t tete = tt_.Tete(pos_.PositionCourante, TableTransposition::Emplacement(N->Main, pos_.NPli));
    if (tete != Nil) ChercheEP(N, tete);
}

void SolveurDM::ChercheEP(Node N, int32_t tete) {
    TableBornee<uint32_t, 1, 4> PLong;
    for (int s = 1; s <= 4; ++s)
        PLong[s] = mem_->Owners[s][static_cast<int>(pos_.CouleurEnMainSDM[s][pos_.NPli])];
    tt_.Parcourt(tete, PLong, [&](EPN EP) { return CheckBounds(N, EP) == 1; });
}

int SolveurDM::CheckBounds(Node N, EPN EP) {
    const TTEPN &e = tt_.Entree(EP);
    const int V = N->ValeurLocale;
    const Bornes b = BornesEntameur(e);
    if (b.min + V >= Target) {
        N->Valeur = 1;
        N->Table = 1;
    } else if (b.max + V < Target) {
        N->Valeur = 0;
        N->Table = 1;
    } else {
        return 0;
    }
    for (int s = 1; s <= 4; ++s)
        N->LowestBound[s] = InvRelRang[e.LowestBound[s]][pos_.CouleurEnMainSDM[s][pos_.NPli]];
    BestMove[1][pos_.PP + 1] = e.BestMove[1];
    BestMove[2][pos_.PP + 1] = e.BestMove[2];
    return 1;
}

int SolveurDM::SondeImmediat(TListeC &L, int VL) {
    pos_.FaitPosition(pos_.SOne, L.Couleur, 0);
    L.PEP = Nil;
    const int32_t tete = tt_.Tete(pos_.PositionCourante, TableTransposition::Emplacement(L.Gain, pos_.NPli));
    if (tete != Nil) {
        if (MemeCamp(L.Gain, pos_.Entameur)) ++VL;
        L.PEP = ChercheEPImmediat(VL, tete, L);
    }
    pos_.FaitPosition(pos_.SOne, L.Couleur, 1);
    if (L.PEP == Nil) return -1;
    return BornesEntameur(tt_.Entree(L.PEP)).min + VL >= Target ? 1 : 0;
}

EPN SolveurDM::ChercheEPImmediat(int VL, int32_t tete, const TListeC &L) {
    TableBornee<uint32_t, 1, 4> PLong;
    for (int s = 1; s <= 4; ++s) {
        uint32_t rem = pos_.CouleurEnMainSDM[s][pos_.NPli];
        if (s == L.Couleur) rem &= ~static_cast<uint32_t>(PW[L.Carte]);
        PLong[s] = mem_->Owners[s][static_cast<int>(rem)];
    }
    return tt_.Parcourt(tete, PLong, [&](EPN EP) { return CheckBoundsImmediat(EP, VL) == 1; });
}

int SolveurDM::CheckBoundsImmediat(EPN EP, int VL) const {
    const Bornes b = BornesEntameur(tt_.Entree(EP));
    return (b.min + VL >= Target || b.max + VL < Target) ? 1 : 0;
}

} // namespace vasterel
