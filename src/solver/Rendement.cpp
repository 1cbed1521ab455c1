// Suit yields and their combination: the single-suit answer of each hand of a side in each suit, and how
// many of those tricks the side cashes one suit after another, each suit led from the hand in which the
// previous one ended.

#include "solver/Estimateurs.h"
#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"

namespace vasterel {

// Solves a suit for JJ leading it within bound Borne and stores the answer in PlisQT under JJ, the
// suit, the bound and the cards in play. It solves only when JJ holds the suit and JJ's side holds
// the top card. Otherwise it stores 0 tricks, 13 and 0.
void Estimateurs::CalculeRendement(int JJ, int Suit, int Borne) {
    const Position &pos_ = position_;
    TablesQT &tables = mem_->PlisQT;
    const uint32_t m = pos_.CouleurEnMainSDM[Suit][pos_.NPli];
    // An empty suit skips the Leader lookup and counts as no top card, which leads to the zero
    // entry.
    const int maitre = m != 0 ? mem_->Leader[Suit][static_cast<int>(m)] : 0;
    if (maitre != 0 && MemeCamp(maitre, JJ) && pos_.MainsDM[JJ][Suit] != 0) {
        SolveurCouleur &sc = mem_->Couleur;
        // All four hands of the suit and their lengths are copied into the shared suit solver
        // before it is configured and run.
        for (int j = 1; j <= 4; ++j) {
            sc.SCM[j] = pos_.MainsDM[j][Suit];
            sc.SLM[j] = NumberOnes[pos_.MainsDM[j][Suit]];
        }
        sc.CouleurQT = Suit;
        sc.EntameurQT = JJ;
        sc.FirstQT = -1;
        sc.Tables = &tables;
        const EntreeQT e = sc.Resout(Borne);
        tables.Ecrit(JJ, Suit, Borne, m, e.Plis, e.LB, e.Last);
    } else {
        tables.Ecrit(JJ, Suit, Borne, m, 0, 13, 0);
    }
}

// Combines the stored single-suit answers of J1 and its partner into the tricks the side cashes,
// and fills LBQT from the chosen path. Suits marked in SuitPlayed count as yielding nothing.
int Estimateurs::Ressources(int J1, int EntreeJeu) {
    const Position &pos_ = position_;
    const int J3 = Part[J1];
    const TablesQT &tables = mem_->PlisQT;
    for (int c = 1; c <= 4; ++c) {
        // 13 marks a suit the path does not cash; FaitLB overwrites it.
        LBQT[c] = 13;
        if (SuitPlayed[c] == 0) {
            const uint32_t m = pos_.CouleurEnMainSDM[c][pos_.NPli];
            const EntreeQT e1 = tables.Lit(J1, c, MiniA[c], m), e3 = tables.Lit(J3, c, MiniA[c], m);
            PlisJ1[c] = e1.Plis, LBJ1[c] = e1.LB, R1[c] = e1.Last;
            PlisJ3[c] = e3.Plis, LBJ3[c] = e3.LB, R3[c] = e3.Last;
        } else {
            PlisJ1[c] = PlisJ3[c] = LBJ1[c] = LBJ3[c] = R1[c] = R3[c] = 0;
        }
    }
    // P packs two bits per suit, suit c at bits 2(c-1): 1 is J1, 2 is J3, 0 is none. For example,
    // P = 0b1001 cashes suit 1 from J1 and suit 2 from J3.
    auto FaitLB = [&](uint32_t P) {
        for (int c = 1; c <= 4; ++c) {
            const uint32_t code = (P >> (2 * (c - 1))) & 3;
            LBQT[c] = code == 1 ? LBJ1[c] : code == 2 ? LBJ3[c] : 13;
        }
    };

    // KK counts the suits with tricks, and OO counts the suits whose R1 has bit 1 set. A suit that
    // yields differently from the two hands forces KK to 9, which sends the case to the tree
    // search.
    int KK = 0, OO = 0;
    for (int c = 1; c <= 4; ++c) {
        if (PlisJ1[c] != PlisJ3[c]) {
            KK = 9;
            break;
        }
        if (PlisJ1[c] != 0) ++KK;
        if ((R1[c] & 1) != 0) ++OO;
    }
    // No suit yields a trick, so every LBQT entry stays 13.
    if (KK == 0) return 0;
    if (KK <= OO + 1) {
        // Every suit yields as much from either hand: the order of the suits does not matter.
        int total = 0;
        uint32_t P = 0;
        for (int c = 1; c <= 4; ++c)
            if (PlisJ1[c] != 0) {
                total += PlisJ1[c];
                P |= 1u << (2 * (c - 1));
            }
        FaitLB(P);
        return total;
    }

    auto arbre = [&]() -> ReponseJeu {
        // The top bit is set and LastCR sits in the low bits. Each suit packs 4 + 4 + 2 + 2 bits
        // starting at bit 12c - 10, so suit 1 fills bits 2–13 and suit 4 fills bits 38–49.
        uint64_t cle = uint64_t{1} << 63 | static_cast<uint64_t>(LastCR);
        for (int c = 1; c <= 4; ++c)
            cle |= static_cast<uint64_t>(PlisJ1[c] | PlisJ3[c] << 4 | R1[c] << 8 | R3[c] << 10)
                   << (12 * c - 10);
        // The product's top 12 bits index one of 4096 entries. Another key landing on the same
        // index replaces the entry.
        ReponseJeu &r = reponsesJeu_[static_cast<size_t>((cle * 0x9E3779B97F4A7C15ull) >> 52)];
        if (r.Cle == cle) return r;
        // The root is entry 0. Each child sits one entry above its parent, so the array works as a
        // stack by depth.
        TRacineJeu racine = &arbreJeu_[0];
        *racine = TTRacineJeu{};
        ArbreJeu(racine, EntreeJeu);
        r = {cle, racine->Valeur, racine->Parcours};
        return r;
    };
    // Both starts are tried, and LastCR is left at 2 afterwards.
    if (LastCR == 0) {
        // Unknown starting hand: the worse of the two; on equal totals the start in J1's hand.
        LastCR = 1;
        const ReponseJeu r1 = arbre();
        LastCR = 2;
        const ReponseJeu r2 = arbre();
        const ReponseJeu &pire = r1.Valeur > r2.Valeur ? r2 : r1;
        FaitLB(pire.Parcours);
        return pire.Valeur;
    }
    const ReponseJeu r = arbre();
    FaitLB(r.Parcours);
    return r.Valeur;
}

// A depth-first search over the orders of cashing suits. A node with no candidate takes the total
// of its own path; any other node keeps its best child.
void Estimateurs::ArbreJeu(TRacineJeu R, int EntreeJeu) {
    FaitListeJeu(R, EntreeJeu);
    if (R->Liste[1][1] == 0) {
        R->Valeur = R->ValeurLocale;
        R->Parcours = R->ParcoursLocal;
        return;
    }
    TRacineJeu C = R + 1;
    // There are at most 8 candidates, 4 suits from 2 hands. The ninth slot stays 0 and stops the
    // loop.
    for (R->NumeroDuFils = 1; R->NumeroDuFils <= 8 && R->Liste[1][R->NumeroDuFils] != 0; ++R->NumeroDuFils) {
        CreeFilsJeu(C, R);
        ArbreJeu(C, EntreeJeu);
        if (R->Valeur < C->Valeur) { // ties keep the first path found
            R->Valeur = C->Valeur;
            R->Parcours = C->Parcours;
        }
        AnnuleJeu(C);
    }
}

void Estimateurs::FaitListeJeu(TRacineJeu R, int /*EntreeJeu*/) {
    for (int i = 1; i <= 9; ++i)
        R->Liste[1][i] = R->Liste[2][i] = 0;
    int n = 0;
    auto ajoute = [&](int main, int c) {
        const int plis = main == 1 ? PlisJ1[c] : PlisJ3[c];
        if (SuitPlayed[c] != 0 || plis == 0) return;
        ++n;
        R->Liste[1][n] = static_cast<int8_t>(main);
        R->Liste[2][n] = static_cast<int8_t>(c);
    };
    // Where this step leaves the lead: 1 = the hand that led the suit, 2 = its partner, 3 = either.
    int sortie;
    int main = 1;
    // At the root the lead's place comes from LastCR, and main stays 1. Below the root it is where
    // the suit just cashed left the lead.
    if (R == &arbreJeu_[0]) {
        sortie = LastCR;
    } else {
        main = R->Joueur;
        sortie = main == 1 ? R1[R->Couleur] : R3[R->Couleur];
    }
    const int autre = main == 1 ? 3 : 1;
    for (int c = 1; c <= 4; ++c) {
        if (sortie == 1) {
            ajoute(main, c);
        } else if (sortie == 2) {
            ajoute(autre, c);
        } else if (sortie == 3) {
            // On equal totals J3's entry comes first and its path is kept.
            ajoute(3, c);
            ajoute(1, c);
        }
    }
}

// Resets the child and marks its suit played. It adds the suit's tricks to the running total and
// records the suit's hand in the path with FaitLB's coding.
void Estimateurs::CreeFilsJeu(TRacineJeu N, TRacineJeu R) {
    const int joueur = R->Liste[1][R->NumeroDuFils], c = R->Liste[2][R->NumeroDuFils];
    *N = TTRacineJeu{};
    N->Joueur = static_cast<int8_t>(joueur);
    N->Couleur = static_cast<int8_t>(c);
    SuitPlayed[c] = 1;
    N->ValeurLocale = static_cast<int8_t>(R->ValeurLocale + (joueur == 1 ? PlisJ1[c] : PlisJ3[c]));
    N->ParcoursLocal = R->ParcoursLocal | ((joueur == 1 ? 1u : 2u) << (2 * (c - 1)));
}

void Estimateurs::AnnuleJeu(TRacineJeu N) {
    // Only the played mark needs undoing, because CreeFilsJeu rewrites the whole node for the next
    // child.
    SuitPlayed[N->Couleur] = 0;
}

} // namespace vasterel
