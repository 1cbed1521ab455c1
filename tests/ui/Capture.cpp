// Draws the window at a given size and saves a picture of it, for a look at the layout and for the
// screenshots of the documentation:
//   vasterel_capture WIDTH HEIGHT FILE.png [fr|en] [BUTTON [ANSWER...]]
// BUTTON is the number of a command button (1..8) pressed once the window is shown; its prompts take the
// ANSWERs in order and its confirmations are answered Cancel, so nothing is stored. A BUTTON written ~6
// takes the picture while the evaluation runs, then cancels it. A BUTTON written 7+NAME then presses the
// report's button of that object name (BoutonGraphiques, BoutonPrecision) and takes the picture of the window
// it opens, at WIDTH x HEIGHT, once it has drawn what it computes.

#include "hand/VariablesGlobales.h"
#include "ui/FenetrePrincipale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>

#include <cstdio>
#include <deque>
#include <string>

namespace {

class Reponses : public vasterel::ui::Dialogues {
  public:
    explicit Reponses(std::deque<std::string> r) : reponses_(std::move(r)) {}
    std::string Demande(const std::string &, const std::string &, const std::string &defaut) override {
        if (reponses_.empty()) return defaut;
        std::string r = reponses_.front();
        reponses_.pop_front();
        return r;
    }
    void Message(const std::string &texte) override { std::fprintf(stderr, "message: %s\n", texte.c_str()); }
    bool Confirme(const std::string &, const std::string &) override { return false; }

  private:
    std::deque<std::string> reponses_;
};

void Attends(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT FILE.png [fr|en] [BUTTON [ANSWER...]]\n", argv[0]);
        return 2;
    }
    vasterel::InitialiseProgramme();
    QApplication application(argc, argv);
    std::deque<std::string> reponses;
    for (int i = 6; i < argc; ++i)
        reponses.emplace_back(argv[i]);
    vasterel::ui::FenetrePrincipale fenetre(std::make_unique<Reponses>(reponses));
    fenetre.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    fenetre.show();
    Attends(300);
    if (argc > 4 && std::string(argv[4]) == "en")
        fenetre.findChild<QAbstractButton *>("SpeedButton10")->click();
    QString bouton = argc > 5 ? QString(argv[5]) : QString();
    const QString ensuite = bouton.section('+', 1);
    bouton = bouton.section('+', 0, 0);
    const bool pendant = bouton.startsWith('~');
    if (!bouton.isEmpty()) {
        auto *b = fenetre.findChild<QAbstractButton *>("SpeedButton" + bouton.mid(pendant ? 1 : 0));
        if (!b) {
            std::fprintf(stderr, "no command button %s: give its number, 1 to 8 (~N to capture it running)\n",
                         argv[5]);
            return 2;
        }
        b->click();
        Attends(pendant ? 6000 : 300);
        while (!pendant && fenetre.CalculEnCours())
            Attends(100);
    }
    Attends(300);
    QWidget *image = &fenetre;
    if (!ensuite.isEmpty()) {
        auto *b = fenetre.findChild<QAbstractButton *>(ensuite);
        if (!b || !b->isVisible()) {
            std::fprintf(stderr, "no button %s shown beside the report\n", qPrintable(ensuite));
            return 2;
        }
        b->click();
        Attends(300);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &fenetre && w->isVisible()) image = w;
        image->resize(std::atoi(argv[1]), std::atoi(argv[2]));
        // A window that computes says so in its first line until it has done.
        for (auto *etat = image->findChild<QLabel *>("EtatPrecision"); etat && etat->text().endsWith(u'…');)
            Attends(100);
        Attends(500);
    }
    const bool ok = image->grab().save(QString::fromLocal8Bit(argv[3]));
    if (pendant) fenetre.AnnuleCalcul();
    while (fenetre.CalculEnCours())
        Attends(100);
    return ok ? 0 : 1;
}
