#include "graphiques/Graphiques.h"

#include "evaluation/Catalogue.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace vasterel::graphiques {

namespace {

QString Q(const char *texte) {
    return QString::fromUtf8(texte);
}

// A number as the language writes it: a decimal comma in French, as the reports.
QString Chiffre(double x, int decimales, Langue langue) {
    QLocale locale(langue == Langue::Anglais ? QLocale::English : QLocale::French);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(x, 'f', decimales);
}

// `modele`: Intervalle, IntervallePourcent or IntervalleLevees, as the values are counted.
QString TexteIntervalle(std::pair<double, double> i, int decimales, Texte modele, Langue langue) {
    return TexteQt(modele, langue)
        .arg(Chiffre(i.first, decimales, langue), Chiffre(i.second, decimales, langue));
}

// How a curve is drawn. Curves that coincide (two systems that count alike) still show apart by their markers
// and dashes, not by colour alone; the colours are told apart by colour-blind eyes too. A later curve's
// markers are smaller, so that one drawn over an earlier one leaves the earlier one's edge in sight.
struct Style {
    QColor couleur;
    QScatterSeries::MarkerShape forme;
    QList<qreal> tirets; // in pen widths; none: a solid line
    qreal taille = 10;   // of the markers
};

Style StyleNumero(int i) {
    static constexpr QRgb couleurs[] = {0x0072B2, 0x56B4E9, 0x009E73, 0xE69F00, 0xD55E00, 0xCC79A7, 0x000000};
    static constexpr QScatterSeries::MarkerShape formes[] = {
        QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
        QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
        QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};
    static const QList<qreal> tirets[] = {{}, {5, 2}, {1, 2}, {5, 2, 1, 2}, {9, 3}, {3, 2, 1, 2, 1, 2}};
    const qreal taille = 12 - 0.6 * (i % 6) + (formes[i % 6] == QScatterSeries::MarkerShapeStar ? 3 : 0);
    return {QColor(couleurs[i % 7]), formes[i % 6], tirets[i % 6], taille};
}

QColor Transparent(QColor couleur, int alpha) {
    couleur.setAlpha(alpha);
    return couleur;
}

QPen Trait(const QColor &couleur, qreal largeur, const QList<qreal> &tirets = {}) {
    QPen trait(couleur, largeur);
    if (!tirets.isEmpty()) trait.setDashPattern(tirets);
    return trait;
}

// One value of a curve: where it is drawn, the contracts behind it, its 95 % interval when it has one, and
// what hovering it tells.
struct Valeur {
    double x = 0, y = 0;
    int64_t n = 0;
    std::optional<std::pair<double, double>> intervalle;
    QString bulle;
    bool dejaBorne = false; // an earlier curve has the same count here, and draws the same interval
};
using Valeurs = std::vector<Valeur>;

// Hovering a series of a curve, the line between two values included, tells the value nearest the cursor's
// abscissa: a position on the line is no result.
void Bulles(QXYSeries *serie, std::shared_ptr<const Valeurs> valeurs) {
    QObject::connect(serie, &QXYSeries::hovered, serie, [valeurs](const QPointF &point, bool dessus) {
        if (!dessus || valeurs->empty()) {
            QToolTip::hideText();
            return;
        }
        const auto proche =
            std::min_element(valeurs->begin(), valeurs->end(), [&](const Valeur &a, const Valeur &b) {
                return std::abs(a.x - point.x()) < std::abs(b.x - point.x());
            });
        QToolTip::showText(QCursor::pos(), proche->bulle);
    });
}

// What hovering a value of the results tells: its curve, its points (and where they stand when standardised),
// the value, its count and its interval.
QString Bulle(const QString &courbe, int points, std::optional<double> z, const QString &valeur, int64_t n,
              const QString &intervalle, Langue langue) {
    const QString centre = z ? QString(" (z = %1)").arg(Chiffre(*z, 2, langue)) : QString();
    const QString tete = QString::number(points), effectif = QString::number(n);
    if (intervalle.isEmpty())
        return TexteQt(Texte::BulleValeur, langue).arg(courbe, tete, centre, valeur, effectif);
    return TexteQt(Texte::BulleValeurIntervalle, langue)
        .arg(courbe, tete, centre, valeur, effectif, intervalle);
}

// The series of a chart by layer, drawn in this order so that no band covers another curve's line or
// markers. Only the markers and the keys have a legend entry.
struct Calques {
    std::vector<QAbstractSeries *> bandes, lignes, marques, cles;
    bool estompes = false; // some value is drawn faded
};

QScatterSeries *Marques(const QString &nom, const char *role, const Style &style, bool estompe) {
    auto *serie = new QScatterSeries;
    serie->setName(nom);
    serie->setObjectName(role);
    serie->setMarkerShape(style.forme);
    serie->setMarkerSize(style.taille);
    serie->setColor(estompe ? Transparent(style.couleur, 60) : style.couleur);
    serie->setBorderColor(estompe ? Transparent(style.couleur, 110) : style.couleur.darker(140));
    return serie;
}

QAreaSeries *Bande(const QString &nom, QLineSeries *haut, QLineSeries *bas, const QColor &couleur) {
    auto *bande = new QAreaSeries(haut, bas);
    // The area does not own its bounds.
    haut->setParent(bande);
    bas->setParent(bande);
    bande->setName(nom);
    bande->setObjectName("bande");
    bande->setPen(Qt::NoPen);
    bande->setBrush(Transparent(couleur, 60));
    return bande;
}

// A curve: the band of its intervals and its line through the values resting on EffectifMinimumLigne
// contracts or more, their markers, and the others as faded markers alone.
void AjouteCourbe(Calques &calques, const QString &nom, Valeurs valeurs, const Style &style) {
    const auto partagees = std::make_shared<const Valeurs>(std::move(valeurs));
    auto *ligne = new QLineSeries;
    ligne->setName(nom);
    ligne->setObjectName("ligne");
    ligne->setPen(Trait(style.couleur, 2, style.tirets));
    QScatterSeries *marques = Marques(nom, "marques", style, false);
    QScatterSeries *estompes = Marques(nom, "estompes", style, true);
    std::vector<const Valeur *> liees;
    for (const Valeur &v : *partagees) {
        (v.n < EffectifMinimumLigne ? estompes : marques)->append(v.x, v.y);
        if (v.n < EffectifMinimumLigne) continue;
        ligne->append(v.x, v.y);
        liees.push_back(&v);
    }
    // The band runs over the joined values with an interval, except where an earlier curve draws the same
    // interval and so do both neighbours: seven success curves at 0 % would pile seven bands into one dark
    // block. A band left out in the middle splits it in two.
    const auto neuve = [&](size_t j) {
        return j < liees.size() && liees[j]->intervalle && !liees[j]->dejaBorne;
    };
    QLineSeries *haut = nullptr, *bas = nullptr;
    for (size_t j = 0; j < liees.size(); ++j) {
        if (!liees[j]->intervalle || !(neuve(j) || (j > 0 && neuve(j - 1)) || neuve(j + 1))) {
            haut = nullptr;
            continue;
        }
        if (!haut) {
            haut = new QLineSeries, bas = new QLineSeries;
            calques.bandes.push_back(Bande(nom, haut, bas, style.couleur));
        }
        haut->append(liees[j]->x, liees[j]->intervalle->second);
        bas->append(liees[j]->x, liees[j]->intervalle->first);
    }
    for (QXYSeries *s : {static_cast<QXYSeries *>(ligne), static_cast<QXYSeries *>(marques),
                         static_cast<QXYSeries *>(estompes)})
        Bulles(s, partagees);
    calques.lignes.push_back(ligne);
    calques.marques.push_back(marques);
    calques.marques.push_back(estompes);
    calques.estompes |= estompes->count() > 0;
}

// The keys that say how to read the bands and the faded markers, when the chart has any.
void AjouteCles(Calques &calques, Langue langue) {
    if (!calques.bandes.empty()) {
        auto *bande = Bande(TexteQt(Texte::CleBande, langue), new QLineSeries, new QLineSeries, Qt::gray);
        bande->setObjectName("cle");
        bande->setBrush(Transparent(Qt::darkGray, 90));
        calques.cles.push_back(bande);
    }
    // No "<" in a legend: it would be read as the start of a markup tag.
    if (calques.estompes)
        calques.cles.push_back(Marques(TexteQt(Texte::CleEstompes, langue).arg(EffectifMinimumLigne - 1),
                                       "cle", {Qt::darkGray, QScatterSeries::MarkerShapeCircle, {}}, true));
}

// The mean and the deviation of the points of a system's contracts in the category, every row weighted by its
// count; nothing when the category has no row.
std::optional<std::pair<double, double>> MomentsPoints(const ResultatsSysteme &r, int categorie) {
    double n = 0, somme = 0, carres = 0;
    for (const LigneResultat &l : r.lignes)
        if (l.categorie == categorie) {
            const double k = static_cast<double>(l.n);
            n += k, somme += k * l.points, carres += k * l.points * l.points;
        }
    if (n == 0) return std::nullopt;
    const double moyenne = somme / n;
    return std::pair{moyenne, std::sqrt(std::max(0.0, carres / n - moyenne * moyenne))};
}

// Systems share a points axis when each one's mean points in the category lies within 10 % of every other's:
// the largest mean at most 1.1 times the smallest. The same hands then stand at about the same points, as the
// high-card points of every system do; Personnel A gives about a quarter fewer support points than SEF, and
// on a common axis its curve would stand apart for its scale alone. Systems without a row in the category do
// not count.
bool MemeEchelle(std::span<const ResultatsSysteme> systemes, int categorie) {
    double bas = INFINITY, haut = -INFINITY;
    for (const ResultatsSysteme &r : systemes)
        if (const auto m = MomentsPoints(r, categorie)) {
            bas = std::min(bas, m->first);
            haut = std::max(haut, m->first);
        }
    return !(haut > 1.1 * bas);
}

QValueAxis *Axe(const QString &titre, double bas, double haut, const char *format) {
    auto *axe = new QValueAxis;
    axe->setTitleText(titre);
    axe->setRange(bas, haut);
    axe->setLabelFormat(format);
    return axe;
}

// The chart of the layers, their legend entries for the markers and the keys alone, on the axes.
QChart *Assemble(Calques &calques, const QString &titre, QAbstractAxis *x, QAbstractAxis *y) {
    auto *chart = new QChart;
    chart->setTitle(titre);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Bands that overlap are lighter, so that a pile of them leaves the lines in sight.
    if (calques.bandes.size() > 1)
        for (QAbstractSeries *s : calques.bandes) {
            auto *bande = static_cast<QAreaSeries *>(s);
            bande->setBrush(Transparent(bande->brush().color(), 22));
        }
    for (const auto *couche : {&calques.bandes, &calques.lignes, &calques.marques, &calques.cles})
        for (QAbstractSeries *s : *couche) {
            chart->addSeries(s);
            s->attachAxis(x);
            s->attachAxis(y);
            const bool legende = s->objectName() == "marques" || s->objectName() == "cle";
            for (QLegendMarker *m : chart->legend()->markers(s)) {
                m->setVisible(legende);
                // An area's entry "from the series" is drawn empty: a plain square shows its fill.
                if (s->type() == QAbstractSeries::SeriesTypeArea) m->setShape(QLegend::MarkerShapeRectangle);
            }
        }
    return chart;
}

} // namespace

QString TexteQt(Texte texte, Langue langue) {
    return QString::fromUtf8(Traduction(texte, langue));
}

QChart *CreeGraphique(Genre genre, const std::vector<ResultatsSysteme> &resultats, int categorie,
                      Langue langue) {
    const QString cat = Q(NomCategorie(categorie, langue));
    const bool unSeul = genre == Genre::Reussite || genre == Genre::Moyenne;
    const std::span<const ResultatsSysteme> systemes(
        resultats.data(), unSeul ? std::min<size_t>(1, resultats.size()) : resultats.size());
    // Systems of different scales are drawn against standardised points: each system's points less its mean,
    // over its deviation (z), so that the same place on the axis is the same rank of hand under each.
    const bool centres = !unSeul && !MemeEchelle(systemes, categorie);
    double xMin = INFINITY, xMax = -INFINITY;
    const auto rangees = [&](const ResultatsSysteme &r) {
        std::vector<const LigneResultat *> lignes;
        for (const LigneResultat &l : r.lignes)
            if (l.categorie == categorie) lignes.push_back(&l);
        return lignes;
    };

    Calques calques;
    QString titre, titreY;
    double yHaut = 13;
    const char *formatY = "%d";
    if (genre == Genre::Reussite) {
        const ResultatsSysteme &r = resultats.at(0);
        titre = TexteQt(Texte::GraphiqueTitreReussite, langue).arg(Q(Nom(r.systeme)), cat);
        titreY = TexteQt(Texte::AxeReussite, langue);
        yHaut = 100;
        for (int t = LeveesMinGraphique; t <= LeveesMaxGraphique; ++t) {
            const size_t i = static_cast<size_t>(t - LeveesMinGraphique);
            const QString nom = TexteQt(Texte::CourbeReussite, langue).arg(t);
            Valeurs valeurs;
            for (const LigneResultat *l : rangees(r)) {
                xMin = std::min<double>(xMin, l->points), xMax = std::max<double>(xMax, l->points);
                // Stored percentages are sums of rounded ones: a hair above 100 at times.
                const double p = std::min(100.0, l->reussite[i]);
                const auto [bas, haut] =
                    IntervalleWilson(static_cast<double>(l->faits[i]), static_cast<double>(l->n));
                const std::pair intervalle{100 * bas, 100 * haut};
                valeurs.push_back(
                    {double(l->points), p, l->n, intervalle,
                     Bulle(nom, l->points, std::nullopt, Chiffre(p, 1, langue) + " %", l->n,
                           TexteIntervalle(intervalle, 1, Texte::IntervallePourcent, langue), langue),
                     i > 0 && l->faits[i] == l->faits[i - 1]});
            }
            AjouteCourbe(calques, nom, std::move(valeurs), StyleNumero(static_cast<int>(i)));
        }
    } else {
        const bool moyennes = genre != Genre::Ecarts;
        if (genre == Genre::Moyenne)
            titre = TexteQt(Texte::GraphiqueTitreMoyenne, langue).arg(Q(Nom(resultats.at(0).systeme)), cat);
        else
            titre = TexteQt(moyennes ? Texte::GraphiqueTitreComparaison : Texte::GraphiqueTitreEcarts, langue)
                        .arg(cat);
        titreY = TexteQt(genre == Genre::Moyenne ? Texte::AxeLevees
                         : moyennes              ? Texte::AxeMoyenneLevees
                                                 : Texte::AxeEcartType,
                         langue);
        double eMax = 0;
        for (const ResultatsSysteme &r : systemes) {
            const QString nom = genre == Genre::Moyenne
                                    ? TexteQt(Texte::CourbeMoyenne, langue)
                                    : QString("%1 (%2)").arg(Q(Nom(r.systeme))).arg(r.donnes);
            const auto [centre, etendue] = MomentsPoints(r, categorie).value_or(std::pair{0.0, 0.0});
            Valeurs valeurs;
            // One system's chart also shows the spread of the tricks: one deviation either side of the mean.
            QLineSeries *plus = nullptr, *moins = nullptr;
            if (genre == Genre::Moyenne) plus = new QLineSeries, moins = new QLineSeries;
            for (const LigneResultat *l : rangees(r)) {
                std::optional<double> z;
                if (centres) z = etendue > 0 ? (l->points - centre) / etendue : 0.0;
                const double x = z.value_or(l->points);
                xMin = std::min(xMin, x), xMax = std::max(xMax, x);
                const double moyenne = l->moyenne, s = l->ecartType;
                if (!moyennes) {
                    // The deviation of a single contract is unknown, not 0.
                    if (l->n < 2) continue;
                    eMax = std::max(eMax, s);
                    valeurs.push_back({x, s, l->n, std::nullopt,
                                       Bulle(nom, l->points, z, Chiffre(s, 2, langue), l->n, {}, langue)});
                    continue;
                }
                std::optional<std::pair<double, double>> intervalle;
                QString texte = TexteQt(Texte::SansIntervalle, langue);
                if (l->n >= 2) {
                    const double demi = 1.96 * s / std::sqrt(static_cast<double>(l->n));
                    intervalle = {std::max(0.0, moyenne - demi), std::min(13.0, moyenne + demi)};
                    texte = TexteIntervalle(*intervalle, 2, Texte::IntervalleLevees, langue);
                }
                const QString valeur = TexteQt(Texte::ValeurLevees, langue).arg(Chiffre(moyenne, 2, langue));
                valeurs.push_back(
                    {x, moyenne, l->n, intervalle, Bulle(nom, l->points, z, valeur, l->n, texte, langue)});
                if (plus && l->n >= EffectifMinimumLigne) {
                    plus->append(x, std::min(13.0, moyenne + s));
                    moins->append(x, std::max(0.0, moyenne - s));
                }
            }
            const Style style = StyleNumero(genre == Genre::Moyenne ? 0 : Numero(r.systeme) - 1);
            if (plus) {
                auto *cle = new QLineSeries;
                cle->setName(TexteQt(Texte::CleEcartType, langue));
                for (QLineSeries *s : {plus, moins, cle}) {
                    s->setObjectName(s == cle ? "cle" : "ecart");
                    s->setPen(Trait(style.couleur, 1.2, {2, 3}));
                    (s == cle ? calques.cles : calques.lignes).push_back(s);
                }
            }
            AjouteCourbe(calques, nom, std::move(valeurs), style);
        }
        if (!moyennes) {
            yHaut = std::max(1.0, std::ceil(eMax * 2) / 2);
            formatY = "%.1f";
        }
    }
    AjouteCles(calques, langue);

    // The horizontal axis spans the values of the category, over every system drawn.
    if (centres) xMin = std::floor(xMin * 2) / 2, xMax = std::ceil(xMax * 2) / 2;
    if (xMin > xMax) xMin = 0, xMax = PointsMax;
    // A single value still gets an axis around it.
    if (xMin == xMax) --xMin, ++xMax;
    QValueAxis *x = centres ? Axe(TexteQt(Texte::AxePointsCentres, langue), xMin, xMax, "%.1f")
                            : Axe(QString("Points (%1)").arg(cat), xMin, xMax, "%d");
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    const double etendue = xMax - xMin;
    x->setTickInterval(centres ? (etendue > 4 ? 1 : 0.5) : etendue > 20 ? 5 : etendue > 8 ? 2 : 1);
    QValueAxis *y = Axe(titreY, 0, yHaut, formatY);
    if (genre == Genre::Ecarts) {
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(0.5);
    } else if (genre != Genre::Reussite) {
        y->setTickCount(14); // one line per trick
    }
    return Assemble(calques, titre, x, y);
}

QChart *CreeGraphiquePrecision(const Mesures &m, int categorie, const std::string &groupe, Langue langue) {
    const QString reference = Q(Nom(m.options.reference));
    QString lieu = Q(NomCategorie(categorie, langue));
    if (groupe != "all") lieu += ", " + QString::fromStdString(DescriptionGroupe(groupe, langue));
    const QColor couleur(StyleNumero(0).couleur);
    QScatterSeries *points = Marques(TexteQt(Texte::CleEcartReqm, langue), "marques",
                                     {couleur, QScatterSeries::MarkerShapeCircle, {}}, false);
    Calques calques;
    QStringList systemes;
    Valeurs valeurs;
    double bas = 0, haut = 0;
    for (const MesureSysteme &l : m.lignes) {
        if (l.categorie != categorie || l.groupe != groupe || l.reference || !l.reqmDiff) continue;
        const double x = systemes.size(), d = *l.reqmDiff;
        const QString nom = Q(Nom(l.systeme));
        systemes << nom;
        points->append(x, d);
        bas = std::min(bas, d), haut = std::max(haut, d);
        QString texte = TexteQt(Texte::BulleEcartReqm, langue).arg(nom, Chiffre(d, 3, langue));
        std::optional<std::pair<double, double>> intervalle;
        if (l.reqmDiffBas && l.reqmDiffHaut) {
            intervalle = {*l.reqmDiffBas, *l.reqmDiffHaut};
            bas = std::min(bas, intervalle->first), haut = std::max(haut, intervalle->second);
            // The bar and its two ends, drawn as one line that runs back over itself.
            auto *barre = new QLineSeries;
            barre->setName(nom);
            barre->setObjectName("barre");
            barre->setPen(Trait(couleur, 2));
            const auto [b, h] = *intervalle;
            barre->append({{x - 0.1, b}, {x + 0.1, b}, {x, b}, {x, h}, {x - 0.1, h}, {x + 0.1, h}});
            calques.lignes.push_back(barre);
            texte += "\n" + TexteIntervalle(*intervalle, 3, Texte::Intervalle, langue);
        }
        valeurs.push_back({x, d, l.n, intervalle, texte + QString("\nn = %1").arg(l.n)});
    }
    const auto partagees = std::make_shared<const Valeurs>(std::move(valeurs));
    Bulles(points, partagees);
    for (QAbstractSeries *barre : calques.lignes)
        Bulles(static_cast<QXYSeries *>(barre), partagees);
    calques.marques.push_back(points);
    // Below the zero line a system predicts the tricks better than the baseline.
    auto *zero = new QLineSeries;
    zero->setName(TexteQt(Texte::CleZero, langue).arg(reference));
    zero->setObjectName("cle");
    zero->setPen(Trait(Qt::darkGray, 1.5, {4, 3}));
    zero->append({{-0.5, 0}, {systemes.size() - 0.5, 0}});
    calques.cles.push_back(zero);

    auto *x = new QBarCategoryAxis;
    x->setTitleText(TexteQt(Texte::AxeSysteme, langue));
    x->append(systemes);
    const double marge = std::max(0.02, 0.1 * (haut - bas));
    QValueAxis *y = Axe(TexteQt(Texte::AxeEcartReqm, langue), bas - marge, haut + marge, "%.2f");
    y->applyNiceNumbers();
    QChart *chart =
        Assemble(calques, TexteQt(Texte::GraphiqueTitrePrecision, langue).arg(reference, lieu), x, y);
    // Two entries: below, they leave the systems' names the width they need.
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QChartView *CreeVue(QChart *chart, QWidget *parent) {
    auto *vue = new QChartView(chart, parent);
    vue->setRenderHint(QPainter::Antialiasing);
    vue->resize(1000, 640);
    return vue;
}

QString EnregistreImage(QChartView &vue, const QString &fichier) {
    const QString suffixe = QFileInfo(fichier).suffix().toLower();
    // A chart lays itself out once its view has been shown and the events of that have run: a view that was
    // never shown (the command line's) is shown off the screen first.
    if (!vue.isVisible()) {
        vue.setAttribute(Qt::WA_DontShowOnScreen);
        vue.show();
    }
    QCoreApplication::processEvents();
    const QSize taille = vue.size();
    if (suffixe == "svg") {
        QSvgGenerator svg;
        svg.setFileName(fichier);
        svg.setSize(taille);
        svg.setViewBox(QRect(QPoint(0, 0), taille));
        svg.setTitle(vue.chart()->title());
        QPainter p;
        if (!p.begin(&svg)) return "cannot be written";
        vue.render(&p, QRectF(QPoint(0, 0), taille), QRect(QPoint(0, 0), taille));
        return p.end() ? QString() : "could not be written completely";
    }
    if (suffixe != "png") return "the image must be a .png or a .svg file";
    // Twice the view's size, drawn as vectors, so that the picture stays sharp in a paper or on a fine
    // screen.
    QImage image(taille * 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        vue.render(&p, QRectF(image.rect()), QRect(QPoint(0, 0), taille));
    }
    return image.save(fichier, "PNG") ? QString() : "cannot be written";
}

} // namespace vasterel::graphiques
