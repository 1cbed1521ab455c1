#include "solver/OracleDds.h"

#include <dll.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vasterel::test {

namespace {

// The speed reference is one thread, as our solver is.
void UnFil() {
    static std::once_flag unFil;
    std::call_once(unFil, [] { SetMaxThreads(1); });
}

void Verifie(int rc, const char *appel) {
    if (rc == RETURN_NO_FAULT) return;
    char message[80];
    ErrorMessage(rc, message);
    std::fprintf(stderr, "oracle: %s failed: %s\n", appel, message);
    std::abort();
}

ddTableDeal DonneTable(const TCarreWord &deal) {
    ddTableDeal d{};
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            d.cards[seat - 1][s - 1] = static_cast<unsigned>(deal[seat][s]) << 2;
    return d;
}

// The library numbers strains S, H, D, C, NT from 0 and seats N, E, S, W from 0, as we do from 1.
TableOracle Table(const int (&resTable)[DDS_STRAINS][DDS_HANDS], const std::array<bool, 6> &strains) {
    TableOracle t{};
    for (size_t s = 1; s <= 5; ++s)
        for (size_t seat = 1; seat <= 4; ++seat)
            t[s][seat] = strains[s] ? resTable[s - 1][seat - 1] : -1;
    return t;
}

} // namespace

int OracleScore(const TDonne &donne) {
    UnFil();

    deal dl{};
    dl.trump = donne.Atout == 5 ? 4 : donne.Atout - 1;
    dl.first = donne.MainD - 1;
    for (int i = 0; i < 3; ++i) {
        dl.currentTrickSuit[i] = donne.CouleursJouees[i + 1] == 0 ? 0 : donne.CouleursJouees[i + 1] - 1;
        dl.currentTrickRank[i] = donne.CouleursJouees[i + 1] == 0 ? 0 : donne.CartesJouees[i + 1] + 2;
    }
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            dl.remainCards[seat - 1][s - 1] = static_cast<unsigned>(donne.CartesEnMain[seat][s]) << 2;

    futureTricks fut{};
    Verifie(SolveBoard(dl, -1, 1, 1, &fut, 0), "SolveBoard");
    return fut.score[0];
}

void OracleOublie() {
    TDonne uneCarte; // notrump, seat 1 on lead, a card each
    for (int seat = 1; seat <= 4; ++seat)
        uneCarte.CartesEnMain[seat][seat] = 1;
    OracleScore(uneCarte);
}

TableOracle OracleTable(const TCarreWord &deal) {
    UnFil();
    ddTableResults r{};
    Verifie(CalcDDtable(DonneTable(deal), &r), "CalcDDtable");
    return Table(r.resTable, {false, true, true, true, true, true});
}

TableOracle OracleTable(const TCarreWord &deal, const std::array<bool, 6> &strains) {
    UnFil();
    ddTableDeals deals; // room for 200 tables: only the first is filled and read
    ddTablesRes r;
    allParResults par;
    deals.noOfTables = 1;
    deals.deals[0] = DonneTable(deal);
    int filtre[DDS_STRAINS];
    for (size_t s = 1; s <= 5; ++s)
        filtre[s - 1] = strains[s] ? 0 : 1; // 1 leaves the strain out
    Verifie(CalcAllTables(&deals, -1, filtre, &r, &par), "CalcAllTables");
    return Table(r.results[0].resTable, strains);
}

} // namespace vasterel::test
