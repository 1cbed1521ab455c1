// The window as a user drives it, headless: its texts in both languages, the editor and the parameter
// records, the exclusive check marks of the high-card scale, and commands writing through the window.
// Dialogs are answered by a script, so every prompt, message and confirmation is seen by the test.

#include "evaluation/FonctionsOrlune.h"
#include "hand/VariablesGlobales.h"
#include "runs/Commandes.h"
#include "runs/FichiersDonnees.h"
#include "ui/Apparence.h"
#include "ui/FenetrePrecision.h"
#include "ui/FenetrePrincipale.h"
#include "ui/ListesParametres.h"
#include "ui/ResultatsAffiches.h"
#include "ui/Textes.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <deque>
#include <memory>
#include <numeric>

using namespace vasterel;
using namespace vasterel::ui;

namespace {

// Answers the window's dialogs from a script and remembers what they showed, and whether any was opened
// from another thread than the window's.
struct Script : Dialogues {
    std::deque<std::string> reponses;
    std::deque<bool> confirmations;
    QStringList questions, messages, confirmes;
    bool horsDuFil = false;

    void Fil() {
        horsDuFil = horsDuFil || QThread::currentThread() != QCoreApplication::instance()->thread();
    }
    std::string Demande(const std::string &, const std::string &question,
                        const std::string &defaut) override {
        Fil();
        questions << QString::fromStdString(question);
        if (reponses.empty()) return defaut;
        std::string r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void Message(const std::string &texte) override {
        Fil();
        messages << QString::fromStdString(texte);
    }
    QStringList plages;
    std::deque<Choix> choix;
    std::string DemandeDansPlage(const std::string &titre, const std::string &question,
                                 const std::string &plage, const std::string &defaut) override {
        plages << QString::fromStdString(plage);
        return Demande(titre, question, defaut);
    }
    Choix EnregistrerAvant(const std::string &, const std::string &texte) override {
        Fil();
        confirmes << QString::fromStdString(texte);
        if (choix.empty()) return Choix::Annuler;
        const Choix r = choix.front();
        choix.pop_front();
        return r;
    }
    bool Confirme(const std::string &, const std::string &texte) override {
        Fil();
        confirmes << QString::fromStdString(texte);
        if (confirmations.empty()) return false;
        const bool r = confirmations.front();
        confirmations.pop_front();
        return r;
    }
};

// The text a user reads: a button's mnemonic mark is not part of it.
QString TexteDe(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return QString(b->text()).remove('&');
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w)) return m->toPlainText().section('\n', 0, 0);
    return {};
}

QString Q(const std::string &s) {
    return QString::fromStdString(s);
}

// A text fits when the font's metrics leave it inside the control, in a font no smaller than one can read.
constexpr int PoliceLisible = 8;
QString NeTientPas(const QWidget *w) {
    const QFontMetrics fm(w->font());
    const QRect dedans = w->contentsRect();
    QString texte;
    bool tient = true;
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        texte = l->text();
        tient = fm.horizontalAdvance(texte) <= dedans.width() && fm.height() <= dedans.height();
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        texte = TexteDe(b);
        const QSize voulu = b->sizeHint();
        tient = voulu.width() <= b->width() && fm.height() <= b->height();
    } else if (auto *cb = qobject_cast<const QComboBox *>(w)) {
        texte = cb->currentText();
        tient = cb->minimumSizeHint().width() <= cb->width() && fm.height() <= cb->height();
    } else if (auto *liste = qobject_cast<const QListWidget *>(w)) {
        texte = liste->item(0)->text();
        int hauteur = 0;
        for (int i = 0; i < liste->count(); ++i)
            hauteur += liste->sizeHintForRow(i);
        tient = liste->sizeHintForColumn(0) <= liste->viewport()->width() &&
                hauteur <= liste->viewport()->height();
    } else {
        return {};
    }
    if (!texte.isEmpty() && QFontInfo(w->font()).pixelSize() < PoliceLisible) tient = false;
    return tient ? QString()
                 : QString("%1 '%2' (%3 px font) does not fit %4x%5")
                       .arg(w->objectName(), texte)
                       .arg(QFontInfo(w->font()).pixelSize())
                       .arg(w->width())
                       .arg(w->height());
}

// The contrast of a text with its background in a picture: the commonest colour is the background, the text's
// core is the pixel that stands out most from it.
double ContrasteTexte(const QImage &image) {
    QHash<QRgb, int> compte;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++compte[image.pixel(x, y)];
    QRgb fond = 0;
    for (auto i = compte.cbegin(); i != compte.cend(); ++i)
        if (i.value() > compte.value(fond)) fond = i.key();
    double meilleur = 1;
    for (auto i = compte.cbegin(); i != compte.cend(); ++i)
        meilleur = std::max(meilleur, Contraste(QColor(fond), QColor(i.key())));
    return meilleur;
}

// The inside of a control, without its frame, where only its text and background are drawn.
QImage Dedans(QWidget *w, QRect r = {}) {
    if (r.isNull()) r = w->rect();
    return w->grab(r.adjusted(3, 3, -3, -3)).toImage();
}

// A dark palette of the kind a dark desktop theme gives.
QPalette PaletteSombre() {
    QPalette p;
    const QColor fond(45, 45, 45), base(30, 30, 30), texte(238, 238, 236);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::ToolTipBase, QPalette::AlternateBase})
        p.setColor(role, fond);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                      QPalette::BrightText})
        p.setColor(role, texte);
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(90, 90, 90));
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    return p;
}

QByteArray Lit(const QString &chemin) {
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void EcritTexte(const QString &chemin, const QString &texte) {
    QFile f(chemin);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(texte.toUtf8());
}

} // namespace

class FenetreTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitialiseProgramme(); }
    void init();
    void cleanup();

    void textes_data();
    void textes();
    void textesDeLaTable_data();
    void textesDeLaTable();
    void questionsEtMessages_data();
    void questionsEtMessages();
    void miseEnPage_data();
    void miseEnPage();
    void rapportsSansDefilementLateral();
    void rapportGranditAvecLaFenetre();
    void surbrillanceLisible();
    void contrastes_data();
    void contrastes();
    void focusVisible();
    void echelleAuClavier();
    void ordreDeTabulation();
    void listesFermeesEtMolette();
    void clicSurLeTexteDuCompte();
    void dialoguesDeQtDansLaLangue();
    void raccourcis();
    void quitterAvecParametresNonEnregistres();
    void enregistrerEnQuittant_data();
    void enregistrerEnQuittant();
    void plagesDesQuestions();
    void debutEtFinDuRapport();
    void aPropos();
    void langueGardeLesCoches();
    void listeVersCompte_data();
    void listeVersCompte();
    void compteVersListe_data();
    void compteVersListe();
    void cochesExclusives_data();
    void cochesExclusives();
    void aideEtRetour();
    void rapportEnPoliceFixe();
    void modifier();
    void evaluationHorsDuFilDeLaFenetre();
    void donnesChoisies();
    void annulation();
    void magasinAbime();
    void tableauDesSurencheres_data();
    void tableauDesSurencheres();
    void enregistrementEtRechargement();
    void fichierIllisibleAuDemarrage();
    void fichierDeValeursAbime();
    // Last: once the application was told to exit, no event loop runs again in this process.
    void quitter();

  private:
    void Cree();
    template <class T = QWidget> T *Controle(const QString &nom) {
        T *w = fenetre_->findChild<T *>(nom);
        if (!w) qFatal("no control %s", qPrintable(nom));
        return w;
    }
    void Clique(const QString &bouton) { Controle<QAbstractButton>(bouton)->click(); }
    // The parameter records of the window's session.
    TComptes &ComptePoints() { return fenetre_->session().ComptePoints; }

    std::unique_ptr<QTemporaryDir> donnees_;
    Script *script_ = nullptr;
    std::unique_ptr<FenetrePrincipale> fenetre_;
};

void FenetreTest::init() {
    // Each test starts from a new data directory, the SEF defaults and empty personal systems.
    donnees_ = std::make_unique<QTemporaryDir>();
    qputenv("appData", donnees_->path().toLocal8Bit());
    Cree();
}

void FenetreTest::Cree() {
    auto script = std::make_unique<Script>();
    script_ = script.get();
    fenetre_.reset();
    fenetre_ = std::make_unique<FenetrePrincipale>(std::move(script));
    fenetre_->resize(1024, 768);
    fenetre_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
}

void FenetreTest::cleanup() {
    fenetre_.reset();
}

void FenetreTest::textes_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("francais");
    QTest::addColumn<QString>("anglais");
    QTest::newRow("title") << "ET1"
                           << " Choix des paramètres de calcul des points"
                           << " Choice of points computing parameters";
    QTest::newRow("SEF") << "ET2"
                         << " système SEF"
                         << " System SEF";
    QTest::newRow("B") << "ET4"
                       << " système personnel B"
                       << " System personnel B";
    QTest::newRow("row 1") << "LA1_1"
                           << " Bonus ARD ARV ADV RDV"
                           << " Bonus AKQ AKJ AQJ KQJ";
    QTest::newRow("row 11") << "LA2_11"
                            << " Malus 3 perdantes immédiates"
                            << " Malus 3  immediate losers";
    QTest::newRow("row 25") << "LA3_25"
                            << " Malus fit exact sans honneur"
                            << " Malus fit exact without HC";
    QTest::newRow("return") << "Button1"
                            << " Retour"
                            << " Retour";
    QTest::newRow("help") << "SpeedButton1"
                          << " Présentation"
                          << " Presentation";
    QTest::newRow("modify") << "SpeedButton2"
                            << " Modifier un système"
                            << " Modify a system";
    QTest::newRow("save") << "SpeedButton3"
                          << " Enregistrer les modifications"
                          << " Save modifications";
    QTest::newRow("overbids") << "SpeedButton4"
                              << " Bornes des surenchères"
                              << " Bounds of overbids";
    QTest::newRow("evaluate") << "SpeedButton6"
                              << " Evaluer un système"
                              << " Evaluate a system";
    QTest::newRow("compare") << "SpeedButton7"
                             << " Comparaison des systèmes"
                             << " Comparison of the systems";
    QTest::newRow("cancel") << "Annuler"
                            << "Annuler"
                            << "Cancel";
    QTest::newRow("values") << "SpeedButton5"
                            << " Valeurs d'un système"
                            << " Dispay the values of a count";
    QTest::newRow("quit") << "SpeedButton8"
                          << " Quitter"
                          << " Quit";
    QTest::newRow("introduction")
        << "Memo1"
        << "  Vous pouvez évaluer six systèmes de compte de points différents sur un nombre convenu de "
           "donnes "
           "aléatoires. Notez qu'au-delà de 100 000 donnes il n'y a plus d'amélioration significative des "
           "résultats."
        << "  You can value six systems of points count with a number of random deals that you choose. "
           "(Beyond "
           "100 000 deals there is no more improvement of results.)";
}

void FenetreTest::textes() {
    QFETCH(QString, nom);
    QFETCH(QString, francais);
    QFETCH(QString, anglais);
    QWidget *w = Controle(nom);
    const QString bulle = Controle("LA1_9")->toolTip();
    QCOMPARE(TexteDe(w), francais); // at start-up
    Clique("SpeedButton10");
    QCOMPARE(TexteDe(w), anglais);
    QCOMPARE(fenetre_->windowTitle(), QString("Choix et évaluation des paramètres de calcul des points"));
    Clique("SpeedButton9");
    QCOMPARE(TexteDe(w), francais);
    // The hints are the same French texts in both languages.
    QCOMPARE(bulle, QString(" -1 point pour RD, RV, DV ou R D V sec"));
    QCOMPARE(Controle("LA1_9")->toolTip(), bulle);
}

void FenetreTest::textesDeLaTable_data() {
    QTest::addColumn<bool>("anglais");
    QTest::newRow("fr") << false;
    QTest::newRow("en") << true;
}

void FenetreTest::textesDeLaTable() {
    // Every caption, legend and hint against the language table, built apart from the window's.
    QFETCH(bool, anglais);
    Session table;
    table.ChangeLangue(anglais ? Langue::Anglais : Langue::Francais);
    Clique(anglais ? "SpeedButton10" : "SpeedButton9");
    QStringList ecarts;
    auto compare = [&](const QString &nom, const QString &vu, const std::string &attendu) {
        if (vu != Q(attendu)) ecarts << QString("%1: '%2' instead of '%3'").arg(nom, vu, Q(attendu));
    };
    for (int i = 0; i < 4; ++i)
        compare(QString("ET%1").arg(i + 1), TexteDe(Controle(QString("ET%1").arg(i + 1))),
                table.L(LegendeTitreEditeur + i));
    for (int c = 1; c <= 3; ++c) {
        auto *clb = Controle<QListWidget>(QString("CLB%1").arg(c));
        compare(clb->objectName(), clb->item(0)->text(), table.L(LegendeCompteMiltonWork));
        compare(clb->objectName(), clb->item(1)->text(), table.L(LegendeCompteZar));
        for (int u = 1; u <= 25; ++u) {
            QWidget *la = Controle(QString("LA%1_%2").arg(c).arg(u));
            compare(la->objectName(), TexteDe(la), table.L(u));
            compare(la->objectName() + " hint", la->toolTip(), table.PointsHints[u]);
        }
    }
    compare("Button1", TexteDe(Controle("Button1")), table.L(LegendeRetour));
    for (int i = 0; i < 8; ++i) {
        QWidget *b = Controle(QString("SpeedButton%1").arg(i + 1));
        compare(b->objectName(), TexteDe(b), table.L(LegendePremiereCommande + i));
        if (b->toolTip().isEmpty()) ecarts << b->objectName() + " has no tooltip";
    }
    const std::vector<std::string> introduction = TexteIntroduction(table.langue);
    compare("Memo1", Controle<QPlainTextEdit>("Memo1")->toPlainText(),
            std::accumulate(std::next(introduction.begin()), introduction.end(), introduction.front(),
                            [](const std::string &a, const std::string &b) { return a + "\n" + b; }));
    compare("Annuler", TexteDe(Controle("Annuler")), Progression(table.langue).annuler);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts.join('\n')));
}

void FenetreTest::questionsEtMessages_data() {
    // The prompts and messages of the commands, as a user reads them.
    QTest::addColumn<bool>("anglais");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("messages");
    const QString systemeFr = "Entrez le numéro du système : 1:SEF; 2:Personnel A; 3:Personnel B; 4:Zar; "
                              "5:Kaplan-Rubens; 6:Charles-Gigault";
    QTest::newRow("fr evaluate, system 7") << false << "SpeedButton6" << QStringList{"7"}
                                           << QStringList{systemeFr} << QStringList{" Valeur incorrecte"};
    QTest::newRow("fr evaluate, 0 deals")
        << false << "SpeedButton6" << QStringList{"2", "0"} << QStringList{systemeFr, "Entrez un nombre"}
        << QStringList{"Valeur incorrecte"};
    QTest::newRow("en evaluate, 0 deals")
        << true << "SpeedButton6" << QStringList{"1", "0"}
        << QStringList{"Enter the number of the system : 1:SEF; 2:PersonalA; 3:PersonalB; 4:Zar; "
                       "5:Kaplan-Rubens; 6:Charles-Gigault",
                       "Entrez un nombre"}
        << QStringList{"Valeur incorrecte"};
    QTest::newRow("fr values, never evaluated")
        << false << "SpeedButton5" << QStringList{"2"} << QStringList{systemeFr}
        << QStringList{" Vous n'avez pas encore évalué ce système, vous n'avez aucune valeur pour lui"};
    QTest::newRow("en values, system 0")
        << true << "SpeedButton5" << QStringList{"0"}
        << QStringList{"Enter the system number : 1:SEF; 2:Personal A; 3:Personal B; 4:Zar; 5:Kaplan-Rubens; "
                       "6:Charles-Gigault"}
        << QStringList{" Incorrect value"};
}

void FenetreTest::questionsEtMessages() {
    QFETCH(bool, anglais);
    QFETCH(QString, bouton);
    QFETCH(QStringList, reponses);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, messages);
    if (anglais) Clique("SpeedButton10");
    for (const QString &r : reponses)
        script_->reponses.push_back(r.toStdString());
    Clique(bouton);
    QCOMPARE(script_->questions, questions);
    QCOMPARE(script_->messages, messages);
    QVERIFY(!fenetre_->CalculEnCours());
}

void FenetreTest::miseEnPage_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<bool>("anglais");
    for (const QSize &taille : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440),
                                QSize(Disposition::LargeurMinimale, Disposition::HauteurMinimale)})
        for (bool anglais : {false, true})
            QTest::addRow("%dx%d %s", taille.width(), taille.height(), anglais ? "en" : "fr")
                << taille.width() << taille.height() << anglais;
}

void FenetreTest::miseEnPage() {
    // What a user sees: every text inside its control at a readable size, and no control on another; with a
    // report open, the report's text clear of its return button and the language buttons within reach.
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(bool, anglais);
    fenetre_->resize(largeur, hauteur);
    if (anglais) Clique("SpeedButton10");
    QCoreApplication::processEvents();
    QStringList fautes;
    QList<QWidget *> visibles;
    for (QWidget *w : fenetre_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) visibles << w;
    for (QWidget *w : visibles)
        if (const QString f = NeTientPas(w); !f.isEmpty()) fautes << f;
    for (int i = 0; i < visibles.size(); ++i)
        for (int j = i + 1; j < visibles.size(); ++j)
            if (visibles[i]->geometry().intersects(visibles[j]->geometry()))
                fautes << visibles[i]->objectName() + " over " + visibles[j]->objectName();
    for (GenreRapport genre : {GenreRapport::Tableaux, GenreRapport::Valeurs, GenreRapport::Aide}) {
        fenetre_->ChangeMemoValeurs(genre);
        const QRect texte = Controle("Memo2")->geometry();
        for (const char *nom : {"Button1", "SpeedButton9", "SpeedButton10", "APropos"}) {
            QWidget *w = Controle(nom);
            if (!w->isVisible() || w->geometry().intersects(texte) ||
                !fenetre_->rect().contains(w->geometry()))
                fautes << QString("report %1 hides %2").arg(static_cast<int>(genre)).arg(nom);
            if (const QString f = NeTientPas(w); !f.isEmpty()) fautes << f;
        }
        if (!fenetre_->rect().contains(Controle("Progression")->geometry()))
            fautes << QString("report %1: progress line out of the window").arg(static_cast<int>(genre));
        // The return button shows its whole text, whatever the style's padding.
        if (Controle("Button1")->height() < Controle("Button1")->sizeHint().height())
            fautes << QString("report %1: return button lower than its text").arg(static_cast<int>(genre));
    }
    fenetre_->Retourne();
    // The command buttons keep the same margin left, right and below.
    const QRect premier = Controle("SpeedButton5")->geometry(),
                dernier = Controle("SpeedButton8")->geometry();
    const int gauche = premier.x(), droite = largeur - 1 - dernier.right(),
              bas = hauteur - 1 - dernier.bottom();
    if (qAbs(gauche - droite) > 1 || qAbs(gauche - bas) > 2)
        fautes << QString("button margins: left %1, right %2, bottom %3").arg(gauche).arg(droite).arg(bas);
    // The introduction takes the height of the editor: the language buttons end level with its last row.
    if (qAbs(Controle("SpeedButton9")->geometry().bottom() - Controle("LA3_25")->geometry().bottom()) > 1)
        fautes << "the introduction leaves the space under it empty";
    // From 1920 x 1080 up it is read whole without scrolling, in the design's size or larger.
    auto *intro = Controle<QPlainTextEdit>("Memo1");
    QCoreApplication::processEvents();
    if (largeur >= 1920 && intro->verticalScrollBar()->maximum() > 0)
        fautes << QString("the introduction scrolls (%1 px font)").arg(QFontInfo(intro->font()).pixelSize());
    if (largeur >= 1920 &&
        QFontInfo(intro->font()).pixelSize() <= Disposition(largeur, hauteur).Police(9) - 1)
        fautes << "the introduction's font is smaller than the design's";
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join('\n')));
}

void FenetreTest::rapportsSansDefilementLateral() {
    // At the size the layout is drawn for, the widest line of every report is read without scrolling.
    script_->reponses = {"1", "2"};
    script_->confirmations = {true};
    QSignalSpy fin(fenetre_.get(), &FenetrePrincipale::calculTermine);
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    auto verifie = [&](const char *quoi) {
        QCoreApplication::processEvents();
        QVERIFY2(rapport->toPlainText().size() > 100, quoi);
        QVERIFY2(rapport->horizontalScrollBar()->maximum() == 0, quoi);
        QVERIFY2(QFontInfo(rapport->font()).pixelSize() >= PoliceLisible, quoi);
    };
    Clique("SpeedButton6");
    QVERIFY(fin.wait(120000));
    verifie("evaluation");
    script_->reponses = {"1"};
    Clique("SpeedButton5");
    verifie("values");
    Clique("SpeedButton7");
    verifie("comparison");
    Clique("SpeedButton4");
    verifie("overbids");
    Clique("SpeedButton1");
    verifie("help");
    Clique("SpeedButton10");
    Clique("SpeedButton4");
    verifie("overbids, English");
}

void FenetreTest::rapportGranditAvecLaFenetre() {
    // A table's font grows with the report area, stays of fixed pitch, and its widest line still fits.
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    int precedente = 0;
    for (const QSize &taille : {QSize(1024, 768), QSize(1920, 1080), QSize(2560, 1440)}) {
        fenetre_->resize(taille);
        Clique("SpeedButton4");
        QCoreApplication::processEvents();
        const QFontInfo police(rapport->font());
        QVERIFY2(police.fixedPitch(), qPrintable(police.family()));
        QCOMPARE(rapport->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(police.pixelSize() > precedente, qPrintable(QString::number(police.pixelSize())));
        precedente = police.pixelSize();
    }
    QVERIFY(precedente >= 18);
}

void FenetreTest::surbrillanceLisible() {
    // The highlighted item of an open list: its text stands out from its background.
    auto *cb = Controle<QComboBox>("CB1_12");
    cb->showPopup();
    QAbstractItemView *vue = cb->view();
    QVERIFY(QTest::qWaitForWindowExposed(vue->window()));
    const QRect item = vue->visualRect(vue->currentIndex());
    QVERIFY(item.isValid());
    const QImage image = vue->viewport()->grab(item).toImage();
    int clair = 0, sombre = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int l = qGray(image.pixel(x, y));
            clair = std::max(clair, l);
            sombre = std::min(sombre, l);
        }
    cb->hidePopup();
    QVERIFY2(clair - sombre >= 128, qPrintable(QString("lightest %1, darkest %2").arg(clair).arg(sombre)));
}

void FenetreTest::contrastes_data() {
    QTest::addColumn<bool>("sombre");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void FenetreTest::contrastes() {
    // Every text of the editor and the highlighted item of every open list read at a contrast of 4.5 : 1 or
    // more, under a light and a dark palette: the labels' green and pink, the scale lists, the values, and
    // the lists of the chart window and of the export dialog.
    QFETCH(bool, sombre);
    // The application's palette comes back whatever happens here: the other tests draw in the light one.
    struct RemetPalette {
        QPalette avant = QApplication::palette();
        ~RemetPalette() { QApplication::setPalette(avant); }
    } remet;
    if (sombre) QApplication::setPalette(PaletteSombre());
    Cree();
    QStringList fautes;
    const auto mesure = [&](const QString &quoi, const QImage &image) {
        if (const double c = ContrasteTexte(image); c < 4.5)
            fautes << QString("%1: contrast %2").arg(quoi).arg(c, 0, 'f', 2);
    };
    for (const char *nom : {"ET1", "ET2", "LA1_1", "LA2_9", "LA3_12", "LA1_25", "CB1_5", "CB3_24"})
        mesure(nom, Dedans(Controle(nom)));
    auto *clb = Controle<QListWidget>("CLB1");
    mesure("CLB1", Dedans(clb->viewport(), clb->visualItemRect(clb->item(0))));
    const auto liste = [&](const QString &quoi, QComboBox *cb) {
        cb->showPopup();
        QAbstractItemView *vue = cb->view();
        if (!QTest::qWaitForWindowExposed(vue->window())) fautes << quoi + ": no popup";
        mesure(quoi + " highlighted item", Dedans(vue->viewport(), vue->visualRect(vue->currentIndex())));
        cb->hidePopup();
    };
    liste("CB1_12", Controle<QComboBox>("CB1_12"));
    fenetre_->session().VCP.EchantillonTaille[4] = 8;
    script_->reponses = {"4"};
    Clique("SpeedButton5");
    Clique("BoutonGraphiques");
    FenetreGraphiques *g = fenetre_->resultats().fenetreGraphiques();
    QVERIFY(g && QTest::qWaitForWindowExposed(g));
    liste("chart kind", g->genre());
    liste("chart category", g->categorie());
    g->close();
    const std::unique_ptr<QFileDialog> d(
        CreeDialogueFichier(fenetre_.get(), "Exporter", {"Texte (*.txt)", "Valeurs CSV (*.csv)"}, "Zar"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto *types = d->findChild<QComboBox *>("fileTypeCombo");
    QVERIFY(types);
    liste("file types", types);
    d->close();
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join('\n')));
}

void FenetreTest::focusVisible() {
    // A control of the editor that has the keyboard focus is drawn otherwise than without it.
    fenetre_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
    Controle("SpeedButton1")->setFocus();
    for (const char *nom : {"CB1_5", "CB3_25", "CLB2"}) {
        QWidget *w = Controle(nom);
        const QImage sans = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        QVERIFY2(w->hasFocus(), nom);
        QVERIFY2(w->grab().toImage() != sans, nom);
        Controle("SpeedButton1")->setFocus();
    }
}

void FenetreTest::echelleAuClavier() {
    // The high-card scale by keyboard: Down reaches the Zar item, Space checks it, Up and Space go back.
    fenetre_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
    auto *clb = Controle<QListWidget>("CLB2");
    clb->setFocus(Qt::TabFocusReason);
    QVERIFY(clb->hasFocus());
    clb->setCurrentRow(0);
    QTest::keyClick(clb, Qt::Key_Down);
    QTest::keyClick(clb, Qt::Key_Space);
    QCOMPARE(clb->item(1)->checkState(), Qt::Checked);
    QCOMPARE(clb->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(ComptePoints()[2].PHO, 'Z');
    QTest::keyClick(clb, Qt::Key_Up);
    QTest::keyClick(clb, Qt::Key_Space);
    QCOMPARE(ComptePoints()[2].PHO, 'M');
    QVERIFY(clb->selectedItems().isEmpty());
}

void FenetreTest::ordreDeTabulation() {
    // Tab goes down each column, its scale list first, then along the command buttons.
    QStringList attendu, vu;
    for (int c = 1; c <= 3; ++c) {
        attendu << QString("CLB%1").arg(c);
        for (int u = 1; u <= 25; ++u)
            attendu << QString("CB%1_%2").arg(c).arg(u);
    }
    for (int i = 1; i <= 8; ++i)
        attendu << QString("SpeedButton%1").arg(i);
    QWidget *w = Controle("CLB1");
    while (vu.size() < attendu.size()) {
        vu << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() & Qt::TabFocus ? false : true);
    }
    QCOMPARE(vu, attendu);
}

void FenetreTest::listesFermeesEtMolette() {
    // The wheel over a closed list scrolls past it: neither the list nor the record changes.
    auto *cb = Controle<QComboBox>("CB1_12");
    const int avant = cb->currentIndex();
    const QPoint centre = cb->rect().center();
    QWheelEvent molette(centre, cb->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(cb, &molette);
    QCOMPARE(cb->currentIndex(), avant);
    QCOMPARE(ComptePoints()[1].Chicane, ValeursSEF().Chicane);
}

void FenetreTest::clicSurLeTexteDuCompte() {
    // A click on an item's text checks it, as a click on its box does; nothing is shown as selected.
    auto *clb = Controle<QListWidget>("CLB2");
    const QRect zar = clb->visualItemRect(clb->item(1));
    QTest::mouseClick(clb->viewport(), Qt::LeftButton, {}, QPoint(zar.right() - 10, zar.center().y()));
    QCOMPARE(clb->item(1)->checkState(), Qt::Checked);
    QCOMPARE(ComptePoints()[2].PHO, 'Z');
    const QRect milton = clb->visualItemRect(clb->item(0));
    QTest::mouseClick(clb->viewport(), Qt::LeftButton, {}, QPoint(milton.center().x(), milton.center().y()));
    QCOMPARE(clb->item(0)->checkState(), Qt::Checked);
    QCOMPARE(clb->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(ComptePoints()[2].PHO, 'M');
    QVERIFY(clb->selectedItems().isEmpty());
}

void FenetreTest::dialoguesDeQtDansLaLangue() {
    // The buttons of Qt's own dialogs follow the window's language.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
    Clique("SpeedButton10");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    Clique("SpeedButton9");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
}

void FenetreTest::raccourcis() {
    fenetre_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
    QTest::keyClick(fenetre_.get(), Qt::Key_F1);
    QVERIFY(Controle("Button1")->isVisible());
    QVERIFY(
        Controle<QPlainTextEdit>("Memo2")->toPlainText().contains(" Avec cette application vous pouvez :"));
    QTest::keyClick(fenetre_.get(), Qt::Key_Escape);
    QVERIFY(!Controle("Button1")->isVisible());
    QTest::keyClick(fenetre_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(script_->confirmes.size(), 1); // the save's confirmation
    // Each command has a mnemonic of its own.
    QSet<QChar> lettres;
    for (int i = 1; i <= 8; ++i) {
        const QString texte = Controle<QAbstractButton>(QString("SpeedButton%1").arg(i))->text();
        QVERIFY2(texte.count('&') == 1, qPrintable(texte));
        lettres << texte[texte.indexOf('&') + 1].toLower();
    }
    QCOMPARE(lettres.size(), 8);
}

void FenetreTest::quitterAvecParametresNonEnregistres() {
    // Edited parameters are not lost without a word: Quit asks, and Cancel keeps the window.
    QVERIFY(!fenetre_->ParametresNonEnregistres());
    auto *cb = Controle<QComboBox>("CB2_5");
    cb->setCurrentIndex(3);
    emit cb->activated(3);
    QVERIFY(fenetre_->ParametresNonEnregistres());
    fenetre_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
    QTest::keyClick(fenetre_.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(
        script_->confirmes,
        QStringList{"Les paramètres ont été modifiés et ne sont pas enregistrés. Les enregistrer avant de "
                    "quitter ?"});
    QVERIFY(fenetre_->isVisible());
    QVERIFY(!fenetre_->close());
    // Once saved, nothing is asked.
    script_->confirmations = {true};
    Clique("SpeedButton3");
    QVERIFY(!fenetre_->ParametresNonEnregistres());
    QVERIFY(fenetre_->close());
    QCOMPARE(script_->confirmes.size(), 3);
}

void FenetreTest::enregistrerEnQuittant_data() {
    QTest::addColumn<int>("choix");
    QTest::addColumn<bool>("ferme");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("save") << int(Dialogues::Choix::Enregistrer) << true << true;
    QTest::newRow("discard") << int(Dialogues::Choix::Abandonner) << true << false;
    QTest::newRow("cancel") << int(Dialogues::Choix::Annuler) << false << false;
}

void FenetreTest::enregistrerEnQuittant() {
    // Closing with unsaved edits offers Save, Discard and Cancel; Save writes the parameters without a second
    // question and closes.
    QFETCH(int, choix);
    QFETCH(bool, ferme);
    QFETCH(bool, enregistre);
    auto *cb = Controle<QComboBox>("CB2_5");
    cb->setCurrentIndex(3);
    emit cb->activated(3);
    script_->choix = {static_cast<Dialogues::Choix>(choix)};
    QCOMPARE(fenetre_->close(), ferme);
    QCOMPARE(script_->confirmes.size(), 1);
    const QString fichier = donnees_->filePath("Evaluation_des_mains/ParametresDesComptesDePoints.txt");
    QCOMPARE(QFileInfo::exists(fichier), enregistre);
    if (enregistre) {
        TComptes relus = ComptesInitiaux();
        QCOMPARE(ChargeParametresDesComptesDePoints(fichier.toStdString(), relus).etat,
                 ResultatLecture::Etat::Lu);
        QCOMPARE(relus[2].Longueur, 2.0f);
    }
}

void FenetreTest::plagesDesQuestions() {
    // The prompts for a system and for a number of deals show the values they accept beside the question.
    script_->reponses = {"9"};
    Clique("SpeedButton5");
    script_->reponses = {"1", "0"};
    Clique("SpeedButton6");
    QCOMPARE(script_->plages, (QStringList{"de 1 à 6", "de 1 à 6", "de 1 à 1 000 000"}));
    Clique("SpeedButton10");
    script_->plages.clear();
    script_->reponses = {"0"};
    Clique("SpeedButton5");
    QCOMPARE(script_->plages, QStringList{"from 1 to 6"});
}

void FenetreTest::debutEtFinDuRapport() {
    // Ctrl+End and Ctrl+Home go to the end and the start of a report, wherever the focus is.
    fenetre_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
    Clique("SpeedButton1");
    Controle("CB1_3")->setFocus();
    QScrollBar *barre = Controle<QPlainTextEdit>("Memo2")->verticalScrollBar();
    QVERIFY(barre->maximum() > 0);
    QCOMPARE(barre->value(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(barre->value(), barre->maximum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(barre->value(), 0);
}

void FenetreTest::aPropos() {
    Clique("APropos");
    QCOMPARE(script_->messages.size(), 1);
    QVERIFY(script_->messages[0].startsWith(QString("Vasterel ") + VASTEREL_VERSION));
}

void FenetreTest::langueGardeLesCoches() {
    // Column 1 counts Milton Work (SEF default), column 2 Zar, column 3 neither.
    ComptePoints()[2].PHO = 'Z';
    fenetre_->Initialise();
    const QList<QList<Qt::CheckState>> attendu{
        {Qt::Checked, Qt::Unchecked}, {Qt::Unchecked, Qt::Checked}, {Qt::Unchecked, Qt::Unchecked}};
    for (const char *bouton : {"SpeedButton10", "SpeedButton9", "SpeedButton10"}) {
        Clique(bouton);
        const bool anglais = QString(bouton) == "SpeedButton10";
        for (int c = 1; c <= 3; ++c) {
            auto *clb = Controle<QListWidget>(QString("CLB%1").arg(c));
            QCOMPARE(clb->count(), 2);
            QCOMPARE(clb->item(0)->text(), anglais ? QString(" PHo count Milton Work   4    3  2    1")
                                                   : QString(" PHo compte Milton Work   4    3  2    1"));
            QCOMPARE(clb->item(1)->text(), anglais ? QString(" PHo count Zar Tessik    4.5  3  1.5  0.5")
                                                   : QString(" PHo compte Zar Tessik    4.5  3  1.5  0.5"));
            QCOMPARE((QList<Qt::CheckState>{clb->item(0)->checkState(), clb->item(1)->checkState()}),
                     attendu[c - 1]);
        }
    }
    QCOMPARE(ComptePoints()[1].PHO, 'M');
    QCOMPARE(ComptePoints()[2].PHO, 'Z');
}

void FenetreTest::listeVersCompte_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("valeur");
    QTest::newRow("row 1, half") << 2 << 1 << 1 << 0.5f;
    QTest::newRow("row 5, last item is 2") << 1 << 5 << 3 << 2.0f;
    QTest::newRow("row 10, malus") << 3 << 10 << 0 << -1.0f;
    QTest::newRow("row 24, half malus") << 2 << 24 << 1 << -0.5f;
    QTest::newRow("row 13, whole") << 3 << 13 << 4 << 4.0f;
    QTest::newRow("row 17, fit -4") << 2 << 17 << 0 << -4.0f;
    QTest::newRow("row 22, fit +4") << 1 << 22 << 8 << 4.0f;
}

void FenetreTest::listeVersCompte() {
    QFETCH(int, colonne);
    QFETCH(int, ligne);
    QFETCH(int, index);
    QFETCH(float, valeur);
    const TCompte avant = ComptePoints()[colonne];
    auto *cb = Controle<QComboBox>(QString("CB%1_%2").arg(colonne).arg(ligne));
    // What a choice in the drop-down part does.
    cb->setCurrentIndex(index);
    emit cb->activated(index);
    QCOMPARE(ComptePoints()[colonne].Ligne(ligne), valeur);
    for (int u = 1; u <= 25; ++u)
        if (u != ligne) QCOMPARE(ComptePoints()[colonne].Ligne(u), avant.Ligne(u));
    for (int c = 1; c <= 3; ++c)
        if (c != colonne) QCOMPARE(ComptePoints()[c].Ligne(ligne), c == 1 ? ValeursSEF().Ligne(ligne) : 0.0f);
}

void FenetreTest::compteVersListe_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<float>("valeur");
    QTest::addColumn<QString>("montre");
    QTest::newRow("row 13: 1.5 shows 2") << 13 << 1.5f << " 2";
    QTest::newRow("row 1: 0.25 shows 0") << 1 << 0.25f << " 0";
    QTest::newRow("row 1: 0.75 shows 1") << 1 << 0.75f << " 1";
    QTest::newRow("row 5: 2") << 5 << 2.0f << " 2";
    QTest::newRow("row 23: -0.5") << 23 << -0.5f << "-0.5";
    QTest::newRow("row 18: -3") << 18 << -3.0f << "-3";
    QTest::newRow("row 1: 3 is shown as it is") << 1 << 3.0f << " 3";
    QTest::newRow("row 14: -2 is shown as it is") << 14 << -2.0f << "-2";
}

void FenetreTest::compteVersListe() {
    QFETCH(int, ligne);
    QFETCH(float, valeur);
    QFETCH(QString, montre);
    ComptePoints()[3].Ligne(ligne) = valeur;
    fenetre_->Initialise();
    auto *cb = Controle<QComboBox>(QString("CB3_%1").arg(ligne));
    QCOMPARE(cb->currentIndex() >= 0 ? cb->currentText() : cb->placeholderText(), montre);
    // Showing a value never changes it.
    QCOMPARE(ComptePoints()[3].Ligne(ligne), valeur);
    // A value shown apart is replaced by the user's next choice.
    cb->setCurrentIndex(0);
    emit cb->activated(0);
    QCOMPARE(ComptePoints()[3].Ligne(ligne), ChercheValeurDepuisIndex(0, ligne));
    QCOMPARE(cb->currentText(), cb->itemText(0));
}

void FenetreTest::cochesExclusives_data() {
    QTest::addColumn<char>("lettre");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("coche");
    QTest::addColumn<QList<bool>>("coches");
    QTest::addColumn<char>("apres");
    QTest::newRow("Zar over Milton Work") << 'M' << 1 << true << QList<bool>{false, true} << 'Z';
    QTest::newRow("Milton Work over Zar") << 'Z' << 0 << true << QList<bool>{true, false} << 'M';
    QTest::newRow("first choice") << '\0' << 0 << true << QList<bool>{true, false} << 'M';
    QTest::newRow("unchecking the only one") << 'M' << 0 << false << QList<bool>{false, false} << 'M';
    QTest::newRow("unchecking Zar") << 'Z' << 1 << false << QList<bool>{false, false} << 'Z';
}

void FenetreTest::cochesExclusives() {
    QFETCH(char, lettre);
    QFETCH(int, item);
    QFETCH(bool, coche);
    QFETCH(QList<bool>, coches);
    QFETCH(char, apres);
    ComptePoints()[2].PHO = lettre;
    fenetre_->Initialise();
    auto *clb = Controle<QListWidget>("CLB2");
    // A click on the item's check box.
    clb->item(item)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(
        (QList<bool>{clb->item(0)->checkState() == Qt::Checked, clb->item(1)->checkState() == Qt::Checked}),
        coches);
    QCOMPARE(ComptePoints()[2].PHO, apres);
    QCOMPARE(ComptePoints()[1].PHO, 'M');
    QCOMPARE(clb->selectedItems().size(), 0);
}

void FenetreTest::aideEtRetour() {
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    const QRect repos = rapport->geometry();
    Clique("SpeedButton1");
    QVERIFY(rapport->toPlainText().contains(" Avec cette application vous pouvez :"));
    QVERIFY(rapport->toPlainText().contains("README"));
    QVERIFY(Controle("Label1")->isVisible() && Controle("Button1")->isVisible());
    // The help covers everything right of the second column.
    const QRect aide = rapport->geometry();
    QVERIFY(aide.left() > Controle("CB2_1")->geometry().right() && aide.left() < Controle("CB3_1")->x());
    QVERIFY(aide.top() < repos.top() && aide.width() > repos.width());

    // Another report replaces it; a report does not change language once written.
    Clique("SpeedButton10");
    QVERIFY(rapport->toPlainText().contains(" Avec cette application vous pouvez :"));
    Clique("SpeedButton1");
    QVERIFY(rapport->toPlainText().contains(" With this software you can :"));
    QVERIFY(!rapport->toPlainText().contains(" Avec cette application"));
    QCOMPARE(rapport->geometry(), aide);

    Clique("Button1");
    QVERIFY(rapport->toPlainText().isEmpty());
    QVERIFY(!Controle("Label1")->isVisible() && !Controle("Button1")->isVisible());
    QCOMPARE(rapport->x(), repos.x());
    QCOMPARE(rapport->geometry().top(), repos.top());
    QVERIFY(rapport->width() > repos.width()); // a little wider than at start-up
}

void FenetreTest::rapportEnPoliceFixe() {
    // Result tables and stored values (what the commands open at their start) are in a fixed-pitch font
    // whatever fonts the system has, and keep their columns. The window asks for the fonts the program names.
    QCOMPARE(QString(PoliceFederale), QString("Tahoma"));
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    for (GenreRapport genre : {GenreRapport::Tableaux, GenreRapport::Valeurs}) {
        fenetre_->ChangeMemoValeurs(genre);
        QVERIFY(QFontInfo(rapport->font()).fixedPitch());
        QCOMPARE(rapport->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(Controle("Label1")->isVisible() && Controle("Button1")->isVisible());
    }
    // The tables of kind 1 cover everything right of the first column, the stored values the whole editor.
    fenetre_->ChangeMemoValeurs(GenreRapport::Tableaux);
    QVERIFY(rapport->x() > Controle("CB1_1")->geometry().right() && rapport->x() < Controle("CB2_1")->x());
    fenetre_->ChangeMemoValeurs(GenreRapport::Valeurs);
    QVERIFY(rapport->x() < Controle("LA1_1")->x());
}

void FenetreTest::modifier() {
    Clique("SpeedButton2");
    QCOMPARE(
        script_->messages,
        QStringList{" Modifiez à votre guise les valeurs des paramètres dans la colonne de votre choix."});
    Clique("SpeedButton10");
    Clique("SpeedButton2");
    QCOMPARE(script_->messages.last(),
             QString(" Modify the parameters values in the column of your choice."));
}

void FenetreTest::evaluationHorsDuFilDeLaFenetre() {
    // The questions are asked on the window's thread before the run, the confirmation after it; while the
    // run goes on, the editor and the other commands wait, so it counts with the parameters it started with.
    script_->reponses = {"1", "21"};
    script_->confirmations = {true};
    QSignalSpy fin(fenetre_.get(), &FenetrePrincipale::calculTermine);
    Clique("SpeedButton6");
    QVERIFY(fenetre_->CalculEnCours());
    for (const char *nom : {"CB1_1", "CLB2", "SpeedButton3", "SpeedButton5", "SpeedButton8", "SpeedButton10"})
        QVERIFY2(!Controle(nom)->isEnabled(), nom);
    QVERIFY(fin.wait(120000));
    // The system, the number of deals, then the seed (the program's own by default) and a condition (none).
    QCOMPARE(script_->questions.size(), 4);
    QVERIFY(script_->questions[2].startsWith("Graine des donnes aléatoires"));
    QCOMPARE(script_->confirmes.size(), 1);
    QVERIFY(script_->messages.isEmpty());
    QVERIFY(!script_->horsDuFil);
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    QVERIFY(rapport->toPlainText().contains(" % de donnes réussies à SA à n+ trics avec x PHo"));
    // The header gives the whole run, not its last progress report; the pace closes the report.
    const QStringList lignes = rapport->toPlainText().split('\n');
    QVERIFY2(lignes[0].contains(QRegularExpression(" 21 / +21$")), qPrintable(lignes[0]));
    QVERIFY2(
        lignes.last().contains(QRegularExpression(
            "^ 21 donnes en [0-9]+,[0-9] s, soit [0-9 \u202f\u00a0]+ donnes par heure\\. 0 d'entre elles "
            "venaient du magasin des donnes résolues\\.$")),
        qPrintable(lignes.last()));
    QVERIFY(Controle("CB1_1")->isEnabled() && Controle("SpeedButton8")->isEnabled());
    QVERIFY(!Controle("Progression")->isVisible() && Controle("Button1")->isVisible());
    QVERIFY(QFileInfo::exists(donnees_->filePath("Evaluation_des_mains/ValeursDesComptesDePoints.txt")));

    // The six systems measured on the run's deals, apart from the window.
    QVERIFY(Controle("BoutonPrecision")->isVisible());
    Clique("BoutonPrecision");
    FenetrePrecision *precision = fenetre_->resultats().fenetrePrecision();
    QVERIFY(precision && precision->isVisible());
    QVERIFY(precision->parentWidget() == fenetre_.get());
    QTRY_VERIFY_WITH_TIMEOUT(precision->mesures().has_value(), 60000);
    QVERIFY(precision->tableau()->toPlainText().startsWith(
        "Précision des systèmes sur 21 donnes, comparés à SEF"));
    QVERIFY(precision->vue()->chart()->series().size() >= 2);
    precision->categorie()->setCurrentIndex(5);
    QVERIFY(precision->vue()->chart()->title().contains("PS_Total"));

    // The stored values of the system just evaluated, and the message for a system never evaluated.
    script_->reponses = {"1"};
    Clique("SpeedButton5");
    QVERIFY(rapport->toPlainText().contains("   Valeurs du système "));
    QVERIFY(rapport->toPlainText().contains(" calculées sur un échantillon de 21"));
    script_->reponses = {"4"};
    Clique("SpeedButton5");
    QCOMPARE(script_->messages,
             QStringList{" Vous n'avez pas encore évalué ce système, vous n'avez aucune valeur pour lui"});
}

void FenetreTest::donnesChoisies() {
    // Another seed and a condition, asked again until it reads; the report says how many deals were dealt.
    script_->reponses = {"4", "6", "7", "hcp(north >= 12", "hcp(north) >= 12"};
    QSignalSpy fin(fenetre_.get(), &FenetrePrincipale::calculTermine);
    Clique("SpeedButton6");
    QVERIFY(fin.wait(120000));
    QCOMPARE(script_->questions.size(), 5);
    QCOMPARE(script_->messages.size(), 1);
    QVERIFY2(script_->messages[0].startsWith(
                 "La condition ne se lit pas : column 11: expected ',' and a suit, or ')'"),
             qPrintable(script_->messages[0]));
    const QStringList lignes = Controle<QPlainTextEdit>("Memo2")->toPlainText().split('\n');
    QVERIFY2(
        lignes.last().contains(QRegularExpression("^ [0-9]+ donnes tirées pour trouver les 6 qui remplissent "
                                                  "la condition\\.$")),
        qPrintable(lignes.last()));
    // A seed that is none, and no set of that name: no run.
    script_->reponses = {"4", "6", "sept"};
    script_->messages.clear();
    Clique("SpeedButton6");
    QVERIFY(!fenetre_->CalculEnCours());
    QCOMPARE(script_->messages.size(), 1);
    QVERIFY(script_->messages[0].startsWith("Une graine est un nombre entier"));
}

void FenetreTest::annulation() {
    script_->reponses = {"4", "100000"};
    script_->confirmations = {true};
    QSignalSpy fin(fenetre_.get(), &FenetrePrincipale::calculTermine);
    Clique("SpeedButton6");
    // Cancel is offered from the start of the run, before the first deal is done.
    QTRY_VERIFY_WITH_TIMEOUT(Controle("Progression")->isVisible(), 10000);
    QVERIFY(Controle("Annuler")->isEnabled());
    // The progress line reads whole: the count once, the time left, the button's caption.
    auto *temps = Controle<QLabel>("TempsRestant");
    QTRY_VERIFY_WITH_TIMEOUT(temps->text().contains("temps restant : "), 60000);
    QVERIFY(!Controle<QProgressBar>("BarreProgression")->isTextVisible());
    QCOMPARE(temps->text().count(" / "), 1);
    for (const char *nom : {"TempsRestant", "Annuler"})
        QVERIFY2(NeTientPas(Controle(nom)).isEmpty(), qPrintable(NeTientPas(Controle(nom))));
    QVERIFY2(Controle("Progression")->height() >= Controle("Progression")->sizeHint().height(),
             qPrintable(QString("%1 < %2")
                            .arg(Controle("Progression")->height())
                            .arg(Controle("Progression")->sizeHint().height())));
    Clique("Annuler");
    QVERIFY(fin.wait(60000));
    // Nothing is asked and nothing is stored; the window says so.
    QVERIFY(script_->confirmes.isEmpty());
    QVERIFY(!QFileInfo::exists(donnees_->filePath("Evaluation_des_mains/ValeursDesComptesDePoints.txt")));
    QVERIFY(Controle<QPlainTextEdit>("Memo2")->toPlainText().contains("rien n'a été enregistré"));
    QVERIFY(Controle("SpeedButton6")->isEnabled());
}

void FenetreTest::magasinAbime() {
    // A store of solved deals that does not read is left as it is; the user chooses to run without it or not.
    QDir(donnees_->path()).mkpath("Evaluation_des_mains");
    const QString chemin = donnees_->filePath("Evaluation_des_mains/DonnesResolues.sqlite");
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("pas une base\n");
    f.close();
    script_->reponses = {"4", "1"};
    script_->confirmations = {false};
    Clique("SpeedButton6");
    QVERIFY(!fenetre_->CalculEnCours());
    QCOMPARE(script_->confirmes.size(), 1);
    QVERIFY(script_->confirmes.front().contains("DonnesResolues.sqlite est abîmé"));
    QVERIFY(script_->confirmes.front().contains("Calculer sans lui ?"));

    script_->reponses = {"4", "1"};
    script_->confirmations = {true, false};
    QSignalSpy fin(fenetre_.get(), &FenetrePrincipale::calculTermine);
    Clique("SpeedButton6");
    QVERIFY(fin.wait(60000));
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    QVERIFY(rapport->toPlainText().contains(" % de donnes réussies à SA à n+ trics avec x PHo"));
    QVERIFY(!rapport->toPlainText().contains("magasin"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("pas une base\n"));
}

void FenetreTest::tableauDesSurencheres_data() {
    QTest::addColumn<bool>("anglais");
    QTest::addColumn<QString>("ligne");
    QTest::newRow("fr") << false << "   Contrats en mineure, surenchère non-compétitive";
    QTest::newRow("en") << true << "   Minor contracts, non-competitive bid";
}

void FenetreTest::tableauDesSurencheres() {
    // A command of the core writes its report through the window, in the language of the moment.
    QFETCH(bool, anglais);
    QFETCH(QString, ligne);
    if (anglais) Clique("SpeedButton10");
    Clique("SpeedButton4");
    auto *rapport = Controle<QPlainTextEdit>("Memo2");
    QVERIFY(rapport->toPlainText().split('\n').contains(ligne));
    QVERIFY(QFontInfo(rapport->font()).fixedPitch());
    QVERIFY(rapport->x() > Controle("CB1_1")->geometry().right() && rapport->x() < Controle("CB2_1")->x());
    QVERIFY(script_->messages.isEmpty());
}

void FenetreTest::enregistrementEtRechargement() {
    auto *cb = Controle<QComboBox>("CB2_5");
    cb->setCurrentIndex(3);
    emit cb->activated(3);
    Controle<QListWidget>("CLB2")->item(1)->setCheckState(Qt::Checked);
    // Cancel writes nothing; OK writes the three systems.
    Clique("SpeedButton3");
    const QString fichier = donnees_->filePath("Evaluation_des_mains/ParametresDesComptesDePoints.txt");
    QCOMPARE(script_->confirmes.size(), 1);
    QVERIFY(!QFileInfo::exists(fichier));
    script_->confirmations = {true};
    Clique("SpeedButton3");
    QVERIFY(QFileInfo::exists(fichier));

    // The next start shows what was saved.
    ComptePoints()[2] = TCompte{};
    Cree();
    QCOMPARE(ComptePoints()[2].Longueur, 2.0f);
    QCOMPARE(ComptePoints()[2].PHO, 'Z');
    QCOMPARE(Controle<QComboBox>("CB2_5")->currentText(), QString(" 2"));
    QCOMPARE(Controle<QListWidget>("CLB2")->item(1)->checkState(), Qt::Checked);
    QVERIFY(script_->messages.isEmpty());
}

void FenetreTest::fichierIllisibleAuDemarrage() {
    // A damaged parameters file is reported once at start-up; the window comes up with the values it had.
    QDir(donnees_->path()).mkpath("Evaluation_des_mains");
    QFile f(donnees_->filePath("Evaluation_des_mains/ParametresDesComptesDePoints.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("M\n1\nnot a number\n");
    f.close();
    // The message waits for the window to be on screen.
    auto script = std::make_unique<Script>();
    script_ = script.get();
    fenetre_.reset();
    fenetre_ = std::make_unique<FenetrePrincipale>(std::move(script));
    QCoreApplication::processEvents();
    QVERIFY(script_->messages.isEmpty());
    fenetre_->show();
    QTRY_COMPARE(script_->messages.size(), 1);
    QVERIFY(script_->messages[0].contains("ParametresDesComptesDePoints.txt"));
    QCOMPARE(ComptePoints()[1].Sequence_RDX_RVX_DVX, 0.5f);
    QCOMPARE(Controle<QComboBox>("CB1_2")->currentText(), QString(" 0.5"));
    QVERIFY(Controle("SpeedButton1")->isEnabled());
}

void FenetreTest::fichierDeValeursAbime() {
    // One bad number in SEF's block of the results file: Zar's values, which read, are shown; SEF's are
    // named as unreadable, with their line, at start-up, in its values and under the comparison; a store of
    // another system asks before it replaces them, and keeps the file whole when refused.
    QDir(donnees_->path()).mkpath("Evaluation_des_mains");
    const QString chemin = donnees_->filePath("Evaluation_des_mains/ValeursDesComptesDePoints.txt");
    {
        TVCP vcp;
        vcp.EchantillonTaille[1] = 30;
        vcp.EchantillonTaille[4] = 40;
        vcp.MoyenneContrats[4][1][9] = 25.5f;
        vcp.Valeur[4][1][25][9] = 60;
        vcp.TotalLigne[4][1][25] = 12;
        EnregistreValeursPoints(chemin.toStdString(), vcp);
    }
    QStringList lignes = QString::fromUtf8(Lit(chemin)).split('\n');
    lignes[11] = "12,x"; // line 12, in SEF's block
    EcritTexte(chemin, lignes.join('\n'));
    const QByteArray abime = Lit(chemin);
    Cree();
    QTRY_COMPARE(script_->messages.size(), 1);
    QVERIFY2(script_->messages[0].contains("SEF (ligne 12)") && script_->messages[0].contains("illisibles"),
             qPrintable(script_->messages[0]));
    QCOMPARE(fenetre_->session().VCP.EchantillonTaille[4], 40);
    QCOMPARE(fenetre_->session().VCP.EchantillonTaille[1], 0);

    script_->reponses = {"1"};
    Clique("SpeedButton5");
    QCOMPARE(script_->messages.size(), 2);
    QVERIFY2(script_->messages[1].contains("SEF") && script_->messages[1].contains("ligne 12") &&
                 !script_->messages[1].contains("pas encore évalué"),
             qPrintable(script_->messages[1]));
    script_->reponses = {"4"};
    Clique("SpeedButton5");
    QVERIFY(Controle<QPlainTextEdit>("Memo2")->toPlainText().contains("Zar"));
    Clique("SpeedButton7");
    QVERIFY(Controle<QPlainTextEdit>("Memo2")->toPlainText().contains(
        "SEF : valeurs enregistrées illisibles (ValeursDesComptesDePoints.txt, ligne 12), non comparées."));

    // A store of Personnel A: refused, nothing changes; agreed, SEF's block goes, Zar's stays, the old file
    // is kept aside.
    QSignalSpy fin(fenetre_.get(), &FenetrePrincipale::calculTermine);
    for (const bool abandonne : {false, true}) {
        script_->messages.clear();
        script_->confirmes.clear();
        script_->reponses = {"2", "3"};
        script_->confirmations = {true, abandonne};
        Clique("SpeedButton6");
        QVERIFY(fin.wait(120000));
        QCOMPARE(script_->confirmes.size(), 2);
        QVERIFY2(script_->confirmes[1].contains("SEF (ligne 12)") &&
                     script_->confirmes[1].contains("seraient perdues"),
                 qPrintable(script_->confirmes[1]));
        if (!abandonne) {
            QCOMPARE(Lit(chemin), abime);
            QCOMPARE(script_->messages.size(), 1);
            QVERIFY(script_->messages[0].contains("rien n'a été enregistré"));
        }
    }
    QCOMPARE(Lit(chemin + ".illisible"), abime);
    TVCP relu;
    QCOMPARE(ChargeValeursDesComptesDePoints(chemin.toStdString(), relu).etat, ResultatLecture::Etat::Lu);
    QCOMPARE(relu.EchantillonTaille[2], 3);
    QCOMPARE(relu.EchantillonTaille[4], 40);
    QCOMPARE(relu.Valeur[4][1][25][9], 60);
    QCOMPARE(relu.EchantillonTaille[1], 0);
}

void FenetreTest::quitter() {
    // Quit ends the event loop at once with status 0, without a question.
    QEventLoop boucle;
    QTimer::singleShot(0, this, [this] { Clique("SpeedButton8"); });
    QTimer::singleShot(5000, &boucle, [&] { boucle.exit(1); });
    QCOMPARE(boucle.exec(), 0);
    QVERIFY(script_->messages.isEmpty() && script_->confirmes.isEmpty() && script_->questions.isEmpty());
}

QTEST_MAIN(FenetreTest)
#include "FenetreTest.moc"
