#include "ui/FenetrePrincipale.h"

#include "evaluation/FonctionsOrlune.h"
#include "runs/Commandes.h"
#include "runs/Rapports.h"
#include "ui/Apparence.h"
#include "ui/Dialogues.h"
#include "ui/ListesParametres.h"
#include "ui/ResultatsAffiches.h"

#include "hand/Condition.h"
#include "ui/Textes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>

#include <cmath>
#include <exception>
#include <utility>

namespace vasterel::ui {

namespace {

const QColor Argent(192, 192, 192);
const QColor Marine(0, 0, 128);

QString Q(const std::string &s) {
    return QString::fromStdString(s);
}

void Place(QWidget *w, const Rect &r) {
    w->setGeometry(r.x, r.y, r.w, r.h);
}

void Fond(QWidget *w, QPalette::ColorRole role, const QColor &couleur) {
    QPalette p = w->palette();
    p.setColor(role, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The pictures of the command buttons, then French and English.
const char *const Icones[10] = {"presentation", "modifier", "enregistrer", "surencheres", "valeurs",
                                "evaluer",      "comparer", "quitter",     "francais",    "anglais"};

QString Duree(double secondes) {
    const long s = std::lround(secondes);
    return s >= 3600 ? QString("%1:%2:%3")
                           .arg(s / 3600)
                           .arg(s / 60 % 60, 2, 10, QChar('0'))
                           .arg(s % 60, 2, 10, QChar('0'))
                     : QString("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

bool MemesComptes(const TComptes &a, const TComptes &b) {
    for (int c = 1; c <= NColonnes; ++c) {
        if (a[c].PHO != b[c].PHO) return false;
        for (int u = 1; u <= NParametres; ++u)
            if (a[c].Ligne(u) != b[c].Ligne(u)) return false;
    }
    return true;
}

// The captions with a mnemonic each: the first letter of a caption that no caption before it took.
QStringList AvecMnemoniques(const QStringList &legendes) {
    QStringList resultat;
    QString prises;
    for (QString legende : legendes) {
        for (int i = 0; i < legende.size(); ++i) {
            const QChar lettre = legende[i].toLower().decompositionTag() == QChar::NoDecomposition
                                     ? legende[i].toLower()
                                     : legende[i].toLower().decomposition()[0];
            if (lettre.isLetter() && !prises.contains(lettre)) {
                prises += lettre;
                legende.insert(i, '&');
                break;
            }
        }
        resultat << legende;
    }
    return resultat;
}

} // namespace

FenetrePrincipale::FenetrePrincipale(std::unique_ptr<Dialogues> dialogues, QWidget *parent)
    : QWidget(parent), dialogues_(dialogues ? std::move(dialogues) : std::make_unique<DialoguesQt>(this)),
      frontEnd_(*this), observateur_(*this) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(TitreFenetre));
    InstallePolices();
    InstalleDelegueListes();
    setMinimumSize(Disposition::LargeurMinimale, Disposition::HauteurMinimale);
    traductionQt_ = new QTranslator(this);

    // A damaged block of the results file costs only its own system's values.
    Demarrage(session_, true);
    enregistres_ = session_.ComptePoints;
    messagesDeDemarrage_ = session_.MessagesDeDemarrage();

    CreeFicheDynamique();
    AppliqueCouleurs();
    FaitLangue();
    Initialise();
}

// The window's colours from the palette in use: the tooltip colours of the design for the window, the
// editor's green and pink (or their dark equivalents) with a text that reads on them, and the lists in the
// palette's own base and text. The editor's lists are narrow: a small arrow and no padding leave their width
// to the values. Their style sheet is theirs alone, so that the charts and Qt's dialogs keep the platform's
// drawing. Every control of the editor shows the keyboard focus by a frame in the highlight colour.
void FenetrePrincipale::AppliqueCouleurs() {
    if (appliqueCouleurs_) return;
    appliqueCouleurs_ = true;
    const QPalette app = QApplication::palette(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, app.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, app.color(QPalette::ToolTipText));
    setPalette(p);
    setAutoFillBackground(true);
    const bool sombre = PaletteSombre(app);
    const CouleursEtiquette bonus = CouleursBonus(app), malus = CouleursMalus(app);
    const QString feuilleListe =
        QString("QComboBox { border: 1px solid palette(mid); padding: 0px 0px 0px 1px;"
                " background: palette(base); color: palette(text); }"
                "QComboBox:focus { border: 2px solid palette(highlight); padding: 0px; }"
                "QComboBox:disabled { background: palette(window); color: palette(mid); }"
                "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
                " width: 9px; border: none; }"
                "QComboBox::down-arrow { image: url(:/icones/%1.svg); width: 7px; height: 5px; }"
                "QComboBox QAbstractItemView { background: palette(base); color: palette(text);"
                " selection-background-color: %2; selection-color: palette(highlighted-text); }")
            .arg(sombre ? "fleche-claire" : "fleche", CouleurSelection(app).name());
    for (int c = 1; c <= NColonnes; ++c) {
        QListWidget *clb = clb_[c - 1];
        QPalette pl = clb->palette();
        pl.setColor(QPalette::Base, bonus.fond);
        pl.setColor(QPalette::Text, bonus.texte);
        clb->setPalette(pl);
        for (int u = 1; u <= NParametres; ++u) {
            const CouleursEtiquette &e = EstLigneMalus(u) ? malus : bonus;
            QLabel *la = la_[c - 1][u - 1];
            QPalette pe = la->palette();
            pe.setColor(QPalette::Window, e.fond);
            pe.setColor(QPalette::WindowText, e.texte);
            la->setPalette(pe);
            la->setAutoFillBackground(true);
            cb_[c - 1][u - 1]->setStyleSheet(feuilleListe);
        }
    }
    appliqueCouleurs_ = false;
}

void FenetrePrincipale::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange)
        AppliqueCouleurs();
}

void FenetrePrincipale::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The window comes up first; what the start-up found in the data files is told over it.
    QTimer::singleShot(0, this, [this] {
        for (const std::string &message : std::exchange(messagesDeDemarrage_, {}))
            dialogues_->Message(message);
    });
}

FenetrePrincipale::~FenetrePrincipale() {
    ArreteCalcul();
}

// Stops a run and waits for it; the worker never waits for the window, so it stops at its next deal.
void FenetrePrincipale::ArreteCalcul() {
    if (!calcul_) return;
    observateur_.Arrete();
    calcul_->wait();
}

void FenetrePrincipale::AnnuleCalcul() {
    observateur_.Arrete();
    annuler_->setEnabled(false);
}

void FenetrePrincipale::CreeFicheDynamique() {
    for (int i = 0; i < 4; ++i) {
        et_[i] = new QLabel(this);
        et_[i]->setObjectName(QString("ET%1").arg(i + 1));
    }
    for (int c = 1; c <= NColonnes; ++c) {
        QListWidget *clb = new QListWidget(this);
        clb->setObjectName(QString("CLB%1").arg(c));
        clb->setSelectionMode(QAbstractItemView::NoSelection);
        clb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        clb->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        clb->setFrameShape(QFrame::Box);
        clb->setFrameShadow(QFrame::Plain);
        // Drawn in the compact style whatever the desktop's: a roomy one gives each scale a row as high as
        // the list and check marks larger than the text, and only one of the two shows.
        if (!styleCompact_) {
            styleCompact_ = QStyleFactory::create("Fusion");
            if (styleCompact_) styleCompact_->setParent(this);
        }
        if (styleCompact_) clb->setStyle(styleCompact_);
        // Reached by Tab like the lists below it: the arrows move between the two scales, Space checks one.
        clb->setFocusPolicy(Qt::StrongFocus);
        clb->installEventFilter(this);
        for (int i = 0; i < 2; ++i) {
            auto *item = new QListWidgetItem(clb);
            // Checked by a click anywhere on the item, its text included, not only on its small box.
            item->setFlags(Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        }
        connect(clb, &QListWidget::itemClicked, this, [](QListWidgetItem *item) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
        connect(clb, &QListWidget::itemChanged, this,
                [this, c](QListWidgetItem *item) { ChoixCompte(c, item); });
        clb_[c - 1] = clb;

        for (int u = 1; u <= NParametres; ++u) {
            QLabel *la = new QLabel(this);
            la->setObjectName(QString("LA%1_%2").arg(c).arg(u));
            la->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            la_[c - 1][u - 1] = la;

            QComboBox *cb = new QComboBox(this);
            cb->setObjectName(QString("CB%1_%2").arg(c).arg(u));
            for (const std::string &texte : ItemsDeLigne(u))
                cb->addItem(Q(texte));
            // Only a choice in the drop-down part changes the record, never a value shown by Initialise.
            connect(cb, &QComboBox::activated, this, [this, c, u](int index) { ChoixListe(c, u, index); });
            // The wheel scrolls past a closed list instead of changing its value unseen.
            cb->setFocusPolicy(Qt::StrongFocus);
            cb->installEventFilter(this);
            cb_[c - 1][u - 1] = cb;
        }
    }

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    memo1_->setReadOnly(true);

    memo2_ = new QPlainTextEdit(this);
    memo2_->setObjectName("Memo2");
    memo2_->setReadOnly(true);
    // Read by keyboard too: the arrows, Page Up/Down, Ctrl+Home and Ctrl+End move through a report.
    memo2_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    {
        QPalette p = memo2_->palette();
        p.setColor(QPalette::Base, Argent);
        p.setColor(QPalette::Text, Marine);
        memo2_->setPalette(p);
    }

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    Fond(label1_, QPalette::Window, Argent);
    label1_->hide();

    pied_ = new QWidget(this);
    pied_->setObjectName("PiedRapport");
    Fond(pied_, QPalette::Window, Argent);
    pied_->hide();

    button1_ = new QPushButton(this);
    button1_->setObjectName("Button1");
    button1_->hide();
    connect(button1_, &QPushButton::clicked, this, &FenetrePrincipale::Retourne);
    resultats_ = new ResultatsAffiches(*this, *button1_);

    for (int i = 0; i < 10; ++i) {
        QToolButton *b = new QToolButton(this);
        b->setObjectName(QString("SpeedButton%1").arg(i + 1));
        b->setIcon(Icone(Icones[i]));
        b->setToolButtonStyle(i < 8 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        b->setAutoRaise(false);
        speedButtons_[i] = b;
    }
    speedButtons_[8]->setToolTip("Français");
    speedButtons_[9]->setToolTip("English");
    aPropos_ = new QToolButton(this);
    aPropos_->setObjectName("APropos");
    aPropos_->setText("?");
    connect(aPropos_, &QToolButton::clicked, this, &FenetrePrincipale::APropos);

    const std::array<std::function<void()>, 10> actions{
        [this] { AidePoints(); },
        [this] { Modifier(); },
        [this] { Enregistre(); },
        [this] {
            Execute([this] { frontEnd_.Affiche(Surencheres(session_)); });
            resultats_->sujet = Traduction(Texte::FichierSurencheres, session_.langue);
        },
        [this] { Execute([this] { resultats_->AfficheValeurs(session_); }); },
        [this] { Evalue(); },
        [this] { Execute([this] { resultats_->ComparaisonSystemes(session_); }); },
        [this] { Quitter(); },
        [this] { ChoisitLangue(vasterel::Langue::Francais); },
        [this] { ChoisitLangue(vasterel::Langue::Anglais); },
    };
    for (int i = 0; i < 10; ++i)
        connect(speedButtons_[i], &QToolButton::clicked, this, actions[i]);

    progression_ = new QFrame(this);
    progression_->setObjectName("Progression");
    progression_->setFrameShape(QFrame::StyledPanel);
    progression_->setAutoFillBackground(true);
    auto *ligne = new QHBoxLayout(progression_);
    ligne->setContentsMargins(4, 2, 4, 2);
    barre_ = new QProgressBar(progression_);
    barre_->setObjectName("BarreProgression");
    // The count is written once, beside the bar, with the time left.
    barre_->setTextVisible(false);
    tempsRestant_ = new QLabel(progression_);
    tempsRestant_->setObjectName("TempsRestant");
    annuler_ = new QPushButton(progression_);
    annuler_->setObjectName("Annuler");
    ligne->addWidget(barre_, 1);
    ligne->addWidget(tempsRestant_);
    ligne->addWidget(annuler_);
    connect(annuler_, &QPushButton::clicked, this, &FenetrePrincipale::AnnuleCalcul);
    progression_->hide();

    minuterie_ = new QTimer(this);
    minuterie_->setInterval(200);
    connect(minuterie_, &QTimer::timeout, this, &FenetrePrincipale::MontreAvancement);

    CreeRaccourcis();
    // Tab goes down each column of the editor, scale list first, then along the command buttons.
    QWidget *precedent = nullptr;
    const auto suivant = [&precedent, this](QWidget *w) {
        if (precedent) setTabOrder(precedent, w);
        precedent = w;
    };
    for (int c = 1; c <= NColonnes; ++c) {
        suivant(clb_[c - 1]);
        for (QComboBox *cb : cb_[c - 1])
            suivant(cb);
    }
    for (QToolButton *b : speedButtons_)
        suivant(b);
    suivant(aPropos_);
    Dispose();
}

// The keys of a desktop program: F1 help, Ctrl+S save, Ctrl+Q quit, Escape closes a report. They do what
// their button does, and nothing while it waits for a run.
void FenetrePrincipale::CreeRaccourcis() {
    const std::pair<QKeySequence, QAbstractButton *> raccourcis[] = {
        {QKeySequence::HelpContents, speedButtons_[0]},
        {QKeySequence::Save, speedButtons_[2]},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), speedButtons_[7]},
        {QKeySequence(Qt::Key_Escape), button1_},
    };
    for (const auto &[touches, bouton] : raccourcis) {
        auto *raccourci = new QShortcut(touches, this);
        connect(raccourci, &QShortcut::activated, bouton, [bouton] {
            if (bouton->isVisible() && bouton->isEnabled()) bouton->click();
        });
    }
    // Ctrl+Home and Ctrl+End go to the start and the end of the report shown, wherever the focus is.
    for (const auto &[touches, position] :
         {std::pair{QKeySequence::MoveToStartOfDocument, QTextCursor::Start},
          std::pair{QKeySequence::MoveToEndOfDocument, QTextCursor::End}}) {
        auto *raccourci = new QShortcut(touches, this);
        connect(raccourci, &QShortcut::activated, this, [this, position] {
            if (!genreRapport_) return;
            memo2_->moveCursor(position);
            QScrollBar *barre = memo2_->verticalScrollBar();
            barre->setValue(position == QTextCursor::Start ? barre->minimum() : barre->maximum());
        });
    }
}

bool FenetrePrincipale::eventFilter(QObject *objet, QEvent *event) {
    // A scale list's frame takes the highlight colour while it has the focus; its width stays, so that the
    // two scales keep their room.
    if (auto *clb = qobject_cast<QListWidget *>(objet);
        clb && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette p = clb->palette();
        p.setColor(QPalette::WindowText, QApplication::palette(this).color(event->type() == QEvent::FocusIn
                                                                               ? QPalette::Highlight
                                                                               : QPalette::WindowText));
        clb->setPalette(p);
        return false;
    }
    // A scale list by keyboard: Space or Enter checks or unchecks the current item, as a click does.
    if (auto *clb = qobject_cast<QListWidget *>(objet); clb && event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent *>(event)->key();
        if ((touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter) &&
            clb->currentItem()) {
            QListWidgetItem *item = clb->currentItem();
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Wheel && !static_cast<QWidget *>(objet)->hasFocus()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(objet, event);
}

void FenetrePrincipale::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Dispose();
}

// Places every control for the window's present size.
void FenetrePrincipale::Dispose() {
    if (!memo2_) return;
    const Disposition d(width(), height());
    Place(et_[0], d.Titre());
    for (int c = 1; c <= NColonnes; ++c) {
        Place(et_[c], d.Entete(c));
        Place(clb_[c - 1], d.ListeCompte(c));
        for (int u = 1; u <= NParametres; ++u) {
            Place(la_[c - 1][u - 1], d.Etiquette(c, u));
            Place(cb_[c - 1][u - 1], d.Liste(c, u));
        }
    }
    for (int i = 1; i <= 8; ++i)
        Place(speedButtons_[i - 1], d.Commande(i));
    Place(memo1_, d.Introduction());
    Place(speedButtons_[8], d.Langue(1, genreRapport_.has_value()));
    Place(speedButtons_[9], d.Langue(2, genreRapport_.has_value()));
    Place(aPropos_, d.APropos());
    for (int i = 8; i < 10; ++i) {
        const int cote = std::min(speedButtons_[i]->width(), speedButtons_[i]->height()) * 3 / 4;
        speedButtons_[i]->setIconSize(QSize(cote * 4 / 3, cote));
    }
    const int icone = d.Commande(1).h * 3 / 5;
    for (int i = 0; i < 8; ++i)
        speedButtons_[i]->setIconSize(QSize(icone, icone));

    PlaceRapport(d);
    AppliquePolices(d);
    // Once more with the fonts just given: the return button's height follows its font.
    if (genreRapport_) PlaceRapport(d);
}

// The report area, its bar, its return button and the progress line, for the kind of report shown.
void FenetrePrincipale::PlaceRapport(const Disposition &d) {
    if (!genreRapport_) {
        Place(memo2_, d.RapportAuRepos(reposLarge_));
        memo2_->setFont(PoliceFenetre(d.Police(9)));
        return;
    }
    const GenreRapport genre = *genreRapport_;
    Place(memo2_, d.TexteRapport(genre));
    Place(pied_, d.Pied(genre));
    Place(label1_, d.Barre(genre));
    Place(button1_, d.Retour(genre));
    // A style with roomy buttons gets the height its text needs, within the strip under the report.
    if (const int voulu = std::min(button1_->sizeHint().height(), d.Pied(genre).h);
        voulu > button1_->height()) {
        const Rect pied = d.Pied(genre);
        button1_->setGeometry(button1_->x(), pied.y + (pied.h - voulu) / 2, button1_->width(), voulu);
    }
    Place(progression_, d.Progression(genre));
    AjustePoliceRapport(d);
}

// The help in the window's font; a table in the largest fixed-pitch font with which its widest line fits the
// area, growing with the area up to a size at which some 30 lines still show. Only a window smaller than the
// layout was drawn for scrolls sideways.
void FenetrePrincipale::AjustePoliceRapport(const Disposition &d) {
    if (genreRapport_ == GenreRapport::Aide) {
        memo2_->setFont(PoliceFenetre(d.Police(12)));
        return;
    }
    const int marges = 2 * (memo2_->frameWidth() + static_cast<int>(memo2_->document()->documentMargin())) +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo2_) + 2;
    const QString ligne(std::max(largeurRapport_, 1), QChar('0'));
    QFont police = PoliceRapports(std::max(d.Police(12), memo2_->height() / 30 * 3 / 4));
    const int plusPetite = std::min(d.Police(12), 8);
    while (police.pixelSize() > plusPetite &&
           QFontMetrics(police).horizontalAdvance(ligne) + marges > memo2_->width())
        police.setPixelSize(police.pixelSize() - 1);
    if (police != memo2_->font()) memo2_->setFont(police);
}

void FenetrePrincipale::AjouteLigne(const QString &ligne) {
    memo2_->appendPlainText(ligne);
    if (ligne.size() > largeurRapport_) {
        largeurRapport_ = static_cast<int>(ligne.size());
        if (genreRapport_) AjustePoliceRapport(Disposition(width(), height()));
    }
}

void FenetrePrincipale::EffaceRapport() {
    memo2_->clear();
    largeurRapport_ = 0;
}

// Fonts at the design's character heights, scaled to the window. A text that would not fit its control in
// the font found on this system is drawn a little smaller rather than cut.
void FenetrePrincipale::AppliquePolices(const Disposition &d) {
    AjustePolice(et_[0], PoliceFenetre(d.Police(18)));
    for (int c = 1; c <= NColonnes; ++c) {
        AjustePolice(et_[c], PoliceFenetre(d.Police(14)));
        const int coche = d.Police(10);
        // The colours in the sheet too: a sheet's item drawing does not take them from the palette in every
        // style.
        const CouleursEtiquette bonus = CouleursBonus(QApplication::palette(this));
        // On the dark green the style's check boxes, drawn for a light list, do not show: light ones instead.
        const QString cases =
            PaletteSombre(QApplication::palette(this))
                ? "QListWidget::indicator:unchecked { image: url(:/icones/case-claire.svg); }"
                  "QListWidget::indicator:checked { image: url(:/icones/case-cochee-claire.svg); }"
                : "";
        clb_[c - 1]->setStyleSheet(
            QString("QListWidget::indicator { width: %1px; height: %1px; margin: 0px 3px 0px 2px; }"
                    "QListWidget::item { padding: 0px; margin: 0px; color: %2; }"
                    "QListWidget { background: %3; }")
                .arg(coche)
                .arg(bonus.texte.name(), bonus.fond.name()) +
            cases);
        AjustePoliceListe(clb_[c - 1], PoliceFenetre(d.Police(10)));
        for (int u = 1; u <= NParametres; ++u)
            AjustePolice(la_[c - 1][u - 1], PoliceFenetre(d.Police(10)));
    }
    // Every list gets the font with which the widest of them fits, so that no column reads smaller.
    QFont valeurs = PoliceFenetre(d.Police(10));
    for (auto &colonne : cb_)
        for (QComboBox *cb : colonne) {
            AjustePoliceListe(cb, valeurs);
            valeurs = cb->font();
        }
    for (auto &colonne : cb_)
        for (QComboBox *cb : colonne)
            cb->setFont(valeurs);
    AjustePolice(button1_, PoliceFenetre(d.Police(12)));
    for (int i = 0; i < 8; ++i)
        AjustePolice(speedButtons_[i], PoliceFenetre(d.Police(15)));
    // The introduction in the design's size, or larger while the whole text still fits its box, which
    // grows with the window.
    {
        const int marge =
            2 * static_cast<int>(memo1_->document()->documentMargin()) + 2 * memo1_->frameWidth();
        const int largeur = memo1_->width() - marge - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QStringList paragraphes = memo1_->toPlainText().split('\n');
        const auto hauteur = [&](const QFont &f) {
            const QFontMetrics fm(f);
            int h = fm.lineSpacing(); // a line to spare for rounding
            for (const QString &p : paragraphes)
                h += fm.boundingRect(QRect(0, 0, largeur, 1 << 20), Qt::TextWordWrap, p.isEmpty() ? " " : p)
                         .height();
            return h;
        };
        QFont police = PoliceFenetre(d.Police(9));
        for (QFont plus = police; plus.pixelSize() < d.Police(9) * 8 / 5;) {
            plus.setPixelSize(plus.pixelSize() + 1);
            if (hauteur(plus) > memo1_->height() - marge) break;
            police = plus;
        }
        memo1_->setFont(police);
    }
    progression_->setFont(PoliceFenetre(d.Police(10)));
}

void FenetrePrincipale::ChoisitLangue(vasterel::Langue langue) {
    session_.ChangeLangue(langue);
    FaitLangue();
}

void FenetrePrincipale::FaitLangue() {
    const auto &L = session_.LegendesComptePoints;
    for (int i = 0; i < 4; ++i)
        et_[i]->setText(Q(L[LegendeTitreEditeur + i]));
    // Qt's own dialogs (the buttons of a question, of a prompt) speak the window's language.
    QCoreApplication::removeTranslator(traductionQt_);
    if (!session_.EnAnglais() &&
        traductionQt_->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traductionQt_);
    for (QListWidget *clb : clb_) {
        // The texts change in place: each list keeps its two items and their check marks.
        const QSignalBlocker bloque(clb);
        clb->item(0)->setText(Q(L[LegendeCompteMiltonWork]));
        clb->item(1)->setText(Q(L[LegendeCompteZar]));
    }
    for (int c = 0; c < NColonnes; ++c)
        for (int u = 1; u <= NParametres; ++u) {
            la_[c][u - 1]->setText(Q(L[u]));
            la_[c][u - 1]->setToolTip(Q(session_.PointsHints[u]));
        }
    const TextesFenetre &textes = Fenetre(session_.langue);
    button1_->setText(Q(L[LegendeRetour]));
    button1_->setToolTip(QString::fromUtf8(textes.bulleRetour));
    resultats_->FaitLangue(session_.langue);
    QStringList legendes;
    for (int i = 0; i < 8; ++i)
        legendes << Q(L[LegendePremiereCommande + i]);
    legendes = AvecMnemoniques(legendes);
    for (int i = 0; i < 8; ++i) {
        speedButtons_[i]->setText(legendes[i]);
        speedButtons_[i]->setToolTip(QString::fromUtf8(textes.bulles[i]));
    }
    aPropos_->setToolTip(QString::fromUtf8(textes.aPropos));
    annuler_->setText(QString::fromUtf8(Progression(session_.langue).annuler));
    FaitTexteMemo1();
    AppliquePolices(Disposition(width(), height()));
}

void FenetrePrincipale::FaitTexteMemo1() {
    memo1_->clear();
    for (const std::string &ligne : TexteIntroduction(session_.langue))
        memo1_->appendPlainText(Q(ligne));
    memo1_->moveCursor(QTextCursor::Start);
    memo1_->verticalScrollBar()->setValue(0);
}

void FenetrePrincipale::Initialise() {
    for (int c = 1; c <= NColonnes; ++c) {
        const TCompte &compte = session_.ComptePoints[c];
        QListWidget *clb = clb_[c - 1];
        if (compte.PHO == 'M' || compte.PHO == 'Z') {
            const QSignalBlocker bloque(clb);
            clb->item(0)->setCheckState(compte.PHO == 'M' ? Qt::Checked : Qt::Unchecked);
            clb->item(1)->setCheckState(compte.PHO == 'Z' ? Qt::Checked : Qt::Unchecked);
        }
        for (int u = 1; u <= NParametres; ++u) {
            QComboBox *cb = cb_[c - 1][u - 1];
            const float v = compte.Ligne(u);
            const int index = ChercheIndexDepuisValeur(v, u);
            if (index >= 0 && index < cb->count()) {
                cb->setCurrentIndex(index);
                cb->setPlaceholderText(QString());
            } else {
                // Only a hand-edited file gets here: show the value itself, keep it until the user chooses.
                cb->setPlaceholderText(Q(TexteValeur(v)));
                cb->setCurrentIndex(-1);
            }
        }
    }
}

// The high-card scale of a column: the item just checked is the only one checked.
void FenetrePrincipale::ChoixCompte(int colonne, QListWidgetItem *item) {
    QListWidget *clb = clb_[colonne - 1];
    {
        const QSignalBlocker bloque(clb);
        if (item->checkState() == Qt::Checked)
            for (int i = 0; i < clb->count(); ++i)
                if (clb->item(i) != item) clb->item(i)->setCheckState(Qt::Unchecked);
        clb->clearSelection();
    }
    if (clb->item(0)->checkState() == Qt::Checked)
        session_.ComptePoints[colonne].PHO = 'M';
    else if (clb->item(1)->checkState() == Qt::Checked)
        session_.ComptePoints[colonne].PHO = 'Z';
}

void FenetrePrincipale::ChoixListe(int colonne, int ligne, int index) {
    if (index < 0) return;
    session_.ComptePoints[colonne].Ligne(ligne) = ChercheValeurDepuisIndex(index, ligne);
    cb_[colonne - 1][ligne - 1]->setPlaceholderText(QString());
}

void FenetrePrincipale::ChangeMemoValeurs(GenreRapport genre) {
    genreRapport_ = genre;
    EffaceRapport();
    resultats_->Efface();
    // Tables keep their columns: no wrapping, a horizontal scroll bar when they are wider than the area.
    memo2_->setLineWrapMode(genre == GenreRapport::Aide ? QPlainTextEdit::WidgetWidth
                                                        : QPlainTextEdit::NoWrap);
    Dispose();
    label1_->show();
    pied_->show();
    if (!calcul_) button1_->show();
    for (QWidget *w : std::initializer_list<QWidget *>{label1_, memo2_, pied_, button1_, progression_,
                                                       speedButtons_[8], speedButtons_[9]})
        w->raise();
    // The report's own buttons in front of the strip just raised, from the report's first display.
    resultats_->sujet.clear();
    resultats_->Suit();
}

void FenetrePrincipale::Retourne() {
    EffaceRapport();
    genreRapport_.reset();
    resultats_->Efface();
    reposLarge_ = true;
    memo2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    button1_->hide();
    label1_->hide();
    pied_->hide();
    Dispose();
}

void FenetrePrincipale::AidePoints() {
    frontEnd_.ShowReportArea(GenreRapport::Aide);
    resultats_->sujet = "presentation";
    for (const std::string &ligne : TexteAide(session_.langue))
        frontEnd_.AppendLine(ligne);
    frontEnd_.ScrollReportToTop();
}

void FenetrePrincipale::Modifier() {
    dialogues_->Message(session_.L(LegendeModifier));
}

void FenetrePrincipale::Enregistre() {
    Execute([this] {
        const Question q = QuestionEnregistrement(session_);
        if (!dialogues_->Confirme(q.titre, q.texte)) return;
        const ResultatEnregistrement r = EnregistreParametres(session_);
        for (const std::string &message : r.messages)
            dialogues_->Message(message);
        if (r.enregistre) enregistres_ = session_.ComptePoints;
    });
}

bool FenetrePrincipale::ParametresNonEnregistres() const {
    return !MemesComptes(session_.ComptePoints, enregistres_);
}

// Edited parameters that were never saved are not lost without a word: true when there are none, or when the
// user agrees to lose them (asked once).
bool FenetrePrincipale::PeutQuitter() {
    if (!ParametresNonEnregistres()) return true;
    const TextesFenetre &t = Fenetre(session_.langue);
    switch (dialogues_->EnregistrerAvant(t.titreQuitter, t.questionQuitter)) {
    case Dialogues::Choix::Annuler:
        return false;
    case Dialogues::Choix::Enregistrer: {
        // The user asked for the save: no second question; a save that fails keeps the window.
        const ResultatEnregistrement r = EnregistreParametres(session_);
        for (const std::string &message : r.messages)
            dialogues_->Message(message);
        if (!r.enregistre) return false;
        break;
    }
    case Dialogues::Choix::Abandonner:
        break;
    }
    enregistres_ = session_.ComptePoints;
    return true;
}

void FenetrePrincipale::Quitter() {
    if (PeutQuitter()) QCoreApplication::exit(0);
}

void FenetrePrincipale::APropos() {
    const TextesFenetre &t = Fenetre(session_.langue);
    dialogues_->Message(
        QString::fromUtf8(t.texteAPropos)
            .arg(VASTEREL_VERSION, QString::fromStdString(session_.AdresseParametres.string()))
            .toStdString());
}

// A command on the window's thread. A failure it did not report itself still reaches the user, and the
// window stays usable.
void FenetrePrincipale::Execute(const std::function<void()> &commande) {
    try {
        commande();
    } catch (const std::exception &e) {
        dialogues_->Message(e.what());
    }
}

// An evaluation runs on a worker thread so that the window keeps drawing and the user can cancel it. Its two
// questions are asked here before it starts, and its confirmation once it has ended: the worker never waits
// for the window. The editor and the other commands wait until it ends, and the run counts with the
// parameters it started with.
void FenetrePrincipale::Evalue() {
    if (calcul_) return;
    const TextesFenetre &plages = Fenetre(session_.langue);
    const std::optional<Systeme> systeme = SystemeDuNumeroTape(dialogues_->DemandeDansPlage(
        session_.L(LegendeTitreEvaluation), session_.L(LegendeQuestionEvaluation),
        plages.plages[static_cast<int>(Plage::Systeme)], "0"));
    if (!systeme) {
        dialogues_->Message(session_.L(LegendeValeurIncorrecte));
        return;
    }
    const long N = NombreDeDonnesRepondu(
        dialogues_->DemandeDansPlage(session_.T(Texte::NombreDeDonnes), session_.T(Texte::EntrezUnNombre),
                                     plages.plages[static_cast<int>(Plage::Donnes)], "0"));
    if (N == 0) {
        dialogues_->Message(session_.T(Texte::NombreIncorrect));
        return;
    }
    // The deals: a seed or an imported set, then a condition they must meet.
    std::optional<DonneesPrecision> donnees = DemandeDonnes(N);
    if (!donnees) return;
    // The deals solved before come from the store; one that does not read is left as it is, and the user
    // chooses between a run without it and none (an imported set has no deals without it).
    magasin_.reset();
    erreurMagasin_.clear();
    if (session_.Repertoire == EtatRepertoire::Pret) {
        std::string erreur;
        magasin_ =
            MagasinDonnes::Ouvre(donnees->magasin, erreur, donnees->ensemble, nullptr, session_.langue);
        // Damage found on opening is said once; the run solves those deals again.
        if (magasin_ && !magasin_->Avertissement().empty()) dialogues_->Message(magasin_->Avertissement());
        if (!magasin_ && donnees->source.Importee()) {
            dialogues_->Message(erreur);
            return;
        }
        if (!magasin_ && !dialogues_->Confirme(session_.T(Texte::Confirmation),
                                               erreur + Progression(session_.langue).sansMagasin))
            return;
    }
    if (donnees->source.Importee()) {
        donnees->source = donnees->source.AvecDonnes(magasin_->Donnes());
        if (const long restantes = donnees->source.Restantes(); restantes < N) {
            dialogues_->Message(QString::fromUtf8(Donnes(session_.langue).ensembleTropPetit)
                                    .arg(QString::fromStdString(donnees->ensemble))
                                    .arg(restantes)
                                    .toStdString());
            return;
        }
    }
    donneesCalcul_ = *donnees;
    frontEnd_.ShowReportArea(GenreRapport::Tableaux);
    observateur_.Reprend();
    resultat_.reset();
    ActiveCommandes(false);
    annuler_->setEnabled(true);
    barre_->setRange(0, 1);
    barre_->setValue(0);
    tempsRestant_->clear();
    erreurCalcul_.clear();
    // The run reads a copy of the parameters taken now, never the live session.
    calcul_ = QThread::create([this, systeme, N, source = donnees->source, comptes = session_.ComptePoints] {
        try {
            OptionsEvaluation options;
            options.source = source;
            options.magasin = magasin_.get();
            options.magasinEnPanne = [this](const std::string &erreur) { erreurMagasin_ = erreur; };
            resultat_ = Evaluer(comptes, *systeme, N, options, observateur_);
        } catch (const std::exception &e) {
            // Told by the window once the run has ended: a failure still reaches the user.
            erreurCalcul_ = e.what();
        }
    });
    calcul_->setObjectName("Evaluation");
    connect(calcul_, &QThread::finished, this, &FenetrePrincipale::FinCalcul);
    minuterie_->start();
    calcul_->start();
}

// The seed of the deals or the name of an imported set, then a condition, asked again until it reads (or
// is left empty). Nothing when the answer names neither a seed nor a set.
std::optional<DonneesPrecision> FenetrePrincipale::DemandeDonnes(long N) {
    const TextesDonnes &t = Donnes(session_.langue);
    DonneesPrecision d{session_.AdresseParametres / NomMagasinDonnes, NomEnsembleGraine(GraineDonnes),
                       SourceDonnes(), N};
    std::vector<std::string> noms;
    if (std::string erreur; session_.Repertoire == EtatRepertoire::Pret && std::filesystem::exists(d.magasin))
        if (const auto ensembles = MagasinDonnes::Ensembles(d.magasin, erreur, session_.langue))
            for (const InfoEnsemble &e : *ensembles)
                if (!e.graine) noms.push_back(e.nom);
    QString liste;
    for (const std::string &nom : noms)
        liste +=
            (liste.isEmpty() ? QString::fromUtf8(t.ensembles) : QString(", ")) + QString::fromStdString(nom);
    const std::string reponse = dialogues_->Demande(
        t.titre, QString::fromUtf8(t.questionGraine).arg(liste).toStdString(), std::to_string(GraineDonnes));
    std::shared_ptr<const Condition> condition;
    for (std::string texte;;) {
        texte = dialogues_->Demande(t.titre, t.questionCondition, texte);
        if (texte.find_first_not_of(" \t") == std::string::npos) break;
        try {
            condition = std::make_shared<const Condition>(Condition::Compile(texte));
            break;
        } catch (const ConditionError &e) {
            dialogues_->Message(QString::fromUtf8(t.conditionIllisible).arg(e.what()).toStdString());
        }
    }
    if (std::find(noms.begin(), noms.end(), reponse) != noms.end()) {
        d.ensemble = reponse;
        d.source = SourceDonnes(std::make_shared<const std::vector<TCarreWord>>(), condition);
        return d;
    }
    const bool chiffres = !reponse.empty() && reponse.size() <= 10 &&
                          reponse.find_first_not_of("0123456789") == std::string::npos;
    if (!chiffres || std::stoull(reponse) > 0xFFFFFFFFull) {
        dialogues_->Message(t.grainesValides);
        return std::nullopt;
    }
    const auto graine = static_cast<uint32_t>(std::stoull(reponse));
    d.ensemble = NomEnsembleGraine(graine);
    d.source = SourceDonnes(graine, condition);
    return d;
}

// From the moment the run's report area opens, the bar shows it is busy and the run can be cancelled; after
// the first deal it shows the count and the time left.
void FenetrePrincipale::MontreAvancement() {
    if (!genreRapport_) return;
    const ObservateurFenetre::Avancement a = observateur_.Etat();
    const TextesProgression &t = Progression(session_.langue);
    if (a.total <= 0) {
        barre_->setRange(0, 0);
        tempsRestant_->setText(QString::fromUtf8(t.donnes) + "0");
    } else {
        if (barre_->maximum() != a.total) barre_->setRange(0, static_cast<int>(a.total));
        barre_->setValue(static_cast<int>(a.fait));
        QString texte = QString::fromUtf8(t.donnes) + QString("%1 / %2").arg(a.fait).arg(a.total);
        if (a.secondesRestantes >= 0)
            texte += QString::fromUtf8(" — ") + QString::fromUtf8(t.reste) + Duree(a.secondesRestantes);
        tempsRestant_->setText(texte);
    }
    if (!progression_->isVisible()) {
        progression_->show();
        progression_->raise();
    }
}

// The end of a run: its final report and, when the user wants it, the store; or the line of a cancelled run.
void FenetrePrincipale::FinCalcul() {
    minuterie_->stop();
    calcul_->deleteLater();
    calcul_ = nullptr;
    progression_->hide();
    const std::optional<ResultatEvaluation> resultat = std::move(resultat_);
    resultat_.reset();
    if (!erreurCalcul_.empty()) dialogues_->Message(erreurCalcul_);
    if (!erreurMagasin_.empty()) dialogues_->Message(erreurMagasin_);
    const bool avecMagasin = magasin_ != nullptr;
    magasin_.reset();
    if (resultat && !observateur_.Annule()) {
        // The last progress report gives way to that of the whole run, then the final report and the pace.
        const double secondes = observateur_.Secondes();
        frontEnd_.ClearReport();
        for (const std::string &ligne :
             RapportProgression(Lettre(resultat->systeme), resultat->N, resultat->N, resultat->parLevees))
            frontEnd_.AppendLine(ligne);
        for (const std::string &ligne : RapportFinal(session_, *resultat))
            frontEnd_.AppendLine(ligne);
        const TextesProgression &t = Progression(session_.langue);
        const QLocale langue(session_.EnAnglais() ? QLocale::English : QLocale::French);
        QString cadence = QString::fromUtf8(t.cadence)
                              .arg(langue.toString(resultat->N))
                              .arg(langue.toString(secondes, 'f', 1))
                              .arg(langue.toString(resultat->N * 3600 / std::max(secondes, 1e-3), 'f', 0));
        if (avecMagasin) cadence += QString::fromUtf8(t.duMagasin).arg(langue.toString(resultat->duMagasin));
        AjouteLigne(cadence);
        if (donneesCalcul_.source.Filtre())
            AjouteLigne(QString::fromUtf8(Donnes(session_.langue).distribuees)
                            .arg(langue.toString(resultat->distribuees))
                            .arg(langue.toString(resultat->N)));
        frontEnd_.ScrollReportToTop();
        // The six systems can be measured on the run's deals once they are in the store.
        std::optional<DonneesPrecision> precision;
        if (avecMagasin && erreurMagasin_.empty()) {
            precision = donneesCalcul_;
            precision->N = resultat->N;
        }
        resultats_->Montre({ResultatsDuRun(resultat->systeme, resultat->N, resultat->a, resultat->parPoints)},
                           false, std::move(precision));
        if (dialogues_->Confirme(session_.T(Texte::Confirmation), session_.T(Texte::EnregistrerEvaluation)))
            Stocke(*resultat);
    } else if (genreRapport_) {
        memo2_->appendPlainText(QString::fromUtf8(Progression(session_.langue).annule));
    }
    ActiveCommandes(true);
    if (genreRapport_) button1_->show();
    emit calculTermine();
}

// Stores a run's evaluation. Stored values of other systems that do not read are never replaced without a
// word: the user is told which would be lost and chooses.
void FenetrePrincipale::Stocke(const ResultatEvaluation &r) {
    StockeEvaluation(session_.VCP, r.systeme, static_cast<int32_t>(r.N), r.a, r.parLevees, r.parPoints);
    ResultatEnregistrement e = EnregistreValeurs(session_, r.systeme, false);
    if (e.illisiblesGardes && dialogues_->Confirme(session_.T(Texte::Confirmation),
                                                   session_.T(Texte::AbandonnerIllisibles, {e.perte})))
        e = EnregistreValeurs(session_, r.systeme, true);
    for (const std::string &message : e.messages)
        dialogues_->Message(message);
}

void FenetrePrincipale::ActiveCommandes(bool actif) {
    for (QListWidget *clb : clb_)
        clb->setEnabled(actif);
    for (auto &colonne : cb_)
        for (QComboBox *cb : colonne)
            cb->setEnabled(actif);
    for (QToolButton *b : speedButtons_)
        b->setEnabled(actif);
    button1_->setEnabled(actif);
}

void FenetrePrincipale::closeEvent(QCloseEvent *event) {
    if (!PeutQuitter()) {
        event->ignore();
        return;
    }
    ArreteCalcul();
    event->accept();
}

} // namespace vasterel::ui
