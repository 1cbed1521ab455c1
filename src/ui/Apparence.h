#pragma once
// Fonts and pictures of the window.

#include <QColor>
#include <QFont>
#include <QIcon>

class QComboBox;
class QListWidget;
class QPalette;
class QWidget;

namespace vasterel::ui {

// Registers the window's pictures and the fonts that stand in for the program's two families where the
// system lacks them. Called once, before any font is asked for.
void InstallePolices();

// The window's font and the reports' fixed-pitch font, as the program names them.
extern const char *const PoliceFederale;
extern const char *const PoliceFixe;

// The window's font (PoliceFederale) and the reports' fixed-pitch font, at a character height in
// pixels.
QFont PoliceFenetre(int pixels);
QFont PoliceRapports(int pixels);

// Gives the control the font, or the same family a little smaller when its text would not fit.
void AjustePolice(QWidget *w, QFont police);
void AjustePoliceListe(QListWidget *liste, QFont police);
void AjustePoliceListe(QComboBox *liste, QFont police);

// One of the pictures of the buttons, by name.
QIcon Icone(const char *nom);

// True when the palette draws light text on dark backgrounds.
bool PaletteSombre(const QPalette &palette);

// The background and text of the editor's row labels and scale lists. On a light palette the two colours of
// the design, with dark text; on a dark one, a dark green and a dark pink of the same hues, with the
// palette's light text: the design's pale colours under light text cannot be read.
struct CouleursEtiquette {
    QColor fond, texte;
};
CouleursEtiquette CouleursBonus(const QPalette &palette);
CouleursEtiquette CouleursMalus(const QPalette &palette);

// The contrast ratio of two colours, 1 (the same) to 21 (black on white), from their relative luminance.
double Contraste(const QColor &a, const QColor &b);

// The palette's highlight, darkened or lightened until the highlighted text reads on it at 7 : 1: small
// anti-aliased glyphs never reach the full colour of their text.
QColor CouleurSelection(const QPalette &palette);

// Every drop-down list of the program draws its items with the plain item delegate: the platform's
// menu-like drawing ignores the list's colours and may draw the highlighted item blank. Installed once on
// the application, it reaches the lists of every window and of Qt's own dialogs.
void InstalleDelegueListes();

} // namespace vasterel::ui
