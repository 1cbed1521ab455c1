// Hand points and support points of the three systems without parameters: Zar, Kaplan-Rubens and
// Charles-Gigault.

#include "evaluation/FonctionsOrlune.h"

#include <algorithm>
#include <cmath>

namespace vasterel {

namespace {

// Card bits within a suit mask, from the ace at bit 12 down to the eight at bit 6; Honneurs5 picks
// the five cards from the ace to the ten.
constexpr uint16_t As = 0x1000, Roi = 0x800, Dame = 0x400, Valet = 0x200, Dix = 0x100, Neuf = 0x80, Huit = 0x40;
constexpr uint16_t Honneurs5 = As | Roi | Dame | Valet | Dix;

// True only when every card in cartes is held; an empty cartes is always held.
constexpr bool Tient(uint16_t mask, uint16_t cartes) { return (mask & cartes) == cartes; }
// Counts how many of the given cards the suit holds, for example 2 for A Q x against As | Roi |
// Dame.
int Nombre(uint16_t mask, uint16_t cartes) { return NumberOnes[mask & cartes]; }

// Kaplan-Rubens value of a suit's holding among A, K, Q, J and 10 (exact holding), L its length.
double ValeurHonneursKR(uint16_t m, int L) {
    // The nine only changes the value of the ten holdings Q 10, K 10 and A 10; elsewhere it is
    // ignored.
    const bool neuf = (m & Neuf) != 0;
    switch (m & Honneurs5) {
    // Bare Q, K, K Q and A Q are the only holdings whose value depends on length: a lone K is 0.5,
    // but 2 with any other card.
    case Dame: return L >= 3 ? 0.75 : L == 2 ? 0.25 : 0;
    case Dame | Dix: return neuf ? 1 : 0.75;
    case Dame | Valet: return 0.5;
    case Dame | Valet | Dix: return 1.25;
    case Roi: return L >= 2 ? 2 : 0.5;
    case Roi | Dix: return neuf ? 2.25 : 2;
    case Roi | Valet: return 2.25;
    case Roi | Valet | Dix: return 2.5;
    case Roi | Dame: return L >= 3 ? 3 : 2.5;
    case Roi | Dame | Dix: return 3.25;
    case Roi | Dame | Valet: return 3.5;
    case Roi | Dame | Valet | Dix: return 3.75;
    case As: return 3;
    case As | Dix: return neuf ? 3.25 : 3;
    case As | Valet: return 3.25;
    case As | Valet | Dix: return 3.5;
    case As | Dame: return L >= 3 ? 4 : 3.5;
    case As | Dame | Dix: return 4.25;
    case As | Dame | Valet: return 4.5;
    case As | Dame | Valet | Dix: return 4.75;
    case As | Roi: return 5;
    case As | Roi | Dix: return 5.25;
    case As | Roi | Valet: return 5.5;
    case As | Roi | Valet | Dix: return 5.75;
    case As | Roi | Dame: return 6;
    case As | Roi | Dame | Dix: return 6.25;
    case As | Roi | Dame | Valet: return 6.5;
    case As | Roi | Dame | Valet | Dix: return 6.75;
    default: return 0; // none of A, K, Q
    }
}

// Kaplan-Rubens suit quality: length times the suit's improved points, over 10.
double QualiteKR(uint16_t m, int L) {
    // Starts from the suit's honour points in NumberPoints, then adds the intermediate-card and
    // length corrections below.
    double q = FO_CalculPHOSuit(m);
    if (L >= 2 && L <= 6) {
        // A ten adds 1 when the jack or two of A, K, Q are also held, otherwise 0.5.
        if (m & Dix) q += ((m & Valet) || Nombre(m, As | Roi | Dame) >= 2) ? 1 : 0.5;
        // A nine adds 0.5 only when the eight or ten is held, or two of A, K, Q, J.
        if ((m & Neuf) && ((m & (Huit | Dix)) || Nombre(m, As | Roi | Dame | Valet) >= 2)) q += 0.5;
    } else if (L == 7) {
        // Seven- and eight-card suits gain 1 or 2 unless both the queen and jack are held.
        if (!Tient(m, Dame | Valet)) q += 1;
    } else if (L == 8) {
        if (!Tient(m, Dame | Valet)) q += 2;
    } else if (L >= 9) {
        // Ranks 2..6 are the cards from the 4 to the 8.
        if (!((m & Valet) && (m & 0x7C))) q += 3;
    }
    // The quality grows with length: a five-card suit whose improved points come to 8 adds 4.0 to
    // the hand.
    return L * q / 10;
}

// Fractional part exactly one half (the Zar tie rule); negative totals never tie.
bool DemiExact(float x) { return x - std::trunc(x) == 0.5f; }

// Rounds half to even and clamps below at zero: 2.5 gives 2, 3.5 gives 4, -1.3 gives 0.
int PositifArrondi(double x) {
    const int r = ArrondiPair(x);
    return r < 0 ? 0 : r;
}

} // namespace

// Both the honour values and the suit qualities are summed as doubles over suits 1 to 4 and
// rounded only once, so quarter points of different suits add up before rounding.
int FO_CalculPHKR(const TMainF &MainF) {
    double pk1 = 0, pk3 = 0;
    for (int s = 1; s <= 4; ++s) pk1 += ValeurHonneursKR(MainF[s], NumberOnes[MainF[s]]);
    for (int s = 1; s <= 4; ++s) pk3 += QualiteKR(MainF[s], NumberOnes[MainF[s]]);
    return ArrondiPair(pk1 + pk3);
}

// The two int parameters are not used; the result is a float and is clamped at zero but not
// rounded.
float FO_CalculPHLZAR(const TMainF &MainF, int, int) {
    float P = static_cast<float>(FO_CalculPHOZAR(MainF));
    int W = 0;
    float Dev = 0;
    for (int s = 1; s <= 4; ++s) {
        const uint16_t m = MainF[s];
        const int L = NumberOnes[m];
        // W counts suits shorter than four cards with no card in MasqueHonneurs, voids included;
        // these feed the bonus below.
        if (L < 4 && (m & MasqueHonneurs) == 0) ++W; // voids included
        // The tests compare whole masks, so only the bare doubletons K Q, K J, Q J and the bare
        // singletons are marked down, not K Q x or Q x.
        if (L == 2 && (m == (Roi | Dame) || m == (Roi | Valet) || m == (Dame | Valet))) Dev -= 0.5f;
        if (L == 1 && (m == Roi || m == Dame)) Dev -= 1;
        if (L == 1 && m == Valet) Dev -= 0.5f;
        // Each suit holding K Q J or Q J 10 9 earns 0.5, even when it also meets one of the
        // deductions above.
        if (Tient(m, Roi | Dame | Valet) || Tient(m, Dame | Valet | Dix | Neuf)) Dev += 0.5f;
    }
    // At most one 0.5 is added: above 14 one honourless short suit suffices, while strictly
    // between 10 and 15 two are needed; 14.5 takes the first branch.
    if (P > 14 && W >= 1)
        P += 0.5f;
    else if (FO_Borne(P, 10.0f, 15.0f) && W >= 2)
        P += 0.5f;
    for (int s = 1; s <= 4; ++s) {
        const uint16_t m = MainF[s];
        // Applied after the bonus: each suit of five or more with neither A nor K and not both Q
        // and J costs 1.
        if (NumberOnes[m] >= 5 && !(m & (As | Roi)) && !Tient(m, Dame | Valet)) P -= 1;
    }
    const float r = P + Dev;
    return r < 0 ? 0 : r;
}

// Lengths are sorted longest first, then n = (a + b) + (a - d) - 8 and the result is n / 2:
// 5-4-3-1 gives 9 + 4 - 8 = 5, so 2.5; 4-3-3-3 gives 0.
float FO_CalculPDZAR(int L1, int L2, int L3, int L4) {
    int l[4] = {L1, L2, L3, L4};
    std::sort(l, l + 4, [](int x, int y) { return x > y; });
    const int a = l[0], b = l[1], c = l[2], d = l[3];
    const int n = (a + b) + (a - d) - 8;
    // For 9-2-1-1 and the shapes with a suit of ten cards or more the half is dropped.
    if ((a == 9 && b == 2 && c == 1 && d == 1) || a >= 10) return static_cast<float>(n / 2);
    return static_cast<float>(n) / 2;
}

// PHO is an output set in each branch; an option other than K, Z or C leaves it 0 and returns 0.
int FO_CalculPointsB(const TMainF &MainF, int J1, int J2, int &PHO, char Option) {
    PHO = 0;
    int L[5] = {};
    int dixNeuf = 0;
    bool chicane = false;
    for (int s = 1; s <= 4; ++s) {
        L[s] = NumberOnes[MainF[s]];
        // Each ten weighs 3 and each nine 2, so a total above 5 means the combinations named at
        // the Zar tie rule below.
        dixNeuf += (MainF[s] & Dix) ? 3 : 0;
        dixNeuf += (MainF[s] & Neuf) ? 2 : 0;
        chicane = chicane || L[s] == 0;
    }

    switch (Option) {
    case 'K': {
        const int K = FO_CalculPHKR(MainF);
        PHO = K;
        double X = K;
        bool r4333 = true;
        int doubletons = 0;
        for (int s = 1; s <= 4; ++s) r4333 = r4333 && (L[s] == 3 || L[s] == 4);
        // Only a hand whose every suit has three or four cards takes the half-point deduction.
        if (r4333) X -= 0.5;
        for (int s = 1; s <= 4; ++s) {
            if (L[s] == 0) X += 3;
            if (L[s] == 1) X += 2;
            doubletons += L[s] == 2;
        }
        // The first doubleton is free and each further one adds 1: 5-4-2-2 adds 1.
        if (doubletons > 0) X += doubletons - 1;
        return PositifArrondi(X);
    }
    case 'Z': {
        // Zar honour points plus a half, rounded to even: 9 gives 9.5 and rounds to 10, 10 gives
        // 10.5 and also rounds to 10.
        PHO = ArrondiPair(FO_CalculPHOZAR(MainF) + 0.5);
        float H = FO_CalculPHLZAR(MainF, J1, J2);
        const float D = FO_CalculPDZAR(L[1], L[2], L[3], L[4]);
        // Two tens, a ten and two nines, three nines, or a void break a tie upwards.
        if (DemiExact(D + H)) H += (dixNeuf > 5 || chicane) ? 0.5f : -0.5f;
        return PositifArrondi(D + H);
    }
    case 'C': {
        PHO = FO_CalculPHO(MainF);
        // X is the honour points after the tens-and-nines correction; the length bonus V is then
        // added to it.
        const int X = PHO - FO_CalculCorrectionHonneurs('C', MainF, 0);
        double V = 0;
        for (int s = 1; s <= 4; ++s) {
            // A suit counts as good when it holds at least two of A, K, Q, J, 10.
            const bool bonne = Nombre(MainF[s], Honneurs5) >= 2;
            if (L[s] == 5) V += bonne ? 1 : 0;
            else if (L[s] == 6) V += bonne ? 2 : 1;
            else if (L[s] == 7) V += bonne ? 2.5 : 1.5;
            else if (L[s] >= 8) V += bonne ? 3 : 2;
        }
        // Never returns less than the uncorrected honour points.
        return std::max(PHO, PositifArrondi(X + V));
    }
    default: return 0;
    }
}

// Answers J2 when the hand holds four or more trumps, otherwise Part[J2].
int FO_Ouvreur(const TMainF &MainF, int J2, int Atout) { return NumberOnes[MainF[Atout]] >= 4 ? J2 : Part[J2]; }

int FO_CalculPSB(const MainEnSoutien &M, char Option) {
    // BaseCommune.
    const auto &[MainF, Atout, J1, J2, LonPar] = M;
    // A trump suit outside 1 to 4 gives 0 before any mask is read.
    if (Atout < 1 || Atout > 4) return 0;
    int L[5] = {};
    int RDV = 0;
    double Distribution[5] = {};
    for (int s = 1; s <= 4; ++s) {
        L[s] = NumberOnes[MainF[s]];
        if (s == Atout) continue;
        RDV += Nombre(MainF[s], Roi | Dame | Valet);
        // Shortness values for side suits only; the trump suit's entry stays 0.
        Distribution[s] = L[s] == 0 ? 3.1 : L[s] == 1 ? 2.1 : L[s] == 2 ? 0.9 : -0.1;
    }
    const uint16_t atouts = MainF[Atout];
    const int T = L[Atout];
    // d is the number of trumps above what makes an eight-card fit with partner's LonPar: LonPar 5
    // with 3 trumps gives d = 0, with 4 trumps d = 1.
    const int B = 8 - LonPar;
    const int d = T - B;

    switch (Option) {
    case 'K': {
        const int P = FO_CalculPHO(MainF);
        int D = 0, doubletons = 0;
        for (int s = 1; s <= 4; ++s) {
            // Unlike the side-suit tables above, D counts a void or singleton in the trump suit as
            // well.
            D += L[s] == 0 ? 3 : L[s] == 1 ? 2 : 0;
            doubletons += L[s] == 2;
        }
        if (doubletons > 0) D += doubletons - 1;
        // Compares FO_Ouvreur's answer with J2 to choose the lighter multipliers below.
        const bool ouvreur = FO_Ouvreur(MainF, J2, Atout) == J2;
        double A;
        // With one trump or none the shortness is taken away, with two it is ignored, and with an
        // eight-card fit or more it is multiplied: D = 3 with d = 1 and no four trumps gives 6.
        if (T <= 1) A = -D;
        else if (T == 2) A = 0;
        else if (d == 0) A = (ouvreur ? 1.25 : 1.5) * D;
        else if (d == 1) A = (ouvreur ? 1.5 : 2.0) * D;
        else A = 2.0 * D;
        return PositifArrondi(P + A);
    }
    case 'Z': {
        // Starts from the Zar hand value with its distribution points, then adds the fit
        // corrections in F.
        const float Z = FO_CalculPHLZAR(MainF, J1, J2) + FO_CalculPDZAR(L[1], L[2], L[3], L[4]);
        // Each missing trump below an eight-card fit costs 2.5, so d = -2 gives -5.
        float F = (d >= -8 && d <= -1) ? 2.5f * static_cast<float>(d) : 0.0f;
        if ((atouts & MasqueHonneurs) == 0) F -= 1;
        // A bonus for trumps whose honour points reach 7.
        if (FO_CalculPHOSuit(atouts) >= 7) F += 1;
        bool courte = false;
        for (int s = 1; s <= 4; ++s) {
            // At an exact eight-card fit a table by trump length applies; otherwise each short
            // suit is scaled by d, so a void costs 1.5 per missing trump when d is negative.
            if (d == 0) {
                if (T == 2 && L[s] == 0) F += 1.5f;
                if (T == 3 && L[s] <= 1) F += L[s] == 0 ? 1.5f : 1.0f;
                if (T >= 4 && L[s] <= 2) F += L[s] == 0 ? 1.5f : L[s] == 1 ? 1.0f : 0.5f;
            } else {
                const float fd = static_cast<float>(d);
                if (L[s] == 0) F += 1.5f * fd;
                if (L[s] == 1) F += fd;
                if (L[s] == 2) F += 0.5f * fd;
                courte = courte || L[s] < 2;
            }
        }
        // Same tie rule as the hand count: a half is resolved upwards only when a suit shorter
        // than two cards was seen with d not zero.
        if (DemiExact(F + Z)) F += courte ? 0.5f : -0.5f;
        return PositifArrondi(F + Z);
    }
    case 'C': {
        const int P = FO_CalculPHO(MainF) - FO_CalculCorrectionHonneurs('C', MainF, Atout);
        // The trump ten is worth 0.5, each side ten 0.25, and the trump nine 0.25.
        double V = (atouts & Dix) ? 0.5 : 0;
        for (int s = 1; s <= 4; ++s)
            if (s != Atout && (MainF[s] & Dix)) V += 0.25;
        if (atouts & Neuf) V += 0.25;
        // Starts at 1 and loses 0.5 for each K, Q or J in the side suits.
        V += 1 - 0.5 * RDV;

        float S = 0; // a single-precision sum, in suit order
        for (int s = 1; s <= 4; ++s) {
            if (s == Atout) continue;
            const uint16_t m = MainF[s];
            // A side void is worth 4 with four or more trumps, otherwise the shortness value
            // computed at the start.
            double v = (L[s] == 0 && T >= 4) ? 4.0 : Distribution[s];
            // A bare honour singleton loses part of its value: J 0.25, Q 0.5, K or A 1.
            if (L[s] == 1) v -= m == Valet ? 0.25 : m == Dame ? 0.5 : (m == Roi || m == As) ? 1 : 0;
            // The list is exact: A Q and K J doubletons keep their full value.
            if (L[s] == 2 && (m == (Dame | Valet) || m == (Roi | Dix) || m == (Roi | Dame) || m == (As | Valet) ||
                              m == (As | Roi)))
                v -= 0.5;
            // Each side-suit value is narrowed to float as it is added, so S can differ slightly
            // from a double sum.
            S += v;
        }

        double A;
        // Fit adjustment by d: -2 per missing trump down to d = -8, then 2, 3, 5, 7, 7 for d = 1
        // to 5; d = 0 or above 5 gives 0.
        if (d >= -8 && d <= -1) A = 2.0 * d;
        else if (d == 1) A = 2;
        else if (d == 2) A = 3;
        else if (d == 3) A = 5;
        else if (d == 4 || d == 5) A = 7;
        else A = 0;
        // All parts are summed in double and rounded half to even once, then clamped at zero.
        return PositifArrondi(P + V + A + static_cast<double>(S));
    }
    default: return 0;
    }
}

} // namespace vasterel
