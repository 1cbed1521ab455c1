// The other side's quick tricks after the lead of a trick: when the side of the second player wins the
// trick, or keeps the best trump, its sure tricks from this trick on, in the suit led, in trumps and in the
// side suits that the leader's side cannot ruff, settle the node of the lead without expanding it.

#include "solver/Estimateurs.h"
#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"

#include <algorithm>
#include <cassert>

namespace vasterel {

TCMN Estimateurs::PlisCouleurEntamee(int J1, int CR, int rangEntame, int borne) {
    const Position &pos_ = position_;
    CacheCMN &cache = mem_->CMN;
    const uint32_t cle = CacheCMN::Cle(pos_.CouleurEnMainSDM[CR][pos_.NPli], rangEntame, CR, J1, borne);
    if (const TCMN *e = cache.ChercheMem(cle)) return *e;
    SolveurCouleur &sc = mem_->Couleur;
    for (int j = 1; j <= 4; ++j) {
        sc.SCM[j] = pos_.MainsDM[j][CR];
        sc.SLM[j] = NumberOnes[pos_.MainsDM[j][CR]];
    }
    sc.CouleurQT = CR;
    sc.EntameurQT = Suiv[J1];
    sc.FirstQT = rangEntame; // the led card goes back to J1, who plays it last to the first trick
    sc.Tables = &mem_->PlisQT;
    const EntreeQT r = sc.Resout(borne);
    TCMN &e = cache.InsereMem(cle);
    e.Plis = static_cast<int8_t>(r.Plis);
    e.LB = static_cast<int8_t>(r.LB);
    e.Sortie = static_cast<int8_t>(r.Last);
    return e;
}

int Estimateurs::CherchePIASA(int J1, int CoulRequise) {
    const Position &pos_ = position_;
    const int J2 = Suiv[J1], J4 = Prec[J1];
    const TCMN e = PlisCouleurEntamee(J1, CoulRequise, pos_.Card[pos_.PP] % 16, 7);
    LastCR = e.Sortie;
    for (int c = 1; c <= 4; ++c) {
        SuitPlayed[c] = 0;
        if (c == CoulRequise) continue;
        Rendement(J2, c, 7);
        Rendement(J4, c, 7);
    }
    SuitPlayed[CoulRequise] = 1;
    const int QT = Ressources(J2, 0) + e.Plis;
    LBQT[CoulRequise] = e.LB;
    return QT;
}

int Estimateurs::CherchePIAAtout(Situation &SecondLeader) {
    // The count sets cards aside in the position and puts them back before it returns: the caller's position
    // is as it was, and the object behind it is never const.
    Position &pos_ = const_cast<Position &>(position_);
    const int J1 = pos_.SOne, J2 = Suiv[J1], J3 = Part[J1], J4 = Prec[J1];
    const int CR = pos_.CouleurRequise[pos_.NPli];
    const int entame = pos_.Card[pos_.PP] % 16;
    const int cartes = pos_.NLevees - pos_.NPli + 1; // held by each of J2, J3 and J4
    const uint32_t EtatCouleur = pos_.CouleurEnMainSDM[CR][pos_.NPli - 1] ^ pos_.MainsDM[J1][CR];
    const int L = mem_->Leader[CR][static_cast<int>(EtatCouleur)];
    auto atouts = [&](int j) { return pos_.MainsDM[j][pos_.Atout]; };
    auto len = [&](int j, int c) { return static_cast<int>(NumberOnes[pos_.MainsDM[j][c]]); };
    const int T1 = len(J1, pos_.Atout), T2 = len(J2, pos_.Atout), T3 = len(J3, pos_.Atout),
              T4 = len(J4, pos_.Atout);
    // The lowest trump of j above every trump of J3.
    auto audessusDeJ3 = [&](int j) {
        return static_cast<int>(MinCard[Dessus(atouts(j), MaxCard[atouts(J3)])]);
    };
    const bool J3Coupe = len(J3, CR) == 0 && T3 > 0;

    int QT = 0, NeutrAtout = 0, SurnumAtout = 0, ArretAtout = 0, LBCR = 13, LBAtout = 13;
    int AtoutJ2 = -1, AtoutJ4 = -1;
    for (int i = 1; i <= 4; ++i)
        LBQT[i] = 13;

    // Cards set aside: played to this trick in the count (a ruff, a discard) without being played in the
    // search; all are put back before the count returns.
    struct Carte {
        int j, s, r;
    };
    Carte deCote[8];
    int nDeCote = 0;
    auto metDeCote = [&](int j, int s, int r) {
        const auto bit = static_cast<uint32_t>(PW[r]);
        assert(r >= 0 && (pos_.MainsDM[j][s] & bit) != 0);
        pos_.MainsDM[j][s] &= ~bit;
        pos_.CouleurEnMainSDM[s][pos_.NPli] &= ~bit;
        deCote[nDeCote++] = {j, s, r};
    };
    auto remet = [&] {
        while (nDeCote > 0) {
            const Carte &c = deCote[--nDeCote];
            const auto bit = static_cast<uint32_t>(PW[c.r]);
            pos_.MainsDM[c.j][c.s] |= bit;
            pos_.CouleurEnMainSDM[c.s][pos_.NPli] |= bit;
        }
    };
    // The trump entry of j, its exit code seen from J2.
    auto entreeAtout = [&](int j) {
        Rendement(j, pos_.Atout, 7);
        EntreeQT e = mem_->PlisQT.Lit(j, pos_.Atout, 7, pos_.CouleurEnMainSDM[pos_.Atout][pos_.NPli]);
        if (j != J2 && (e.Last == 1 || e.Last == 2)) e.Last = static_cast<uint8_t>(3 - e.Last);
        return e;
    };
    // Side suits yield the second player's side no more rounds than a hand of the leader's side that can
    // still ruff follows to: t1 and t3 are the trumps J1 and J3 keep once the trumps are drawn, moinsJ3 the
    // cards J3 may discard on this trick.
    auto bornesCote = [&](int t1, int t3, int moinsJ3, bool sansCR) {
        for (int c = 1; c <= 4; ++c) {
            if (c == pos_.Atout || (sansCR && c == CR)) continue;
            const int A = t1 < 1 ? 7 : len(J1, c);
            const int B = t3 < 1 ? 7 : std::max(len(J3, c) - moinsJ3, 0);
            MiniA[c] = std::min(A, B);
            Rendement(J2, c, MiniA[c]);
            Rendement(J4, c, MiniA[c]);
        }
    };
    // A seat void in the suit led discards on this trick: any side suit may lose its lowest card.
    auto defausse = [&](int j) {
        for (int c = 1; c <= 4; ++c)
            if (c != pos_.Atout && c != CR && pos_.MainsDM[j][c] != 0)
                metDeCote(j, c, MinCard[pos_.MainsDM[j][c]]);
    };
    auto sansAtoutNiCR = [&] {
        for (int c = 1; c <= 4; ++c)
            SuitPlayed[c] = 0;
        SuitPlayed[CR] = SuitPlayed[pos_.Atout] = 1;
    };
    // The master cards of the longer trump hand of the side, when the leader's side cannot ruff them.
    auto maitresses = [&](bool sansCR) { QT += Maitresses(T2 >= T4 ? J2 : J4, sansCR ? CR : 0); };

    // Which side wins this trick, and how.
    Situation situation = Situation::SurcoupeDeJ3;
    if (CR == pos_.Atout) {
        if (L == J2 || L == J4) {
            situation = Situation::AtoutMaitreAdverse;
        } else {
            const uint32_t P = SansPlusBas(atouts(J2)) | SansPlusBas(atouts(J4));
            const uint32_t Q = atouts(J1) | SansPlusBas(atouts(J3));
            if (P <= Q) {
                SecondLeader = Situation::SansEstimation;
                return 0;
            }
            situation = Situation::AtoutGardeParAdversaires;
        }
    } else if (L == J2 || L == J4) {
        const int autre = Part[L];
        if (!J3Coupe) {
            situation = Situation::CouleurMaitreAdverse;
        } else if (len(autre, CR) == 0 && atouts(autre) > atouts(J3)) {
            if (autre == J2) {
                AtoutJ2 = audessusDeJ3(J2);
                situation = Situation::SurcoupeDeJ2;
            } else {
                AtoutJ4 = audessusDeJ3(J4);
                situation = Situation::SurcoupeDeJ4;
            }
        } else {
            situation = Situation::CoupeDeJ3;
        }
    } else if (len(J2, CR) == 0 && T2 > 0) {
        if (J3Coupe) {
            if (atouts(J3) >= atouts(J2)) { // J3 overruffs
                SecondLeader = Situation::SurcoupeDeJ3;
                return 0;
            }
            AtoutJ2 = audessusDeJ3(J2);
            situation = Situation::SurcoupeDeJ2;
        } else if (T4 < cartes) {
            AtoutJ2 = MinCard[atouts(J2)];
            situation = Situation::CoupeBasseDeJ2;
        } else if (T2 < cartes) {
            AtoutJ4 = MinCard[atouts(J4)];
            situation = Situation::CoupeBasseDeJ4;
        } else {
            situation = Situation::AdversairesToutAtout;
        }
    } else if (len(J4, CR) == 0 && T4 > 0) {
        if (J3Coupe) {
            if (atouts(J3) >= atouts(J4)) {
                SecondLeader = Situation::SurcoupeDeJ3;
                return 0;
            }
            AtoutJ4 = audessusDeJ3(J4);
            situation = Situation::SurcoupeDeJ4;
        } else {
            AtoutJ4 = MinCard[atouts(J4)];
            situation = Situation::CoupeBasseDeJ4;
        }
    } else {
        situation = Situation::PliDuCampEntameur;
    }

    switch (situation) {
    case Situation::AtoutMaitreAdverse: { // trump led; J2 or J4 holds the best trump of the trick
        const TCMN e = PlisCouleurEntamee(J1, pos_.Atout, entame, 7);
        LBCR = e.LB;
        LastCR = e.Sortie;
        NeutrAtout = e.Plis;
        // Once the leader's side is out of trumps, the longer trump hand's other trumps are tricks.
        if (T1 + 1 - NeutrAtout <= 0 && T3 - NeutrAtout <= 0)
            SurnumAtout = std::max(std::max(T2, T4) - NeutrAtout, 0);
        bornesCote(T1 + 1 - NeutrAtout, T3 - NeutrAtout, 0, false);
        for (int c = 1; c <= 4; ++c)
            SuitPlayed[c] = 0;
        SuitPlayed[pos_.Atout] = 1;
        QT = e.Plis + SurnumAtout + Ressources(J2, 0);
        LBQT[pos_.Atout] = LBCR;
        break;
    }
    case Situation::CouleurMaitreAdverse: { // side suit led; J2 or J4 holds its best card and J3 cannot ruff
        const int PlacesVacantes = cartes - std::max(T2, T4);
        const int A = T1 == 0 ? 7 : len(J1, CR) + 1;
        const int B = T3 == 0 ? 7 : len(J3, CR);
        MiniA[CR] = std::min({A, B, PlacesVacantes});
        const TCMN e = PlisCouleurEntamee(J1, CR, entame, MiniA[CR]);
        LBCR = e.LB;
        LastCR = e.Sortie;
        if (e.Plis == 0) {
            // A hand of nothing but trumps ruffs with its lowest trump, wins the trick and leads trumps.
            const int H = len(J4, CR) == 0 ? J4 : J2;
            metDeCote(H, pos_.Atout, MinCard[atouts(H)]);
            const EntreeQT t = entreeAtout(H);
            remet();
            QT = t.Plis + 1;
            LBQT[pos_.Atout] = t.LB;
            break;
        }
        // The trumps, from the hand in which the run of the suit led ends.
        auto prend = [&](const EntreeQT &t) {
            if (t.Plis == 0) return;
            NeutrAtout = t.Plis;
            LastCR = t.Last;
            LBAtout = t.LB;
        };
        // A hand without trumps: its partner's trumps above all of the leader's side are tricks, and each of
        // them mattered, however long the hand: without the lead, its top trumps alone do not draw trumps.
        auto maitresAtout = [&](int j) {
            ArretAtout = NumberOnes[Dessus(atouts(j), MaxCard[atouts(J1) | atouts(J3)])];
            if (ArretAtout > 0) LBAtout = InvRelRang[ArretAtout][static_cast<int>(atouts(j))];
        };
        if (LastCR == 1) {
            if (T2 > 0)
                prend(entreeAtout(J2));
            else
                maitresAtout(J4);
        } else if (LastCR == 2) {
            if (T4 > 0)
                prend(entreeAtout(J4));
            else
                maitresAtout(J2);
        } else if (LastCR == 3) {
            const EntreeQT t2 = entreeAtout(J2), t4 = entreeAtout(J4);
            prend(t2.Plis >= t4.Plis ? t2 : t4);
        }
        if (len(J2, CR) == 0)
            defausse(J2);
        else if (len(J4, CR) == 0)
            defausse(J4);
        bornesCote(T1 - NeutrAtout, T3 - NeutrAtout, 0, true);
        sansAtoutNiCR();
        QT = e.Plis + NeutrAtout + ArretAtout + Ressources(J2, 0);
        remet();
        LBQT[CR] = LBCR;
        LBQT[pos_.Atout] = LBAtout;
        break;
    }
    case Situation::CoupeBasseDeJ2:
    case Situation::CoupeBasseDeJ4: { // J2 (3) or J4 (4) ruffs with its lowest trump and wins the trick
        const int R = situation == Situation::CoupeBasseDeJ2 ? J2 : J4;
        metDeCote(R, pos_.Atout, situation == Situation::CoupeBasseDeJ2 ? AtoutJ2 : AtoutJ4);
        const EntreeQT t = entreeAtout(R);
        remet();
        NeutrAtout = t.Plis;
        if (len(Part[R], CR) == 0) defausse(Part[R]);
        bornesCote(T1 - NeutrAtout, T3 - NeutrAtout, 0, true);
        sansAtoutNiCR();
        LastCR = NeutrAtout == 0 ? (R == J2 ? 1 : 2) : t.Last;
        QT = NeutrAtout + 1 + Ressources(J2, 0);
        remet();
        LBQT[pos_.Atout] = t.LB;
        break;
    }
    case Situation::SurcoupeDeJ2:
    case Situation::SurcoupeDeJ4: { // J2 (7) or J4 (8) ruffs above every trump of J3
        bornesCote(T1, T3, 1, true);
        sansAtoutNiCR();
        LastCR = situation == Situation::SurcoupeDeJ2 ? 1 : 2;
        QT = 1 + Ressources(J2, 0);
        LBQT[pos_.Atout] = situation == Situation::SurcoupeDeJ2 ? AtoutJ2 : AtoutJ4;
        break;
    }
    case Situation::PliDuCampEntameur: // the leader's side wins the trick in the suit led; nobody of the side
                                       // can ruff
        if (T1 != 0 || T3 != 0) {
            QT = ArretSAtout(LBCR, J2, 0, false);
            LBQT[pos_.Atout] = LBCR;
            break;
        }
        QT = std::max(T2, T4);
        if (QT > 0) maitresses(true);
        break;
    case Situation::AtoutGardeParAdversaires: // trump led; the leader's side wins the trick, the side of J2
                                              // keeps the best trump
        if (T1 == 0 && T3 <= 1) {
            QT = std::max(T2, T4) - 1;
            LBQT[pos_.Atout] = std::max<int>(entame, MaxCard[atouts(J3)]);
            maitresses(false);
        } else {
            QT = ArretSAtout(LBCR, J2, -1, false);
            LBQT[pos_.Atout] = LBCR;
        }
        break;
    case Situation::CoupeDeJ3:
        QT = ArretSAtout(LBCR, J2, 0, false);
        LBQT[pos_.Atout] = LBCR;
        break;
    case Situation::SansEstimation:
    case Situation::SurcoupeDeJ3:
        break;                              // returned above
    case Situation::AdversairesToutAtout: { // J2 ruffs, and J2 and J4 hold nothing but trumps
        if (T1 == 0 && T3 == 0) {
            QT = cartes;
            break;
        }
        const uint32_t H2 = atouts(J2), H4 = atouts(J4);
        const int a2 = MinCard[H2], a4 = MinCard[H4];
        // The trump tricks of the winner after J2 and J4 have played r2 and r4 to this trick.
        auto alternative = [&](int r2, int r4, int gagnant) {
            metDeCote(J2, pos_.Atout, r2);
            metDeCote(J4, pos_.Atout, r4);
            const EntreeQT t = entreeAtout(gagnant);
            remet();
            return t;
        };
        EntreeQT t;
        if (a2 < a4 && Dessus(H2, a4) != 0) {
            const EntreeQT quatre = alternative(a2, a4, J4),
                           deux = alternative(MinCard[Dessus(H2, a4)], a4, J2);
            t = deux.Plis >= quatre.Plis ? deux : quatre;
        } else if (a4 < a2 && Dessus(H4, a2) != 0) {
            const EntreeQT deux = alternative(a2, a4, J2),
                           quatre = alternative(a2, MinCard[Dessus(H4, a2)], J4);
            t = quatre.Plis >= deux.Plis ? quatre : deux;
        } else {
            t = alternative(a2, a4, a2 < a4 ? J4 : J2);
        }
        QT = t.Plis;
        LBQT[pos_.Atout] = t.LB;
        if (QT == 0) {
            metDeCote(J2, pos_.Atout, a2);
            metDeCote(J4, pos_.Atout, a4);
            QT = ArretSAtout(LBCR, J2, 0);
            if (QT > 0) LBQT[pos_.Atout] = LBCR;
            remet();
        }
        ++QT; // this trick
        break;
    }
    }
    SecondLeader = situation;
    return QT;
}

} // namespace vasterel
