#pragma once
// The charts of the results, shared by the window and the command line: the chance of making 7 to 13 tricks
// against the points, the mean tricks with a band of one deviation, and the systems side by side. Points
// without data are not drawn; hovering a point tells its sample size.

#include "runs/Exportation.h"

#include <QString>

#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QWidget;
QT_END_NAMESPACE

namespace vasterel::graphiques {

enum class Genre {
    Reussite,    // one system: the chance of 7 to 13 tricks or more, a curve per trick count
    Moyenne,     // one system: the mean tricks and a band of one deviation
    Comparaison, // every system given: the mean tricks, a curve per system
    Ecarts,      // every system given: the deviation of the tricks, a curve per system
};

// The chart of one category (1..6) of the results, its texts in English or French. Reussite and Moyenne
// draw the first system given. The caller owns the chart.
QChart *CreeGraphique(Genre genre, const std::vector<ResultatsSysteme> &resultats, int categorie,
                      bool anglais);

// A view of the chart at the size an image is drawn, taking the chart; the caller owns the view.
QChartView *CreeVue(QChart *chart, QWidget *parent = nullptr);

// Draws the view into FILE, PNG or SVG by its suffix. Returns an empty text, or what went wrong (without the
// file's name).
QString EnregistreImage(QChartView &vue, const QString &fichier);

} // namespace vasterel::graphiques
