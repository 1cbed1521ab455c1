#include "runs/Commandes.h"

#include "evaluation/FonctionsOrlune.h"
#include "runs/Donnes.h"

namespace vasterel {

namespace {

void Ecrit(FrontEnd &fe, const Lignes &lignes) {
    for (const std::string &l : lignes)
        fe.AppendLine(l);
}

void Montre(FrontEnd &fe, const ResultatEnregistrement &r) {
    for (const std::string &m : r.messages)
        fe.Message(m);
}

} // namespace

int SystemeRepondu(const std::string &reponse) {
    return FO_VerifieEntier(reponse, 0, 7) ? std::stoi(reponse) : 0;
}

long NombreDeDonnesRepondu(const std::string &reponse) {
    return FO_VerifieEntier(reponse, 0, 1000001) ? std::stol(reponse) : 0;
}

std::optional<ResultatEvaluation> Evaluer(Session &session, int systeme, long N,
                                          const OptionsEvaluation &options,
                                          ObservateurEvaluation &observateur) {
    const char lettre = OptionDuSysteme(systeme);
    session.Options.Vasterel[1] = session.Options.Vasterel[2] = lettre;
    // The run counts with the parameters it started with, whatever the editor does meanwhile.
    const TComptes comptes = session.ComptePoints;

    auto r = std::make_optional<ResultatEvaluation>();
    r->systeme = systeme;
    r->N = N;
    const bool complet = AnalyseDonnes(
        comptes, N, lettre, lettre, options.threads,
        [&](long u, const TCarreWord &donne, const std::vector<Observation> &observations) {
            for (const Observation &o : observations)
                r->a.Enregistre(o);
            if (options.trace) options.trace(u, donne, observations);
            observateur.Progression(
                u, N,
                u == 2 || u % 20 == 0 ? RapportProgression(lettre, u, N, CalculeParLevees(r->a)) : Lignes{});
            return !observateur.Annule();
        },
        [&] { return observateur.Annule(); }, options.moinsDeThreads);
    if (!complet) return std::nullopt;
    r->parLevees = CalculeParLevees(r->a);
    r->parPoints = CalculeParPoints(r->a);
    return r;
}

Lignes RapportFinal(const Session &session, const ResultatEvaluation &r) {
    return RapportFinal(session.LegendesComptePoints, r.a, r.parPoints);
}

ResultatEnregistrement StockeEtEnregistre(Session &session, const ResultatEvaluation &r) {
    StockeEvaluation(session.VCP, r.systeme, static_cast<int32_t>(r.N), r.a, r.parLevees, r.parPoints);
    return EnregistreValeurs(session, r.systeme);
}

void AfficheValeurs(FrontEnd &fe, const Session &session) {
    const int systeme =
        SystemeRepondu(fe.Prompt(session.L(LegendeTitreValeurs), session.L(LegendeQuestionValeurs), "0"));
    if (systeme == 0) {
        fe.Message(session.L(LegendeValeurIncorrecte));
        return;
    }
    if (session.VCP.EchantillonTaille[systeme] == 0) {
        fe.Message(session.L(LegendeJamaisEvalue));
        return;
    }
    fe.ShowReportArea(2);
    Ecrit(fe, RapportValeurs(session.LegendesComptePoints, session.VCP, systeme));
    fe.ScrollReportToTop();
}

void ComparaisonSystemes(FrontEnd &fe, const Session &session) {
    fe.ShowReportArea(1);
    fe.ClearReport();
    Ecrit(fe, RapportComparaison(session.LegendesComptePoints, session.VCP));
    fe.ScrollReportToTop();
}

void TableauEncheres(FrontEnd &fe, const Session &session) {
    fe.ShowReportArea(1);
    fe.ClearReport();
    Ecrit(fe, RapportEncheres(session.LegendesComptePoints));
    fe.ScrollReportToTop();
}

bool EnregistreVasterel(FrontEnd &fe, Session &session) {
    // The directory is shown with its final separator, as the file names are appended to it.
    const std::string repertoire = (session.AdresseParametres / "").string();
    if (!fe.Confirm(session.T(Texte::Confirmation),
                    session.L(LegendeSauvegarde) + repertoire + session.L(LegendeChargeesAChaqueLancement)))
        return false;
    const ResultatEnregistrement r = EnregistreParametres(session);
    Montre(fe, r);
    return r.enregistre;
}

} // namespace vasterel
