#pragma once
// The program's state, owned by one object: the parameter records, the stored evaluations, the language and
// its legends, the data directory and what became of the stored files at start-up. The window and the
// command line each own one; tests make their own, so nothing a test changes reaches another.

#include "evaluation/Catalogue.h"
#include "evaluation/FonctionsOrlune.h"
#include "runs/FichiersDonnees.h"
#include "runs/Statistiques.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vasterel {

// Fills the start-up tables of every layer (the shared ones, then the solver's), once; the programs and
// the test programs call it first thing, and any later call does nothing.
void InitialiseProgramme();

// What start-up made of the data directory.
enum class EtatRepertoire { Pret, Introuvable, NonCree };

class Session {
  public:
    // French, the SEF defaults, empty personal systems, nothing stored, no data directory.
    Session();

    TComptes ComptePoints = ComptesInitiaux();
    TVCP VCP{};
    Langue langue = Langue::Francais;
    TLegendes LegendesComptePoints;
    TPointsHints PointsHints;
    // The data directory (empty when it cannot be located), set by Demarrage.
    std::filesystem::path AdresseParametres;
    EtatRepertoire Repertoire = EtatRepertoire::Introuvable;
    std::string ErreurRepertoire; // why it could not be created
    // What start-up made of each stored file.
    ResultatLecture Parametres, Valeurs;

    // Sets the language and rebuilds the legends.
    void ChangeLangue(Langue l);
    bool EnAnglais() const { return langue == Langue::Anglais; }
    const std::string &L(int legende) const { return LegendesComptePoints[legende]; }
    // A text in the session's language, %1, %2, %3 replaced by the values.
    std::string T(Texte texte, std::initializer_list<std::string> valeurs = {}) const;

    // What start-up made of the stored file of that name (NomFichierParametres or NomFichierValeurs).
    const ResultatLecture &Lecture(const char *nom) const;
    // The messages of start-up, one per problem: the data directory, or each file that did not read.
    std::vector<std::string> MessagesDeDemarrage() const;
};

// Start-up: sets the default parameters, locates the data directory, creates it when missing, and loads the
// parameters file and the results file when they exist. A file that does not read keeps every previous
// value; its outcome says at which line. With `valeursParBlocs`, a results file some of whose systems' blocks
// do not read gives the others (Partiel), as the window shows them; otherwise it is refused whole.
void Demarrage(Session &session, bool valeursParBlocs = false);

// The outcome of a save: whether the file was written, and what to tell the user either way.
struct ResultatEnregistrement {
    bool enregistre = false;
    // Not written because blocks that do not read would have been replaced; the messages name them.
    bool illisiblesGardes = false;
    std::string perte; // then, what the store would have lost
    std::vector<std::string> messages;
};

// Write the parameters file from ComptePoints, or the results file from VCP, in the data directory. A
// stored file there that does not read is first kept aside under a name of its own. With a `systeme`, only
// that system's block of the results file is replaced; the others keep what the file holds (another program
// may have stored them meanwhile) and VCP receives them.
ResultatEnregistrement EnregistreParametres(Session &session);
// Blocks of other systems that do not read are replaced only with `abandonneIllisibles`; otherwise nothing is
// written and illisiblesGardes says why.
ResultatEnregistrement EnregistreValeurs(Session &session, std::optional<Systeme> systeme = std::nullopt,
                                         bool abandonneIllisibles = true);

} // namespace vasterel
