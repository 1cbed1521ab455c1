// Transposition table: for positions at a trick boundary, bounds on the tricks the side of Entameur still
// takes. Two positions share an entry when the same seat leads at the same trick, every seat has played the
// same number of cards in every suit, and in every suit the cards that mattered belong to the same seats.
// The bounds hold for any Target, so the table serves every yes/no search of a request; they are kept for
// N-S whichever side leads the request, so that the requests of one deal and strain may share the table.

#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"
#include "solver/SolveurDM.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vasterel {

namespace {
inline int Emplacement(int main, int pli) {
    return (main - 1) * 13 + pli;
}

// Whether the owners of the cards in play, per suit, are those of the path on the cards it covers. Every
// lookup runs it on every path it reads: the four suits at once where the machine has vectors.
inline bool Correspond(const TTChemin &c, const TableBornee<uint32_t, 1, 4> &owners) {
#if defined(__SSE2__)
    const __m128i mot = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&c.Mot[1]));
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&owners[1]));
    const __m128i zero = _mm_setzero_si128();
    const __m128i marque = _mm_and_si128(mot, _mm_sub_epi32(zero, mot));
    const __m128i couvre = _mm_sub_epi32(zero, _mm_add_epi32(marque, marque));
    const __m128i x = _mm_or_si128(_mm_and_si128(o, couvre), marque);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(x, mot)) == 0xFFFF;
#else
    uint32_t ecart = 0;
    for (int s = 1; s <= 4; ++s) {
        const uint32_t mot = c.Mot[s], marque = mot & (0u - mot);
        ecart |= ((owners[s] & TTChemin::Couvre(marque)) | marque) ^ mot;
    }
    return ecart == 0;
#endif
}
} // namespace

size_t IndexPositions::Depart(int64_t cle, int emplacement) const {
    uint64_t h = static_cast<uint64_t>(cle) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(emplacement);
    h ^= h >> 29;
    return static_cast<size_t>(h) & (cases_.size() - 1);
}

size_t IndexPositions::Sonde(int64_t cle, int emplacement) const {
    size_t i = Depart(cle, emplacement);
    while (cases_[i].emplacement != 0 && (cases_[i].cle != cle || cases_[i].emplacement != emplacement))
        i = (i + 1) & (cases_.size() - 1);
    return i;
}

int32_t IndexPositions::Cherche(int64_t cle, int emplacement) const {
    return cases_[Sonde(cle, emplacement)].valeur; // an empty case holds Nil
}

int32_t &IndexPositions::Place(int64_t cle, int emplacement) {
    size_t i = Sonde(cle, emplacement);
    if (cases_[i].emplacement != 0) return cases_[i].valeur;
    if (2 * (occupees_ + 1) > cases_.size()) {
        // Keep the table at most half full: probes stay short.
        std::vector<Case> anciennes(cases_.size() * 2);
        anciennes.swap(cases_);
        for (const Case &c : anciennes)
            if (c.emplacement != 0) cases_[Sonde(c.cle, c.emplacement)] = c;
        i = Sonde(cle, emplacement);
    }
    ++occupees_;
    cases_[i] = {cle, Nil, emplacement};
    return cases_[i].valeur;
}

void IndexPositions::Vide() {
    if (occupees_ != 0) std::fill(cases_.begin(), cases_.end(), Case{});
    occupees_ = 0;
}

void SolveurDM::InitialiserTTDM() {
    DisposeTTDM();
}

void SolveurDM::DisposeTTDM() {
    // The pools keep their capacity: the next request reuses it instead of allocating again.
    positions_.Vide();
    blocs_.clear();
    ++generationTT_;
}

size_t SolveurDM::MemoireTT() const {
    return positions_.Octets() + blocs_.capacity() * sizeof(BlocTT);
}

bool SolveurDM::PlaceDansTT() {
    // A new path takes at most one position and one block. The pools grow by doubling: they grow only if
    // both still fit in the budget once grown.
    const bool indexCroit = positions_.VaCroitre();
    const bool blocsCroit = blocs_.size() + 1 > blocs_.capacity();
    if (!indexCroit && !blocsCroit) return true;
    const size_t blocs = blocsCroit ? std::max<size_t>(2 * blocs_.capacity(), 1 << 10) : blocs_.capacity();
    const size_t index = positions_.Octets() * (indexCroit ? 2 : 1);
    if (index + blocs * sizeof(BlocTT) > limiteTT_) return false;
    blocs_.reserve(blocs);
    return true;
}

void SolveurDM::FaitTT(Node N) {
    if (!PlaceDansTT()) DisposeTTDM(); // over budget: start again, the pools keep their capacity
    // The block pool grows below, never the map: the newest block's place in the map stays put.
    AjouteChemin(positions_.Place(PositionCourante, Emplacement(N->Main, NPli)), N);
}

void SolveurDM::AjouteChemin(int32_t &tete, Node N) {
    // Always a new path, even where the same path is stored already (a few in a thousand): each holds what
    // one search proved, a lookup reads every path that matches, and looking for the copy cost more than
    // it saved.
    TTChemin chemin;
    for (int s = 1; s <= 4; ++s) {
        const uint32_t rem = CouleurEnMainSDM[s][NPli];
        chemin.Mot[s] =
            TTChemin::Code(mem_->Owners[s][static_cast<int>(rem)], RelRang[N->LowestBound[s]][rem]);
    }
    if (tete == Nil || blocs_[static_cast<size_t>(tete)].N == BlocTT::Taille) {
        blocs_.emplace_back();
        blocs_.back().Suivant = tete;
        tete = static_cast<int32_t>(blocs_.size() - 1);
    }
    BlocTT &bloc = blocs_[static_cast<size_t>(tete)];
    bloc.Chemins[bloc.N] = chemin;
    bloc.Entrees[bloc.N++] = EntreeDuNoeud(N);
}

SolveurDM::Bornes SolveurDM::BornesEntameur(const TTEPN &e) const {
    if (MemeCamp(Entameur, 1)) return {e.MinBorne, e.MaxBorne};
    const int reste = NLevees - NPli; // the tricks after the one just completed
    return {reste - e.MaxBorne, reste - e.MinBorne};
}

TTEPN SolveurDM::EntreeDuNoeud(Node N) const {
    TTEPN e;
    for (int s = 1; s <= 4; ++s)
        e.LowestBound[s] = RelRang[N->LowestBound[s]][CouleurEnMainSDM[s][NPli]];
    // What the search proved for the side of Entameur, turned into a bound for N-S. The node was not settled
    // by counting its tricks, so 1 <= Target - V <= reste: the bound is tighter than the entry's defaults.
    const int V = N->ValeurLocale;
    const int reste = NLevees - NPli;
    const bool entameurNS = MemeCamp(Entameur, 1);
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
    if ((N->Valeur == 1) == MemeCamp(N->Main, Entameur)) {
        e.BestMove[1] = static_cast<int8_t>(SQ[PP + 1]);
        e.BestMove[2] = static_cast<int8_t>(Card[PP + 1] % 16);
    }
    return e;
}

void SolveurDM::VerifieTT(Node N) {
    const int32_t tete = positions_.Cherche(PositionCourante, Emplacement(N->Main, NPli));
    if (tete != Nil) ChercheEP(N, tete);
}

template <typename Decide>
EPN SolveurDM::ParcourtChemins(int32_t tete, const TableBornee<uint32_t, 1, 4> &PLong, Decide decide) {
    // Newest paths first: the first one that matches and decides wins.
    for (int32_t b = tete; b != Nil; b = blocs_[static_cast<size_t>(b)].Suivant) {
        const BlocTT &bloc = blocs_[static_cast<size_t>(b)];
        for (int i = bloc.N - 1; i >= 0; --i) {
            const TTChemin &c = bloc.Chemins[i];
            if (!Correspond(c, PLong)) continue;
            const EPN ep = b * BlocTT::Pas + i;
            if (decide(ep)) return ep;
        }
    }
    return Nil;
}

void SolveurDM::ChercheEP(Node N, int32_t tete) {
    TableBornee<uint32_t, 1, 4> PLong;
    for (int s = 1; s <= 4; ++s)
        PLong[s] = mem_->Owners[s][static_cast<int>(CouleurEnMainSDM[s][NPli])];
    ParcourtChemins(tete, PLong, [&](EPN EP) { return CheckBounds(N, EP) == 1; });
}

int SolveurDM::CheckBounds(Node N, EPN EP) {
    const TTEPN &e = Entree(EP);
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
        N->LowestBound[s] = InvRelRang[e.LowestBound[s]][CouleurEnMainSDM[s][NPli]];
    BestMove[1][PP + 1] = e.BestMove[1];
    BestMove[2][PP + 1] = e.BestMove[2];
    return 1;
}

void SolveurDM::VerifieTTImmediat(TListeC &L, int VL) {
    const int32_t tete = positions_.Cherche(PositionCourante, Emplacement(L.Gain, NPli));
    if (tete == Nil) return;
    if (MemeCamp(L.Gain, Entameur)) ++VL;
    L.PEP = ChercheEPImmediat(VL, tete, L);
    L.Poids = L.PEP != Nil ? 1000 : 0;
}

EPN SolveurDM::ChercheEPImmediat(int VL, int32_t tete, const TListeC &L) {
    TableBornee<uint32_t, 1, 4> PLong;
    for (int s = 1; s <= 4; ++s) {
        uint32_t rem = CouleurEnMainSDM[s][NPli];
        if (s == L.Couleur) rem &= ~static_cast<uint32_t>(PW[L.Carte]);
        PLong[s] = mem_->Owners[s][static_cast<int>(rem)];
    }
    return ParcourtChemins(tete, PLong, [&](EPN EP) { return CheckBoundsImmediat(EP, VL) == 1; });
}

int SolveurDM::CheckBoundsImmediat(EPN EP, int VL) const {
    const Bornes b = BornesEntameur(Entree(EP));
    return (b.min + VL >= Target || b.max + VL < Target) ? 1 : 0;
}

} // namespace vasterel
