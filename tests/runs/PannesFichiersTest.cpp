// The data files when things go wrong: a write that fails half way, a full disk, two programs saving at once,
// a FIFO, a device or a link in place of a file, the leftovers of a save that was killed.

#include "RepertoireEssai.h"
#include "runs/FichiersDonnees.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vasterel {
namespace {

namespace fs = std::filesystem;

std::string Contenu(const fs::path &f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Noms(const fs::path &dir) {
    std::set<std::string> noms;
    for (const auto &e : fs::directory_iterator(dir))
        noms.insert(e.path().filename().string());
    return noms;
}

std::string MessageDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const ErreurFichierDonnees &e) {
        return e.what();
    }
    return "(no error)";
}

class PannesFichiers : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = RepertoireEssai("vasterel-pannes");
        fichier_ = dir_ / NomFichierValeurs;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_, fichier_;
    TVCP VCP; // the evaluations in memory of the program that saves
};

// The file system refuses every byte past the first thousand (the size limit of the process), so the write
// fails half way: the error names the cause, the old file is whole and no temporary file is left.
TEST_F(PannesFichiers, EcritureQuiEchoueEnCours) {
    VCP.EchantillonTaille[2] = 40;
    EnregistreValeursPoints(fichier_, VCP);
    const std::string ancien = Contenu(fichier_);

    rlimit limite;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    const rlimit avant = limite;
    limite.rlim_cur = 1000;
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    VCP.EchantillonTaille[2] = 41;
    const std::string message = MessageDe([&] { EnregistreValeursPoints(fichier_, VCP); });
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signal);

    EXPECT_EQ(message,
              fichier_.string() + ": could not be written (File too large); the previous file is kept");
    EXPECT_EQ(Contenu(fichier_), ancien);
    EXPECT_EQ(Noms(dir_),
              (std::set<std::string>{NomFichierValeurs, NomFichierValeurs + std::string(".verrou")}));
}

// A full disk, on a small file system of its own (mounting one needs root). The file there does not read, so
// the save keeps it aside first: that copy takes no room and is whole, and the error is the full disk.
TEST_F(PannesFichiers, DisquePlein) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path petit = dir_ / "petit";
    fs::create_directories(petit);
    if (mount("tmpfs", petit.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    const fs::path f = petit / NomFichierValeurs;
    std::ofstream(f) << "garbage\n";
    {
        std::ofstream remplissage(petit / "remplissage");
        const std::string bloc(4096, 'x');
        while (remplissage.write(bloc.data(), bloc.size()) && remplissage.flush()) {
        }
    }
    VCP.EchantillonTaille[1] = 5;
    const std::string message = MessageDe([&] { EnregistreValeursPoints(f, VCP, Systeme::SEF); });
    EXPECT_EQ(message,
              f.string() + ": could not be written (No space left on device); the previous file is kept");
    EXPECT_EQ(Contenu(f), "garbage\n");
    for (const std::string &nom : Noms(petit))
        EXPECT_EQ(nom.find(".nouveau"), std::string::npos) << nom;

    fs::remove(petit / "remplissage");
    EXPECT_EQ(EnregistreValeursPoints(f, VCP, Systeme::SEF), f.string() + ".illisible");
    EXPECT_EQ(Contenu(f.string() + ".illisible"), "garbage\n");
    VCP = TVCP{};
    ChargeValeursDesComptesDePoints(f, VCP);
    EXPECT_EQ(VCP.EchantillonTaille[1], 5);
    umount2(petit.c_str(), MNT_DETACH);
}

// Two programs store the evaluations of two systems at the same time, again and again: each save replaces
// only its system's block of the file as it is at that moment, so both evaluations are kept, and the file
// always reads.
TEST_F(PannesFichiers, DeuxProgrammesEnregistrentEnMemeTemps) {
    constexpr int Fois = 25;
    pid_t enfants[2];
    const Systeme systemes[2] = {Systeme::PersonnelA, Systeme::KaplanRubens};
    for (int k = 0; k < 2; ++k) {
        enfants[k] = fork();
        ASSERT_GE(enfants[k], 0);
        if (enfants[k] == 0) {
            int statut = 0;
            try {
                for (int i = 1; i <= Fois; ++i) {
                    VCP = TVCP{};
                    VCP.EchantillonTaille[Numero(systemes[k])] = 100 + i;
                    VCP.TotalLigne[Numero(systemes[k])][6][20] = i;
                    EnregistreValeursPoints(fichier_, VCP, systemes[k]);
                    if (VCP.EchantillonTaille[Numero(systemes[1 - k])] % 100 > Fois) statut = 2;
                }
            } catch (const std::exception &) {
                statut = 1;
            }
            _exit(statut);
        }
    }
    for (pid_t enfant : enfants) {
        int statut = -1;
        waitpid(enfant, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    }
    ChargeValeursDesComptesDePoints(fichier_, VCP);
    EXPECT_EQ(VCP.EchantillonTaille[2], 100 + Fois);
    EXPECT_EQ(VCP.EchantillonTaille[5], 100 + Fois);
    EXPECT_EQ(VCP.TotalLigne[5][6][20], Fois);
    EXPECT_EQ(VCP.EchantillonTaille[1], 0);
}

// A FIFO would block the reader and a device never ends: both are refused before a byte is read, and a save
// does not replace them.
TEST_F(PannesFichiers, FifoEtPeripheriqueRefuses) {
    ASSERT_EQ(mkfifo(fichier_.c_str(), 0600), 0);
    EXPECT_EQ(ChargeValeursDesComptesDePoints(fichier_, VCP).Detail(Langue::Anglais),
              fichier_.string() + ": not a regular file (a directory, a FIFO or a device); it was not read");
    EXPECT_NE(MessageDe([&] { EnregistreValeursPoints(fichier_, VCP); }).find("nothing was saved"),
              std::string::npos);
    EXPECT_TRUE(fs::is_fifo(fichier_));
    fs::remove(fichier_);

    fs::create_symlink("/dev/zero", fichier_);
    EXPECT_NE(
        ChargeValeursDesComptesDePoints(fichier_, VCP).Detail(Langue::Anglais).find("not a regular file"),
        std::string::npos);
    EXPECT_NE(MessageDe([&] { EnregistreValeursPoints(fichier_, VCP); }).find("nothing was saved"),
              std::string::npos);
    EXPECT_FALSE(fs::exists("/dev/zero.verrou"));
    fs::remove(fichier_);

    // A file far larger than its lines can take is refused from its size.
    std::ofstream(fichier_).seekp(100'000'000) << '\n';
    EXPECT_NE(ChargeValeursDesComptesDePoints(fichier_, VCP)
                  .Detail(Langue::Anglais)
                  .find(": 100000001 bytes, far more than a file of 32226 lines holds; it was not read"),
              std::string::npos);
}

// A save over a results file with a damaged block: refused first, naming what would be lost, the file left as
// it is; agreed to, it zeroes only that block, keeps the other systems' readable blocks and the old file
// aside.
TEST_F(PannesFichiers, SauvegardeSurUnBlocIllisible) {
    VCP.EchantillonTaille[1] = 5;
    VCP.EchantillonTaille[2] = 7;
    EnregistreValeursPoints(fichier_, VCP);
    std::string abime = Contenu(fichier_);
    abime[0] = 'x'; // system 1's sample size, line 1
    std::ofstream(fichier_, std::ios::binary) << abime;

    TVCP autre;
    autre.EchantillonTaille[4] = 11;
    try {
        EnregistreValeursPoints(fichier_, autre, Systeme::Zar, false);
        ADD_FAILURE() << "a save dropped a block that does not read without asking";
    } catch (const ErreurBlocsIllisibles &e) {
        ASSERT_EQ(e.blocs.size(), 1u);
        EXPECT_EQ(e.blocs[0].systeme, Systeme::SEF);
        EXPECT_EQ(e.blocs[0].ligne, 1);
        EXPECT_NE(std::string(e.what()).find("SEF (line 1)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Contenu(fichier_), abime);

    EXPECT_EQ(EnregistreValeursPoints(fichier_, autre, Systeme::Zar, true), fichier_.string() + ".illisible");
    EXPECT_EQ(Contenu(fichier_.string() + ".illisible"), abime);
    TVCP relu;
    ASSERT_EQ(ChargeValeursDesComptesDePoints(fichier_, relu).etat, ResultatLecture::Etat::Lu);
    EXPECT_EQ(relu.EchantillonTaille[1], 0);
    EXPECT_EQ(relu.EchantillonTaille[2], 7); // readable: kept
    EXPECT_EQ(relu.EchantillonTaille[4], 11);
}

// A data file that is a symbolic link stays one: the save replaces the file it points to.
TEST_F(PannesFichiers, LienSymboliqueSuivi) {
    fs::create_directories(dir_ / "ailleurs");
    fs::create_symlink(fs::path("ailleurs") / "v.txt", fichier_);
    VCP.EchantillonTaille[3] = 12;
    EnregistreValeursPoints(fichier_, VCP);
    EXPECT_TRUE(fs::is_symlink(fichier_));
    VCP = TVCP{};
    ChargeValeursDesComptesDePoints(dir_ / "ailleurs" / "v.txt", VCP);
    EXPECT_EQ(VCP.EchantillonTaille[3], 12);

    // A link into a directory that is gone: there is no previous file to keep, and the message says so.
    fs::remove(fichier_);
    fs::create_symlink(fs::path("parti") / "v.txt", fichier_);
    const std::string m = MessageDe([&] { EnregistreValeursPoints(fichier_, VCP); });
    EXPECT_NE(m.find("nothing was saved"), std::string::npos) << m;
    EXPECT_EQ(m.find("previous file"), std::string::npos) << m;
}

// The temporary files of a save killed half way, older versions' included, go at the next save; other files
// of the directory stay.
TEST_F(PannesFichiers, TemporairesPerimesEnleves) {
    for (const char *suffixe : {".nouveau", ".nouveau-4242-0", ".nouveau-illisible"})
        std::ofstream(fichier_.string() + suffixe) << "0\n1\n";
    std::ofstream(dir_ / NomFichierParametres) << "M\n";
    EnregistreValeursPoints(fichier_, VCP);
    EXPECT_EQ(Noms(dir_),
              (std::set<std::string>{NomFichierValeurs, NomFichierValeurs + std::string(".verrou"),
                                     NomFichierParametres}));
}

} // namespace
} // namespace vasterel
