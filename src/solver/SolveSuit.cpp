// The single-suit solver: a small exhaustive search of its own, one card per ply, in which a trick lost by
// the side ends the line, and a trick won leaves the same problem with fewer cards, answered once for the
// request. With the request's table it values the first trick, the rest read from the table, and proves
// that many tricks; without, it proves the targets 1, 2, 3... until one fails.

#include "solver/SolveSuit.h"

#include "hand/VariablesGlobales.h"
#include "solver/TablesSolveur.h"

#include <algorithm>
#include <bit>

namespace vasterel {

namespace {
inline uint32_t Bit(int r) {
    return 1u << r;
}
} // namespace

TablesQT::TablesQT() : entrees_(new uint16_t[4 * 4 * 8 * 8192]()) {}

void TablesQT::NouvelleGeneration(int s) {
    if (generation_[s] == Generations) {
        std::fill_n(&entrees_[Index(1, s, 0, 0)], 8 * 8192 * 4, uint16_t{0});
        generation_[s] = 0;
    }
    ++generation_[s];
}

void TablesQT::InitPlisQT() {
    Motifs.Oublie();
    for (int s = 1; s <= 4; ++s) {
        NouvelleGeneration(s);
        signature_[s] = 0;
    }
}

void TablesQT::InitPlisQT(const TableBornee<uint64_t, 1, 4> &signature) {
    for (int s = 1; s <= 4; ++s)
        if (signature[s] != signature_[s]) {
            NouvelleGeneration(s);
            signature_[s] = signature[s];
        }
}

MotifsQT::MotifsQT() : cases_(new uint64_t[size_t{1} << BitsIndex]()) {}

void MotifsQT::Oublie() {
    generation_ += UneGeneration;
    if (generation_ == 0) { // wrapped: the oldest answers could read as new
        std::fill_n(cases_.get(), size_t{1} << BitsIndex, uint64_t{0});
        generation_ = UneGeneration;
    }
}

EntreeQT SolveurCouleur::Resout(int Mini) {
    // The key: two bits per card in play, lowest first, for its seat counted from the leader; then the
    // number of cards, the bound and the card already led (its place among the cards in play, plus one; 0
    // for none): 37 bits, as MotifsQT expects.
    const uint32_t enJeu = SCM[1] | SCM[2] | SCM[3] | SCM[4];
    const auto Place = [&](int rang) { return NumberOnes[enJeu & ((1u << rang) - 1)]; };
    uint64_t cle = uint64_t(NumberOnes[enJeu]) << 26 | uint64_t(Mini) << 30 |
                   uint64_t(FirstQT == -1 ? 0 : Place(FirstQT) + 1) << 33;
    int i = 0;
    for (uint32_t x = enJeu; x != 0; x &= x - 1, ++i) {
        const uint32_t carte = x & (~x + 1);
        int k = 0;
        while ((SCM[((EntameurQT + k - 1) & 3) + 1] & carte) == 0)
            ++k;
        cle |= uint64_t(k) << (2 * i);
    }
    EntreeQT e;
    if (Tables != nullptr && Tables->Motifs.Cherche(cle, e)) {
        if (e.LB != 13) { // from its place back to its rank
            uint32_t x = enJeu;
            for (int k = 0; k < e.LB; ++k)
                x &= x - 1;
            e.LB = static_cast<uint8_t>(std::countr_zero(x));
        }
        return e;
    }
    int LB = 13, Last = 0;
    const int plis = SolveSuit(Mini, LB, Last);
    e = {static_cast<uint8_t>(plis), static_cast<uint8_t>(LB), static_cast<uint8_t>(Last), 0};
    if (Tables == nullptr) return e;
    auto parForme = [&](const EntreeQT &r) {
        return EntreeQT{r.Plis, static_cast<uint8_t>(r.LB == 13 ? 13 : Place(r.LB)), r.Last, 0};
    };
    Tables->Motifs.Ecrit(cle, parForme(e));
    if (FirstQT != -1) return e;
    // When the search failed the next target, or reached the side's length, its answer holds for any other
    // bound from the answer up: trump contracts ask the same suit at several bounds.
    if (!exact_) return e;
    const uint64_t sansBorne = cle & ~(uint64_t{7} << 30);
    for (int b = std::max(plis, 1); b <= 7; ++b) {
        if (b == Mini) continue;
        if (!Tables->Calculee(EntameurQT, CouleurQT, b, enJeu))
            Tables->Ecrit(EntameurQT, CouleurQT, b, enJeu, e.Plis, e.LB, e.Last);
        Tables->Motifs.Ecrit(sansBorne | uint64_t(b) << 30, parForme(e));
    }
    return e;
}

int SolveurCouleur::SolveSuit(int Mini, int &LB, int &Last) {
    FaitLesMainsQT();
    const int longueur = MemeCampQT(1) ? std::max(SLM[1], SLM[3]) : std::max(SLM[2], SLM[4]);
    NLeveesQT = std::min(Mini, longueur);
    SeuilQT = 4 * NLeveesQT;
    LeveesQT = 0;
    LB = 13;
    Last = 0;
    int resultat = 0;
    auto prouve = [&] {
        NodeQT racine = &ligne_[0];
        FaitRacineQT(racine);
        ArbreQT(racine, Mini);
        if (racine->Valeur != 1) return false;
        resultat = TargetQT;
        LB = racine->LowestBound;
        Last = racine->Last;
        return true;
    };
    if (Tables != nullptr) {
        // The rest after the first trick is read exact from the table: the first trick searched once gives
        // the answer, and one search of that target its proof.
        FaitRacineQT(&ligne_[0]);
        TargetQT = NLeveesQT == 0 ? 0 : ValeurPremierPliQT(Mini, 0, NLeveesQT);
        if (TargetQT > 0) prouve();
    } else {
        for (TargetQT = 1; TargetQT <= NLeveesQT; ++TargetQT)
            if (!prouve()) break;
    }
    exact_ = resultat < NLeveesQT || NLeveesQT == longueur;
    return resultat;
}

int SolveurCouleur::ValeurPremierPliQT(int Mini, int alpha, int beta) {
    ++PPQT;
    NPliQT = 1;
    ListeCartesFilsQT();
    const int joueur = JoQT;
    TableBornee<int32_t, 0, 9> coups;
    OrdonneCoupsQT(PPQT & 3, coups);
    const bool camp = MemeCampQT(joueur);
    int meilleur = camp ? 0 : NLeveesQT;
    if ((PPQT & 3) == 1 && coups[1] == -1 && !(PPQT == 1 && FirstQT != -1)) { // nothing to lead
        --PPQT;
        return 0;
    }
    // An empty list past the lead: the player plays no card.
    for (int i = 1; i == 1 || (i <= 9 && coups[i] != -1); ++i) {
        const int carte = coups[i];
        JoueCarteQT(carte, joueur);
        if (carte != -1) CouleurEnMainQT[1] &= ~Bit(carte);
        const int v = (PPQT & 3) == 0 ? FinPremierPliQT(Mini)
                      : camp          ? ValeurPremierPliQT(Mini, std::max(alpha, meilleur), beta)
                                      : ValeurPremierPliQT(Mini, alpha, std::min(beta, meilleur));
        if (carte != -1) {
            MainQT[joueur] |= Bit(carte);
            CouleurEnMainQT[1] |= Bit(carte);
        }
        JoQT = joueur;
        if (camp ? v > meilleur : v < meilleur) meilleur = v;
        if (camp ? meilleur >= beta : meilleur <= alpha) break;
    }
    --PPQT;
    return meilleur;
}

int SolveurCouleur::FinPremierPliQT(int Mini) {
    int gagnante = -1, cartes = 0;
    for (int k = 1; k <= 4; ++k) {
        if (CardQT[k] == -1) continue;
        ++cartes;
        if (gagnante == -1 || CardQT[k] > CardQT[gagnante]) gagnante = k;
    }
    const int gagnant = RJQT[gagnante];
    if (!MemeCampQT(gagnant)) return 0;
    if (cartes == 1) return NLeveesQT; // nobody else could follow: every card left is a trick
    if (MainQT[gagnant] == 0 || NLeveesQT == 1) return 1;
    return std::min(1 + Reste(gagnant, Mini, CouleurEnMainQT[1]).Plis, NLeveesQT);
}

void SolveurCouleur::FaitLesMainsQT() {
    for (int j = 1; j <= 4; ++j)
        MainQT[j] = SCM[j];
    if (FirstQT != -1) MainQT[Prec[EntameurQT]] ^= Bit(FirstQT);
    CouleurEnMainQT[0] = MainQT[1] ^ MainQT[2] ^ MainQT[3] ^ MainQT[4];
}

void SolveurCouleur::FaitRacineQT(NodeQT R) {
    *R = NoeudQT{};
    R->Main = EntameurQT;
    R->Last = 0;
    NPliQT = 0;
    PPQT = 0;
    for (int k = 0; k <= 32; ++k)
        CardQT[k] = -1;
}

void SolveurCouleur::ArbreQT(NodeQT R, int Mini) {
    if (R->Table != 1 && R->Niveau < SeuilQT) {
        ++PPQT;
        NPliQT = (PPQT + 3) >> 2;
        ListeCartesFilsQT();
        OrdonneCoupsQT(PPQT & 3, R->OrdreDesCoups);
        JoueCarteQT(R->OrdreDesCoups[1], JoQT);
        const bool entameVide = (PPQT & 3) == 1 && R->OrdreDesCoups[1] == -1 && !(PPQT == 1 && FirstQT != -1);
        if (!entameVide) {
            NodeQT C = &ligne_[PPQT];
            CreeNoeudQT(C, R, JoQT);
            while (true) {
                if ((PPQT & 3) == 0 && C->Table == 0) {
                    ValeurDuNoeudQT(C);
                    if (C->Table == 0) PlisImmediatsQT(C, Mini);
                }
                ArbreQT(C, Mini);
                JoQT = C->Cardinal;
                const bool suivant = C->Coupe != 1 && R->OrdreDesCoups[R->NumeroDuFils + 1] != -1;
                AnnuleNoeudQT(C);
                if (!suivant) break;
                ++R->NumeroDuFils;
                JoueCarteQT(R->OrdreDesCoups[R->NumeroDuFils], JoQT);
                CreeNoeudQT(C, R, JoQT);
            }
        }
        --PPQT;
        NPliQT = (PPQT + 3) >> 2;
    }
    if (R->Niveau > 0) AlphaBetaQT(R, &ligne_[R->Niveau - 1], MemeCampQT(R->Cardinal) ? 1 : 0);
}

void SolveurCouleur::ListeCartesFilsQT() {
    if ((PPQT & 3) == 1) {
        CouleurEnMainQT[NPliQT] = CouleurEnMainQT[NPliQT - 1];
        if (PPQT == 1) JoQT = EntameurQT; // later leads: the winner of the trick before, already in JoQT
    } else {
        JoQT = Suiv[JoQT];
    }
}

void SolveurCouleur::OrdonneCoupsQT(int Position, TableBornee<int32_t, 0, 9> &Liste) const {
    for (int i = 0; i <= 9; ++i)
        Liste[i] = -1;
    int n = 0;
    auto Ecrit = [&](int E) {
        if (n == 0 || Liste[n] != E) Liste[++n] = E;
    };
    auto Ajoute = [&](int E) { Ecrit(TopExaequoQT(JoQT, E)); };
    const uint32_t M = MainQT[JoQT];
    auto Monte = [&](int A, int B) { // M's cards from rank A up to rank B, lowest first
        A = std::max(A, 0);
        if (A > B) return;
        for (uint32_t m = M & ((2u << B) - 1) & ~((1u << A) - 1); m != 0; m &= m - 1)
            Ajoute(std::countr_zero(m));
    };
    const int haut = MaxCard[M], bas = MinCard[M];
    const bool premierPliDejaEntame = FirstQT != -1 && NPliQT == 1;

    switch (Position) {
    case 1: {
        int MaxAdv;
        uint32_t EtatCouleur = CouleurEnMainQT[NPliQT];
        if (premierPliDejaEntame) {
            MaxAdv = std::max<int>(MaxCard[MainQT[Suiv[JoQT]]], FirstQT);
            EtatCouleur &= ~(MainQT[Prec[EntameurQT]] & ~Bit(FirstQT));
        } else {
            MaxAdv = MaxCard[MainQT[Suiv[JoQT]] | MainQT[Prec[JoQT]]];
        }
        const uint32_t maitre = Bit(MaxCard[EtatCouleur]);
        const uint32_t partenaire = MainQT[Part[JoQT]];
        // Only a side that holds the best card that can still be played to this trick leads.
        if ((M & maitre) == 0 && ((partenaire & maitre) == 0 || M == 0)) return;
        if (MaxAdv == -1) {
            Ecrit(haut);
            Ajoute(bas);
        } else if (NumberOnes[M] == 1) {
            Ecrit(haut);
        } else {
            const int limite = MaxCard[partenaire] < MaxAdv ? MaxAdv + 1 : bas;
            Monte(limite, haut);
        }
        return;
    }
    case 2: {
        if (M == 0) return;
        if (NumberOnes[M] == 1) {
            Ecrit(haut);
            return;
        }
        const int entame = CardQT[PPQT - 1];
        if (haut > entame) {
            Monte(entame + 1, haut); // the cheapest winner first
            Monte(bas, entame - 1);
        } else {
            Monte(bas, haut);
        }
        return;
    }
    case 3: {
        if (M == 0) return;
        if (NumberOnes[M] == 1) {
            Ecrit(haut);
            return;
        }
        const int MaxAdv = premierPliDejaEntame
                               ? std::max(CardQT[PPQT - 1], FirstQT)
                               : std::max<int>(CardQT[PPQT - 1], MaxCard[MainQT[Suiv[JoQT]]]);
        const int limite = CardQT[PPQT - 2] < MaxAdv ? MaxAdv + 1 : bas;
        Monte(limite, haut); // nothing when the third hand cannot beat the opponents: it plays no card
        return;
    }
    default: {
        if (premierPliDejaEntame) {
            Ecrit(FirstQT);
            return;
        }
        if (M == 0) return;
        if (NumberOnes[M] == 1) {
            Ecrit(haut);
            return;
        }
        const int BC = std::max(CardQT[PPQT - 3], CardQT[PPQT - 1]);
        if (haut > BC && CardQT[PPQT - 2] < BC) {
            Monte(BC + 1, haut);
            Monte(bas, BC - 1);
        } else {
            Monte(bas, haut);
        }
        return;
    }
    }
}

void SolveurCouleur::JoueCarteQT(int Carte, int JJ) {
    CardQT[PPQT] = Carte;
    if (Carte != -1) {
        RJQT[PPQT] = JJ;
        MainQT[JJ] &= ~Bit(Carte);
    }
}

void SolveurCouleur::CreeNoeudQT(NodeQT N, NodeQT R, int JJ) {
    (void)R;
    N->Cardinal = static_cast<uint8_t>(JJ);
    N->Niveau = static_cast<uint8_t>(PPQT);
    N->Carte = static_cast<int8_t>(CardQT[PPQT]);
    N->Valeur = N->ValeurLocale = 0;
    N->Main = 0;
    N->Coupe = N->Table = N->AReussi = 0;
    N->LowestBound = 13;
    N->Last = (PPQT & 1) == 1 ? 3 : 0; // the opponents choose below a card of the side, the side below theirs
    N->NumeroDuFils = 1;
    if (N->Carte != -1) CouleurEnMainQT[NPliQT] &= ~Bit(N->Carte);
}

void SolveurCouleur::AnnuleNoeudQT(NodeQT N) {
    if (N->Carte == -1) return;
    MainQT[N->Cardinal] |= Bit(N->Carte);
    CouleurEnMainQT[NPliQT] |= Bit(N->Carte);
}

int SolveurCouleur::TrickWinnerQT(NodeQT N) {
    int gagnante = -1, cartes = 0;
    for (int k = PPQT - 3; k <= PPQT; ++k) {
        if (CardQT[k] == -1) continue;
        ++cartes;
        if (gagnante == -1 || CardQT[k] > CardQT[gagnante]) gagnante = k;
    }
    WinPPQT[NPliQT] = cartes == 1 ? 0 : gagnante;
    N->Main = RJQT[gagnante];
    JoQT = N->Main;
    return MemeCampQT(N->Main) ? 1 : 0;
}

void SolveurCouleur::ValeurDuNoeudQT(NodeQT N) {
    const int gagne = TrickWinnerQT(N);
    if (gagne)
        LeveesQT |= Bit(NPliQT);
    else
        LeveesQT &= ~Bit(NPliQT);
    int vl = NumberOnes[LeveesQT & CacheLeveesQT[NPliQT]];
    if (vl < NPliQT || MainQT[N->Main] == 0) N->Table = 1;
    // Nobody else could follow: the winner holds every card left, and each one is a trick. Only for the
    // side: an opponent's lone card led before the side's turn wins nothing for it.
    if (WinPPQT[NPliQT] == 0 && gagne) vl += NLeveesQT - NPliQT;
    N->ValeurLocale = static_cast<uint8_t>(vl);
    const int8_t last = N->Main == EntameurQT ? 1 : 2;
    if (PPQT < SeuilQT) {
        if (vl + NLeveesQT - NPliQT < TargetQT) {
            N->Valeur = 0;
            N->Table = 1;
        } else if (vl >= TargetQT) {
            N->Valeur = 1;
            N->Table = 1;
            N->Last = last;
        }
    } else {
        N->Valeur = vl >= TargetQT ? 1 : 0;
        if (N->Valeur == 1) N->Last = last;
        N->Table = 1;
    }
}

void SolveurCouleur::PlisImmediatsQT(NodeQT N, int Mini) {
    if (PPQT == SeuilQT || Tables == nullptr) return;
    EntreeQT e = Reste(N->Main, Mini, CouleurEnMainQT[NPliQT]);
    // The exit and bound of a longer run than the target needs are those of its last trick, which the
    // count does not reach: the run cut at the tricks needed ends where that shorter problem says.
    const int besoin = TargetQT - N->ValeurLocale;
    if (e.Plis > besoin) e = Reste(N->Main, besoin, CouleurEnMainQT[NPliQT]);
    const int H = std::min<int>(e.Plis, NLeveesQT - NPliQT);
    N->Table = 1;
    if (N->ValeurLocale + H < TargetQT) {
        // Every trick so far was won, and the rest is exact up to the bound, which the target does not
        // exceed: the target is out of reach.
        N->Valeur = 0;
        return;
    }
    N->Valeur = 1;
    N->LowestBound = static_cast<int8_t>(e.LB);
    int last = e.Last;
    if (N->Main != EntameurQT && (last == 1 || last == 2)) last = 3 - last;
    N->Last = static_cast<int8_t>(last);
}

EntreeQT SolveurCouleur::Reste(int J, int Mini, uint32_t m) {
    if (Tables->Calculee(J, CouleurQT, Mini, m)) return Tables->Lit(J, CouleurQT, Mini, m);
    if (!reste_) reste_ = std::make_unique<SolveurCouleur>();
    SolveurCouleur &s = *reste_;
    for (int j = 1; j <= 4; ++j) {
        s.SCM[j] = SCM[j] & m;
        s.SLM[j] = NumberOnes[s.SCM[j]];
    }
    s.CouleurQT = CouleurQT;
    s.EntameurQT = J;
    s.FirstQT = -1;
    s.Tables = Tables;
    const EntreeQT e = s.Resout(Mini);
    Tables->Ecrit(J, CouleurQT, Mini, m, e.Plis, e.LB, e.Last);
    return e;
}

void SolveurCouleur::AlphaBetaQT(NodeQT N, NodeQT P, int V) {
    // At the side's moves (odd plies) the node succeeds when one move does; at the opponents' moves the
    // last move searched decides, every earlier one having succeeded.
    if ((N->Niveau & 1) == 1) {
        if (N->Valeur > P->Valeur) P->Valeur = N->Valeur;
    } else {
        P->Valeur = N->Valeur;
    }
    if (N->Valeur == 1 && (N->Niveau & 3) == 0 && WinPPQT[NPliQT] != 0) {
        const int bas = ButtomExaequoQT(N->Main, CardQT[WinPPQT[NPliQT]]);
        if (bas < N->LowestBound) N->LowestBound = static_cast<int8_t>(bas);
    }
    if (V == 0) {
        // The opponents' choice: the side must succeed whatever they play, ending only where every defence
        // lets it end.
        P->Last = static_cast<int8_t>((P->Last & N->Last) * N->Valeur);
        if (N->Valeur == 0) {
            N->Coupe = 1;
            P->LowestBound = N->LowestBound;
            return;
        }
        if (N->LowestBound < P->LowestBound) P->LowestBound = N->LowestBound;
        return;
    }
    // The side's choice: one winning move proves the node, so the bound and the exits are those of winning
    // moves only, and failing moves count only while no move has won. Among winning moves the highest bound
    // is kept, with the exits of the moves that reach it.
    if (N->Valeur == 1) {
        if (!P->AReussi || N->LowestBound > P->LowestBound) {
            P->AReussi = 1;
            P->LowestBound = N->LowestBound;
            P->Last = N->Last;
        } else if (N->LowestBound == P->LowestBound) {
            P->Last = static_cast<int8_t>(P->Last | N->Last);
        }
    } else if (!P->AReussi) {
        if (N->LowestBound < P->LowestBound) P->LowestBound = N->LowestBound;
    }
}

int SolveurCouleur::TopExaequoQT(int J, int Carte) const {
    // A card played in an earlier trick does not break a run; a card still in play at the start of this
    // trick and held by another seat does.
    const uint32_t dessus = 0x1FFFu & ~((2u << Carte) - 1);
    const uint32_t coupures = CouleurEnMainQT[NPliQT - 1] & ~MainQT[J] & dessus;
    const uint32_t suite = MainQT[J] & dessus & (coupures != 0 ? (coupures & (~coupures + 1)) - 1 : 0x1FFFu);
    return suite != 0 ? MaxCard[suite] : Carte;
}

int SolveurCouleur::ButtomExaequoQT(int J, int Carte) const {
    const uint32_t enJeu = CouleurEnMainQT[NPliQT - 1];
    int bas = Carte;
    for (int r = Carte - 1; r >= 0; --r) {
        if (MainQT[J] & Bit(r))
            bas = r;
        else if (enJeu & Bit(r))
            break;
    }
    return bas;
}

} // namespace vasterel
