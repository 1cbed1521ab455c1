#pragma once
// Where every control of the main window goes, for a window of a given size. The layout is drawn for a
// 1024 x 768 screen in design pixels and scaled to the window; the report area moves and grows for each kind
// of report and goes back to its resting place afterwards. Pure arithmetic, so it is tested without a
// display.

#include "runs/Rapports.h"

namespace vasterel::ui {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int droite() const { return x + w; }
    int bas() const { return y + h; }
    bool operator==(const Rect &) const = default;
};

constexpr int NParametres = 25;
constexpr int NColonnes = 3;

class Disposition {
  public:
    // The layout of a window whose inner area is largeur x hauteur pixels.
    Disposition(int largeur, int hauteur);

    // Scale factors: horizontal, vertical for positions and sizes, and vertical for character heights.
    double EcranL() const { return ecranL_; }
    double EcranH() const { return ecranH_; }
    double EcranPolice() const { return ecranPolice_; }
    // A character height in design pixels, scaled for this window.
    int Police(double hauteurDessin) const;

    Rect Titre() const;                  // heading of the editor
    Rect Entete(int colonne) const;      // heading of column 1..3
    Rect ListeCompte(int colonne) const; // the two-item high-card scale list
    Rect Etiquette(int colonne, int ligne) const;
    Rect Liste(int colonne, int ligne) const;
    Rect Commande(int numero) const; // command buttons 1..8, two rows of four
    Rect Introduction() const;
    // Language buttons 1 French, 2 English: below the introduction, or in the title band while a report
    // covers the introduction, so that they stay within reach.
    Rect Langue(int numero, bool rapportOuvert = false) const;
    Rect APropos() const; // the About button, at the right end of the title band
    // The report area at rest: at start-up (large = false) and after a report was closed (large = true).
    Rect RapportAuRepos(bool large) const;
    // An open report: the whole grey area, the text in its upper part and, below the text, the strip that
    // holds the return button or the progress line, so that neither hides a word of the report.
    Rect RapportOuvert(GenreRapport genre) const;
    Rect TexteRapport(GenreRapport genre) const;
    Rect Pied(GenreRapport genre) const;
    Rect Barre(GenreRapport genre) const; // the bar at the left edge of an open report
    Rect Retour(GenreRapport genre) const;
    Rect Progression(GenreRapport genre) const; // progress bar, deals, time left and cancel button of a run

    // The smallest window in which every text fits its place at a readable size.
    static constexpr int LargeurMinimale = 1024, HauteurMinimale = 660;

  private:
    int X(double d) const;
    int Y(double d) const;
    double DebutColonne(int colonne) const;
    double HautLigne(int ligne) const; // design pixels, from the top of the editor's lists
    int HautEntetes() const;           // window pixels: not scaled, as the design says

    double ecranL_, ecranH_, ecranPolice_;
    int largeur_, hauteur_;
};

} // namespace vasterel::ui
