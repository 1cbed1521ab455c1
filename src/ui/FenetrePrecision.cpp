/*
 * A dialog that computes accuracy measures of every point-count system for a stored run, then
 * shows them as a text table and a chart per category, which can be exported. The constructor
 * builds the widgets with category, export and image disabled, then starts a worker thread. That
 * thread opens the store, gathers observations and writes resultat_, tenues_ and erreur_. When the
 * thread finishes, Montre runs on the window's thread: it takes the result, fills the table,
 * enables the controls, draws and emits calculee. Dessine and Exporte do nothing until mesures_ is
 * set.
 */
#include "ui/FenetrePrecision.h"

#include "evaluation/Catalogue.h"
#include "graphiques/Graphiques.h"
#include "runs/Commandes.h"
#include "runs/MagasinDonnes.h"
#include "ui/Dialogues.h"
#include "ui/Textes.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

namespace vasterel::ui {

namespace {

// Resamples for the intervals: 2000, fewer on very large runs so that the measures take seconds, not minutes
// (never fewer than 200).
int Tirages(long donnes) {
    // Examples: 10,000 deals give 2000, 50,000 give 400, and 1,000,000 give 200. The max with 1
    // avoids dividing by zero.
    return static_cast<int>(std::clamp<long>(20000000 / std::max(1L, donnes), 200, 2000));
}

} // namespace

FenetrePrecision::FenetrePrecision(DonneesPrecision donnees, const TComptes &comptes, Langue langue,
                                   DemandeFichier demande, Dialogues &dialogues, QWidget *parent)
    : QDialog(parent), langue_(langue), demande_(std::move(demande)), dialogues_(dialogues) {
    const TextesPrecision &t = Precision(langue);
    setObjectName("FenetrePrecision");
    setWindowTitle(QString::fromUtf8(t.titre));
    // %1 is the number of deals requested.
    etat_ = new QLabel(QString::fromUtf8(t.calcul).arg(donnees.N), this);
    etat_->setObjectName("EtatPrecision");
    etat_->setWordWrap(true);
    tableau_ = new QPlainTextEdit(this);
    tableau_->setObjectName("TableauPrecision");
    tableau_->setReadOnly(true);
    tableau_->setLineWrapMode(QPlainTextEdit::NoWrap);
    tableau_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    categorie_ = new QComboBox(this);
    categorie_->setObjectName("CategoriePrecision");
    // Categories are numbered from 1, so list index i is category i + 1, which Dessine relies on.
    for (int c = 1; c <= NbCategories; ++c)
        categorie_->addItem(QString("%1, %2").arg(NomCategorie(c, langue), DescriptionCategorie(c, langue)));
    // The view starts with an empty chart, which Dessine deletes when it first replaces it.
    vue_ = graphiques::CreeVue(new QChart, this);
    vue_->setObjectName("VuePrecision");
    vue_->setMinimumSize(480, 300);
    exporter_ = new QPushButton(QString::fromUtf8(t.exporter), this);
    exporter_->setObjectName("ExporterPrecision");
    image_ = new QPushButton(QString::fromUtf8(t.image), this);
    image_->setObjectName("ImagePrecision");
    auto *fermer = new QPushButton(QString::fromUtf8(t.fermer), this);
    // These stay disabled until Montre has measures to show.
    for (QWidget *w : std::initializer_list<QWidget *>{categorie_, exporter_, image_})
        w->setEnabled(false);

    auto *choix = new QHBoxLayout;
    choix->addWidget(new QLabel(QString::fromUtf8(t.categorie), this));
    choix->addWidget(categorie_, 1);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(exporter_);
    boutons->addWidget(image_);
    boutons->addWidget(fermer);
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(etat_);
    colonne->addWidget(tableau_, 3);
    colonne->addLayout(choix);
    colonne->addWidget(vue_, 2);
    colonne->addLayout(boutons);
    resize(1100, 820);

    connect(categorie_, &QComboBox::currentIndexChanged, this, &FenetrePrecision::Dessine);
    connect(exporter_, &QPushButton::clicked, this, &FenetrePrecision::Exporte);
    connect(image_, &QPushButton::clicked, this, &FenetrePrecision::EnregistreImage);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);

    // The measures read the store and count the points of six systems on every deal, then resample the deals:
    // seconds on a large run, so apart from the window, on what it was given (nothing of the session).
    demandees_ = donnees.N;
    // The lambda owns a copy of the data and of the counts. Its results are read on the window's
    // side only in Montre, after the thread has finished. A run with no deals leaves resultat_
    // empty, and Montre then shows t.rien.
    calcul_ = QThread::create([this, donnees = std::move(donnees), comptes] {
        try {
            std::string erreur;
            const std::unique_ptr<MagasinDonnes> m =
                MagasinDonnes::Ouvre(donnees.magasin, erreur, donnees.ensemble);
            // The store's error text is left in erreur_ for Montre to show.
            if (!m) {
                erreur_ = erreur;
                return;
            }
            const ObservationsPassage o = ObservationsDuMagasin(
                comptes, *m, donnees.source, donnees.N, {TousLesSystemes.begin(), TousLesSystemes.end()});
            // Fewer deals than requested makes Montre show the partial message.
            tenues_ = static_cast<long>(o.NombreDonnes());
            if (tenues_ == 0) return;
            OptionsMesures options;
            options.tirages = Tirages(tenues_);
            resultat_ = CalculeMesures(o, options);
        } catch (const std::exception &e) {
            erreur_ = e.what();
        }
    });
    calcul_->setObjectName("Precision");
    // finished is emitted from the worker thread, so the connection to this window is queued and
    // Montre runs on the window's thread. It is connected before start so the signal cannot be
    // missed.
    connect(calcul_, &QThread::finished, this, &FenetrePrecision::Montre);
    calcul_->start();
}

// calcul_ is still set only when the window closes before Montre has run.
FenetrePrecision::~FenetrePrecision() {
    if (!calcul_) return;
    // The thread writes into this window: it ends before the window goes.
    calcul_->wait();
    delete calcul_;
}

void FenetrePrecision::Attend() {
    if (calcul_) calcul_->wait();
    // Delivers the queued call to Montre now, so that when Attend returns the results are shown.
    QCoreApplication::sendPostedEvents(this);
}

void FenetrePrecision::Montre() {
    // deleteLater, because this slot is reached from the thread's own signal. The null pointer
    // tells the destructor there is nothing left to wait for.
    calcul_->deleteLater();
    calcul_ = nullptr;
    const TextesPrecision &t = Precision(langue_);
    mesures_ = std::move(resultat_);
    // With no measures the controls stay disabled, but calculee is still emitted.
    if (!mesures_) {
        etat_->setText(QString::fromStdString(erreur_.empty() ? t.rien : erreur_));
        emit calculee();
        return;
    }
    etat_->setText(tenues_ < demandees_ ? QString::fromUtf8(t.partiel).arg(tenues_).arg(demandees_)
                                        : QString());
    // The label is hidden when there is no partial-run message.
    etat_->setVisible(!etat_->text().isEmpty());
    QStringList lignes;
    for (const std::string &l : TableauMesures(*mesures_, langue_))
        lignes << QString::fromStdString(l);
    tableau_->setPlainText(lignes.join('\n'));
    for (QWidget *w : std::initializer_list<QWidget *>{categorie_, exporter_, image_})
        w->setEnabled(true);
    Dessine();
    emit calculee();
}

void FenetrePrecision::Dessine() {
    if (!mesures_) return;
    // Kept before setChart so the previous chart can be deleted after the view lets go of it.
    QChart *ancien = vue_->chart();
    vue_->setChart(
        graphiques::CreeGraphiquePrecision(*mesures_, categorie_->currentIndex() + 1, "all", langue_));
    // The view gives the previous chart back to its caller.
    delete ancien;
}

void FenetrePrecision::Exporte() {
    if (!mesures_) return;
    const QStringList types = graphiques::TexteQt(Texte::TypesMesures, langue_).split(";;");
    const FichierChoisi choix =
        AvecExtension(demande_(this, QString::fromUtf8(Precision(langue_).exporter), types,
                               NomPropose(graphiques::TexteQt(Texte::FichierPrecision, langue_))),
                      types);
    const QString &fichier = choix.chemin;
    if (fichier.isEmpty()) return;
    std::ostringstream texte;
    // Type 1 writes JSON, type 2 writes the table as shown, and any other type writes CSV.
    if (choix.type == 1)
        EcritMesuresJson(texte, *mesures_);
    else if (choix.type == 2)
        texte << tableau_->toPlainText().toStdString() << '\n';
    else
        EcritMesuresCsv(texte, *mesures_);
    const QByteArray contenu = QByteArray::fromStdString(texte.str());
    // QSaveFile replaces the file only on commit, so a failed write leaves any existing file as it
    // was. Any failure gives one message with the path and reason.
    QSaveFile f(fichier);
    // Lives until the end of the function so that the message opens over this window.
    const Dialogues::Sur sur(dialogues_, this);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit())
        dialogues_.Message(QString("'%1': %2").arg(fichier, f.errorString()).toStdString());
}

void FenetrePrecision::EnregistreImage() {
    const QStringList types = graphiques::TexteQt(Texte::TypesImage, langue_).split(";;");
    const FichierChoisi choix =
        AvecExtension(demande_(this, QString::fromUtf8(Precision(langue_).image), types,
                               NomPropose(graphiques::TexteQt(Texte::FichierPrecision, langue_))),
                      types);
    const QString &fichier = choix.chemin;
    // An empty path means the file dialog was cancelled.
    if (fichier.isEmpty()) return;
    // A non-empty string is the reason the image could not be saved.
    const QString erreur = graphiques::EnregistreImage(*vue_, fichier);
    const Dialogues::Sur sur(dialogues_, this);
    if (!erreur.isEmpty()) dialogues_.Message(QString("'%1': %2").arg(fichier, erreur).toStdString());
}

} // namespace vasterel::ui
