// vasterel: the window.

#include "runs/Session.h"
#include "ui/FenetrePrincipale.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt cannot start its platform and aborts the process with its own messages, which read
// like a crash. While the application starts, those messages become one line saying what to do instead.
void SansAffichage(QtMsgType type, const QMessageLogContext &contexte, const QString &message) {
    if (type == QtFatalMsg) {
        std::fputs("vasterel: no display to open the window on; use the command line instead "
                   "(scripts/run evaluate --system F --deals 200, scripts/run --help), "
                   "or start the window under xvfb-run\n",
                   stderr);
        std::_Exit(2);
    }
    // The platform's own complaints before the fatal one are left out; anything else goes out as usual.
    if (contexte.category && QByteArray(contexte.category).startsWith("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv) {
    vasterel::InitialiseProgramme();
    const QtMessageHandler precedent = qInstallMessageHandler(SansAffichage);
    QApplication application(argc, argv);
    qInstallMessageHandler(precedent);
    QApplication::setApplicationName("Vasterel");
    QApplication::setOrganizationName("Vasterel");
    QApplication::setApplicationVersion(VASTEREL_VERSION);
    vasterel::ui::FenetrePrincipale fenetre;
    // The window comes back where the user left it; the first time it takes the screen, as it was drawn for.
    QSettings reglages;
    if (!fenetre.restoreGeometry(reglages.value("fenetre/geometrie").toByteArray())) {
        fenetre.setGeometry(fenetre.screen()->availableGeometry());
        fenetre.setWindowState(Qt::WindowMaximized);
    }
    fenetre.show();
    const int statut = QApplication::exec();
    reglages.setValue("fenetre/geometrie", fenetre.saveGeometry());
    return statut;
}
