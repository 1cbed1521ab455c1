#pragma once
// The two stored files of the data directory: the parameters of the three configurable systems and the stored
// evaluations of the six systems, one value per line, no header.
//
// Readers check the whole text before anything changes, so a bad file keeps every previous value; they take a
// point or a comma as decimal separator, lines ending in CR LF and a byte-order mark, and refuse a value that
// no run or editor gives (a parameter outside its list, a percentage above 100, a negative count), a file
// that is not a regular file and one far larger than its lines can take.
//
// Saves are taken in turn by the programs sharing the directory (a lock file beside the data file), write a
// temporary file of a unique name, flush it to the disk and rename it over the old one: a failed or killed
// save leaves the previous file whole, and a save through a symbolic link replaces the file it points to.

#include "evaluation/Catalogue.h"
#include "evaluation/FonctionsOrlune.h"
#include "runs/Statistiques.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vasterel {

constexpr const char *NomFichierParametres = "ParametresDesComptesDePoints.txt";
constexpr const char *NomFichierValeurs = "ValeursDesComptesDePoints.txt";
constexpr int LignesParBloc = 1 + NbLignesParametres;
constexpr int LignesFichierParametres = 3 * LignesParBloc;
// Per system: the sample size, then per category 14 x 2 per-trick lines and 51 x 17 per-points lines.
constexpr int LignesParCategorie = 14 * 2 + 51 * 17;
constexpr int LignesParSysteme = 1 + NbCategories * LignesParCategorie;
constexpr int LignesFichierValeurs = NbSystemes * LignesParSysteme;

// A message of the data files in no language yet: the catalogue's text and its values, each a plain text
// (a file name, a number, a quoted line: they read the same in both languages) or a message of its own.
// It takes a language only when it is shown.
struct Message {
    using Valeur = std::variant<std::string, Message>;
    Message(Texte texte_, std::vector<Valeur> valeurs_ = {}) : texte(texte_), valeurs(std::move(valeurs_)) {}
    Texte texte;
    std::vector<Valeur> valeurs;
};
// The message in that language, its values put in.
std::string Traduction(const Message &message, Langue langue);

// A file that cannot be read, written or does not hold the expected values; the message names the file and,
// for a bad value, the line. what() is the English message.
struct ErreurFichierDonnees : std::runtime_error {
    explicit ErreurFichierDonnees(Message quoi, int ligne_ = 0)
        : std::runtime_error(Traduction(quoi, Langue::Anglais)), message(std::move(quoi)), ligne(ligne_) {}
    Message message;
    int ligne; // the line that does not read, 0 when the file as a whole does not
};

// A system's block of the results file that does not read: the system, the line and what was wrong.
struct BlocIllisible {
    Systeme systeme = Systeme::SEF;
    int ligne = 0;
    Message detail;
};

// The results file's blocks that do not read, named with their line: "SEF (line 12)", one after the other.
// There is one at least.
Message DecritBlocsIllisibles(const std::vector<BlocIllisible> &blocs);

// A save that would replace blocks of the results file that do not read, refused until the caller agrees to
// lose them; what() names them.
struct ErreurBlocsIllisibles : ErreurFichierDonnees {
    ErreurBlocsIllisibles(Message perte_, std::vector<BlocIllisible> blocs_, bool fichierEntier_)
        : ErreurFichierDonnees(Message(Texte::DonneesRienEnregistre, {perte_})), perte(std::move(perte_)),
          blocs(std::move(blocs_)), fichierEntier(fichierEntier_) {}
    Message perte;                    // what the save would have lost
    std::vector<BlocIllisible> blocs; // empty when the file as a whole does not read
    bool fichierEntier;
};

// What became of a stored file that was to be read. A results file whose line count is right but some of
// whose systems' blocks do not read is read in part: the other blocks are taken.
struct ResultatLecture {
    enum class Etat { Absent, Lu, Illisible, Partiel };
    Etat etat = Etat::Absent;
    std::vector<BlocIllisible> blocs; // Partiel: the blocks that did not read
    int ligne = 0; // Illisible: the line that did not read, 0 when the file as a whole did not
    // Illisible: what was wrong, naming the file and the line; Partiel: the file and its blocks.
    std::optional<Message> detail;
    bool Illisible() const { return etat == Etat::Illisible; }
    std::string Detail(Langue langue) const { return detail ? Traduction(*detail, langue) : std::string(); }
};

// The per-user data directory: $appData or $APPDATA when set, else $XDG_DATA_HOME, else $HOME/.local/share,
// followed by Evaluation_des_mains. Empty when none of these variables is set.
std::filesystem::path RepertoireDonnees();

// The decimal separator of the user's regional settings, '.' when they cannot be read.
char SeparateurDecimalUtilisateur();
// The shortest plain text that reads back to the same float, with the given separator.
std::string TexteDecimal(float valeur, char separateur);

// The values the parameter editor's list offers on parameter row 1..25, in list order: the parameters file
// holds nothing else. Out of range for another row.
const std::vector<float> &ValeursDeLigneParametre(int ligne);
// The smallest and largest of them.
struct BornesParametre {
    float min, max;
};
BornesParametre BornesDeLigneParametre(int ligne);

TableBornee<TCompte, 1, 3> LitParametresDesComptesDePoints(std::istream &in, const std::string &nom);
void EcritParametresDesComptesDePoints(std::ostream &out, const TableBornee<TCompte, 1, 3> &comptes,
                                       char separateur);
TVCP LitValeursDesComptesDePoints(std::istream &in, const std::string &nom);
// Reads the results file system by system: the blocks that read, and those that do not (their system's
// values stay zero). Throws only when the file as a whole does not read (its line count, its size).
TVCP LitValeursParBlocs(std::istream &in, const std::string &nom, std::vector<BlocIllisible> &illisibles);
void EcritValeursDesComptesDePoints(std::ostream &out, const TVCP &vcp, char separateur);

// Replace ComptePoints[1..3] or VCP by the values of the file when it exists and reads; otherwise they are
// left unchanged and the outcome says why.
ResultatLecture ChargeParametresDesComptesDePoints(const std::filesystem::path &fichier,
                                                   TComptes &ComptePoints);
ResultatLecture ChargeValeursDesComptesDePoints(const std::filesystem::path &fichier, TVCP &VCP);
// The same, block by block: the systems whose block reads take its values, the others keep theirs, and the
// outcome (Partiel) names the blocks that did not read.
ResultatLecture ChargeValeursParBlocs(const std::filesystem::path &fichier, TVCP &VCP);

// Write the file from ComptePoints[1..3] or VCP, replacing the old one only once the new one is complete;
// throw on failure, naming its cause. A file there that does not read is first kept beside it as
// ….illisible; the name of that copy is returned (empty when there was none).
std::filesystem::path EnregistreParametresDesComptesDePoints(const std::filesystem::path &fichier,
                                                             const TComptes &ComptePoints);
// With a `systeme`, only that system's block is taken from VCP: the other systems keep what the file holds
// at that moment (another program may have stored them since this one read it), and VCP receives them.
// Without, all six blocks come from VCP. Blocks of other systems that do not read are replaced by zeros (the file
// being kept aside first) only with `abandonneIllisibles`; otherwise nothing is written and
// ErreurBlocsIllisibles names them, so that the user can be asked.
std::filesystem::path EnregistreValeursPoints(const std::filesystem::path &fichier, TVCP &VCP,
                                              std::optional<Systeme> systeme = std::nullopt,
                                              bool abandonneIllisibles = true);

// Writes `texte` into `fichier` whole or not at all: a new file beside it, flushed, renamed over it. Throws
// ErreurFichierDonnees, naming the cause, and leaves what was there.
void RemplaceFichier(const std::filesystem::path &fichier, const std::string &texte);

} // namespace vasterel
