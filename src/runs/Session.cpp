#include "runs/Session.h"

#include "hand/VariablesGlobales.h"
#include "solver/TablesSolveur.h"

#include <system_error>

namespace vasterel {

void InitialiseProgramme() {
    InitialiseSolveur();
}

namespace {

struct TexteTraduit {
    const char *anglais;
    const char *francais;
};

// clang-format off
// In the order of Texte.
const TexteTraduit Textes[] = {
    {"Nombre de donnes aléatoires", "Nombre de donnes aléatoires"},
    {"Entrez un nombre", "Entrez un nombre"},
    {"Valeur incorrecte", "Valeur incorrecte"},
    {"Confirmation", "Confirmation"},
    {"Voulez-vous enregistrer ces nouvelles valeurs ?", "Voulez-vous enregistrer ces nouvelles valeurs ?"},
    {"%1. The file was left as it is and the values in use were kept.",
     "%1. Le fichier a été laissé tel quel et les valeurs en usage ont été gardées."},
    {"The data directory cannot be located (set HOME or XDG_DATA_HOME); nothing can be stored.",
     "Le répertoire des données est introuvable (définissez HOME ou XDG_DATA_HOME) ; rien ne pourra être enregistré."},
    {"The data directory %1 cannot be created (%2); the program goes on without stored data.",
     "Le répertoire des données %1 ne peut pas être créé (%2) ; le programme continue sans données enregistrées."},
    {"There is no data directory (set HOME or XDG_DATA_HOME): nothing was saved.",
     "Il n'y a pas de répertoire des données (définissez HOME ou XDG_DATA_HOME) : rien n'a été enregistré."},
    {"The unreadable previous file was kept as %1.",
     "L'ancien fichier illisible a été gardé sous le nom %1."},
    {"%1: these stored values could not be read and are not shown; those of the other systems were read.",
     "%1 : ces valeurs enregistrées sont illisibles et ne sont pas montrées ; celles des autres systèmes ont été lues."},
    {"%1. Store anyway? They will be replaced by zeros; the file as it is now will be kept aside under a name of its own.",
     "%1. Enregistrer quand même ? Elles seront remplacées par des zéros ; le fichier tel qu'il est sera gardé à côté sous un nom à lui."},
};
// clang-format on

} // namespace

Session::Session()
    : LegendesComptePoints(TM_FaitLegendesComptePoints(langue)), PointsHints(TM_FaitPointsHints()) {}

void Session::ChangeLangue(Langue l) {
    langue = l;
    LegendesComptePoints = TM_FaitLegendesComptePoints(langue);
    PointsHints = TM_FaitPointsHints();
}

std::string Session::T(Texte texte, std::initializer_list<std::string> valeurs) const {
    const TexteTraduit &t = Textes[static_cast<int>(texte)];
    const std::string modele = EnAnglais() ? t.anglais : t.francais;
    std::string r;
    for (size_t i = 0; i < modele.size(); ++i) {
        const size_t n = i + 1 < modele.size() ? static_cast<size_t>(modele[i + 1] - '1') : valeurs.size();
        if (modele[i] == '%' && n < valeurs.size()) {
            r += valeurs.begin()[n];
            ++i;
        } else {
            r += modele[i];
        }
    }
    return r;
}

const ResultatLecture &Session::Lecture(const char *nom) const {
    return std::string_view(nom) == NomFichierParametres ? Parametres : Valeurs;
}

std::vector<std::string> Session::MessagesDeDemarrage() const {
    std::vector<std::string> m;
    if (Repertoire == EtatRepertoire::Introuvable) m.push_back(T(Texte::RepertoireIntrouvable));
    if (Repertoire == EtatRepertoire::NonCree)
        m.push_back(T(Texte::RepertoireNonCree, {AdresseParametres.string(), ErreurRepertoire}));
    for (const ResultatLecture *r : {&Parametres, &Valeurs})
        if (r->Illisible())
            m.push_back(T(Texte::FichierIllisible, {r->Detail(EnAnglais())}));
        else if (r->etat == ResultatLecture::Etat::Partiel)
            m.push_back(T(Texte::BlocsIllisibles, {r->Detail(EnAnglais())}));
    return m;
}

void Demarrage(Session &session, bool valeursParBlocs) {
    ValeursSystemes(session.ComptePoints);
    session.Parametres = session.Valeurs = ResultatLecture{};
    session.ErreurRepertoire.clear();
    session.AdresseParametres = RepertoireDonnees();
    if (session.AdresseParametres.empty()) {
        session.Repertoire = EtatRepertoire::Introuvable;
        return;
    }
    std::error_code ec;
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
    session.Valeurs = valeursParBlocs ? ChargeValeursParBlocs(valeurs, session.VCP)
                                      : ChargeValeursDesComptesDePoints(valeurs, session.VCP);
}

namespace {

// Writes one stored file through `ecrit`. A file that did not read at start-up is kept aside under a name of
// its own first: the user may still mend it by hand.
template <class Ecrit>
ResultatEnregistrement Enregistre(Session &session, const char *nom, ResultatLecture &lecture, Ecrit ecrit) {
    ResultatEnregistrement r;
    if (session.AdresseParametres.empty()) {
        r.messages.push_back(session.T(Texte::PasDeRepertoire));
        return r;
    }
    try {
        // A file there that does not read is kept aside by the writer, so that it can still be mended.
        const std::filesystem::path copie = ecrit(session.AdresseParametres / nom);
        // The file now holds what is in use.
        lecture = ResultatLecture{};
        lecture.etat = ResultatLecture::Etat::Lu;
        if (!copie.empty()) r.messages.push_back(session.T(Texte::CopieGardee, {copie.string()}));
        r.enregistre = true;
    } catch (const ErreurBlocsIllisibles &e) {
        r.illisiblesGardes = true;
        r.perte = e.perte.Texte(session.EnAnglais());
        r.messages.push_back(e.message.Texte(session.EnAnglais()));
    } catch (const ErreurFichierDonnees &e) {
        r.messages.push_back(e.message.Texte(session.EnAnglais()));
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
