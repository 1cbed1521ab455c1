// The charts of the results and their export, headless: the series, their points and the axes of a chart
// drawn from a stored file; the pictures; and the window's "Graphiques…" and "Exporter…" on a report.

#include "graphiques/Graphiques.h"
#include "runs/FichiersDonnees.h"
#include "runs/Session.h"
#include "ui/FenetrePrincipale.h"
#include "ui/ResultatsAffiches.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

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
    StockeEvaluation(vcp, 4, 8, a, CalculeParLevees(a), CalculeParPoints(a));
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
    void images();
    void fenetre();

  private:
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
    std::unique_ptr<QChart> chart(
        graphiques::CreeGraphique(Genre::Reussite, {ResultatsStockes(vcp_, 4)}, categorie, false));
    const QList<QAbstractSeries *> series = chart->series();
    QCOMPARE(series.size(), 7);
    for (int t = 7; t <= 13; ++t) {
        auto *s = qobject_cast<QLineSeries *>(series[t - 7]);
        QVERIFY(s);
        QCOMPARE(s->name(), QString("%1+ levées").arg(t));
        QCOMPARE(s->count(), points);
    }
    QCOMPARE(Axe(chart.get(), Qt::Horizontal)->min(), xMin);
    QCOMPARE(Axe(chart.get(), Qt::Horizontal)->max(), xMax);
    QCOMPARE(Axe(chart.get(), Qt::Vertical)->min(), 0.0);
    QCOMPARE(Axe(chart.get(), Qt::Vertical)->max(), 100.0);
    if (categorie == 1) {
        // 102% stored at 22 HCP for 7 tricks or more is drawn at 100; 12+ tricks at 17%, 13 tricks at 0.
        auto courbe = [&](int t) { return qobject_cast<QLineSeries *>(series[t - 7])->points(); };
        QCOMPARE(courbe(7)[0], QPointF(22, 100));
        QCOMPARE(courbe(12)[0], QPointF(22, 17));
        QCOMPARE(courbe(13)[0], QPointF(22, 0));
        QCOMPARE(courbe(13)[1], QPointF(30, 100));
    }
}

void GraphiquesTest::moyenneEtComparaison() {
    std::unique_ptr<QChart> moyenne(
        graphiques::CreeGraphique(Genre::Moyenne, {ResultatsStockes(vcp_, 4)}, 1, true));
    QCOMPARE(moyenne->series().size(), 2);
    auto *bande = qobject_cast<QAreaSeries *>(moyenne->series()[0]);
    auto *ligne = qobject_cast<QLineSeries *>(moyenne->series()[1]);
    QVERIFY(bande && ligne);
    QCOMPARE(ligne->name(), QString("Mean"));
    QCOMPARE(ligne->points(), (QList<QPointF>{{22, 9.5}, {30, 13}}));
    QCOMPARE(bande->upperSeries()->count(), 2);
    QCOMPARE(Axe(moyenne.get(), Qt::Vertical)->max(), 13.0);
    QCOMPARE(Axe(moyenne.get(), Qt::Horizontal)->titleText(), QString("Points (HCP)"));

    // Every stored system, one curve each; SEF was stored over nothing and has no point.
    const std::vector<ResultatsSysteme> systemes = ResultatsCompares(vcp_);
    QCOMPARE(systemes.size(), size_t{2});
    for (Genre genre : {Genre::Comparaison, Genre::Ecarts}) {
        std::unique_ptr<QChart> chart(graphiques::CreeGraphique(genre, systemes, 1, false));
        QCOMPARE(chart->series().size(), 2);
        auto *sef = qobject_cast<QLineSeries *>(chart->series()[0]);
        auto *zar = qobject_cast<QLineSeries *>(chart->series()[1]);
        QCOMPARE(sef->name(), QString("SEF (3)"));
        QCOMPARE(sef->count(), 0);
        QCOMPARE(zar->name(), QString("Zar (8)"));
        QCOMPARE(zar->count(), 2);
        QCOMPARE(Axe(chart.get(), Qt::Horizontal)->min(), 22.0);
        QCOMPARE(Axe(chart.get(), Qt::Horizontal)->max(), 30.0);
    }
}

void GraphiquesTest::images() {
    std::unique_ptr<QChartView> vue(graphiques::CreeVue(
        graphiques::CreeGraphique(Genre::Reussite, {ResultatsStockes(vcp_, 4)}, 1, false)));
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
    r.demandeFichier = [&](const QString &, const QString &) { return fichier; };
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
    EcritCsv(csv, {ResultatsStockes(vcp_, 4)});
    QCOMPARE(Lit(fichier), QString::fromStdString(csv.str()));
    fichier = dossier_->filePath("zar.txt");
    exporter->click();
    QVERIFY(Lit(fichier).contains("Valeurs du système Zar"));

    graphiques->click();
    FenetreGraphiques *g = r.fenetreGraphiques();
    QVERIFY(g && g->isVisible());
    QCOMPARE(g->vue()->chart()->series().size(), 7);
    g->genre()->setCurrentIndex(1);
    QCOMPARE(g->vue()->chart()->series().size(), 2);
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
    QCOMPARE(r.fenetreGraphiques()->vue()->chart()->series().size(), 2);
    QVERIFY(s->messages.size() == 1);

    // " Retour" takes the buttons away with the report.
    f.findChild<QPushButton *>("Button1")->click();
    QVERIFY(!exporter->isVisible() && !graphiques->isVisible());
}

QTEST_MAIN(GraphiquesTest)
#include "GraphiquesTest.moc"
