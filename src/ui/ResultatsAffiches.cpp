/*
 * Shows, charts and exports the results behind the window's report. ResultatsAffiches keeps the
 * last results, whether they compare systems, and the optional data for a precision check. Montre
 * and Efface replace these, and Suit places the three extra buttons beside the return button. An
 * event filter on that button reruns Suit whenever it moves, shows, hides or changes. The buttons
 * open a FenetreGraphiques or a FenetrePrecision, or export. Exports and images ask for a file
 * through demandeFichier, and AvecExtension then sets the type index and completes the path.
 */
#include "ui/ResultatsAffiches.h"

#include "graphiques/Graphiques.h"
#include "runs/Commandes.h"
#include "runs/MagasinDonnes.h"
#include "ui/FenetrePrecision.h"
#include "ui/FenetrePrincipale.h"
#include "ui/Textes.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <sstream>

namespace vasterel::ui {

namespace {

// What the files saved from these results are named after.
QString SujetDeResultats(const std::vector<ResultatsSysteme> &resultats, bool comparaison, Langue langue) {
    // A comparison takes precedence; a single system is named after itself; several systems share
    // the generic report name.
    if (comparaison) return graphiques::TexteQt(Texte::FichierComparaison, langue);
    if (resultats.size() == 1) return QString::fromUtf8(Nom(resultats.front().systeme));
    return graphiques::TexteQt(Texte::FichierRapport, langue);
}

} // namespace

QString ExtensionDuType(const QString &type) {
    // Takes the first "*.ext" in a filter text, so "Images (*.png)" gives "png", lowercased. A
    // filter without one gives an empty string.
    static const QRegularExpression motif(R"(\*\.(\w+))");
    return motif.match(type).captured(1).toLower();
}

FichierChoisi AvecExtension(FichierChoisi choix, const QStringList &types) {
    // An empty path, as returned on cancel, comes back untouched.
    if (choix.chemin.isEmpty()) return choix;
    const QString suffixe = QFileInfo(choix.chemin).suffix().toLower();
    // A typed suffix that matches a type's extension selects that type, whatever filter was
    // chosen.
    for (int i = 0; i < types.size(); ++i)
        if (!suffixe.isEmpty() && suffixe == ExtensionDuType(types[i])) {
            choix.type = i;
            return choix;
        }
    // The chosen type is kept within the list; with no types at all it is 0.
    choix.type = std::clamp(choix.type, 0, std::max<int>(0, types.size() - 1));
    // An extension of the user's own is kept as typed; a number after a point ("SEF 24.5") is none.
    if (suffixe.contains(QRegularExpression("[a-z]"))) return choix;
    // The path gets the chosen type's extension appended, so "SEF 24.5" becomes "SEF 24.5"
    // followed by that extension, unless the type has no "*.ext".
    if (const QString extension = ExtensionDuType(types.value(choix.type)); !extension.isEmpty())
        choix.chemin += "." + extension;
    return choix;
}

QString NomPropose(const QString &sujet) {
    QString nom = sujet;
    // Each run of whitespace or of characters not allowed in file names becomes one dash. Today's
    // date in ISO form is appended, so "Rapport final" becomes "Rapport-final-" followed by the
    // date.
    nom.replace(QRegularExpression(R"([\s/\\:*?"<>|]+)"), "-");
    return nom + "-" + QDate::currentDate().toString(Qt::ISODate);
}

QFileDialog *CreeDialogueFichier(QWidget *parent, const QString &titre, const QStringList &types,
                                 const QString &nomPropose) {
    auto *d = new QFileDialog(parent, titre);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setNameFilters(types);
    d->selectNameFilter(types.value(0));
    d->setDefaultSuffix(ExtensionDuType(types.value(0)));
    // Static, so it is shared by every dialog made here. It starts at the documents folder and is
    // updated on each acceptance, so the next dialog opens where the last one was accepted.
    static QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dossier.isEmpty() && QDir(dossier).exists()) d->setDirectory(dossier);
    // Both the default suffix and the proposed name follow the filter, so switching filters
    // renames the proposal.
    const auto propose = [d, nomPropose](const QString &type) {
        const QString extension = ExtensionDuType(type);
        d->setDefaultSuffix(extension);
        d->selectFile(extension.isEmpty() ? nomPropose : nomPropose + "." + extension);
    };
    propose(types.value(0));
    // The proposed name takes the extension of each type chosen.
    QObject::connect(d, &QFileDialog::filterSelected, d, propose);
    QObject::connect(d, &QFileDialog::accepted, d, [d] { dossier = d->directory().absolutePath(); });
    return d;
}

FichierChoisi DemandeFichierPlateforme(QWidget *parent, const QString &titre, const QStringList &types,
                                       const QString &nomPropose) {
    const std::unique_ptr<QFileDialog> d(CreeDialogueFichier(parent, titre, types, nomPropose));
    // A cancel, or an acceptance with no file, gives an empty choice, which the callers treat as
    // nothing to do.
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    // A filter not found in the list gives -1 from indexOf, which is raised to 0.
    return {d->selectedFiles().constFirst(), std::max<int>(0, types.indexOf(d->selectedNameFilter()))};
}

QString ExporteRapport(const QString &fichier, FormatExport format, const QString &texte,
                       const std::vector<ResultatsSysteme> &resultats) {
    std::ostringstream nombres;
    // Numbers are written only when there are results and the format is CSV or JSON. Any other
    // case, or empty output, writes the report text with a final newline.
    if (!resultats.empty() && format == FormatExport::Csv)
        EcritCsv(nombres, resultats);
    else if (!resultats.empty() && format == FormatExport::Json)
        EcritJson(nombres, resultats);
    const QByteArray contenu =
        nombres.str().empty() ? texte.toUtf8() + '\n' : QByteArray::fromStdString(nombres.str());
    // Through a file renamed over the old one at the end: a failed export leaves a file that was there.
    QSaveFile f(fichier);
    // A failed open, a short write or a failed commit gives the path and the error text; an empty
    // string means success.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit())
        return QString("'%1': %2").arg(fichier, f.errorString());
    return {};
}

FenetreGraphiques::FenetreGraphiques(std::vector<ResultatsSysteme> resultats, bool comparaison, Langue langue,
                                     DemandeFichier demande, Dialogues &dialogues, QWidget *parent)
    : QDialog(parent), resultats_(std::move(resultats)), comparaison_(comparaison), langue_(langue),
      demande_(std::move(demande)), dialogues_(dialogues) {
    setObjectName("FenetreGraphiques");
    setWindowTitle(graphiques::TexteQt(Texte::TitreGraphiques, langue));
    genre_ = new QComboBox(this);
    genre_->setObjectName("GenreGraphique");
    if (comparaison) {
        genre_->addItem(graphiques::TexteQt(Texte::GraphiqueMoyenne, langue));
        genre_->addItem(graphiques::TexteQt(Texte::GraphiqueEcartType, langue));
    } else {
        genre_->addItem(graphiques::TexteQt(Texte::GraphiqueReussite, langue));
        genre_->addItem(graphiques::TexteQt(Texte::GraphiqueMoyenneEtEcart, langue));
    }
    categorie_ = new QComboBox(this);
    categorie_->setObjectName("CategorieGraphique");
    for (const Texte c : {Texte::CategorieGraphiquePHo, Texte::CategorieGraphiquePHl,
                          Texte::CategorieGraphiquePS_NC, Texte::CategorieGraphiquePS_CST,
                          Texte::CategorieGraphiquePS_CPT, Texte::CategorieGraphiquePS_Total})
        categorie_->addItem(graphiques::TexteQt(c, langue));
    auto *image = new QPushButton(graphiques::TexteQt(Texte::BoutonImage, langue), this);
    image->setObjectName("EnregistrerImage");
    auto *fermer = new QPushButton(graphiques::TexteQt(Texte::BoutonFermer, langue), this);
    vue_ = graphiques::CreeVue(new QChart, this);
    vue_->setObjectName("VueGraphique");
    vue_->setMinimumSize(640, 420);

    auto *choix = new QHBoxLayout;
    choix->addWidget(genre_, 1);
    choix->addWidget(categorie_, 1);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(image);
    boutons->addWidget(fermer);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(choix);
    colonne->addWidget(vue_, 1);
    colonne->addLayout(boutons);
    resize(1000, 700);

    connect(genre_, &QComboBox::currentIndexChanged, this, &FenetreGraphiques::Dessine);
    connect(categorie_, &QComboBox::currentIndexChanged, this, &FenetreGraphiques::Dessine);
    connect(image, &QPushButton::clicked, this, &FenetreGraphiques::EnregistreImage);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    Dessine();
}

void FenetreGraphiques::Dessine() {
    using graphiques::Genre;
    // The second entry of the kind list picks the other chart of the pair, for a comparison or for
    // a single set.
    const bool second = genre_->currentIndex() == 1;
    const Genre genre = comparaison_ ? (second ? Genre::Ecarts : Genre::Comparaison)
                                     : (second ? Genre::Moyenne : Genre::Reussite);
    QChart *ancien = vue_->chart();
    // The category passed is one more than the list's index, so the first category passes 1.
    vue_->setChart(graphiques::CreeGraphique(genre, resultats_, categorie_->currentIndex() + 1, langue_));
    // The view gives the previous chart back to its caller.
    delete ancien;
}

void FenetreGraphiques::EnregistreImage() {
    const QStringList types = graphiques::TexteQt(Texte::TypesImage, langue_).split(";;");
    const FichierChoisi choix =
        AvecExtension(demande_(this, graphiques::TexteQt(Texte::TitreEnregistrerImage, langue_), types,
                               NomPropose(SujetDeResultats(resultats_, comparaison_, langue_))),
                      types);
    const QString &fichier = choix.chemin;
    // An empty path means the request was cancelled, so nothing is saved.
    if (fichier.isEmpty()) return;
    const QString erreur = graphiques::EnregistreImage(*vue_, fichier);
    const Dialogues::Sur sur(dialogues_, this);
    // Only a failure is reported; a successful save says nothing.
    if (!erreur.isEmpty()) dialogues_.Message(QString("'%1': %2").arg(fichier, erreur).toStdString());
}

ResultatsAffiches::ResultatsAffiches(FenetrePrincipale &fenetre, QPushButton &retour)
    : QObject(&fenetre), fenetre_(fenetre), retour_(retour) {
    graphiques_ = new QPushButton(&fenetre);
    graphiques_->setObjectName("BoutonGraphiques");
    exporter_ = new QPushButton(&fenetre);
    exporter_->setObjectName("BoutonExporter");
    precision_ = new QPushButton(&fenetre);
    precision_->setObjectName("BoutonPrecision");
    graphiques_->hide();
    exporter_->hide();
    precision_->hide();
    connect(graphiques_, &QPushButton::clicked, this, &ResultatsAffiches::OuvreGraphiques);
    connect(precision_, &QPushButton::clicked, this, &ResultatsAffiches::OuvrePrecision);
    connect(exporter_, &QPushButton::clicked, this, &ResultatsAffiches::Exporte);
    // The platform's save dialog by default; the member can be replaced with another function of
    // the same form.
    demandeFichier = DemandeFichierPlateforme;
    retour_.installEventFilter(this);
    // Sets the texts and runs Suit once, so the buttons start in step with the return button.
    FaitLangue(Langue::Francais);
}

// The block of a system in the results file that did not read at start-up, if it did not.
static const BlocIllisible *BlocIllisibleDe(const Session &session, Systeme systeme) {
    // Returns the first unreadable block for that system, or null when its values read.
    for (const BlocIllisible &b : session.Valeurs.blocs)
        if (b.systeme == systeme) return &b;
    return nullptr;
}

void ResultatsAffiches::AfficheValeurs(const Session &session) {
    // An answer outside the system range gives no system.
    const std::optional<Systeme> systeme = SystemeDuNumeroTape(fenetre_.dialogues().DemandeDansPlage(
        session.L(LegendeTitreValeurs), session.L(LegendeQuestionValeurs),
        Fenetre(session.langue).plages[static_cast<int>(Plage::Systeme)], "0"));
    // A refused answer leaves the report that was there, and its results.
    if (!systeme) {
        fenetre_.dialogues().Message(TexteRefus(session, Refus::SystemeIncorrect));
        return;
    }
    const Rapport r = Valeurs(session, *systeme);
    // A system whose stored values did not read was not "never evaluated": the user is told where they are.
    if (const BlocIllisible *b = BlocIllisibleDe(session, *systeme); b && r.refus == Refus::JamaisEvalue) {
        fenetre_.dialogues().Message(graphiques::TexteQt(Texte::ValeursIllisiblesNonMontrees, session.langue)
                                         .arg(QString::fromUtf8(Nom(b->systeme)),
                                              QString::fromStdString(Traduction(b->detail, session.langue)))
                                         .toStdString());
        return;
    }
    if (r.refus != Refus::Aucun) {
        fenetre_.dialogues().Message(TexteRefus(session, r.refus));
        return;
    }
    fenetre_.frontEnd().Affiche(r);
    // Without a third argument, any previous precision data is dropped, so the precision button
    // hides for single-system values.
    Montre(r.resultats, false);
}

void ResultatsAffiches::ComparaisonSystemes(const Session &session) {
    const Rapport r = Comparaison(session);
    FrontEndFenetre &fe = fenetre_.frontEnd();
    fe.Affiche(r);
    // A system shown without values because its stored block did not read says so under the table.
    for (const BlocIllisible &b : session.Valeurs.blocs)
        fe.AppendLine(graphiques::TexteQt(Texte::ValeursIllisiblesNonComparees, session.langue)
                          .arg(QString::fromUtf8(Nom(b.systeme)), QString::fromUtf8(NomFichierValeurs))
                          .arg(b.ligne)
                          .toStdString());
    // The systems are measured on the program's own deals, as many as the largest stored sample.
    std::optional<DonneesPrecision> precision;
    long N = 0;
    // The sample size is the largest stored over systems 1..NbSystemes: sizes of 500 and 2000 give
    // 2000.
    for (int s = 1; s <= NbSystemes; ++s)
        N = std::max<long>(N, session.VCP.EchantillonTaille[s]);
    // The check is offered only with a sample and a ready folder; otherwise the precision button
    // stays hidden.
    if (N > 0 && session.Repertoire == EtatRepertoire::Pret)
        precision = DonneesPrecision{session.AdresseParametres / NomMagasinDonnes,
                                     NomEnsembleGraine(GraineDonnes), SourceDonnes(), N};
    Montre(r.resultats, true, std::move(precision));
}

void ResultatsAffiches::Montre(std::vector<ResultatsSysteme> resultats, bool comparaison,
                               std::optional<DonneesPrecision> precision) {
    resultats_ = std::move(resultats);
    comparaison_ = comparaison;
    donneesPrecision_ = std::move(precision);
    Suit();
}

void ResultatsAffiches::Efface() {
    // The comparison flag is kept, but with no results and no precision data only the export
    // button remains.
    resultats_.clear();
    donneesPrecision_.reset();
    Suit();
}

void ResultatsAffiches::FaitLangue(Langue langue) {
    langue_ = langue;
    graphiques_->setText(graphiques::TexteQt(Texte::BoutonGraphiques, langue));
    exporter_->setText(graphiques::TexteQt(Texte::BoutonExporter, langue));
    precision_->setText(QString::fromUtf8(Precision(langue).bouton));
    Suit();
}

bool ResultatsAffiches::eventFilter(QObject *objet, QEvent *evenement) {
    // Any change of the return button's place, visibility, state or font moves the buttons with
    // it.
    switch (evenement->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::FontChange:
        Suit();
        break;
    default:
        break;
    }
    // The base result is returned, so the event still reaches the return button.
    return QObject::eventFilter(objet, evenement);
}

QString ResultatsAffiches::Sujet() const {
    // The set subject is used only while no results are held; results always name the file
    // themselves.
    if (resultats_.empty() && !sujet.isEmpty()) return sujet;
    return SujetDeResultats(resultats_, comparaison_, langue_);
}

// The buttons stand left of " Retour", in its row, its font and its state, in front of the report.
void ResultatsAffiches::Suit() {
    // isHidden follows the button's own flag, so the buttons are placed even before the window is
    // on screen.
    const bool visible = !retour_.isHidden();
    const QRect r = retour_.geometry();
    int x = r.x();
    // Right to left, 6 pixels apart, each at least as wide as the return button. With that button
    // at x 800 and 100 wide, and an export text needing 120, export spans 674..794 and graphs span
    // 568..668.
    for (QPushButton *b : {exporter_, graphiques_, precision_}) {
        b->setFont(retour_.font());
        const int largeur = std::max(r.width(), b->sizeHint().width());
        x -= largeur + 6;
        b->setGeometry(x, r.y(), largeur, r.height());
        b->setEnabled(retour_.isEnabled());
        b->raise();
    }
    // Export needs only an open report; graphs need results; the precision check needs its data.
    exporter_->setVisible(visible);
    graphiques_->setVisible(visible && !resultats_.empty());
    precision_->setVisible(visible && donneesPrecision_.has_value());
}

void ResultatsAffiches::OuvreGraphiques() {
    if (resultats_.empty()) return;
    // The previous graph window is deleted, so at most one is open. The new one gets its own copy
    // of the results.
    delete fenetreGraphiques_;
    fenetreGraphiques_ = new FenetreGraphiques(resultats_, comparaison_, langue_, demandeFichier,
                                               fenetre_.dialogues(), &fenetre_);
    fenetreGraphiques_->show();
}

void ResultatsAffiches::OuvrePrecision() {
    if (!donneesPrecision_) return;
    // Likewise, at most one precision window is open; it gets the data and the current point
    // count.
    delete fenetrePrecision_;
    fenetrePrecision_ = new FenetrePrecision(*donneesPrecision_, fenetre_.session().ComptePoints, langue_,
                                             demandeFichier, fenetre_.dialogues(), &fenetre_);
    fenetrePrecision_->show();
}

void ResultatsAffiches::Exporte() {
    const QStringList types =
        (resultats_.empty() ? graphiques::TexteQt(Texte::TypesRapport, langue_)
                            : graphiques::TexteQt(Texte::TypesRapportEtValeurs, langue_))
            .split(";;");
    const FichierChoisi choix =
        AvecExtension(demandeFichier(&fenetre_, graphiques::TexteQt(Texte::TitreExporterRapport, langue_),
                                     types, NomPropose(Sujet())),
                      types);
    if (choix.chemin.isEmpty()) return;
    // The types are offered in the order of FormatExport.
    const QString erreur = ExporteRapport(choix.chemin, static_cast<FormatExport>(choix.type),
                                          fenetre_.rapport()->toPlainText(), resultats_);
    // A cancel returns earlier; only a failed export is reported.
    if (!erreur.isEmpty()) fenetre_.dialogues().Message(erreur.toStdString());
}

} // namespace vasterel::ui
