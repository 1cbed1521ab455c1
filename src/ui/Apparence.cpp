/*
 * Sets up the window's fonts, icons and colours. InstallePolices registers substitute families for
 * the program's two font names, and the fit helpers shrink a font one pixel at a time until a
 * control's text fits. The colour helpers choose label colours by whether the palette is dark, and
 * push the highlight to a 7 : 1 contrast measured by relative luminance. An application-wide event
 * filter gives each drop-down list, when polished, a delegate that draws with that same adjusted
 * highlight. Icons are rendered from SVG resources at six sizes.
 */
#include "ui/Apparence.h"

#include "hand/VariablesGlobales.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QSvgRenderer>

#include <cmath>

// Kept outside the namespaces because Q_INIT_RESOURCE has to be used at global scope.
static void InitialiseRessources() {
    Q_INIT_RESOURCE(icones);
}

namespace vasterel::ui {

namespace {

// The floor of the shrinking: at 6 pixels the font is returned even if the text still does not
// fit.
constexpr int PlusPetitePolice = 6;

// The smallest font of the family, from police down, with which fits(font) holds.
template <class Tient> QFont Ajuste(QFont police, Tient tient) {
    // A font sized in points has pixelSize -1, so it is returned unchanged. Example: a 12-pixel
    // font whose text first fits at 10 is tried at 12, 11 and 10, and 10 is returned.
    while (police.pixelSize() > PlusPetitePolice && !tient(police))
        police.setPixelSize(police.pixelSize() - 1);
    return police;
}

// Declared here so the delegate can use it; it is defined in the second anonymous namespace
// further down.
QColor SelectionLisible(const QPalette &palette);

// The items of a drop-down list, drawn plainly, the highlighted one on a highlight dark (or light) enough
// for its text.
class DelegueElement : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // The highlight is replaced in both the Active and Inactive groups, so a list that has lost
    // focus still draws the readable colour.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        for (auto groupe : {QPalette::Active, QPalette::Inactive})
            option->palette.setColor(groupe, QPalette::Highlight, SelectionLisible(option->palette));
    }
};

// Gives every drop-down list that delegate as it is polished, before it is first drawn.
class DelegueListes : public QObject {
  public:
    using QObject::QObject;
    // The dynamic_cast check stops a re-polished list from getting a fresh delegate each time. The
    // delegate is parented to the list. Returning false lets every event still reach its object.
    bool eventFilter(QObject *objet, QEvent *evenement) override {
        if (evenement->type() == QEvent::Polish)
            if (auto *liste = qobject_cast<QComboBox *>(objet);
                liste && !dynamic_cast<DelegueElement *>(liste->itemDelegate()))
                liste->setItemDelegate(new DelegueElement(liste));
        return false;
    }
};

// sRGB channels are linearised, with 0.04045 separating the linear segment from the power curve,
// then weighted. White gives 1 and black gives 0.
double Luminance(const QColor &c) {
    const auto lineaire = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}

} // namespace

void InstallePolices() {
    InitialiseRessources();
    // Narrow faces first: the layout was drawn for a narrow sans-serif.
    QFont::insertSubstitutions(PoliceFederale, {"DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial",
                                                "DejaVu Sans", "Liberation Sans"});
    // The system's fixed font is appended last, as the final fallback after the named families.
    QStringList fixes{"Lucida Console", "DejaVu Sans Mono", "Liberation Mono", "Courier New"};
    fixes << QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont::insertSubstitutions(PoliceFixe, fixes);
}

const char *const PoliceFederale = "Tahoma";
const char *const PoliceFixe = "lucida console";

QFont PoliceFenetre(int pixels) {
    QFont f(PoliceFederale);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

QFont PoliceRapports(int pixels) {
    QFont f(PoliceFixe);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(pixels);
    return f;
}

// Each trial sets the font on the widget because sizeHint is computed from the widget's current
// font. The outer setFont then applies the font that Ajuste settled on.
void AjustePolice(QWidget *w, QFont police) {
    w->setFont(Ajuste(police, [w](const QFont &f) {
        w->setFont(f);
        // A button's own padding may eat into its height; only the text's line has to fit.
        return w->sizeHint().width() <= w->width() && QFontMetrics(f).height() <= w->height();
    }));
}

// The list fits when its widest row fits the viewport width and the sum of its row heights fits
// the viewport height, both measured with the font just set.
void AjustePoliceListe(QListWidget *liste, QFont police) {
    liste->setFont(Ajuste(police, [liste](const QFont &f) {
        liste->setFont(f);
        const QSize vue = liste->maximumViewportSize();
        int hauteur = 0;
        for (int i = 0; i < liste->count(); ++i)
            hauteur += liste->sizeHintForRow(i);
        return liste->sizeHintForColumn(0) <= vue.width() && hauteur <= vue.height();
    }));
}

// A drop-down list is checked for width only, against its minimum size hint.
void AjustePoliceListe(QComboBox *liste, QFont police) {
    liste->setFont(Ajuste(police, [liste](const QFont &f) {
        liste->setFont(f);
        return liste->minimumSizeHint().width() <= liste->width();
    }));
}

bool PaletteSombre(const QPalette &palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

CouleursEtiquette CouleursBonus(const QPalette &palette) {
    if (PaletteSombre(palette)) return {QColor(38, 74, 38), palette.color(QPalette::WindowText)};
    return {QColor(192, 220, 192), Qt::black};
}

CouleursEtiquette CouleursMalus(const QPalette &palette) {
    if (PaletteSombre(palette)) return {QColor(110, 30, 48), palette.color(QPalette::WindowText)};
    return {QColor(255, 142, 162), Qt::black};
}

// Example: white on black gives (1 + 0.05) / (0 + 0.05) = 21, and a colour against itself gives 1.
double Contraste(const QColor &a, const QColor &b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CouleurSelection(const QPalette &palette) {
    return SelectionLisible(palette);
}

namespace {
// Light text, meaning luminance above 0.18, makes the highlight darker by a factor of 1.12 per
// step; dark text makes it lighter. After 30 steps the colour is returned even if it is still
// below 7 : 1.
QColor SelectionLisible(const QPalette &palette) {
    QColor fond = palette.color(QPalette::Highlight);
    const QColor texte = palette.color(QPalette::HighlightedText);
    const bool texteClair = Luminance(texte) > 0.18;
    for (int i = 0; i < 30 && Contraste(fond, texte) < 7; ++i)
        fond = texteClair ? fond.darker(112) : fond.lighter(112);
    return fond;
}
} // namespace

// The static pointer makes later calls do nothing. Without an application the function returns
// without installing, so a later call can still install. The filter is parented to the
// application.
void InstalleDelegueListes() {
    static DelegueListes *delegue = nullptr;
    if (delegue || !qApp) return;
    delegue = new DelegueListes(qApp);
    qApp->installEventFilter(delegue);
}

// Returns an empty icon when the resource cannot be loaded. Each size keeps the drawing's aspect
// ratio, so a 100 x 50 drawing at 32 gives 32 x 16. The pixmap is filled transparent because its
// contents start undefined, and painting is ended before the pixmap is added.
QIcon Icone(const char *nom) {
    QSvgRenderer dessin(QString(":/icones/%1.svg").arg(nom));
    QIcon icone;
    if (!dessin.isValid()) return icone;
    const QSize base = dessin.defaultSize();
    for (int cote : {16, 24, 32, 48, 64, 96}) {
        QPixmap image(base.scaled(cote, cote, Qt::KeepAspectRatio));
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        dessin.render(&peintre);
        peintre.end();
        icone.addPixmap(image);
    }
    return icone;
}

} // namespace vasterel::ui
