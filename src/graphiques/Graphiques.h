#pragma once
// The charts of the results, shared by the window and the command line: the chance of making 7 to 13 tricks
// against the points, the mean tricks, the systems side by side, and each system's error against a baseline.
// A value drawn from a sample carries its 95 % interval (a band, or a bar); a value from fewer than
// EffectifMinimumLigne contracts is a faded marker that no line goes through; curves that coincide differ by
// marker and dash; hovering a curve tells its nearest value, with the count and interval behind it.
//
// Each series says its role in its objectName: "bande" (a curve's 95 % band), "ligne" (a curve's line),
// "marques" (its markers, the curve's legend entry), "estompes" (its faded markers), "ecart" (± 1 deviation),
// "cle" (a legend entry that explains, with no data), "barre" (an interval bar), "zero" (the zero line).

#include "evaluation/Catalogue.h"
#include "runs/Exportation.h"
#include "runs/Precision.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QWidget;
QT_END_NAMESPACE

namespace vasterel::graphiques {

// A text of the catalogue as Qt takes it: the charts' and the window's words.
QString TexteQt(Texte texte, Langue langue);

enum class Genre {
    Reussite,    // one system: the chance of 7 to 13 tricks or more, a curve per trick count
    Moyenne,     // one system: the mean tricks and one deviation either side
    Comparaison, // every system given: the mean tricks, a curve per system
    Ecarts,      // every system given: the deviation of the tricks, a curve per system
};

// Below this many contracts a value is too uncertain to draw a line through.
constexpr int64_t EffectifMinimumLigne = 10;

// The chart of one category (1..6) of the results, its texts in the language given. Reussite and Moyenne
// draw the first system given. Comparaison and Ecarts share the points axis between systems that count on
// one scale, and otherwise standardise each system's points. The caller owns the chart.
QChart *CreeGraphique(Genre genre, const std::vector<ResultatsSysteme> &resultats, int categorie,
                      Langue langue);

// Each system's error (rmse) minus the baseline's in one category (1..6) and group ("all", or a value of
// the split) of the measures, with its bootstrap interval as a bar, the systems along the horizontal axis.
// Systems without a difference are left out. The caller owns the chart.
QChart *CreeGraphiquePrecision(const Mesures &m, int categorie, const std::string &groupe, Langue langue);

// A view of the chart at the size an image is drawn, taking the chart; the caller owns the view.
QChartView *CreeVue(QChart *chart, QWidget *parent = nullptr);

// Draws the view into FILE, PNG or SVG by its suffix. Returns an empty text, or what went wrong (without the
// file's name).
QString EnregistreImage(QChartView &vue, const QString &fichier);

} // namespace vasterel::graphiques
