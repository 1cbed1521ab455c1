// Quick tricks: sure trick counts of the side on lead, at a trick boundary, that settle a node without
// expanding it; and, one trick short of settling, a trick the other side is sure to take later.

#include "solver/Estimateurs.h"
#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"

#include <algorithm>

namespace vasterel {

int Estimateurs::CherchePISA(int J1) {
    const Position &pos_ = position_;
    const int J3 = Part[J1];
    bool garde = false;
    for (int c = 1; c <= 4; ++c) {
        const uint32_t m = pos_.CouleurEnMainSDM[c][pos_.NPli];
        const int maitre = m != 0 ? mem_->Leader[c][static_cast<int>(m)] : 0;
        if (maitre == J1 || maitre == J3) {
            Rendement(J1, c, 7);
            Rendement(J3, c, 7);
            SuitPlayed[c] = 0;
            garde = true;
        } else {
            SuitPlayed[c] = 1;
        }
    }
    if (!garde) return 0;
    LastCR = 1;
    return Ressources(J1, 0);
}

int Estimateurs::LaterTrickFirst(int J1) {
    const Position &pos_ = position_;
    for (int i = 1; i <= 4; ++i)
        LBQT[i] = 13;
    if (pos_.Atout != 0 && pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli] != 0) {
        const int P = CartesMaitresses(pos_.MainsDM[Suiv[J1]][pos_.Atout], pos_.MainsDM[Prec[J1]][pos_.Atout],
                                       pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli]);
        if (P != 0) return P;
        const uint32_t T = pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli];
        const int k = InvRelRang[2][static_cast<int>(T)];
        if (k == 13) return 0;
        const auto maitre = static_cast<uint32_t>(PW[MaxCard[T]]), second = static_cast<uint32_t>(PW[k]);
        // The second trump sits over the master and is guarded: it takes a trick.
        if ((pos_.MainsDM[J1][pos_.Atout] & maitre) && (pos_.MainsDM[Suiv[J1]][pos_.Atout] & second) &&
            NumberOnes[pos_.MainsDM[Suiv[J1]][pos_.Atout]] >= 2) {
            LBQT[pos_.Atout] = k;
            return 1;
        }
        if ((pos_.MainsDM[Part[J1]][pos_.Atout] & maitre) && (pos_.MainsDM[Prec[J1]][pos_.Atout] & second) &&
            NumberOnes[pos_.MainsDM[Prec[J1]][pos_.Atout]] >= 2) {
            LBQT[pos_.Atout] = k;
            return 1;
        }
        return 0;
    }

    // The side on lead can win tricks only in suits whose master card it holds, at most as many as its longer
    // hand there: if that is fewer than the tricks left, the other side takes one.
    int Plis = 0;
    TableBornee<bool, 1, 4> adverse{};
    for (int i = 1; i <= 4; ++i) {
        const uint32_t m = pos_.CouleurEnMainSDM[i][pos_.NPli];
        if (m == 0) continue;
        const int maitre = mem_->Leader[i][static_cast<int>(m)];
        if (MemeCamp(maitre, J1))
            Plis += std::max(NumberOnes[pos_.MainsDM[J1][i]], NumberOnes[pos_.MainsDM[Part[J1]][i]]);
        else
            adverse[i] = true;
    }
    if (pos_.NLevees - pos_.NPli <= Plis) return PartenaireInaccessible(J1);
    // Only who holds the top card of each of those suits decided it.
    for (int i = 1; i <= 4; ++i)
        if (adverse[i]) LBQT[i] = MaxCard[pos_.CouleurEnMainSDM[i][pos_.NPli]];
    return 1;
}

// Without trumps in play: a trick the other side of J1 is sure to take when J1 can never hand the lead to
// J3 while J1 wins every trick. An opponent guards a suit for that when he holds in it at least as many
// cards as J1 and a card above a given one; he follows with his highest card when it wins the trick, else
// with his lowest, and discards from a suit he guards only when holding nothing else, then from one where he
// holds more cards than J1 (there is one: J1 leads another suit). So he keeps a card of each suit he guards
// while J1 holds one, and his best with it. J3 cannot win a trick that J1 leads in a suit where J3 holds no
// card above J1's lowest, or where an opponent guards a card above J3's best: then J1 leads every trick, so
// every one of its cards, and loses the trick of the lowest in a suit an opponent guards above it.
int Estimateurs::PartenaireInaccessible(int J1) {
    const Position &pos_ = position_;
    const int J2 = Suiv[J1], J3 = Part[J1], J4 = Prec[J1];
    // The highest card the opponents guard in suit c against a hand of n cards of the suit, -1 for none.
    auto garde = [&](int c, int n) {
        int g = -1;
        for (const int J : {J2, J4}) {
            const uint32_t h = pos_.MainsDM[J][c];
            if (h != 0 && NumberOnes[h] >= n) g = std::max<int>(g, MaxCard[h]);
        }
        return g;
    };
    for (int c = 1; c <= 4; ++c) {
        LBQT[c] = 13;
        const uint32_t h1 = pos_.MainsDM[J1][c], h3 = pos_.MainsDM[J3][c];
        if (h1 == 0 || h3 == 0) continue;
        // The higher of the two ranks that can decide it: the fewer ranks count, the more positions share it.
        int lb = -1;
        if (MaxCard[h3] < MinCard[h1]) lb = MinCard[h1];
        const int g = garde(c, NumberOnes[h1]);
        if (g > MaxCard[h3])
            lb = std::max<int>(lb, g == MaxCard[pos_.CouleurEnMainSDM[c][pos_.NPli]] ? g : MaxCard[h3]);
        if (lb < 0) return 0;
        LBQT[c] = lb;
    }
    int meilleure = 0, lbMeilleure = -1;
    for (int c = 1; c <= 4; ++c) {
        const uint32_t h1 = pos_.MainsDM[J1][c];
        if (h1 == 0) continue;
        const int g = garde(c, NumberOnes[h1]);
        if (g <= MinCard[h1]) continue;
        // Above J1's lowest card; only the top card of the suit counts when the opponents hold it.
        const int lb =
            std::min<int>(LBQT[c], g == MaxCard[pos_.CouleurEnMainSDM[c][pos_.NPli]] ? g : MinCard[h1]);
        if (lb > lbMeilleure) meilleure = c, lbMeilleure = lb;
    }
    if (meilleure == 0) return 0;
    LBQT[meilleure] = lbMeilleure;
    // Only where the top cards decide, or J1's run from the top: a lower rank in the bounds costs the table
    // more positions than the trick saves.
    for (int c = 1; c <= 4; ++c) {
        if (LBQT[c] == 13) continue;
        const uint32_t m = pos_.CouleurEnMainSDM[c][pos_.NPli], h1 = pos_.MainsDM[J1][c];
        const int haut = (h1 & static_cast<uint32_t>(PW[MaxCard[m]])) != 0 ? ExAequo(h1, m) : MaxCard[m];
        if (LBQT[c] < haut) return 0;
    }
    return 1;
}

int Estimateurs::ExAequo(uint32_t JM, uint32_t CM) {
    int resultat = 0;
    while (JM != 0 && MaxCard[JM] == MaxCard[CM]) {
        resultat = MaxCard[JM];
        JM &= ~static_cast<uint32_t>(PW[resultat]);
        CM &= ~static_cast<uint32_t>(PW[resultat]);
    }
    return resultat;
}

int Estimateurs::Maitresses(int H, int sauf) {
    const Position &pos_ = position_;
    const int O = Part[H];
    int plis = 0;
    for (int c = 1; c <= 4; ++c) {
        if (c == pos_.Atout || c == sauf) continue;
        const uint32_t m = pos_.CouleurEnMainSDM[c][pos_.NPli];
        if (m == 0) continue;
        const int maitre = mem_->Leader[c][static_cast<int>(m)];
        if (maitre == H) {
            const int X = NumberOnes[Dessus(pos_.MainsDM[H][c], MaxCard[m & ~pos_.MainsDM[H][c]])];
            const int L = std::max({NumberOnes[pos_.MainsDM[Suiv[H]][c]], NumberOnes[pos_.MainsDM[O][c]],
                                    NumberOnes[pos_.MainsDM[Prec[H]][c]]});
            const int k = std::min(X, L);
            LBQT[c] = k == 0 ? 13 : InvRelRang[k][static_cast<int>(pos_.MainsDM[H][c])];
            plis += X;
        } else if (maitre == O && pos_.MainsDM[H][c] != 0) {
            ++plis;
            LBQT[c] = MaxCard[m];
        }
    }
    return plis;
}

bool Estimateurs::AtoutsParRang(uint32_t h1, uint32_t h3, uint32_t autre, int besoin, int &lb) {
    if (std::max(NumberOnes[h1], NumberOnes[h3]) < besoin) return false;
    int meilleur = -1;
    for (const uint32_t h : {h1, h3})
        if (h != 0 && NumberOnes[h] - NumberOnes[Dessus(autre, MinCard[h])] >= besoin)
            meilleur = std::max<int>(meilleur, MinCard[h]);
    if (meilleur < 0) return false;
    lb = meilleur;
    return true;
}

int Estimateurs::CartesMaitresses(uint32_t X, uint32_t Y, uint32_t Z) {
    const Position &pos_ = position_;
    const uint32_t XY = X | Y;
    const uint32_t JeuAdverse = Z & ~XY; // the trumps of the side on lead
    if (XY == 0) return 0;
    if (NumberOnes[JeuAdverse & CacheMainInf[MaxCard[XY]]] != 0) return 0;
    const uint32_t BlocAtout = JeuAdverse == 0 ? XY : Dessus(XY, MaxCard[JeuAdverse]);
    const int nBloc = NumberOnes[BlocAtout];
    const int c2 = (X & BlocAtout) != 0 ? std::min<int>(NumberOnes[X], nBloc) : 0;
    const int c4 = (Y & BlocAtout) != 0 ? std::min<int>(NumberOnes[Y], nBloc) : 0;
    LBQT[pos_.Atout] = JeuAdverse == 0 ? 13 : MinCard[BlocAtout];
    return std::min(std::max(c2, c4), nBloc);
}

// The count's trump tricks (drawn, surplus, partner's or stoppers) are never more than the longer trump hand
// of the side; its other tricks come from side suits whose master card the side holds, at most the longer
// hand there, and at most the length of an opponent who keeps a trump to ruff with, which he does when he
// holds more trumps than either hand of the side. The count is at most their sum.
bool Estimateurs::PeutAtteindrePIAtout(int J1, int besoin) const {
    const Position &pos_ = position_;
    const int A = pos_.Atout, J2 = Suiv[J1], J3 = Part[J1], J4 = Prec[J1];
    const auto &m1 = pos_.MainsDM[J1], &m2 = pos_.MainsDM[J2], &m3 = pos_.MainsDM[J3], &m4 = pos_.MainsDM[J4];
    const int T = std::max(NumberOnes[m1[A]], NumberOnes[m3[A]]);
    int plis = T;
    if (plis >= besoin) return true;
    const bool coupe2 = NumberOnes[m2[A]] > T, coupe4 = NumberOnes[m4[A]] > T;
    for (int c = 1; c <= 4; ++c) {
        const uint32_t m = pos_.CouleurEnMainSDM[c][pos_.NPli];
        if (c == A || m == 0 || !MemeCamp(mem_->Leader[c][static_cast<int>(m)], J1)) continue;
        int n = std::max(NumberOnes[m1[c]], NumberOnes[m3[c]]);
        if (coupe2) n = std::min<int>(n, NumberOnes[m2[c]]);
        if (coupe4) n = std::min<int>(n, NumberOnes[m4[c]]);
        plis += n;
        if (plis >= besoin) return true;
    }
    return false;
}

int Estimateurs::CherchePIAtout(int J1) {
    const Position &pos_ = position_;
    const int J2 = Suiv[J1], J3 = Part[J1], J4 = Prec[J1];
    const int left = pos_.NLevees - pos_.NPli;
    const uint32_t atouts = pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli];
    const int T1 = NumberOnes[pos_.MainsDM[J1][pos_.Atout]], T2 = NumberOnes[pos_.MainsDM[J2][pos_.Atout]];
    const int T3 = NumberOnes[pos_.MainsDM[J3][pos_.Atout]], T4 = NumberOnes[pos_.MainsDM[J4][pos_.Atout]];
    int QT = 0, NeutrAtout = 0, SurnumAtout = 0, ArretAtout = 0, PartAtouts = 0;
    const int PlacesVacantes = left - std::max(T1, T3);
    uint32_t BlocAtout = 0;
    int LBCR = 13;
    MiniA[pos_.Atout] = 7;
    for (int i = 1; i <= 4; ++i)
        LBQT[i] = 13;

    // Side suits count only as long as an opponent who can still ruff follows suit.
    auto Bilan = [&] {
        for (int c = 1; c <= 4; ++c) {
            if (c == pos_.Atout) continue;
            const int A = T2 - NeutrAtout < 1 ? 7 : NumberOnes[pos_.MainsDM[J2][c]];
            const int B = T4 - NeutrAtout < 1 ? 7 : NumberOnes[pos_.MainsDM[J4][c]];
            MiniA[c] = std::min({A, B, PlacesVacantes});
            Rendement(J1, c, MiniA[c]);
            Rendement(J3, c, MiniA[c]);
        }
    };
    auto AtoutsSurnumeraires = [&] {
        SurnumAtout = 0;
        if (std::min(T2, T4) - NeutrAtout > 0) return;
        const int A = std::max(T1, T3) - NeutrAtout;
        const int B = std::max(std::max(T2, T4) - NeutrAtout, 0);
        SurnumAtout = std::max(A - B, 0);
    };
    auto AtoutsPart = [&] {
        const uint32_t Opp = pos_.MainsDM[J2][pos_.Atout] | pos_.MainsDM[J4][pos_.Atout];
        if (Opp == atouts) return 0;
        const uint32_t H3 = pos_.MainsDM[J3][pos_.Atout];
        const int TenueAdverse = NumberOnes[Dessus(Opp, MaxCard[H3])];
        const uint32_t dominee = KiemeCarte(TenueAdverse + 1, Opp);
        BlocAtout = dominee == 0 ? H3 : Dessus(H3, MaxCard[dominee]);
        return std::max(NumberOnes[BlocAtout] - TenueAdverse, 0);
    };
    auto ToutesSaufAtout = [&] {
        for (int c = 1; c <= 4; ++c)
            SuitPlayed[c] = 0;
        SuitPlayed[pos_.Atout] = 1;
    };

    if (T1 > 0) {
        Rendement(J1, pos_.Atout, 7);
        const EntreeQT atout = mem_->PlisQT.Lit(J1, pos_.Atout, 7, atouts);
        NeutrAtout = atout.Plis;
        Bilan();
        if (NeutrAtout > 0) {
            AtoutsSurnumeraires();
            ToutesSaufAtout();
            LastCR = atout.Last;
            QT = Ressources(J1, 0);
            LBQT[pos_.Atout] = atout.LB;
        } else if (std::max(T1, T3) >= 2 && std::max(T2, T4) <= 1) {
            // The opponents hold the master trump, but at most one trump each: one trump trick lost.
            for (int i = 1; i <= 4; ++i)
                LBQT[i] = 13;
            NeutrAtout = std::max(T1, T3) - 1;
            LBQT[pos_.Atout] = MaxCard[pos_.MainsDM[J2][pos_.Atout] | pos_.MainsDM[J4][pos_.Atout]];
            QT += Maitresses(T1 >= T3 ? J1 : J3, 0);
        } else {
            AtoutsSurnumeraires();
            ToutesSaufAtout();
            LastCR = 1;
            QT = Ressources(J1, 0);
            if (SurnumAtout == 0 && T1 < left) {
                ArretAtout = ArretSAtout(LBCR, J1, QT);
                LBQT[pos_.Atout] = LBCR;
            }
        }
    } else {
        Bilan();
        AtoutsSurnumeraires();
        ToutesSaufAtout();
        LastCR = 1;
        QT = Ressources(J1, 0);
        if (SurnumAtout == 0) {
            PartAtouts = AtoutsPart();
            if (PartAtouts > 0) {
                LBQT[pos_.Atout] = std::min<int>(LBQT[pos_.Atout], MinCard[BlocAtout]);
            } else {
                ArretAtout = ArretSAtout(LBCR, J1, QT);
                LBQT[pos_.Atout] = LBCR;
            }
        }
    }

    QT = std::min(QT, PlacesVacantes);
    return std::min(QT + NeutrAtout + SurnumAtout + PartAtouts + ArretAtout, left);
}

int Estimateurs::ArretSAtout(int &LBCR, int J1, int QT, bool Entame) {
    const Position &pos_ = position_;
    const int J2 = Suiv[J1], J3 = Part[J1], J4 = Prec[J1];
    LBCR = 13;
    uint32_t H1 = pos_.MainsDM[J1][pos_.Atout], H2 = pos_.MainsDM[J2][pos_.Atout],
             H3 = pos_.MainsDM[J3][pos_.Atout];
    const uint32_t H4 = pos_.MainsDM[J4][pos_.Atout];
    if (QT == -1) {
        // In the middle of a trump trick: the first three seats have just played their lowest trump.
        H1 = SansPlusBas(H1), H2 = SansPlusBas(H2), H3 = SansPlusBas(H3);
    }
    const int L1 = NumberOnes[H1], L2 = NumberOnes[H2], L3 = NumberOnes[H3], L4 = NumberOnes[H4];
    const uint32_t Camp = H1 | H3, Opp = H2 | H4;
    if (Opp == pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli]) return 0;
    const int TenueAdverse = NumberOnes[Dessus(Opp, MaxCard[Camp])];
    const uint32_t dominee = KiemeCarte(TenueAdverse + 1, Opp);
    const uint32_t Bloc = dominee == 0 ? Camp : Dessus(Camp, MaxCard[dominee]);
    const int nBloc = NumberOnes[Bloc];
    const int B1 = (Bloc & H1) != 0 ? std::min(L1, nBloc) : 0;
    const int B3 = (Bloc & H3) != 0 ? std::min(L3, nBloc) : 0;
    const int Arrets = std::min(std::max(B1, B3), nBloc) - TenueAdverse;
    if (Arrets < 0) return 0;
    if (Opp == 0) return std::max(L1, L3);
    // The guarded trump waits only if its hand has other cards to play first: counted against the tricks
    // left, so that a partial deal is not treated as a full one.
    const int left = pos_.NLevees - pos_.NPli;
    if (Arrets == 0) {
        if (TenueAdverse != 1 || !Entame) return 0;
        const uint32_t T = pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli];
        const int k = InvRelRang[2][static_cast<int>(T)];
        const auto maitre = static_cast<uint32_t>(PW[MaxCard[T]]);
        if ((H4 & maitre) && H1 > H3 && L1 > 1 && QT + L1 < left) {
            LBCR = k;
            return 1;
        }
        if ((H2 & maitre) && H3 > H1 && L3 > 1 && QT + L3 < left) {
            LBCR = k;
            return 1;
        }
        return 0;
    }
    LBCR = MinCard[Bloc];
    if (Entame && B1 != 0 && B3 != 0 && std::max(L2, L4) < Arrets) return std::max(L1, L3) - TenueAdverse;
    return Arrets;
}

} // namespace vasterel
