/*
 * Produces deals and turns them into observations. GenerateurDonnes deals random hands.
 * SourceDonnes numbers the deals of that generator or of a fixed set, passing over those a
 * condition refuses. Per deal, fit detection decides which strains are solved, and ResoutDonne
 * gives their tricks. ContextesDonne and ObservationsDonne then pair each context with points and
 * tricks. ResoutDonnes drives this over threads in deal order and solves only the deals whose
 * tricks are not already known.
 */
#include "runs/Donnes.h"

#include "evaluation/FonctionsOrlune.h"
#include "hand/Condition.h"
#include "runs/Equipe.h"
#include "solver/Echange.h"
#include "solver/SolveurDM.h"

#include <algorithm>

namespace vasterel {

// Draws are repeated until they hit an undealt card, tracked per suit in distribuees, so each seat
// gets exactly 13 distinct cards. A draw k maps to suit k / 13 + 1 and rank k % 13; for example, k
// = 27 is suit 3, rank 1.
TCarreWord GenerateurDonnes::Donne() {
    TCarreWord main{};
    TableBornee<uint16_t, 1, 4> distribuees{};
    for (int siege = 1; siege <= 4; ++siege) {
        for (int cartes = 0; cartes < 13;) {
            const uint32_t k = Tirage(52);
            const int couleur = static_cast<int>(k / 13) + 1;
            const auto bit = static_cast<uint16_t>(PW[static_cast<int>(k % 13)]);
            if (distribuees[couleur] & bit) continue;
            distribuees[couleur] |= bit;
            main[siege][couleur] |= bit;
            ++cartes;
        }
    }
    return main;
}

SourceDonnes::SourceDonnes(uint32_t graine, std::shared_ptr<const Condition> condition)
    : graine_(graine), generateur_(graine), condition_(std::move(condition)) {}

// A fixed set leaves the seed and generator at their defaults; only donnes_ is read.
SourceDonnes::SourceDonnes(std::shared_ptr<const std::vector<TCarreWord>> donnes,
                           std::shared_ptr<const Condition> condition)
    : condition_(std::move(condition)), donnes_(std::move(donnes)) {}

// distribuees_ counts every deal drawn, the refused ones included, and the accepted deal's number
// is that count. If deals 1 and 2 are refused and 3 is accepted, numero is 3. A set throws once it
// runs out; the generator throws after MaxEssais refusals in a row.
void SourceDonnes::Suivante(long &numero, TCarreWord &donne) {
    for (long essais = 0;; ++essais) {
        if (donnes_) {
            if (distribuees_ >= static_cast<long>(donnes_->size()))
                throw std::out_of_range("the set holds no more deals" +
                                        std::string(condition_ ? " that meet the condition" : "") +
                                        " after deal " + std::to_string(donnes_->size()));
            donne = (*donnes_)[static_cast<size_t>(distribuees_)];
        } else {
            if (essais == MaxEssais)
                throw SourceEpuisee("the condition held on none of the " + std::to_string(MaxEssais) +
                                    " deals in a row from deal " +
                                    std::to_string(distribuees_ - MaxEssais + 1) + " to deal " +
                                    std::to_string(distribuees_));
            donne = generateur_.Donne();
        }
        ++distribuees_;
        if (!condition_ || condition_->Holds(donne)) break;
    }
    numero = distribuees_;
}

long SourceDonnes::Restantes() const {
    // The generator has no end, so -1 is returned. For a set, the count is the remaining deals the
    // condition accepts, and the position does not move.
    if (!donnes_) return -1;
    long n = 0;
    for (size_t i = static_cast<size_t>(distribuees_); i < donnes_->size(); ++i)
        n += !condition_ || condition_->Holds((*donnes_)[i]);
    return n;
}

int LigneDuFit(const TCarreWord &donne, int s) {
    for (int ligne = 1; ligne <= 2; ++ligne)
        if (NumberOnes[donne[ligne][s]] + NumberOnes[donne[Part[ligne]][s]] >= 8) return ligne;
    return 0;
}

// Notrump must be 0 to 13, as must each suit with a fit; a suit with no fit must hold exactly
// PasDeFit.
bool LeveesPlausibles(const TCarreWord &donne, const LeveesDonne &levees) {
    const auto compte = [](int8_t l) { return l >= 0 && l <= 13; };
    if (!compte(levees.sansAtout)) return false;
    for (int s = 1; s <= 4; ++s)
        if (LigneDuFit(donne, s) != 0 ? !compte(levees.couleur[s])
                                      : levees.couleur[s] != LeveesDonne::PasDeFit)
            return false;
    return true;
}

LeveesDonne ResoutDonne(const TCarreWord &donne, SolveurDM &solveur) {
    LeveesDonne levees;
    for (int s = 1; s <= 4; ++s)
        if (const int ligne = LigneDuFit(donne, s); ligne != 0)
            // Seat 1 declares for line 1, seat 2 for line 2.
            levees.couleur[s] = static_cast<int8_t>(LeveesDuDeclarant(solveur, donne, ligne, s));
    levees.sansAtout = static_cast<int8_t>(LeveesDuDeclarant(solveur, donne, 1, SansAtout));
    return levees;
}

FormeLigne FormeDeLaLigne(const TCarreWord &donne, int ligne) {
    // 0 balanced, 1 semi-balanced, 2 neither. Without a singleton or a void, a hand with at most one
    // doubleton is balanced and the others (two or three doubletons) semi-balanced.
    const auto forme = [&](int siege) {
        int doubletons = 0;
        for (int s = 1; s <= 4; ++s) {
            const int l = NumberOnes[donne[siege][s]];
            if (l <= 1) return 2;
            doubletons += l == 2;
        }
        return doubletons <= 1 ? 0 : 1;
    };
    // The line takes the less balanced of its two hands: 4-3-3-3 with 5-4-2-2 gives 0 and 1, so
    // the line is semi-balanced.
    const int f = std::max(forme(ligne), forme(Part[ligne]));
    return f == 0 ? FormeLigne::Equilibree : f == 1 ? FormeLigne::SemiEquilibree : FormeLigne::Desequilibree;
}

std::vector<ContexteObservation> ContextesDonne(const TCarreWord &donne) {
    std::vector<ContexteObservation> contextes;
    const auto cartes = [&](int ligne, int s) {
        return NumberOnes[donne[ligne][s]] + NumberOnes[donne[Part[ligne]][s]];
    };
    // Each fit yields a context in its controls category plus a copy under CategoriePS_Total.
    // Observations follow this order.
    for (int ligne = 1; ligne <= 2; ++ligne) {
        const FormeLigne forme = FormeDeLaLigne(donne, ligne);
        for (int s = 1; s <= 4; ++s) {
            if (LigneDuFit(donne, s) != ligne) continue;
            const int controles = FO_ControlesLigne(donne, s, ligne);
            const int categorie = controles == ControlesCPT   ? CategoriePS_CPT
                                  : controles == ControlesCST ? CategoriePS_CST
                                                              : CategoriePS_NC;
            // Seat 1 declares for line 1, seat 2 for line 2.
            ContexteObservation c{static_cast<int8_t>(categorie),
                                  static_cast<int8_t>(ligne),
                                  static_cast<int8_t>(s),
                                  static_cast<int8_t>(cartes(ligne, s)),
                                  forme,
                                  static_cast<int8_t>(controles)};
            contextes.push_back(c);
            c.categorie = CategoriePS_Total;
            contextes.push_back(c);
        }
    }
    int longueur = 0;
    for (int s = 1; s <= 4; ++s)
        longueur = std::max(longueur, cartes(1, s));
    ContexteObservation c{
        CategoriePHo, 1, SansAtout, static_cast<int8_t>(longueur), FormeDeLaLigne(donne, 1), -1};
    contextes.push_back(c);
    c.categorie = CategoriePHl;
    contextes.push_back(c);
    return contextes;
}

std::vector<Observation> ObservationsDonne(const TComptes &ComptePoints, const TCarreWord &donne,
                                           char lettreLigne1, char lettreLigne2, const LeveesDonne &levees) {
    const char lettres[3] = {'\0', lettreLigne1, lettreLigne2};

    // Support points of both hands of each eight-card fit; the line total is kept within 50.
    int PS[5][5] = {};
    // Example: supports of 30 and 25 with a limit of 50 lower the first hand to 50 - 25 = 25.
    for (int s = 1; s <= 4; ++s) {
        const int ligne = LigneDuFit(donne, s);
        if (ligne == 0) continue;
        const int f = ligne, g = Part[ligne];
        const int longueur = NumberOnes[donne[f][s]];
        PS[f][s] = FO_CalculPS(ComptePoints, {donne[f], s, f, f, 8 - longueur}, lettres[ligne]);
        PS[g][s] = FO_CalculPS(ComptePoints, {donne[g], s, g, g, longueur}, lettres[ligne]);
        if (PS[f][s] + PS[g][s] > PointsMax) PS[f][s] = PointsMax - PS[g][s];
    }
    int PHo[5] = {}, PHL[5] = {};
    for (const int siege : {1, 3}) {
        PHL[siege] = std::min(
            FO_CalculPoints(ComptePoints, donne[siege], siege, siege, PHo[siege], lettres[1]), PointsMax);
    }

    std::vector<Observation> observations;
    for (const ContexteObservation &c : ContextesDonne(donne)) {
        // Each hand is capped at 50 but two hands can exceed it together; no row beyond 50 exists.
        const int points = c.categorie == CategoriePHo ? std::min(PHo[3] + PHo[1], PointsMax)
                           : c.categorie == CategoriePHl
                               ? std::min(PHL[3] + PHL[1], PointsMax)
                               : PS[Part[c.declarant]][c.strain] + PS[c.declarant][c.strain];
        // The tricks come from the context's strain: the notrump count, or the suit's count.
        observations.push_back(
            {c.categorie, points, c.strain == SansAtout ? levees.sansAtout : levees.couleur[c.strain]});
    }
    return observations;
}

std::vector<Observation> AnalyseDonne(const TComptes &ComptePoints, const TCarreWord &donne,
                                      char lettreLigne1, char lettreLigne2, SolveurDM &solveur) {
    // Unlike ObservationsDonne, this always solves the deal, with no store or known tricks.
    return ObservationsDonne(ComptePoints, donne, lettreLigne1, lettreLigne2, ResoutDonne(donne, solveur));
}

bool ResoutDonnes(
    long premiere, long derniere, unsigned threads, SourceDonnes &source,
    const std::function<const LeveesDonne *(long)> &connues,
    const std::function<bool(long, const TCarreWord &, const LeveesDonne &, bool resolue)> &recoit,
    const std::function<bool()> &annule, const std::function<void(unsigned)> &moinsDeThreads) {
    // Numbers start at 1. The deals before `premiere` are drawn and dropped, so each deal keeps
    // the number a full run gives it.
    premiere = std::max(premiere, 1L);
    struct Analyse {
        long numero = 0;
        TCarreWord donne{};
        LeveesDonne levees;
        bool resolue = false;
    };
    // The u-th deal of the run is the u-th the source gives wherever a range starts.
    {
        long numero;
        TCarreWord donne;
        for (long u = 1; u < premiere; ++u)
            source.Suivante(numero, donne);
    }
    OptionsEquipe options;
    options.threads = threads;
    options.annule = annule;
    options.moinsDeThreads = moinsDeThreads;
    // The deals are dealt in order under the runner's lock; those whose tricks are known are not solved.
    return ExecuteEnOrdre<SolveurDM, Analyse>(
        derniere - premiere + 1, options, [] { return std::make_unique<SolveurDM>(); },
        [&](long, Analyse &a) {
            // The source is advanced only here, under the runner's lock, so it needs no lock of
            // its own. Returning true asks for a solve.
            source.Suivante(a.numero, a.donne);
            const LeveesDonne *levees = connues ? connues(a.numero) : nullptr;
            if (levees) a.levees = *levees;
            return levees == nullptr;
        },
        [](SolveurDM &solveur, Analyse &a) {
            a.levees = ResoutDonne(a.donne, solveur);
            a.resolue = true;
        },
        [&](long, Analyse &a) { return recoit(a.numero, a.donne, a.levees, a.resolue); });
}

} // namespace vasterel
