// --plot: a chart drawn without a display. Only this file of the command line uses Qt, and only when asked.

#include "cli/Commands.h"

#include "graphiques/Graphiques.h"
#include "hand/ExtraitLisible.h"

#include <QApplication>
#include <QChartView>

#include <iostream>
#include <memory>

namespace vasterel::cli {

void DessineGraphique(const std::string &commande, const std::string &fichier, const std::string &graphique,
                      const std::vector<ResultatsSysteme> &resultats, int categorie, Langue langue) {
    using graphiques::Genre;
    const bool comparaison = commande == "compare";
    const Genre genre = graphique == "success" ? Genre::Reussite
                        : graphique == "sd"    ? Genre::Ecarts
                        : comparaison          ? Genre::Comparaison
                                               : Genre::Moyenne;
    // Offscreen whatever the session offers: a chart is a file here, never a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char nom[] = "vasterel-cli";
    char *argv[] = {nom, nullptr};
    // Qt's remarks on the offscreen platform (no runtime directory, no size hints) say nothing about the
    // chart; a failure to write it is told by the command itself.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &texte) {
        if (type != QtCriticalMsg && type != QtFatalMsg) return;
        std::cerr << "vasterel-cli: " << texte.toStdString() << '\n';
    });
    QApplication application(argc, argv);
    std::unique_ptr<QChartView> vue(
        graphiques::CreeVue(graphiques::CreeGraphique(genre, resultats, categorie, langue)));
    const QString erreur = graphiques::EnregistreImage(*vue, QString::fromStdString(fichier));
    if (!erreur.isEmpty())
        throw UsageError(commande + ": --plot '" + ExtraitLisible(fichier) + "': " + erreur.toStdString());
}

} // namespace vasterel::cli
