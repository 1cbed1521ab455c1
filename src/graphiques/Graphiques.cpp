#include "graphiques/Graphiques.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace vasterel::graphiques {

namespace {

QString Q(const char *texte) {
    return QString::fromUtf8(texte);
}

// Hovering a point tells its points, its value and the number of observations behind it.
void Bulles(QLineSeries *serie, std::map<int, int64_t> effectifs, bool anglais) {
    QObject::connect(serie, &QLineSeries::hovered, serie,
                     [serie, effectifs = std::move(effectifs), anglais](const QPointF &point, bool dessus) {
                         if (!dessus) {
                             QToolTip::hideText();
                             return;
                         }
                         const int p = static_cast<int>(std::lround(point.x()));
                         const auto n = effectifs.find(p);
                         QToolTip::showText(QCursor::pos(), QString(anglais ? "%1\n%2 points: %3\nn = %4"
                                                                            : "%1\n%2 points : %3\nn = %4")
                                                                .arg(serie->name())
                                                                .arg(p)
                                                                .arg(point.y(), 0, 'f', 2)
                                                                .arg(n == effectifs.end() ? 0 : n->second));
                     });
}

QLineSeries *Courbe(const QString &nom, const std::vector<LigneResultat> &lignes, int categorie,
                    const std::function<double(const LigneResultat &)> &valeur, bool anglais) {
    auto *serie = new QLineSeries;
    serie->setName(nom);
    serie->setPointsVisible(true);
    std::map<int, int64_t> effectifs;
    for (const LigneResultat &l : lignes)
        if (l.categorie == categorie) {
            serie->append(l.points, valeur(l));
            effectifs[l.points] = l.n;
        }
    Bulles(serie, std::move(effectifs), anglais);
    return serie;
}

// Seven colours told apart also by colour-blind eyes, one per curve.
QColor Couleur(int i) {
    static constexpr QRgb couleurs[] = {0x0072B2, 0x56B4E9, 0x009E73, 0xE69F00, 0xD55E00, 0xCC79A7, 0x000000};
    return QColor(couleurs[i % 7]);
}

QValueAxis *Axe(const QString &titre, double bas, double haut, const char *format) {
    auto *axe = new QValueAxis;
    axe->setTitleText(titre);
    axe->setRange(bas, haut);
    axe->setLabelFormat(format);
    return axe;
}

} // namespace

QChart *CreeGraphique(Genre genre, const std::vector<ResultatsSysteme> &resultats, int categorie,
                      bool anglais) {
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    const QString cat = Q(NomCategorie(categorie, anglais));
    // The points axis spans the points observed in the category, over every system drawn.
    const bool unSeul = genre == Genre::Reussite || genre == Genre::Moyenne;
    const size_t nbSystemes = unSeul ? std::min<size_t>(1, resultats.size()) : resultats.size();
    int pMin = PointsMax, pMax = 0;
    for (size_t i = 0; i < nbSystemes; ++i)
        for (const LigneResultat &l : resultats[i].lignes)
            if (l.categorie == categorie) {
                pMin = std::min(pMin, l.points);
                pMax = std::max(pMax, l.points);
            }
    if (pMin > pMax) pMin = 0, pMax = PointsMax;
    // A single value of points still gets an axis around it.
    if (pMin == pMax) --pMin, ++pMax;

    QString titre, titreY;
    double yHaut = 13;
    const char *formatY = "%d";
    if (genre == Genre::Reussite) {
        const ResultatsSysteme &r = resultats.at(0);
        titre = (anglais ? QString("%1: chance of making n tricks or more (%2)")
                         : QString("%1 : chances de réussir n levées ou plus (%2)"))
                    .arg(Q(NomSysteme(r.systeme)), cat);
        titreY = anglais ? "% of success" : "% de donnes réussies";
        yHaut = 100;
        for (int t = LeveesMinGraphique; t <= LeveesMaxGraphique; ++t) {
            const size_t i = static_cast<size_t>(t - LeveesMinGraphique);
            chart->addSeries(
                Courbe((anglais ? QString("%1+ tricks") : QString("%1+ levées")).arg(t), r.lignes, categorie,
                       // Stored percentages are sums of rounded ones: a hair above 100 at times.
                       [i](const LigneResultat &l) { return std::min(100.0, l.reussite[i]); }, anglais));
        }
    } else if (genre == Genre::Moyenne) {
        const ResultatsSysteme &r = resultats.at(0);
        titre = (anglais ? QString("%1: mean tricks and their deviation (%2)")
                         : QString("%1 : moyenne des levées et son écart type (%2)"))
                    .arg(Q(NomSysteme(r.systeme)), cat);
        titreY = anglais ? "Tricks" : "Levées";
        QLineSeries *moyenne = Courbe(
            anglais ? "Mean" : "Moyenne", r.lignes, categorie,
            [](const LigneResultat &l) { return static_cast<double>(l.moyenne); }, anglais);
        auto *haut = new QLineSeries, *bas = new QLineSeries;
        for (const LigneResultat &l : r.lignes)
            if (l.categorie == categorie) {
                haut->append(l.points, static_cast<double>(l.moyenne) + l.ecartType);
                bas->append(l.points, std::max(0.0, static_cast<double>(l.moyenne) - l.ecartType));
            }
        auto *bande = new QAreaSeries(haut, bas);
        bande->setName(anglais ? "± 1 standard deviation" : "± 1 écart type");
        QColor couleur(0x20, 0x60, 0xb0);
        bande->setPen(Qt::NoPen);
        bande->setBrush(QColor(couleur.red(), couleur.green(), couleur.blue(), 60));
        chart->addSeries(bande);
        moyenne->setColor(couleur);
        chart->addSeries(moyenne);
    } else {
        const bool moyennes = genre == Genre::Comparaison;
        titre = moyennes ? (anglais ? QString("Mean tricks per points (%1)")
                                    : QString("Moyenne des levées selon les points (%1)"))
                               .arg(cat)
                         : (anglais ? QString("Standard deviation of the tricks per points (%1)")
                                    : QString("Écart type des levées selon les points (%1)"))
                               .arg(cat);
        titreY = moyennes ? (anglais ? "Mean tricks" : "Moyenne des levées")
                          : (anglais ? "Standard deviation" : "Écart type");
        double eMax = 0;
        for (const ResultatsSysteme &r : resultats) {
            for (const LigneResultat &l : r.lignes)
                if (l.categorie == categorie) eMax = std::max(eMax, static_cast<double>(l.ecartType));
            chart->addSeries(Courbe(
                QString("%1 (%2)").arg(Q(NomSysteme(r.systeme))).arg(r.donnes), r.lignes, categorie,
                [moyennes](const LigneResultat &l) {
                    return static_cast<double>(moyennes ? l.moyenne : l.ecartType);
                },
                anglais));
        }
        if (!moyennes) {
            yHaut = std::max(1.0, std::ceil(eMax * 2) / 2);
            formatY = "%.1f";
        }
    }
    chart->setTitle(titre);
    QValueAxis *x = Axe(QString("Points (%1)").arg(cat), pMin, pMax, "%d");
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(pMax - pMin > 20 ? 5 : pMax - pMin > 8 ? 2 : 1);
    QValueAxis *y = Axe(titreY, 0, yHaut, formatY);
    if (genre == Genre::Ecarts) {
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(0.5);
    } else if (genre != Genre::Reussite) {
        y->setTickCount(14); // one line per trick
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    int i = 0;
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
        if (auto *courbe = qobject_cast<QLineSeries *>(s); courbe && genre != Genre::Moyenne) {
            QPen trait = courbe->pen();
            trait.setColor(Couleur(i++));
            trait.setWidthF(2);
            courbe->setPen(trait);
        }
    }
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
