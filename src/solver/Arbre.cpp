// The yes/no tree search: can the side of Entameur take Target tricks? Depth first, one card per ply, with
// boolean values and immediate cut-offs. Only the nodes of the current line exist.

#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"
#include "solver/SolveurDM.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vasterel {

namespace {

// a = the lower of a and b in each suit. It runs at every node whose child did not cut: the four suits at
// once where the machine has vectors, where a loop takes a load, a compare and a store per suit.
inline void MinParCouleur(TableBornee<int8_t, 1, 4> &a, const TableBornee<int8_t, 1, 4> &b) {
#if defined(__SSE2__)
    int32_t x = 0, y = 0;
    std::memcpy(&x, &a[1], sizeof x);
    std::memcpy(&y, &b[1], sizeof y);
    const __m128i va = _mm_cvtsi32_si128(x), vb = _mm_cvtsi32_si128(y);
    const __m128i plusHaut = _mm_cmpgt_epi8(va, vb);
    x = _mm_cvtsi128_si32(_mm_or_si128(_mm_and_si128(plusHaut, vb), _mm_andnot_si128(plusHaut, va)));
    std::memcpy(&a[1], &x, sizeof x);
#else
    for (int s = 1; s <= 4; ++s)
        a[s] = std::min(a[s], b[s]);
#endif
}

} // namespace

void SolveurDM::Arbre(Node R) {
    ++compteNoeuds_;
    // With cards already on the table the first trick is forced: the estimators, which choose the cards of
    // the side on lead freely, wait for the next trick.
    if (pos_.PP == 0 && R->FilsAine == nullptr && pos_.RangDebut == 1) {
        pos_.SOne = pos_.Entameur;
        if (pos_.Atout == 0)
            PlisImmediatsSA(R);
        else
            PlisImmediatsAtout(R);
    }

    if (R->Table != 1 && R->Target != 1) {
        pos_.Avance();
        ListeCartesFils(R);
        CarteFils(R, pos_.SOne);
        Node N = &ligne_[static_cast<size_t>(pos_.PP) + 1];
        CreeNoeud(N, R, pos_.SOne);
        R->FilsAine = N;
        auto effaceTueurs = [&] {
            // A new trick begins below: the killers of its other plies belong to another lead.
            if (pos_.PPRang == 1 && Seuil - 3 > pos_.PP)
                BestMove[1][pos_.PP + 2] = BestMove[1][pos_.PP + 3] = BestMove[1][pos_.PP + 4] = 0;
        };
        effaceTueurs();

        while (N != nullptr) {
            if (pos_.PPRang == 0) {
                const TListeC &L = R->OrdreDesCoups[R->NumeroDuFils];
                ValeurDuNoeud(N, L);
                if (N->Table == 0 && N->Target == 0 && pos_.PP < Seuil) {
                    if (pos_.PP > SeuilTTPost || L.PEP == NonSondee)
                        VerifieTT(N);
                    else if (L.PEP != Nil && R->GenerationTT == tt_.Generation())
                        CheckBounds(N, L.PEP);
                }
                if (N->Table == 0 && pos_.PP < Seuil) {
                    if (pos_.Atout == 0)
                        PlisImmediatsSA(N);
                    else
                        PlisImmediatsAtout(N);
                }
            }
            // After a lead the other side's count: at the first ply only when the second card is not
            // already on the table (the count chooses it freely).
            if (pos_.PPRang == 1 && pos_.PP < Seuil &&
                (pos_.PP != 1 || (requete_->EstimeSecondeCarte && pos_.RangDebut <= 2))) {
                if (pos_.Atout == 0)
                    PlisImmediatsAdversaireSA(N);
                else
                    PlisImmediatsAdversaireAtout(N);
            }
            Arbre(N);
            pos_.SOne = N->Cardinal;
            if (N->Coupe == 1) {
                AnnuleNoeud(N);
                N = nullptr;
            } else {
                Node P = N->Pere;
                AnnuleNoeud(N);
                ++P->NumeroDuFils;
                if (CarteFrere(P) == 1) {
                    CreeNoeud(N, P, pos_.SOne);
                    effaceTueurs();
                } else {
                    N = nullptr;
                }
            }
        }
        pos_.Recule();
    }

    if (R->Table == 0 && pos_.PPRang == 0 && pos_.PP > 2 && pos_.PP < Seuil) FaitTT(R);
    if (R->Niveau > 0) AlphaBeta(R, MemeCamp(R->Cardinal, pos_.Entameur) ? 1 : 0);
}

void SolveurDM::AlphaBeta(Node N, int V) {
    Node P = N->Pere;
    P->Valeur = N->Valeur;
    if (N->Valeur == V) {
        N->Coupe = 1;
        P->LowestBound = N->LowestBound;
        if (pos_.PP <= Seuil) {
            BestMove[1][pos_.PP] = N->Couleur;
            BestMove[2][pos_.PP] = N->Carte;
        }
        switch (pos_.PPRang) {
        case 1:
            mem_->BMove1[N->Cardinal][N->Couleur][N->Carte][pos_.NPli] =
                pos_.PositionCourante + PWPC[(N->Cardinal - 1) * 16 + (N->Couleur - 1) * 4];
            break;
        case 2:
            if (N->Couleur == pos_.CouleurRequise[pos_.NPli])
                mem_->Ecrit2(N->Couleur, P->Carte,
                             pos_.CouleurEnMainSDM[N->Couleur][pos_.NPli] ^
                                 static_cast<uint32_t>(PW[N->Carte]),
                             static_cast<uint8_t>(N->Carte));
            break;
        case 3:
            if (pos_.Atout == 0) {
                const int cr = pos_.CouleurRequise[pos_.NPli];
                uint32_t m = pos_.CouleurEnMainSDM[cr][pos_.NPli];
                if (N->Couleur == cr)
                    m |= static_cast<uint32_t>(PW[N->Carte]); // in play before the third card
                const auto c = static_cast<uint8_t>((N->Couleur - 1) * 13 + N->Carte);
                const int second = P->Couleur == cr ? P->Carte : 14;
                mem_->Ecrit3(P->Pere->Carte, second, m, c);
            }
            break;
        default:
            break;
        }
    } else {
        MinParCouleur(P->LowestBound, N->LowestBound);
    }
    if (pos_.PPRang == 0) {
        // The rank of the trick's winning group mattered when it beat a card of its own kind.
        const int w = pos_.WinPP[pos_.NPli];
        if (w != 0)
            P->LowestBound[pos_.SQ[w]] =
                std::min(P->LowestBound[pos_.SQ[w]], static_cast<int8_t>(pos_.EX[w]));
    }
}

void SolveurDM::CreeNoeud(Node N, Node R, int J) {
    N->Cardinal = static_cast<int8_t>(J);
    N->Niveau = static_cast<int8_t>(pos_.PP);
    N->Coupe = N->Table = N->Target = 0;
    N->FilsAine = nullptr;
    N->Pere = R;
    R->FilsAine = nullptr;
    N->Valeur = N->ValeurLocale = N->Main = 0;
    for (int s = 1; s <= 4; ++s) {
        N->LowestBound[s] = 13;
        N->UnderLB[s] = 0;
    }
    N->Carte = static_cast<int8_t>(pos_.Card[pos_.PP] & 15);
    N->Couleur = static_cast<int8_t>(pos_.TKCP);
    N->NumeroDuFils = 1;
}

void SolveurDM::AnnuleNoeud(Node N) {
    pos_.Reprend(N->Cardinal, N->Couleur, N->Carte);
}

void SolveurDM::ListeCartesFils(Node R) {
    if (pos_.PPRang == 1) {
        if (pos_.PP == 1) pos_.SOne = pos_.Entameur;
    } else {
        pos_.SOne = Suiv[pos_.SOne];
    }
    if (pos_.PPRang == 0 && pos_.PP < SeuilTTPost) {
        // The tricks won before this one, read at the boundary node that precedes it.
        R->AOrdonner = static_cast<int8_t>(MoveOrdering(R->Pere->Pere->Pere->ValeurLocale, R->OrdreDesCoups));
        R->GenerationTT = tt_.Generation();
    } else {
        R->AOrdonner = static_cast<int8_t>(MoveOrdering(0, R->OrdreDesCoups));
    }
}

void SolveurDM::CarteFils(Node R, int J) {
    const TListeC &premier = R->OrdreDesCoups[1];
    JoueCarte(J, premier);
    R->UnderLB[premier.Couleur] ^= static_cast<uint32_t>(PW[premier.ExAequo]);
}

int SolveurDM::CarteFrere(Node P) {
    if (P->AOrdonner != 0) {
        // The first move did not cut: the others are weighed now, the node's position being restored.
        picker_.OrdonneSuite(P->OrdreDesCoups, P->AOrdonner);
        P->AOrdonner = 0;
    }
    while (true) {
        const TListeC &M = P->OrdreDesCoups[P->NumeroDuFils];
        if (M.Carte == -1) return 0;
        const int lb = P->LowestBound[M.Couleur];
        if (lb > M.Carte && (P->UnderLB[M.Couleur] & static_cast<uint32_t>(PW[lb] - 1)) != 0) {
            // Below every rank that mattered, and a card below those ranks was already tried: equivalent.
            P->UnderLB[M.Couleur] ^= static_cast<uint32_t>(PW[M.Carte]);
            ++P->NumeroDuFils;
            continue;
        }
        pos_.TKCP = M.Couleur;
        P->UnderLB[M.Couleur] ^= static_cast<uint32_t>(PW[M.Carte]);
        JoueCarte(pos_.SOne, M);
        return 1;
    }
}

void SolveurDM::ValeurDuNoeud(Node N, const TListeC &L) {
    const int reste = pos_.NLevees - pos_.NPli;
    if (pos_.NombreDeCartesEnJeu == 4) {
        DerniereLevee(N, 1);
        return;
    }
    if (pos_.PP < SeuilTTPost) {
        N->Main = static_cast<int8_t>(L.Gain);
        pos_.WinPP[pos_.NPli] = L.CWR;
    } else {
        int w = 0;
        N->Main = static_cast<int8_t>(pos_.TrickWinner(0, 0, w));
        pos_.WinPP[pos_.NPli] = w;
    }
    pos_.SOne = N->Main;
    N->ValeurLocale = static_cast<int8_t>(pos_.EnregistrePli(pos_.NPli, N->Main));
    if (N->ValeurLocale + reste < Target) {
        N->Valeur = 0;
        N->Table = 1;
    } else if (N->ValeurLocale >= Target) {
        N->Valeur = 1;
        N->Table = 1;
    } else if (pos_.PP == Seuil) {
        DerniereLevee(N, 0);
    }
}

void SolveurDM::DerniereLevee(Node N, int /*Retour*/) {
    int couleurGagnante = 0, W = 13;
    const int gagnant = pos_.JoueDernierPli(N->Main, couleurGagnante, W);
    N->ValeurLocale = static_cast<int8_t>(pos_.EnregistrePli(pos_.NLevees, gagnant));
    N->Valeur = N->ValeurLocale >= Target ? 1 : 0;
    N->Table = 1;
    if (N->LowestBound[couleurGagnante] > W) N->LowestBound[couleurGagnante] = static_cast<int8_t>(W);
}

} // namespace vasterel
