/*
 * Implements the Session object, its start-up and its saving. Demarrage clears the previous
 * outcomes, locates and creates the data directory, then loads the parameters into ComptePoints
 * and the results into VCP, keeping each outcome in Parametres and Valeurs. MessagesDeDemarrage
 * later turns those outcomes into texts. Both save functions go through the template Enregistre,
 * which runs the writer, marks the matching outcome as read on success and turns the two data-file
 * exceptions into messages. Every text goes through T, so it comes out in the language current at
 * the time of the call.
 */
#include "runs/Session.h"

#include "hand/VariablesGlobales.h"
#include "solver/TablesSolveur.h"

#include <system_error>

namespace vasterel {

void InitialiseProgramme() {
    InitialiseSolveur();
}

Session::Session()
    : LegendesComptePoints(TM_FaitLegendesComptePoints(langue)), PointsHints(TM_FaitPointsHints()) {}

void Session::ChangeLangue(Langue l) {
    langue = l;
    LegendesComptePoints = TM_FaitLegendesComptePoints(langue);
    PointsHints = TM_FaitPointsHints();
}

std::string Session::T(Texte texte, std::initializer_list<std::string> valeurs) const {
    return Traduction(texte, langue, valeurs);
}

const ResultatLecture &Session::Lecture(const char *nom) const {
    // Any name other than NomFichierParametres gets the results file's outcome.
    return std::string_view(nom) == NomFichierParametres ? Parametres : Valeurs;
}

std::vector<std::string> Session::MessagesDeDemarrage() const {
    std::vector<std::string> m;
    if (Repertoire == EtatRepertoire::Introuvable) m.push_back(T(Texte::RepertoireIntrouvable));
    if (Repertoire == EtatRepertoire::NonCree)
        m.push_back(T(Texte::RepertoireNonCree, {AdresseParametres.string(), ErreurRepertoire}));
    // Each file gives at most one message: an unreadable file is reported as such, and only a
    // partial read gets the blocks message.
    for (const ResultatLecture *r : {&Parametres, &Valeurs})
        if (r->Illisible())
            m.push_back(T(Texte::FichierIllisible, {r->Detail(langue)}));
        else if (r->etat == ResultatLecture::Etat::Partiel)
            m.push_back(T(Texte::BlocsIllisibles, {r->Detail(langue)}));
    return m;
}

void Demarrage(Session &session, bool valeursParBlocs) {
    // This runs before either early return, so its effect holds even when no data directory is
    // found.
    ValeursSystemes(session.ComptePoints);
    // Clearing both outcomes first means a second start-up never reports problems left over from
    // the first.
    session.Parametres = session.Valeurs = ResultatLecture{};
    session.ErreurRepertoire.clear();
    session.AdresseParametres = RepertoireDonnees();
    if (session.AdresseParametres.empty()) {
        session.Repertoire = EtatRepertoire::Introuvable;
        return;
    }
    std::error_code ec;
    // The error_code overload reports failure in ec rather than throwing; a directory that already
    // exists is not an error.
    std::filesystem::create_directories(session.AdresseParametres, ec);
    if (ec) {
        session.Repertoire = EtatRepertoire::NonCree;
        session.ErreurRepertoire = ec.message();
        return;
    }
    session.Repertoire = EtatRepertoire::Pret;
    session.Parametres = ChargeParametresDesComptesDePoints(session.AdresseParametres / NomFichierParametres,
                                                            session.ComptePoints);
    const std::filesystem::path valeurs = session.AdresseParametres / NomFichierValeurs;
    // The block-by-block loader lets a partial file yield the readable systems; the other loader
    // refuses the file whole.
    session.Valeurs = valeursParBlocs ? ChargeValeursParBlocs(valeurs, session.VCP)
                                      : ChargeValeursDesComptesDePoints(valeurs, session.VCP);
}

namespace {

// Writes one stored file through `ecrit`. A file that did not read at start-up is kept aside under a name of
// its own first: the user may still mend it by hand.
template <class Ecrit>
ResultatEnregistrement Enregistre(Session &session, const char *nom, ResultatLecture &lecture, Ecrit ecrit) {
    ResultatEnregistrement r;
    // Without a data directory nothing is written and enregistre stays false.
    if (session.AdresseParametres.empty()) {
        r.messages.push_back(session.T(Texte::PasDeRepertoire));
        return r;
    }
    try {
        // A file there that does not read is kept aside by the writer, so that it can still be mended.
        const std::filesystem::path copie = ecrit(session.AdresseParametres / nom);
        // The file now holds what is in use.
        lecture = ResultatLecture{};
        // Once the outcome is reset, start-up problems with this file are no longer reported.
        lecture.etat = ResultatLecture::Etat::Lu;
        if (!copie.empty()) r.messages.push_back(session.T(Texte::CopieGardee, {copie.string()}));
        r.enregistre = true;
    } catch (const ErreurBlocsIllisibles &e) {
        r.illisiblesGardes = true;
        r.perte = Traduction(e.perte, session.langue);
        r.messages.push_back(Traduction(e.message, session.langue));
    } catch (const ErreurFichierDonnees &e) {
        r.messages.push_back(Traduction(e.message, session.langue));
    }
    return r;
}

} // namespace

ResultatEnregistrement EnregistreParametres(Session &session) {
    return Enregistre(session, NomFichierParametres, session.Parametres, [&](const std::filesystem::path &f) {
        return EnregistreParametresDesComptesDePoints(f, session.ComptePoints);
    });
}

ResultatEnregistrement EnregistreValeurs(Session &session, std::optional<Systeme> systeme, bool abandonneIllisibles) {
    return Enregistre(session, NomFichierValeurs, session.Valeurs, [&](const std::filesystem::path &f) {
        return EnregistreValeursPoints(f, session.VCP, systeme, abandonneIllisibles);
    });
}

} // namespace vasterel
