/*
 * Runs the program's commands on a session. EvaluerSystemes deals the run's deals once. It takes
 * their tricks from the store, from the known tricks, or from the solver, and records each deal's
 * observations for every system asked. It reports progress and batches newly solved deals into the
 * store. Evaluer narrows that pass to one system. The reading commands compare recounted store
 * deals against the session's stored values before trusting them, and build the report answers.
 */
#include "runs/Commandes.h"

#include "evaluation/FonctionsOrlune.h"
#include "runs/Donnes.h"

#include <chrono>

namespace vasterel {

long NombreDeDonnesRepondu(const std::string &reponse) {
    // Any reply the check refuses yields 0, which callers treat as a refusal.
    return FO_VerifieEntier(reponse, 0, 1000001) ? std::stol(reponse) : 0;
}

std::optional<ResultatPassage> EvaluerSystemes(const TComptes &comptes, const std::vector<Systeme> &systemes,
                                               long N, const OptionsEvaluation &options,
                                               ObservateurEvaluation &observateur) {
    // The result exists even when no system is asked; evaluations and lettres stay parallel, one
    // entry per system in the order given.
    auto r = std::make_optional<ResultatPassage>();
    r->N = N;
    std::vector<char> lettres;
    for (const Systeme systeme : systemes) {
        lettres.push_back(Lettre(systeme));
        r->evaluations.emplace_back().systeme = systeme;
        r->evaluations.back().N = N;
    }

    // Deals solved now go to the store in batches: a transaction per deal would cost more than the solve.
    constexpr size_t TailleLot = 500;
    // A batch is flushed when 500 deals wait or when more than 10 seconds have passed since the
    // last flush. The time is checked only as a deal arrives.
    constexpr auto DureeLot = std::chrono::seconds(10);
    MagasinDonnes *magasin = options.magasin;
    std::vector<std::pair<long, LeveesDonne>> lot;
    auto debutLot = std::chrono::steady_clock::now();
    // After the first failed Ajoute the local pointer is cleared, so no further batch is tried and
    // magasinEnPanne is told only once. The failing batch is counted as not stored. The batch and
    // its clock restart either way.
    const auto stocke = [&] {
        std::string erreur;
        if (magasin && !lot.empty() && !magasin->Ajoute(lot, erreur)) {
            magasin = nullptr;
            if (options.magasinEnPanne) options.magasinEnPanne(erreur);
        }
        if (!magasin) r->nonStockees += static_cast<long>(lot.size());
        lot.clear();
        debutLot = std::chrono::steady_clock::now();
    };

    std::vector<std::vector<Observation>> parSysteme(lettres.size());
    SourceDonnes source = options.source;
    long u = 0;
    bool complet;
    try {
        complet = ResoutDonnes(
            1, N, options.threads, source,
            [&](long numero) {
                // This reads options.magasin rather than the local pointer, so stored tricks are
                // still used after writing has failed. The connues callback is asked only for
                // deals the store lacks.
                const LeveesDonne *l = options.magasin ? options.magasin->Levees(numero) : nullptr;
                return l || !options.connues ? l : options.connues(numero);
            },
            [&](long numero, const TCarreWord &donne, const LeveesDonne &levees, bool resolue) {
                ++u;
                // An unsolved deal counts as from the store only if the store holds it; otherwise
                // its tricks came from connues.
                if (!resolue && options.magasin && options.magasin->Levees(numero)) ++r->duMagasin;
                // Once writing has failed, solved deals are no longer batched, so they are counted
                // here directly.
                if (resolue && !magasin && options.magasin) ++r->nonStockees;
                if (resolue && magasin) {
                    lot.emplace_back(numero, levees);
                    if (lot.size() >= TailleLot || std::chrono::steady_clock::now() - debutLot > DureeLot)
                        stocke();
                }
                // parSysteme is overwritten for each deal. Each system uses its own letter for
                // both lines.
                for (size_t i = 0; i < lettres.size(); ++i) {
                    parSysteme[i] = ObservationsDonne(comptes, donne, lettres[i], lettres[i], levees);
                    for (const Observation &o : parSysteme[i])
                        r->evaluations[i].a.Enregistre(o);
                }
                if (options.trace) options.trace(numero, donne, parSysteme);
                // The progress report is built only after deal 2 and every twentieth deal, from
                // the first system's accumulators. Returning false after a cancel stops the run.
                observateur.Progression(
                    u, N,
                    !lettres.empty() && (u == 2 || u % 20 == 0)
                        ? RapportProgression(lettres[0], u, N, CalculeParLevees(r->evaluations[0].a))
                        : Lignes{});
                return !observateur.Annule();
            },
            [&] { return observateur.Annule(); }, options.moinsDeThreads);
    } catch (...) {
        // What was solved is kept even when the run fails, as when it stops.
        stocke();
        throw;
    }
    // The last partial batch is flushed even when the run was cancelled, so solved deals are kept.
    stocke();
    // ResoutDonnes advanced the local copy `source`; options.source is left at its starting
    // position.
    r->distribuees = source.Distribuees();
    if (!complet) return std::nullopt;
    // The pass-wide counts are copied into each evaluation, and the statistics are computed only
    // once the pass is complete.
    for (ResultatEvaluation &e : r->evaluations) {
        e.duMagasin = r->duMagasin;
        e.distribuees = r->distribuees;
        e.parLevees = CalculeParLevees(e.a);
        e.parPoints = CalculeParPoints(e.a);
    }
    return r;
}

std::optional<ResultatEvaluation> Evaluer(const TComptes &comptes, Systeme systeme, long N,
                                          const OptionsEvaluation &options,
                                          ObservateurEvaluation &observateur) {
    std::optional<ResultatPassage> r = EvaluerSystemes(comptes, {systeme}, N, options, observateur);
    if (!r) return std::nullopt;
    // The pass was given exactly one system, so front() is its evaluation.
    return std::move(r->evaluations.front());
}

Lignes RapportFinal(const Session &session, const ResultatEvaluation &r) {
    return RapportFinal(session.LegendesComptePoints, r.a, r.parPoints);
}

ResultatEnregistrement StockeEtEnregistre(Session &session, const ResultatEvaluation &r) {
    StockeEvaluation(session.VCP, r.systeme, static_cast<int32_t>(r.N), r.a, r.parLevees, r.parPoints);
    return EnregistreValeurs(session, r.systeme);
}

long ParcourtMagasin(const MagasinDonnes &magasin, SourceDonnes source, long N,
                     const std::function<void(long, const TCarreWord &, const LeveesDonne &)> &f) {
    long u = 0;
    // `source` is a copy, so the caller's sequence does not move. The walk stops at the first deal
    // the store lacks: if the store holds the first 300 of N = 500, f runs 300 times and 300 is
    // returned.
    for (; u < N; ++u) {
        long numero;
        TCarreWord donne;
        source.Suivante(numero, donne);
        const LeveesDonne *levees = magasin.Levees(numero);
        if (!levees) break;
        f(numero, donne, *levees);
    }
    return u;
}

ResultatsSysteme ResultatsDesValeurs(const Session &session, const MagasinDonnes *magasin, Systeme systeme) {
    const TVCP &vcp = session.VCP;
    const int s = Numero(systeme);
    const long N = vcp.EchantillonTaille[s];
    // With no store or no stored run, the stored whole percentages are the only source.
    if (!magasin || N == 0) return ResultatsStockes(vcp, systeme);
    Accumulateurs a;
    const char lettre = Lettre(systeme);
    // The deals are walked from a default-constructed source.
    const long tenues = ParcourtMagasin(
        *magasin, SourceDonnes(), N, [&](long, const TCarreWord &donne, const LeveesDonne &levees) {
            for (const Observation &o :
                 ObservationsDonne(session.ComptePoints, donne, lettre, lettre, levees))
                a.Enregistre(o);
        });
    // A gap in the store means the run cannot be recounted, so the stored figures are used.
    if (tenues < N) return ResultatsStockes(vcp, systeme);
    const StatistiquesParPoints p = CalculeParPoints(a);
    // The recount goes into a fresh TVCP, and the run's own numbers are returned only if all six
    // stored fields for this system match exactly.
    TVCP recalcule;
    StockeEvaluation(recalcule, systeme, static_cast<int32_t>(N), a, CalculeParLevees(a), p);
    // Another sequence of deals, or parameters changed since: the stored figures stand as they are.
    if (recalcule.Valeur[s] != vcp.Valeur[s] || recalcule.TotalLigne[s] != vcp.TotalLigne[s] ||
        recalcule.MoyennePoints[s] != vcp.MoyennePoints[s] ||
        recalcule.EcartTypePoints[s] != vcp.EcartTypePoints[s] ||
        recalcule.MoyenneContrats[s] != vcp.MoyenneContrats[s] ||
        recalcule.EcartTypeContrats[s] != vcp.EcartTypeContrats[s])
        return ResultatsStockes(vcp, systeme);
    return ResultatsDuRun(systeme, N, a, p);
}

ObservationsPassage ObservationsDuMagasin(const TComptes &comptes, const MagasinDonnes &magasin,
                                          const SourceDonnes &source, long N,
                                          const std::vector<Systeme> &systemes) {
    ObservationsPassage observations(systemes);
    std::vector<std::vector<Observation>> parSysteme(systemes.size());
    // The count walked is dropped: the observations simply cover the deals the store held.
    ParcourtMagasin(magasin, source, N, [&](long numero, const TCarreWord &donne, const LeveesDonne &levees) {
        for (size_t i = 0; i < systemes.size(); ++i) {
            const char lettre = Lettre(systemes[i]);
            parSysteme[i] = ObservationsDonne(comptes, donne, lettre, lettre, levees);
        }
        observations.Ajoute(numero, donne, parSysteme);
    });
    return observations;
}

std::string TexteRefus(const Session &session, Refus refus) {
    switch (refus) {
    case Refus::SystemeIncorrect:
        return session.L(LegendeValeurIncorrecte);
    case Refus::JamaisEvalue:
        return session.L(LegendeJamaisEvalue);
    // No refusal gives an empty text.
    case Refus::Aucun:
        break;
    }
    return {};
}

Rapport Valeurs(const Session &session, Systeme systeme, const MagasinDonnes *magasin) {
    Rapport r;
    // A system never evaluated gets only the refusal: lines and numbers stay empty and genre keeps
    // its default.
    if (session.VCP.EchantillonTaille[Numero(systeme)] == 0) {
        r.refus = Refus::JamaisEvalue;
        return r;
    }
    r.genre = GenreRapport::Valeurs;
    r.lignes = RapportValeurs(session.LegendesComptePoints, session.VCP, Numero(systeme));
    r.resultats = {ResultatsDesValeurs(session, magasin, systeme)};
    return r;
}

Rapport Comparaison(const Session &session, const MagasinDonnes *magasin) {
    Rapport r;
    r.lignes = RapportComparaison(session.LegendesComptePoints, session.VCP);
    // The lines cover every system, but numbers are pushed only for evaluated ones, so resultats
    // can be shorter than TousLesSystemes and its positions need not match.
    for (const Systeme s : TousLesSystemes)
        if (session.VCP.EchantillonTaille[Numero(s)] != 0)
            r.resultats.push_back(ResultatsDesValeurs(session, magasin, s));
    return r;
}

Rapport Surencheres(const Session &session) {
    Rapport r;
    // The overbid table carries no numbers, so resultats stays empty.
    r.lignes = RapportEncheres(session.LegendesComptePoints);
    return r;
}

Question QuestionEnregistrement(const Session &session) {
    // The directory is shown with its final separator, as the file names are appended to it.
    const std::string repertoire = (session.AdresseParametres / "").string();
    return {session.T(Texte::Confirmation),
            session.L(LegendeSauvegarde) + repertoire + session.L(LegendeChargeesAChaqueLancement)};
}

} // namespace vasterel
