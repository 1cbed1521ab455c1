// The charts of the results and their export, headless: the series, their points and the axes of a chart
// drawn from a stored file or a run; the bands, the faded values, the tooltips and the axes that keep the
// charts honest; the accuracy chart; the pictures; and the window's "Graphiques…" and "Exporter…" on a
// report.

#include "graphiques/Graphiques.h"
#include "runs/FichiersDonnees.h"
#include "runs/Session.h"
#include "ui/FenetrePrincipale.h"
#include "ui/ResultatsAffiches.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>

#include <deque>
#include <memory>
#include <sstream>

using namespace vasterel;
using namespace vasterel::ui;
using graphiques::Genre;

namespace {

// Zar over a few contracts: 22 HCP six times (7 to 12 tricks, stored as 17% each), 30 HCP once, 47 HLP
// once; written to a results file and read back as the window reads it.
TVCP Stocke(const QString &repertoire) {
    Accumulateurs a;
    for (int t = 7; t <= 12; ++t)
        a.Enregistre({CategoriePHo, 22, t});
    a.Enregistre({CategoriePHo, 30, 13});
    a.Enregistre({CategoriePHl, 47, 13});
    TVCP vcp;
    StockeEvaluation(vcp, Systeme::Zar, 8, a, CalculeParLevees(a), CalculeParPoints(a));
    vcp.EchantillonTaille[1] = 3; // SEF stored too, over nothing observed
    const std::filesystem::path fichier = repertoire.toStdString() + "/" + NomFichierValeurs;
    EnregistreValeursPoints(fichier, vcp);
    TVCP lu;
    if (ChargeValeursDesComptesDePoints(fichier, lu).etat != ResultatLecture::Etat::Lu) qFatal("not read");
    return lu;
}

struct Script : Dialogues {
    std::deque<std::string> reponses;
    QStringList messages;
    std::string Demande(const std::string &, const std::string &, const std::string &defaut) override {
        if (reponses.empty()) return defaut;
        std::string r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void Message(const std::string &texte) override { messages << QString::fromStdString(texte); }
    bool Confirme(const std::string &, const std::string &) override { return false; }
};

QValueAxis *Axe(QChart *chart, Qt::Orientation o) {
    return qobject_cast<QValueAxis *>(chart->axes(o).value(0));
}

// The series of a chart in one role (its objectName), in the order drawn.
QList<QAbstractSeries *> Role(QChart *chart, const char *role) {
    QList<QAbstractSeries *> series;
    for (QAbstractSeries *s : chart->series())
        if (s->objectName() == role) series << s;
    return series;
}

// The series of a curve in one role; the chart must have it.
template <typename S = QXYSeries> S *Serie(QChart *chart, const char *role, const QString &courbe) {
    for (QAbstractSeries *s : Role(chart, role))
        if (s->name() == courbe) return qobject_cast<S *>(s);
    qFatal("no series '%s' of '%s'", role, qPrintable(courbe));
}

// The points of a curve in one role: none when the curve has no such series (a band without values).
QList<QPointF> Points(QChart *chart, const char *role, const QString &courbe) {
    for (QAbstractSeries *s : Role(chart, role))
        if (s->name() == courbe) return qobject_cast<QXYSeries *>(s)->points();
    return {};
}

// The texts of the legend entries shown, once the chart is laid out.
QStringList EntreesLegende(QChart *chart) {
    chart->resize(1000, 640);
    QCoreApplication::processEvents();
    QStringList textes;
    for (QLegendMarker *m : chart->legend()->markers())
        if (m->isVisible()) textes << m->label();
    return textes;
}

// A run of system s: per (category, points, tricks), that many contracts.
struct Contrats {
    int categorie, points, levees, nombre;
};
ResultatsSysteme Run(int s, std::initializer_list<Contrats> contrats) {
    Accumulateurs a;
    for (const Contrats &c : contrats)
        for (int k = 0; k < c.nombre; ++k)
            a.Enregistre({c.categorie, c.points, c.levees});
    return ResultatsDuRun(*SystemeDuNumero(s), 100, a, CalculeParPoints(a));
}

// SEF at notrump: 12 contracts at 20 HCP, 15 at 22, 3 at 25, one at 27.
ResultatsSysteme Sef(int s = 1) {
    return Run(s, {{CategoriePHo, 20, 7, 6},
                   {CategoriePHo, 20, 8, 6},
                   {CategoriePHo, 22, 8, 5},
                   {CategoriePHo, 22, 9, 10},
                   {CategoriePHo, 25, 9, 2},
                   {CategoriePHo, 25, 10, 1},
                   {CategoriePHo, 27, 11, 1}});
}

QString Lit(const QString &fichier) {
    QFile f(fichier);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

class GraphiquesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitialiseProgramme(); }
    void init();
    void reussite_data();
    void reussite();
    void moyenneEtComparaison();
    void bandesEtEstompes();
    void systemesConfondus();
    void bulles();
    void echelles_data();
    void echelles();
    void precision();
    void images();
    void fenetre();
    void exportSelonLeType_data();
    void exportSelonLeType();
    void dialoguesSurLeurFenetre();
    void exporterSurChaqueRapport();
    void messagesSurLaFenetreActive();

  private:
    // A window showing the stored values of Zar, whose file dialogs are answered by `reponse`.
    std::unique_ptr<FenetrePrincipale> FenetreZar(Script *&script);
    std::unique_ptr<QTemporaryDir> dossier_;
    TVCP vcp_;
};

void GraphiquesTest::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    vcp_ = Stocke(dossier_->path());
}

void GraphiquesTest::reussite_data() {
    QTest::addColumn<int>("categorie");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::newRow("PHo, two values") << 1 << 2 << 22.0 << 30.0;
    QTest::newRow("PHl, one value") << 2 << 1 << 46.0 << 48.0;
    QTest::newRow("PS_NC, nothing observed") << 3 << 0 << 0.0 << 50.0;
}

void GraphiquesTest::reussite() {
    QFETCH(int, categorie);
    QFETCH(int, points);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    std::unique_ptr<QChart> chart(graphiques::CreeGraphique(
        Genre::Reussite, {ResultatsStockes(vcp_, Systeme::Zar)}, categorie, Langue::Francais));
    const QList<QAbstractSeries *> courbes = Role(chart.get(), "marques");
    QCOMPARE(courbes.size(), 7);
    // Fewer than 10 contracts everywhere: every value is a faded marker, and no line is drawn.
    for (int t = 7; t <= 13; ++t) {
        QCOMPARE(courbes[t - 7]->name(), QString("%1+ levées").arg(t));
        QCOMPARE(Points(chart.get(), "estompes", courbes[t - 7]->name()).size(), points);
        QCOMPARE(Points(chart.get(), "ligne", courbes[t - 7]->name()).size(), 0);
    }
    QCOMPARE(Axe(chart.get(), Qt::Horizontal)->min(), xMin);
    QCOMPARE(Axe(chart.get(), Qt::Horizontal)->max(), xMax);
    QCOMPARE(Axe(chart.get(), Qt::Vertical)->min(), 0.0);
    QCOMPARE(Axe(chart.get(), Qt::Vertical)->max(), 100.0);
    if (categorie == 1) {
        // 102% stored at 22 HCP for 7 tricks or more is drawn at 100; 12+ tricks at 17%, 13 tricks at 0.
        auto courbe = [&](int t) { return Points(chart.get(), "estompes", QString("%1+ levées").arg(t)); };
        QCOMPARE(courbe(7)[0], QPointF(22, 100));
        QCOMPARE(courbe(12)[0], QPointF(22, 17));
        QCOMPARE(courbe(13)[0], QPointF(22, 0));
        QCOMPARE(courbe(13)[1], QPointF(30, 100));
    }
}

void GraphiquesTest::moyenneEtComparaison() {
    std::unique_ptr<QChart> moyenne(graphiques::CreeGraphique(
        Genre::Moyenne, {ResultatsStockes(vcp_, Systeme::Zar)}, 1, Langue::Anglais));
    QCOMPARE(Role(moyenne.get(), "marques").size(), 1);
    QCOMPARE(Points(moyenne.get(), "estompes", "Mean"), (QList<QPointF>{{22, 9.5}, {30, 13}}));
    // Six and one contracts: no line, no band.
    QVERIFY(Role(moyenne.get(), "bande").isEmpty());
    QCOMPARE(Axe(moyenne.get(), Qt::Vertical)->max(), 13.0);
    QCOMPARE(Axe(moyenne.get(), Qt::Horizontal)->titleText(), QString("Points (HCP)"));

    // Every stored system, one curve each; SEF was stored over nothing and has no point.
    const std::vector<ResultatsSysteme> systemes = ResultatsCompares(vcp_);
    QCOMPARE(systemes.size(), size_t{2});
    for (Genre genre : {Genre::Comparaison, Genre::Ecarts}) {
        std::unique_ptr<QChart> chart(graphiques::CreeGraphique(genre, systemes, 1, Langue::Francais));
        const QList<QAbstractSeries *> courbes = Role(chart.get(), "marques");
        QCOMPARE(courbes.size(), 2);
        QCOMPARE(courbes[0]->name(), QString("SEF (3)"));
        QCOMPARE(Points(chart.get(), "estompes", "SEF (3)").size(), 0);
        QCOMPARE(courbes[1]->name(), QString("Zar (8)"));
        // The deviation of a single contract (at 30 HCP) is unknown, and not drawn as 0.
        QCOMPARE(Points(chart.get(), "estompes", "Zar (8)").size(), genre == Genre::Ecarts ? 1 : 2);
        QCOMPARE(Axe(chart.get(), Qt::Horizontal)->min(), 22.0);
        QCOMPARE(Axe(chart.get(), Qt::Horizontal)->max(), 30.0);
    }
}

void GraphiquesTest::bandesEtEstompes() {
    const ResultatsSysteme sef = Sef();
    std::unique_ptr<QChart> reussite(graphiques::CreeGraphique(Genre::Reussite, {sef}, 1, Langue::Francais));
    // 8+ tricks: 6 of 12 at 20 HCP, 15 of 15 at 22; the band holds their Wilson intervals, in percent.
    // 11 to 13 tricks: none made, as 10 tricks at both points: their intervals are 10+'s, drawn once.
    QStringList bandes;
    for (QAbstractSeries *s : Role(reussite.get(), "bande"))
        bandes << s->name();
    QCOMPARE(bandes, (QStringList{"7+ levées", "8+ levées", "9+ levées", "10+ levées"}));
    auto *bande = Serie<QAreaSeries>(reussite.get(), "bande", "8+ levées");
    QList<QPointF> haut, bas;
    for (const auto &[points, faits, n] : {std::tuple{20, 6, 12}, std::tuple{22, 15, 15}}) {
        const auto [b, h] = IntervalleWilson(faits, n);
        bas << QPointF(points, 100 * b);
        haut << QPointF(points, 100 * h);
    }
    QCOMPARE(bande->upperSeries()->points(), haut);
    QCOMPARE(bande->lowerSeries()->points(), bas);
    // 3 contracts at 25 HCP and one at 27: faded markers, off the line.
    QCOMPARE(Points(reussite.get(), "ligne", "8+ levées"), (QList<QPointF>{{20, 50}, {22, 100}}));
    QCOMPARE(Points(reussite.get(), "estompes", "8+ levées"), (QList<QPointF>{{25, 100}, {27, 100}}));
    auto *estompes = Serie<QScatterSeries>(reussite.get(), "estompes", "8+ levées");
    QVERIFY(estompes->color().alpha() < 128);
    QCOMPARE(Serie<QScatterSeries>(reussite.get(), "marques", "8+ levées")->color().alpha(), 255);

    // The mean: mean ± 1.96 s/√n over the same values; the rule of the faded markers in the legend.
    for (const Langue langue : {Langue::Francais, Langue::Anglais}) {
        const bool anglais = langue == Langue::Anglais;
        std::unique_ptr<QChart> moyenne(graphiques::CreeGraphique(Genre::Moyenne, {sef}, 1, langue));
        const QString nom = anglais ? "Mean" : "Moyenne";
        QList<QPointF> attendu;
        for (const LigneResultat &l : sef.lignes)
            if (l.n >= 10) attendu << QPointF(l.points, l.moyenne + 1.96 * l.ecartType / std::sqrt(l.n));
        QCOMPARE(Serie<QAreaSeries>(moyenne.get(), "bande", nom)->upperSeries()->points(), attendu);
        QCOMPARE(Points(moyenne.get(), "ligne", nom).size(), 2);
        QVERIFY(EntreesLegende(moyenne.get())
                    .contains(anglais ? "Faded: n ≤ 9, not joined" : "Estompé : n ≤ 9, non relié"));
        QVERIFY(EntreesLegende(moyenne.get())
                    .contains(anglais ? "Band: 95 % interval" : "Bande : intervalle à 95 %"));
    }
}

void GraphiquesTest::systemesConfondus() {
    // Personnel A counts as SEF: the same values, which must still show as two curves.
    const std::vector<ResultatsSysteme> systemes{Sef(1), Sef(2), Sef(4)};
    for (Genre genre : {Genre::Comparaison, Genre::Ecarts}) {
        std::unique_ptr<QChart> chart(graphiques::CreeGraphique(genre, systemes, 1, Langue::Anglais));
        QCOMPARE(EntreesLegende(chart.get()).mid(0, 3),
                 (QStringList{"SEF (100)", "Personnel A (100)", "Zar (100)"}));
        QList<QAbstractSeries *> marques = Role(chart.get(), "marques"), lignes = Role(chart.get(), "ligne");
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                auto *mi = qobject_cast<QScatterSeries *>(marques[i]),
                     *mj = qobject_cast<QScatterSeries *>(marques[j]);
                const QPen pi = qobject_cast<QLineSeries *>(lignes[i])->pen(),
                           pj = qobject_cast<QLineSeries *>(lignes[j])->pen();
                QCOMPARE(mi->points(), mj->points());
                QVERIFY(mi->markerShape() != mj->markerShape());
                QVERIFY(pi.style() != pj.style() || pi.dashPattern() != pj.dashPattern());
            }
    }
}

void GraphiquesTest::bulles() {
    // Hovering tells the value nearest the cursor's abscissa, whichever series of the curve is hovered.
    std::unique_ptr<QChart> moyenne(graphiques::CreeGraphique(Genre::Moyenne, {Sef()}, 1, Langue::Anglais));
    QCOMPARE(Points(moyenne.get(), "ligne", "Mean"), (QList<QPointF>{{20, 7.5}, {22, 26.0f / 3}}));
    auto *ligne = Serie(moyenne.get(), "ligne", "Mean");
    emit ligne->hovered({21.2, 8.2}, true);
    QCOMPARE(QToolTip::text(), "Mean\n22 points: 8.67 tricks\nn = 15; 95 % interval: 8.42 to 8.91 tricks");
    emit ligne->hovered({24.2, 9.5}, true);
    QVERIFY(QToolTip::text().contains("25 points: 9.33 tricks\nn = 3;"));
    emit Serie(moyenne.get(), "estompes", "Mean")->hovered({27, 11}, true);
    QVERIFY(QToolTip::text().endsWith("n = 1; no interval from one contract"));

    std::unique_ptr<QChart> reussite(
        graphiques::CreeGraphique(Genre::Reussite, {Sef()}, 1, Langue::Francais));
    emit Serie(reussite.get(), "marques", "8+ levées")->hovered({20, 50}, true);
    QCOMPARE(QToolTip::text(), "8+ levées\n20 points : 50,0 %\nn = 12 ; intervalle à 95 % : 25,4 à 74,6 %");
    emit Serie(reussite.get(), "marques", "8+ levées")->hovered({20, 50}, false);
    QTRY_VERIFY(!QToolTip::isVisible());

    // On standardised points (Zar counting 10 points more than SEF), in French: the points' z, and the
    // deviations, which carry no interval.
    ResultatsSysteme decale = Sef(4);
    for (LigneResultat &l : decale.lignes)
        l.points += 10;
    for (const Genre genre : {Genre::Comparaison, Genre::Ecarts}) {
        std::unique_ptr<QChart> chart(graphiques::CreeGraphique(genre, {Sef(), decale}, 1, Langue::Francais));
        emit Serie(chart.get(), "ligne", "Zar (100)")->hovered({-1, 0}, true);
        QCOMPARE(QToolTip::text(),
                 genre == Genre::Ecarts
                     ? "Zar (100)\n30 points (z = -0,95) : 0,52\nn = 12"
                     : "Zar (100)\n30 points (z = -0,95) : 7,50 levées\nn = 12 ; intervalle à 95 % : "
                       "7,20 à 7,80 levées");
    }
}

void GraphiquesTest::echelles_data() {
    QTest::addColumn<int>("autre");
    QTest::addColumn<int>("decalage");
    QTest::addColumn<bool>("centres");
    // A system counting 2 points more than SEF (within 10 %), or 11 more (half as much again).
    QTest::newRow("one scale") << 5 << 2 << false;
    QTest::newRow("two scales") << 4 << 11 << true;
}

void GraphiquesTest::echelles() {
    QFETCH(int, autre);
    QFETCH(int, decalage);
    QFETCH(bool, centres);
    const ResultatsSysteme sef = Sef();
    ResultatsSysteme autreSysteme = sef;
    autreSysteme.systeme = *SystemeDuNumero(autre);
    for (LigneResultat &l : autreSysteme.lignes)
        l.points += decalage;
    for (Genre genre : {Genre::Comparaison, Genre::Ecarts})
        for (const Langue langue : {Langue::Francais, Langue::Anglais}) {
            const bool anglais = langue == Langue::Anglais;
            std::unique_ptr<QChart> chart(graphiques::CreeGraphique(genre, {sef, autreSysteme}, 1, langue));
            QValueAxis *x = Axe(chart.get(), Qt::Horizontal);
            if (!centres) {
                QCOMPARE(x->titleText(), anglais ? "Points (HCP)" : "Points (PHo)");
                QCOMPARE(x->min(), 20.0);
                QCOMPARE(x->max(), 27.0 + decalage);
                continue;
            }
            QCOMPARE(x->titleText(), anglais ? "Standardised points (z)" : "Points centrés réduits (z)");
            // Shifted points stand at the same z: SEF's own mean (21.94) and deviation (1.982) of its points.
            double n = 0, somme = 0, carres = 0;
            for (const auto &[p, k] : {std::pair{20, 12}, {22, 15}, {25, 3}, {27, 1}})
                n += k, somme += p * k, carres += p * p * k;
            const double m = somme / n, e = std::sqrt(carres / n - m * m);
            const QString nom = QString("%1 (100)").arg(Nom(autreSysteme.systeme));
            const QList<QPointF> zar = Points(chart.get(), "ligne", nom),
                                 sefLigne = Points(chart.get(), "ligne", "SEF (100)");
            QCOMPARE(zar.size(), 2);
            QCOMPARE(zar[0].x(), (20 - m) / e);
            QCOMPARE(zar[1].x(), (22 - m) / e);
            QCOMPARE(zar, sefLigne);
            QVERIFY(x->min() <= (20 - m) / e && x->max() >= (27 - m) / e);
        }
}

void GraphiquesTest::precision() {
    Mesures m;
    m.options.reference = Systeme::SEF;
    const auto ligne = [](int systeme, int categorie, const char *groupe, ValeurMesure diff, ValeurMesure bas,
                          ValeurMesure haut) {
        MesureSysteme l;
        l.systeme = *SystemeDuNumero(systeme), l.categorie = categorie, l.groupe = groupe, l.n = 400;
        l.reference = systeme == 1;
        l.reqmDiff = diff, l.reqmDiffBas = bas, l.reqmDiffHaut = haut;
        return l;
    };
    m.lignes = {ligne(1, 1, "all", {}, {}, {}),   ligne(4, 1, "all", -0.064, -0.114, -0.012),
                ligne(5, 1, "all", 0.02, {}, {}),   // no bootstrap: a point without a bar
                ligne(6, 1, "all", {}, {}, {}),     // no value: left out
                ligne(4, 1, "8", 0.3, 0.1, 0.5),    // another group
                ligne(4, 2, "all", 0.4, 0.2, 0.6)}; // another category
    for (const Langue langue : {Langue::Francais, Langue::Anglais}) {
        const bool anglais = langue == Langue::Anglais;
        std::unique_ptr<QChart> chart(graphiques::CreeGraphiquePrecision(m, 1, "all", langue));
        QCOMPARE(chart->title(), anglais ? "Error of each system against SEF (HCP)"
                                         : "Écart de REQM de chaque système à SEF (PHo)");
        auto *x = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        QCOMPARE(x->categories(), (QStringList{"Zar", "Kaplan-Rubens"}));
        QCOMPARE(Role(chart.get(), "marques").size(), 1);
        QCOMPARE(qobject_cast<QXYSeries *>(Role(chart.get(), "marques")[0])->points(),
                 (QList<QPointF>{{0, -0.064}, {1, 0.02}}));
        const QList<QAbstractSeries *> barres = Role(chart.get(), "barre");
        QCOMPARE(barres.size(), 1);
        QCOMPARE(barres[0]->name(), QString("Zar"));
        double bas = INFINITY, haut = -INFINITY;
        for (const QPointF &p : qobject_cast<QXYSeries *>(barres[0])->points()) {
            QVERIFY(std::abs(p.x()) <= 0.1);
            bas = std::min(bas, p.y()), haut = std::max(haut, p.y());
        }
        QCOMPARE(bas, -0.114);
        QCOMPARE(haut, -0.012);
        // The zero line, and an axis that shows it and the whole bar.
        QVERIFY(EntreesLegende(chart.get())
                    .join('|')
                    .contains(anglais ? "0: as accurate as SEF" : "0 : aussi précis que SEF"));
        emit qobject_cast<QXYSeries *>(Role(chart.get(), "marques")[0])->hovered({0.1, 0}, true);
        QCOMPARE(QToolTip::text(),
                 anglais ? "Zar\nRMSE difference: -0.064 tricks\n95 % interval: -0.114 to -0.012\nn = 400"
                         : "Zar\nécart de REQM : -0,064 levée\nintervalle à 95 % : -0,114 à -0,012\n"
                           "n = 400");
        QValueAxis *y = Axe(chart.get(), Qt::Vertical);
        QVERIFY(y->min() < -0.114 && y->max() > 0.02);
    }
    std::unique_ptr<QChart> groupe(graphiques::CreeGraphiquePrecision(m, 1, "8", Langue::Anglais));
    QCOMPARE(groupe->title(), QString("Error of each system against SEF (HCP, eight-card fit)"));
    QCOMPARE(Role(groupe.get(), "barre").size(), 1);
}

void GraphiquesTest::images() {
    std::unique_ptr<QChartView> vue(graphiques::CreeVue(graphiques::CreeGraphique(
        Genre::Reussite, {ResultatsStockes(vcp_, Systeme::Zar)}, 1, Langue::Francais)));
    const QString png = dossier_->filePath("reussite.png"), svg = dossier_->filePath("reussite.svg");
    QCOMPARE(graphiques::EnregistreImage(*vue, png), QString());
    const QImage image(png);
    QCOMPARE(image.size(), QSize(2000, 1280));
    // The chart is drawn over the whole picture, not only in a corner of it.
    int encre[2][2] = {};
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++encre[y * 2 / image.height()][x * 2 / image.width()];
    for (auto &ligne : encre)
        for (int n : ligne)
            QVERIFY(n > 100);
    QCOMPARE(graphiques::EnregistreImage(*vue, svg), QString());
    QVERIFY(Lit(svg).contains("<svg"));
    QVERIFY(Lit(svg).contains("levées"));
    QVERIFY(graphiques::EnregistreImage(*vue, dossier_->filePath("reussite.jpg")).contains(".png or a .svg"));
    QVERIFY(!graphiques::EnregistreImage(*vue, dossier_->filePath("absent/reussite.png")).isEmpty());
}

void GraphiquesTest::fenetre() {
    qputenv("appData", dossier_->path().toLocal8Bit());
    auto script = std::make_unique<Script>();
    Script *s = script.get();
    FenetrePrincipale f(std::move(script));
    f.resize(1024, 768);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.session().VCP = vcp_;
    ResultatsAffiches &r = f.resultats();
    QString fichier;
    r.demandeFichier = [&](QWidget *, const QString &, const QStringList &, const QString &) {
        return FichierChoisi{fichier};
    };
    auto *graphiques = f.findChild<QPushButton *>("BoutonGraphiques");
    auto *exporter = f.findChild<QPushButton *>("BoutonExporter");

    // The overbid table: a report without results, exported as text only.
    f.findChild<QAbstractButton *>("SpeedButton4")->click();
    QVERIFY(exporter->isVisible());
    QVERIFY(!graphiques->isVisible());
    fichier = dossier_->filePath("encheres.csv");
    exporter->click();
    QCOMPARE(Lit(fichier), f.rapport()->toPlainText() + "\n");

    // The stored values of Zar: charts and CSV.
    s->reponses = {"4"};
    f.findChild<QAbstractButton *>("SpeedButton5")->click();
    QVERIFY(graphiques->isVisible());
    QCOMPARE(r.resultats().size(), size_t{1});
    fichier = dossier_->filePath("zar.csv");
    exporter->click();
    std::ostringstream csv;
    EcritCsv(csv, {ResultatsStockes(vcp_, Systeme::Zar)});
    QCOMPARE(Lit(fichier), QString::fromStdString(csv.str()));
    fichier = dossier_->filePath("zar.txt");
    exporter->click();
    QVERIFY(Lit(fichier).contains("Valeurs du système Zar"));

    graphiques->click();
    FenetreGraphiques *g = r.fenetreGraphiques();
    QVERIFY(g && g->isVisible());
    QCOMPARE(Role(g->vue()->chart(), "marques").size(), 7);
    g->genre()->setCurrentIndex(1);
    QCOMPARE(Role(g->vue()->chart(), "marques").size(), 1);
    fichier = dossier_->filePath("zar");
    g->EnregistreImage();
    QVERIFY(!QImage(fichier + ".png").isNull());

    // A refused answer leaves the report and its results; the comparison shows every stored system.
    s->reponses = {"9"};
    f.findChild<QAbstractButton *>("SpeedButton5")->click();
    QCOMPARE(r.resultats().size(), size_t{1});
    f.findChild<QAbstractButton *>("SpeedButton7")->click();
    QCOMPARE(r.resultats().size(), size_t{2});
    graphiques->click();
    QCOMPARE(Role(r.fenetreGraphiques()->vue()->chart(), "marques").size(), 2);
    QVERIFY(s->messages.size() == 1);

    // " Retour" takes the buttons away with the report.
    f.findChild<QPushButton *>("Button1")->click();
    QVERIFY(!exporter->isVisible() && !graphiques->isVisible());
}

std::unique_ptr<FenetrePrincipale> GraphiquesTest::FenetreZar(Script *&script) {
    qputenv("appData", dossier_->path().toLocal8Bit());
    auto s = std::make_unique<Script>();
    script = s.get();
    auto f = std::make_unique<FenetrePrincipale>(std::move(s));
    f->resize(1024, 768);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get())) qFatal("window not exposed");
    f->session().VCP = vcp_;
    script->reponses = {"4"};
    f->findChild<QAbstractButton *>("SpeedButton5")->click();
    return f;
}

void GraphiquesTest::exportSelonLeType_data() {
    // The type chosen in the dialog decides what is written; a name typed without an extension gets that of
    // the type, and a name that ends in the extension of another type offered takes that type.
    QTest::addColumn<QString>("tape");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QString>("debut");
    QTest::newRow("CSV, no extension") << "zar" << 1 << "zar.csv"
                                       << "system,";
    QTest::newRow("JSON, no extension") << "zar" << 2 << "zar.json"
                                        << "{";
    QTest::newRow("text, no extension") << "zar" << 0 << "zar.txt"
                                        << "\n";
    QTest::newRow("CSV chosen, .json typed") << "zar.json" << 1 << "zar.json"
                                             << "{";
    QTest::newRow("CSV, a number is no extension") << "zar 24.5" << 1 << "zar 24.5.csv"
                                                   << "system,";
    QTest::newRow("CSV, an extension of one's own") << "zar.donnees" << 1 << "zar.donnees"
                                                    << "system,";
}

void GraphiquesTest::exportSelonLeType() {
    QFETCH(QString, tape);
    QFETCH(int, type);
    QFETCH(QString, ecrit);
    QFETCH(QString, debut);
    Script *s = nullptr;
    const std::unique_ptr<FenetrePrincipale> f = FenetreZar(s);
    QString propose;
    QStringList types;
    f->resultats().demandeFichier = [&](QWidget *, const QString &, const QStringList &t,
                                        const QString &nom) {
        propose = nom;
        types = t;
        return FichierChoisi{dossier_->filePath(tape), type};
    };
    f->findChild<QPushButton *>("BoutonExporter")->click();
    QCOMPARE(propose, "Zar-" + QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(types.size(), 3);
    QVERIFY2(QFileInfo::exists(dossier_->filePath(ecrit)),
             qPrintable(QDir(dossier_->path()).entryList().join(' ')));
    const QString contenu = Lit(dossier_->filePath(ecrit));
    if (debut == "\n")
        QVERIFY(contenu.contains("Valeurs du système Zar"));
    else
        QVERIFY2(contenu.startsWith(debut), qPrintable(contenu.left(80)));
    QVERIFY(s->messages.isEmpty());

    // The platform's dialog proposes the name with the extension of the type chosen, and follows the type.
    const std::unique_ptr<QFileDialog> d(CreeDialogueFichier(f.get(), "Exporter", types, propose));
    d->setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(d->defaultSuffix(), QString("txt"));
    d->selectNameFilter(types[1]);
    emit d->filterSelected(types[1]);
    QCOMPARE(d->defaultSuffix(), QString("csv"));
    QCOMPARE(d->parentWidget(), f.get());
}

void GraphiquesTest::dialoguesSurLeurFenetre() {
    // A file is asked for over the window its command belongs to: the chart window's image over the chart
    // window, the report's export over the main window.
    Script *s = nullptr;
    const std::unique_ptr<FenetrePrincipale> f = FenetreZar(s);
    QList<QWidget *> parents;
    f->resultats().demandeFichier = [&](QWidget *parent, const QString &, const QStringList &,
                                        const QString &) {
        parents << parent;
        return FichierChoisi{};
    };
    f->findChild<QPushButton *>("BoutonExporter")->click();
    f->findChild<QPushButton *>("BoutonGraphiques")->click();
    FenetreGraphiques *g = f->resultats().fenetreGraphiques();
    QVERIFY(g);
    QCOMPARE(g->parentWidget(), f.get());
    g->findChild<QPushButton *>("EnregistrerImage")->click();
    QCOMPARE(parents, (QList<QWidget *>{f.get(), g}));
}

void GraphiquesTest::exporterSurChaqueRapport() {
    // "Exporter…" is there and in front of the report from the first display of every report.
    Script *s = nullptr;
    const std::unique_ptr<FenetrePrincipale> f = FenetreZar(s);
    f->findChild<QPushButton *>("Button1")->click();
    auto *exporter = f->findChild<QPushButton *>("BoutonExporter");
    const std::pair<const char *, const char *> rapports[] = {{"SpeedButton4", nullptr},
                                                              {"SpeedButton1", nullptr},
                                                              {"SpeedButton5", "4"},
                                                              {"SpeedButton7", nullptr}};
    for (const auto &[bouton, reponse] : rapports) {
        if (reponse) s->reponses = {reponse};
        f->findChild<QAbstractButton *>(bouton)->click();
        QVERIFY2(exporter->isVisible(), bouton);
        QVERIFY2(f->childAt(exporter->geometry().center()) == exporter, bouton);
        QVERIFY2(!exporter->geometry().intersects(f->rapport()->geometry()), bouton);
        f->findChild<QPushButton *>("Button1")->click();
        QVERIFY2(!exporter->isVisible(), bouton);
    }
}

void GraphiquesTest::messagesSurLaFenetreActive() {
    // The platform's message box opens over the window the command belongs to, under a short title: an error
    // of the chart window is told over the chart window, and focus goes back there.
    qputenv("appData", dossier_->path().toLocal8Bit());
    FenetrePrincipale f; // the platform's dialogs
    f.resize(1024, 768);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    ResultatsAffiches &r = f.resultats();
    r.Montre({ResultatsStockes(vcp_, Systeme::Zar)}, false);
    r.demandeFichier = [&](QWidget *, const QString &, const QStringList &, const QString &) {
        return FichierChoisi{dossier_->filePath("absent/zar.png")};
    };
    r.OuvreGraphiques();
    FenetreGraphiques *g = r.fenetreGraphiques();
    QVERIFY(g && QTest::qWaitForWindowExposed(g));
    QString titre, texte;
    QWidget *parent = nullptr;
    QTimer ferme;
    ferme.setInterval(10);
    connect(&ferme, &QTimer::timeout, this, [&] {
        if (auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            titre = boite->windowTitle();
            texte = boite->text();
            parent = boite->parentWidget();
            boite->close();
        }
    });
    ferme.start();
    g->EnregistreImage();
    ferme.stop();
    QVERIFY2(texte.contains("zar.png"), qPrintable(texte));
    QCOMPARE(titre, QString("Vasterel"));
    QCOMPARE(parent, g);
}

QTEST_MAIN(GraphiquesTest)
#include "GraphiquesTest.moc"
