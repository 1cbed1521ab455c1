#include "runs/FichiersDonnees.h"

#include "hand/ExtraitLisible.h"
#include "runs/Exportation.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#define NOMINMAX
#include <windows.h>
#define getpid _getpid
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vasterel {

std::filesystem::path RepertoireDonnees() {
    const auto variable = [](const char *nom) -> std::string {
        const char *v = std::getenv(nom);
        return v ? std::string(v) : std::string();
    };
    std::filesystem::path base;
    if (const std::string v = variable("appData"); !v.empty())
        base = v;
    else if (const std::string w = variable("APPDATA"); !w.empty())
        base = w;
    else if (const std::string x = variable("XDG_DATA_HOME"); !x.empty())
        base = x;
    else if (const std::string h = variable("HOME"); !h.empty())
        base = std::filesystem::path(h) / ".local" / "share";
    else
        return {};
    return base / "Evaluation_des_mains";
}

char SeparateurDecimalUtilisateur() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error &) {
        return '.'; // the environment names a locale this machine does not have
    }
}

std::string TexteDecimal(float valeur, char separateur) {
    char texte[64];
    const auto r = std::to_chars(texte, texte + sizeof texte, valeur, std::chars_format::fixed);
    std::string s(texte, r.ptr);
    for (char &c : s)
        if (c == '.') c = separateur;
    return s;
}

namespace {

namespace fs = std::filesystem;

// A valid line holds a dozen characters at most; a file far longer than its lines could take is not one of
// ours (a log, an image, an endless device) and is refused before it fills the memory.
constexpr size_t OctetsParLigneMax = 64;

std::string SansBlancs(std::string s) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blanc(s.back()))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && blanc(s[i]))
        ++i;
    return s.substr(i);
}

// A decimal number with a point or a comma as separator; nothing else on the line.
bool LitDecimal(std::string texte, float &valeur) {
    texte = SansBlancs(texte);
    for (char &c : texte)
        if (c == ',') c = '.';
    size_t debut = !texte.empty() && texte[0] == '+' ? 1 : 0;
    if (debut == texte.size()) return false;
    const char *fin = texte.data() + texte.size();
    const auto r = std::from_chars(texte.data() + debut, fin, valeur, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == fin && std::isfinite(valeur);
}

bool LitEntier(const std::string &ligne, int32_t &valeur) {
    std::string texte = SansBlancs(ligne);
    size_t debut = !texte.empty() && texte[0] == '+' ? 1 : 0;
    const char *fin = texte.data() + texte.size();
    const auto r = std::from_chars(texte.data() + debut, fin, valeur);
    return debut < texte.size() && r.ec == std::errc() && r.ptr == fin;
}

// The message of a save that failed, with what became of the file it was to replace: untouched, when there
// is one (a link that leads nowhere has none).
Message AncienGarde(const std::filesystem::path &cible, Message echec) {
    std::error_code ec;
    const bool garde = std::filesystem::exists(cible, ec);
    return Message(garde ? Texte::DonneesAncienGarde : Texte::DonneesRienEnregistre, {std::move(echec)});
}
Message PasUnFichierOrdinaire(const std::string &nom) {
    return Message(Texte::DonneesPasUnFichierOrdinaire, {nom});
}

std::string TexteBorne(double v) {
    return TexteDecimal(static_cast<float>(v), '.');
}

// The whole text of a stream, refused once it passes `tailleMax` bytes.
std::string LitTout(std::istream &in, const std::string &nom, size_t tailleMax, size_t lignes) {
    std::string texte;
    char tampon[1 << 16];
    while (in) {
        in.read(tampon, sizeof tampon);
        texte.append(tampon, static_cast<size_t>(in.gcount()));
        if (texte.size() > tailleMax)
            throw ErreurFichierDonnees(Message(
                Texte::DonneesPasLu, {Message(Texte::DonneesPlusGrandQue,
                                              {nom, std::to_string(tailleMax), std::to_string(lignes)})}));
    }
    if (in.bad()) throw ErreurFichierDonnees(Message(Texte::DonneesNonLu, {nom}));
    return texte;
}

// The lines of a whole file, without their line ends; it must hold exactly `attendues` lines, blank lines
// after them excepted. A byte-order mark before the first line is skipped: editors add one to plain text.
std::vector<std::string> LitLignes(std::istream &in, const std::string &nom, size_t attendues,
                                   Texte contenu) {
    const std::string n = std::to_string(attendues);
    const Message attendu(Texte::DonneesLignesAttendues, {n, contenu});
    std::string texte = LitTout(in, nom, attendues * OctetsParLigneMax, attendues);
    constexpr std::string_view MarqueOrdre = "\xEF\xBB\xBF";
    if (texte.starts_with(MarqueOrdre)) texte.erase(0, MarqueOrdre.size());
    std::vector<std::string> lignes;
    for (size_t debut = 0; debut < texte.size();) {
        const size_t fin = std::min(texte.find('\n', debut), texte.size());
        std::string ligne = texte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        lignes.push_back(std::move(ligne));
        debut = fin + 1;
    }
    while (lignes.size() > attendues && SansBlancs(lignes.back()).empty())
        lignes.pop_back();
    if (lignes.empty()) throw ErreurFichierDonnees(Message(Texte::DonneesFichierVide, {nom, attendu}), 1);
    if (lignes.size() < attendues)
        throw ErreurFichierDonnees(
            Message(Texte::DonneesFichierCourt, {nom, std::to_string(lignes.size()), attendu}),
            static_cast<int>(lignes.size()) + 1);
    if (lignes.size() > attendues)
        throw ErreurFichierDonnees(
            Message(Texte::DonneesLignesEnTrop, {nom, std::to_string(attendues + 1), n, contenu}),
            static_cast<int>(attendues) + 1);
    return lignes;
}

// Reads the lines in the order of a layout, naming the line of the first value that does not read or lies
// outside the values a run or the editor can give it.
class Lecteur {
  public:
    // contexte: what the first values are; the caller changes it as the layout moves on.
    Lecteur(const std::vector<std::string> &lignes, const std::string &nom, Message contexte_,
            size_t debut = 0)
        : contexte(std::move(contexte_)), lignes_(lignes), nom_(nom), n_(debut) {}
    void Decimal(float &v, double min, double max) {
        if (!LitDecimal(lignes_[n_], v)) Erreur(Texte::DonneesUnDecimal);
        if (v < min || v > max) Erreur(Message(Texte::DonneesEntre, {TexteBorne(min), TexteBorne(max)}));
        ++n_;
    }
    // A value that must be one of `valeurs`, exactly.
    void Parmi(float &v, const std::vector<float> &valeurs) {
        if (!LitDecimal(lignes_[n_], v)) Erreur(Texte::DonneesUnDecimal);
        if (std::find(valeurs.begin(), valeurs.end(), v) == valeurs.end()) {
            std::string liste;
            for (const float x : valeurs)
                liste += (liste.empty() ? "" : ", ") + TexteBorne(x);
            Erreur(Message(Texte::DonneesUneDesValeurs, {liste}));
        }
        ++n_;
    }
    void Entier(int32_t &v, int32_t min = 0, int32_t max = std::numeric_limits<int32_t>::max()) {
        if (!LitEntier(lignes_[n_], v)) Erreur(Texte::DonneesUnEntier);
        const std::string a = std::to_string(min), b = std::to_string(max);
        if (v < min || v > max)
            Erreur(max == std::numeric_limits<int32_t>::max() ? Message(Texte::DonneesEntierAuMoins, {a})
                                                              : Message(Texte::DonneesEntierDeA, {a, b}));
        ++n_;
    }
    // The count character: the first character of its line, the rest of the line not read. A system never
    // given one has an empty line.
    void CaractereCompte(char &pho) {
        const std::string &ligne = lignes_[n_];
        if (!ligne.empty() && ligne[0] != 'M' && ligne[0] != 'Z') Erreur(Texte::DonneesCaractereCompte);
        pho = ligne.empty() ? '\0' : ligne[0];
        ++n_;
    }
    Message contexte; // what the next values are, for the message
    [[noreturn]] void Erreur(Message attendu) const {
        throw ErreurFichierDonnees(
            Message(Texte::DonneesValeurIllisible, {nom_, std::to_string(n_ + 1), ExtraitLisible(lignes_[n_]),
                                                    std::move(attendu), contexte}),
            static_cast<int>(n_) + 1);
    }

  private:
    const std::vector<std::string> &lignes_;
    const std::string &nom_;
    size_t n_;
};

std::string Cause(int erreur) {
    return std::generic_category().message(erreur);
}

// The file a save replaces: a symbolic link is followed, so the save writes the file it points to.
fs::path Cible(const fs::path &fichier, const std::string &nom) {
    fs::path p = fichier;
    for (int niveaux = 0;; ++niveaux) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path lien = fs::read_symlink(p, ec);
        if (ec || niveaux == 40)
            throw ErreurFichierDonnees(
                Message(Texte::DonneesRienEnregistre,
                        {Message(Texte::DonneesLienNonSuivi, {nom, ec ? ec.message() : Cause(ELOOP)})}));
        p = lien.is_absolute() ? lien : p.parent_path() / lien;
    }
}

fs::path Repertoire(const fs::path &fichier) {
    return fichier.has_parent_path() ? fichier.parent_path() : fs::path(".");
}

// Held while a save reads, merges and replaces a file, so that two programs saving at once take turns. It
// is taken on a file of its own beside the data file: the data file itself is replaced by each save.
class Verrou {
  public:
    Verrou(const fs::path &cible, const std::string &nom) {
        fs::path chemin = cible;
        chemin += ".verrou";
#ifdef _WIN32
        poignee_ = CreateFileW(chemin.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        OVERLAPPED debut{};
        if (poignee_ == INVALID_HANDLE_VALUE ||
            !LockFileEx(poignee_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &debut)) {
            const std::string cause = std::system_category().message(static_cast<int>(GetLastError()));
            if (poignee_ != INVALID_HANDLE_VALUE) CloseHandle(poignee_);
            throw ErreurFichierDonnees(AncienGarde(cible, Message(Texte::DonneesNonEcrivable, {nom, cause})));
        }
#else
        fd_ = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        int erreur = fd_ < 0 ? errno : 0;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) {
                erreur = errno;
                ::close(fd_);
                break;
            }
        if (erreur != 0)
            throw ErreurFichierDonnees(
                AncienGarde(cible, Message(Texte::DonneesNonEcrivable, {nom, Cause(erreur)})));
#endif
    }
    ~Verrou() {
#ifdef _WIN32
        CloseHandle(poignee_);
#else
        ::close(fd_); // releases the lock
#endif
    }
    Verrou(const Verrou &) = delete;
    Verrou &operator=(const Verrou &) = delete;

  private:
#ifdef _WIN32
    HANDLE poignee_;
#else
    int fd_;
#endif
};

// Temporary files of a save that was killed half way. Only a save holding the lock writes them, so under the
// lock every one left is stale. The name of earlier versions (no suffix) is taken too.
void NettoieTemporaires(const fs::path &cible) {
    const std::string prefixe = cible.filename().string() + ".nouveau";
    std::error_code ec;
    for (fs::directory_iterator i(Repertoire(cible), ec), fin; !ec && i != fin; i.increment(ec)) {
        std::error_code ignore;
        if (i->path().filename().string().starts_with(prefixe) && i->is_regular_file(ignore))
            fs::remove(i->path(), ignore);
    }
}

// A new file of the directory of `cible`, created under a name no other file has.
fs::path CreeTemporaire(const fs::path &cible, const std::string &nom, int &fd) {
    static std::atomic<unsigned> compteur{0};
    for (int essai = 0;; ++essai) {
        fs::path temporaire = cible;
        temporaire += ".nouveau-" + std::to_string(getpid()) + "-" + std::to_string(compteur++);
#ifdef _WIN32
        const int erreur = _wsopen_s(&fd, temporaire.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT,
                                     _SH_DENYNO, _S_IREAD | _S_IWRITE);
#else
        fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int erreur = fd < 0 ? errno : 0;
#endif
        if (erreur == 0) return temporaire;
        if (erreur != EEXIST || essai == 100)
            throw ErreurFichierDonnees(
                AncienGarde(cible, Message(Texte::DonneesNonEcrivable,
                                           {nom, Message(Texte::DonneesTemporaireNonCree,
                                                         {temporaire.string(), Cause(erreur)})})));
    }
}

// Writes `texte` to a new file of the same directory, flushes it to the disk, renames it over `cible`, then
// flushes the directory, so that neither a crash nor a power loss leaves a partial or empty file.
void RemplaceAtomiquement(const fs::path &cible, const std::string &texte, const std::string &nom) {
    int fd = -1;
    const fs::path temporaire = CreeTemporaire(cible, nom, fd);
    int erreur = 0;
#ifdef _WIN32
    for (size_t fait = 0; fait < texte.size() && erreur == 0;) {
        const int n = _write(fd, texte.data() + fait,
                             static_cast<unsigned>(std::min<size_t>(texte.size() - fait, 1 << 20)));
        if (n < 0)
            erreur = errno;
        else
            fait += static_cast<size_t>(n);
    }
    if (erreur == 0 && _commit(fd) != 0) erreur = errno;
    if (_close(fd) != 0 && erreur == 0) erreur = errno;
#else
    struct stat ancien;
    if (::stat(cible.c_str(), &ancien) == 0) ::fchmod(fd, ancien.st_mode & 07777); // keep its permissions
    for (size_t fait = 0; fait < texte.size() && erreur == 0;) {
        const ssize_t n = ::write(fd, texte.data() + fait, texte.size() - fait);
        if (n >= 0)
            fait += static_cast<size_t>(n);
        else if (errno != EINTR)
            erreur = errno;
    }
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && erreur == 0) erreur = errno;
#endif
    std::error_code ignore;
    if (erreur != 0) {
        fs::remove(temporaire, ignore);
        throw ErreurFichierDonnees(AncienGarde(cible, Message(Texte::DonneesNonEcrit, {nom, Cause(erreur)})));
    }
    std::error_code ec;
    fs::rename(temporaire, cible, ec);
    if (ec) {
        fs::remove(temporaire, ignore);
        throw ErreurFichierDonnees(
            AncienGarde(cible, Message(Texte::DonneesNonRemplace, {nom, ec.message()})));
    }
#ifndef _WIN32
    // A file system that cannot flush a directory still has the file renamed: nothing to report.
    if (const int d = ::open(Repertoire(cible).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
#endif
}

// Keeps a file that does not read beside it as ….illisible, so that it can still be mended by hand: a second
// name for the same data, which takes no room on a full disk; a file system without links gets a copy,
// complete before it takes the name.
fs::path GardeACote(const fs::path &cible, const std::string &nom) {
    fs::path copie = cible;
    copie += ".illisible";
    std::error_code ec;
    fs::remove(copie, ec);
    fs::create_hard_link(cible, copie, ec);
    if (!ec) return copie;
    fs::path temporaire = cible;
    temporaire += ".nouveau-illisible";
    std::error_code ignore;
    if (fs::copy_file(cible, temporaire, fs::copy_options::overwrite_existing, ec))
        fs::rename(temporaire, copie, ec);
    if (ec) {
        fs::remove(temporaire, ignore);
        throw ErreurFichierDonnees(
            Message(Texte::DonneesRienEnregistre,
                    {Message(Texte::DonneesNonMisDeCote, {nom, copie.string(), ec.message()})}));
    }
    return copie;
}

// Opens a data file to read it whole; anything but a regular file (a FIFO would block, a device never ends)
// and a file far larger than its lines can take are refused before a byte is read.
std::ifstream Ouvre(const fs::path &fichier, size_t lignes) {
    const std::string nom = fichier.string();
    std::error_code ec;
    const auto etat = fs::status(fichier, ec);
    const Message nonOuvert(Texte::DonneesNonOuvert, {nom});
    if (ec || !fs::exists(etat)) throw ErreurFichierDonnees(nonOuvert);
    if (!fs::is_regular_file(etat))
        throw ErreurFichierDonnees(Message(Texte::DonneesPasLu, {PasUnFichierOrdinaire(nom)}));
    const auto taille = fs::file_size(fichier, ec);
    if (!ec && taille > lignes * OctetsParLigneMax)
        throw ErreurFichierDonnees(Message(
            Texte::DonneesPasLu,
            {Message(Texte::DonneesTropGrand, {nom, std::to_string(taille), std::to_string(lignes)})}));
    std::ifstream in(fichier, std::ios::binary);
    if (!in) throw ErreurFichierDonnees(nonOuvert);
    return in;
}

// How much of a data file read.
enum class Lu { Absent, Rien, Tout, EnPartie };

// Replaces a data file under the lock: reads it as it is now (`lit` tells how much of it reads), makes the
// new text with `compose` (which may refuse by throwing, before anything changes), keeps the old file aside
// when some of it did not read, then writes the new one. Returns the copy kept aside, or nothing.
fs::path Sauvegarde(const fs::path &fichier, size_t lignes, const std::function<Lu(std::istream &)> &lit,
                    const std::function<std::string(Lu lu)> &compose) {
    const std::string nom = fichier.string();
    const fs::path cible = Cible(fichier, nom);
    // Checked before the lock too: a link to a device must not leave a lock file beside the device.
    const auto regulierOuAbsent = [&] {
        std::error_code ec;
        const auto etat = fs::status(cible, ec);
        if (fs::exists(etat) && !fs::is_regular_file(etat))
            throw ErreurFichierDonnees(Message(Texte::DonneesRienEnregistre, {PasUnFichierOrdinaire(nom)}));
        return etat;
    };
    regulierOuAbsent();
    Verrou verrou(cible, nom);
    NettoieTemporaires(cible);
    const auto etat = regulierOuAbsent();
    Lu lu = Lu::Absent;
    if (fs::exists(etat)) {
        try {
            std::ifstream in = Ouvre(cible, lignes);
            lu = lit(in);
        } catch (const ErreurFichierDonnees &) {
            lu = Lu::Rien;
        }
    }
    const std::string texte = compose(lu);
    fs::path garde;
    if (lu == Lu::Rien || lu == Lu::EnPartie) garde = GardeACote(cible, nom);
    RemplaceAtomiquement(cible, texte, nom);
    return garde;
}

// The stored evaluation of system s, copied from one record to another.
void CopieSysteme(TVCP &vers, const TVCP &de, int s) {
    vers.EchantillonTaille[s] = de.EchantillonTaille[s];
    vers.MoyenneContrats[s] = de.MoyenneContrats[s];
    vers.EcartTypeContrats[s] = de.EcartTypeContrats[s];
    vers.MoyennePoints[s] = de.MoyennePoints[s];
    vers.EcartTypePoints[s] = de.EcartTypePoints[s];
    vers.Valeur[s] = de.Valeur[s];
    vers.TotalLigne[s] = de.TotalLigne[s];
}

} // namespace

std::string Traduction(const Message &message, Langue langue) {
    std::vector<std::string> valeurs;
    for (const Message::Valeur &v : message.valeurs)
        valeurs.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                 : Traduction(std::get<Message>(v), langue));
    return Traduction(message.texte, langue, valeurs);
}

const std::vector<float> &ValeursDeLigneParametre(int ligne) {
    static const std::vector<float> demis{0, 0.5f, 1};
    static const std::vector<float> longueur{0, 0.5f, 1, 2};
    static const std::vector<float> malus{-1, -0.5f, 0};
    static const std::vector<float> entiers{0, 1, 2, 3, 4};
    static const std::vector<float> atouts{-4, -3, -2, -1, 0, 1, 2, 3, 4}; // surplus trumps
    if (ligne < 1 || ligne > NbLignesParametres)
        throw std::out_of_range("parameter row " + std::to_string(ligne) + " is not in 1..25");
    if (ligne == 5) return longueur;
    if ((ligne >= 9 && ligne <= 11) || ligne >= 23) return malus;
    if (ligne >= 12 && ligne <= 14) return entiers;
    if (ligne >= 17 && ligne <= 22) return atouts;
    return demis;
}

BornesParametre BornesDeLigneParametre(int ligne) {
    const std::vector<float> &v = ValeursDeLigneParametre(ligne);
    return {v.front(), v.back()};
}

TableBornee<TCompte, 1, 3> LitParametresDesComptesDePoints(std::istream &in, const std::string &nom) {
    const auto lignes = LitLignes(in, nom, LignesFichierParametres, Texte::DonneesContenuParametres);
    Lecteur lecteur(lignes, nom, Message(Texte::ContexteCaractereCompte, {"1"}));
    TableBornee<TCompte, 1, 3> comptes{};
    for (int systeme = 1; systeme <= 3; ++systeme) {
        const std::string s = std::to_string(systeme);
        lecteur.contexte = Message(Texte::ContexteCaractereCompte, {s});
        lecteur.CaractereCompte(comptes[systeme].PHO);
        for (int r = 1; r <= NbLignesParametres; ++r) {
            lecteur.contexte = Message(Texte::ContexteLigneParametre, {s, std::to_string(r)});
            lecteur.Parmi(comptes[systeme].Ligne(r), ValeursDeLigneParametre(r));
        }
    }
    return comptes;
}

void EcritParametresDesComptesDePoints(std::ostream &out, const TableBornee<TCompte, 1, 3> &comptes,
                                       char separateur) {
    for (int systeme = 1; systeme <= 3; ++systeme) {
        // A system never given a count character keeps an empty line, which reads back as none.
        if (comptes[systeme].PHO != '\0') out << comptes[systeme].PHO;
        out << '\n';
        for (int r = 1; r <= NbLignesParametres; ++r)
            out << TexteDecimal(comptes[systeme].Ligne(r), separateur) << '\n';
    }
}

namespace {

std::vector<std::string> LignesValeurs(std::istream &in, const std::string &nom) {
    return LitLignes(in, nom, LignesFichierValeurs, Texte::DonneesContenuValeurs);
}

// The block of system s, from its first line; the values are written into vcp as they read.
void LitBlocValeurs(const std::vector<std::string> &lignes, const std::string &nom, int s, TVCP &vcp) {
    const std::string systeme = std::to_string(s);
    Lecteur l(lignes, nom, Message(Texte::ContexteEchantillon, {systeme}),
              static_cast<size_t>(s - 1) * LignesParSysteme);
    // Means and deviations of points lie within 0..50, of tricks within 0..13; shares are percentages.
    l.Entier(vcp.EchantillonTaille[s]);
    for (int c = 1; c <= NbCategories; ++c) {
        const std::string categorie = std::to_string(c);
        l.contexte = Message(Texte::ContexteCategorie, {systeme, categorie});
        for (int t = 0; t <= 13; ++t) {
            l.Decimal(vcp.MoyenneContrats[s][c][t], 0, PointsMax);
            l.Decimal(vcp.EcartTypeContrats[s][c][t], 0, PointsMax);
        }
        for (int p = 0; p <= 50; ++p) {
            for (int t = 0; t <= 13; ++t)
                l.Entier(vcp.Valeur[s][c][p][t], 0, 100);
            l.Decimal(vcp.MoyennePoints[s][c][p], 0, 13);
            l.Decimal(vcp.EcartTypePoints[s][c][p], 0, 13);
            l.Entier(vcp.TotalLigne[s][c][p]);
        }
    }
}

} // namespace

TVCP LitValeursDesComptesDePoints(std::istream &in, const std::string &nom) {
    const auto lignes = LignesValeurs(in, nom);
    TVCP vcp;
    for (int s = 1; s <= NbSystemes; ++s)
        LitBlocValeurs(lignes, nom, s, vcp);
    return vcp;
}

TVCP LitValeursParBlocs(std::istream &in, const std::string &nom, std::vector<BlocIllisible> &illisibles) {
    const auto lignes = LignesValeurs(in, nom);
    TVCP vcp;
    illisibles.clear();
    for (const Systeme s : TousLesSystemes) {
        TVCP bloc;
        try {
            LitBlocValeurs(lignes, nom, Numero(s), bloc);
            CopieSysteme(vcp, bloc, Numero(s));
        } catch (const ErreurFichierDonnees &e) {
            illisibles.push_back({s, e.ligne, e.message});
        }
    }
    return vcp;
}

Message DecritBlocsIllisibles(const std::vector<BlocIllisible> &blocs) {
    std::optional<Message> liste;
    for (const BlocIllisible &b : blocs) {
        Message bloc(Texte::DonneesBloc, {Nom(b.systeme), std::to_string(b.ligne)});
        liste = liste ? Message(Texte::DonneesSuiteDeBlocs, {std::move(*liste), std::move(bloc)})
                      : std::move(bloc);
    }
    return liste.value();
}

void EcritValeursDesComptesDePoints(std::ostream &out, const TVCP &vcp, char separateur) {
    const auto decimal = [&](float v) { out << TexteDecimal(v, separateur) << '\n'; };
    for (int s = 1; s <= NbSystemes; ++s) {
        out << vcp.EchantillonTaille[s] << '\n';
        for (int c = 1; c <= NbCategories; ++c) {
            for (int t = 0; t <= 13; ++t) {
                decimal(vcp.MoyenneContrats[s][c][t]);
                decimal(vcp.EcartTypeContrats[s][c][t]);
            }
            for (int p = 0; p <= 50; ++p) {
                for (int t = 0; t <= 13; ++t)
                    out << vcp.Valeur[s][c][p][t] << '\n';
                decimal(vcp.MoyennePoints[s][c][p]);
                decimal(vcp.EcartTypePoints[s][c][p]);
                out << vcp.TotalLigne[s][c][p] << '\n';
            }
        }
    }
}

namespace {

// Reads a stored file whole through `lit` when it exists; the values change only when it reads.
template <class T, class Lit>
ResultatLecture Charge(const std::filesystem::path &fichier, size_t lignes, T &valeurs, Lit lit) {
    ResultatLecture r;
    std::error_code ec;
    if (!std::filesystem::exists(fichier, ec)) return r;
    try {
        std::ifstream in = Ouvre(fichier, lignes);
        valeurs = lit(in, fichier.string());
        r.etat = ResultatLecture::Etat::Lu;
    } catch (const ErreurFichierDonnees &e) {
        r.etat = ResultatLecture::Etat::Illisible;
        r.ligne = e.ligne;
        r.detail = e.message;
    }
    return r;
}

} // namespace

ResultatLecture ChargeParametresDesComptesDePoints(const std::filesystem::path &fichier,
                                                   TComptes &ComptePoints) {
    return Charge(fichier, LignesFichierParametres, ComptePoints, LitParametresDesComptesDePoints);
}

ResultatLecture ChargeValeursDesComptesDePoints(const std::filesystem::path &fichier, TVCP &VCP) {
    return Charge(fichier, LignesFichierValeurs, VCP, LitValeursDesComptesDePoints);
}

ResultatLecture ChargeValeursParBlocs(const std::filesystem::path &fichier, TVCP &VCP) {
    std::vector<BlocIllisible> illisibles;
    TVCP lu;
    ResultatLecture r =
        Charge(fichier, LignesFichierValeurs, lu, [&](std::istream &in, const std::string &nom) {
            return LitValeursParBlocs(in, nom, illisibles);
        });
    if (r.etat != ResultatLecture::Etat::Lu) return r;
    for (const Systeme s : TousLesSystemes)
        if (std::none_of(illisibles.begin(), illisibles.end(),
                         [s](const BlocIllisible &b) { return b.systeme == s; }))
            CopieSysteme(VCP, lu, Numero(s));
    if (!illisibles.empty()) {
        r.etat = ResultatLecture::Etat::Partiel;
        r.ligne = illisibles.front().ligne;
        r.detail =
            Message(Texte::DonneesBlocsDuFichier, {fichier.string(), DecritBlocsIllisibles(illisibles)});
        r.blocs = std::move(illisibles);
    }
    return r;
}

std::filesystem::path EnregistreParametresDesComptesDePoints(const std::filesystem::path &fichier,
                                                             const TComptes &ComptePoints) {
    return Sauvegarde(
        fichier, LignesFichierParametres,
        [&](std::istream &in) {
            LitParametresDesComptesDePoints(in, fichier.string());
            return Lu::Tout;
        },
        [&](Lu) {
            std::ostringstream out;
            EcritParametresDesComptesDePoints(out, ComptePoints, SeparateurDecimalUtilisateur());
            return out.str();
        });
}

std::filesystem::path EnregistreValeursPoints(const std::filesystem::path &fichier, TVCP &VCP,
                                              std::optional<Systeme> systeme, bool abandonneIllisibles) {
    TVCP surDisque;
    TVCP fusion;
    std::vector<BlocIllisible> illisibles;
    const fs::path garde = Sauvegarde(
        fichier, LignesFichierValeurs,
        [&](std::istream &in) {
            surDisque = LitValeursParBlocs(in, fichier.string(), illisibles);
            return illisibles.empty() ? Lu::Tout : Lu::EnPartie;
        },
        [&](Lu lu) {
            // The blocks this save would replace by what is in memory, though they hold values nobody read.
            std::vector<BlocIllisible> perdus;
            for (const BlocIllisible &b : illisibles)
                if (systeme && b.systeme != *systeme) perdus.push_back(b);
            if (!abandonneIllisibles && systeme && (lu == Lu::Rien || !perdus.empty()))
                throw ErreurBlocsIllisibles(lu == Lu::Rien
                                                ? Message(Texte::DonneesFichierPerdu, {fichier.string()})
                                                : Message(Texte::DonneesBlocsPerdus,
                                                          {fichier.string(), DecritBlocsIllisibles(perdus)}),
                                            perdus, lu == Lu::Rien);
            fusion = VCP;
            if (systeme && (lu == Lu::Tout || lu == Lu::EnPartie)) {
                fusion = surDisque;
                CopieSysteme(fusion, VCP, Numero(*systeme));
            }
            std::ostringstream out;
            EcritValeursDesComptesDePoints(out, fusion, SeparateurDecimalUtilisateur());
            return out.str();
        });
    VCP = fusion; // what the file holds now, other programs' saves included
    return garde;
}

void RemplaceFichier(const fs::path &fichier, const std::string &texte) {
    RemplaceAtomiquement(fichier, texte, ExtraitLisible(fichier.string(), 400));
}

} // namespace vasterel
