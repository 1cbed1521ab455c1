#pragma once
// The results behind the report the window shows, and what a user does with them: "Graphiques…" opens the
// charts of the values, of the comparison or of the run just ended; "Exporter…" saves the report as text
// and the numbers behind it as CSV or JSON. Its two buttons stand beside " Retour" and follow it.

#include "runs/Donnes.h"
#include "runs/Exportation.h"
#include "runs/Session.h"

#include <QDialog>
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QChartView;
class QComboBox;
class QFileDialog;
class QPushButton;

namespace vasterel::ui {

class Dialogues;
class FenetrePrecision;
class FenetrePrincipale;

// The deals "Précision…" measures the systems on: the first N of `source`, as the store's set `ensemble`
// holds them.
struct DonneesPrecision {
    std::filesystem::path magasin;
    std::string ensemble;
    SourceDonnes source;
    long N = 0;
};

// The file chosen in a save dialog and the type chosen in its list of types (an index into its filters);
// an empty path when the user cancelled.
struct FichierChoisi {
    QString chemin;
    int type = 0;
};

// Asks for a file to write, over the window `parent` the command belongs to: a title, the types offered
// ("Texte (*.txt)", ...) and a proposed name without extension. The window uses the platform's dialog; a
// test answers it.
using DemandeFichier = std::function<FichierChoisi(QWidget *parent, const QString &titre,
                                                   const QStringList &types, const QString &nomPropose)>;

// The platform's save dialog, not yet shown: the types, the first one chosen, the proposed name with its
// extension, which follows the type chosen.
QFileDialog *CreeDialogueFichier(QWidget *parent, const QString &titre, const QStringList &types,
                                 const QString &nomPropose);
// Asks through CreeDialogueFichier; the folder last chosen is proposed again.
FichierChoisi DemandeFichierPlateforme(QWidget *parent, const QString &titre, const QStringList &types,
                                       const QString &nomPropose);

// The path a save writes and its type: a name that ends in the extension of one of the types offered takes
// that type; a name without an extension gets that of the type chosen; a name with an extension of the
// user's own keeps it, and the type chosen is written.
FichierChoisi AvecExtension(FichierChoisi choix, const QStringList &types);
// The extension of a type of the save dialog ("Valeurs CSV (*.csv)" gives "csv").
QString ExtensionDuType(const QString &type);

// A name to propose for what is saved: its subject (a system, a comparison, a report) and today's date.
QString NomPropose(const QString &sujet);

// The charts of one report's results, in a window of their own beside the main one.
class FenetreGraphiques : public QDialog {
    Q_OBJECT
  public:
    FenetreGraphiques(std::vector<ResultatsSysteme> resultats, bool comparaison, Langue langue,
                      DemandeFichier demande, Dialogues &dialogues, QWidget *parent);

    QComboBox *genre() const { return genre_; }
    QComboBox *categorie() const { return categorie_; }
    QChartView *vue() const { return vue_; }
    // Asks for a file and saves the chart shown there, PNG or SVG; the error, if any, in a message box.
    void EnregistreImage();

  private:
    void Dessine();

    std::vector<ResultatsSysteme> resultats_;
    bool comparaison_;
    Langue langue_;
    DemandeFichier demande_;
    Dialogues &dialogues_;
    QComboBox *genre_ = nullptr;
    QComboBox *categorie_ = nullptr;
    QChartView *vue_ = nullptr;
};

class ResultatsAffiches : public QObject {
    Q_OBJECT
  public:
    // Puts its buttons beside the window's " Retour" button, shown and enabled when it is.
    ResultatsAffiches(FenetrePrincipale &fenetre, QPushButton &retour);

    // The window's two commands that show stored results, keeping the results they showed.
    void AfficheValeurs(const Session &session);
    void ComparaisonSystemes(const Session &session);
    // The results behind the report just shown: one system, or several side by side; with the deals on which
    // "Précision…" measures the six systems, when it is offered.
    void Montre(std::vector<ResultatsSysteme> resultats, bool comparaison,
                std::optional<DonneesPrecision> precision = std::nullopt);
    // A report without results behind it (or none).
    void Efface();
    const std::vector<ResultatsSysteme> &resultats() const { return resultats_; }
    void FaitLangue(Langue langue);

    QPushButton *boutonGraphiques() const { return graphiques_; }
    QPushButton *boutonExporter() const { return exporter_; }
    QPushButton *boutonPrecision() const { return precision_; }
    FenetreGraphiques *fenetreGraphiques() const { return fenetreGraphiques_; }
    FenetrePrecision *fenetrePrecision() const { return fenetrePrecision_; }

    void OuvreGraphiques();
    void OuvrePrecision();
    void Exporte();
    // Where files are asked for; the platform's save dialog unless a test replaces it.
    DemandeFichier demandeFichier;
    // What a saved file of the report shown is named after: the system, the comparison or the report.
    QString Sujet() const;
    // Places the buttons beside " Retour" and brings them in front of the report.
    void Suit();
    // The subject of a report without results (the overbid table), set by the command that writes it.
    QString sujet;

  protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

  private:
    FenetrePrincipale &fenetre_;
    QPushButton &retour_;
    QPushButton *graphiques_ = nullptr;
    QPushButton *exporter_ = nullptr;
    QPushButton *precision_ = nullptr;
    FenetreGraphiques *fenetreGraphiques_ = nullptr;
    FenetrePrecision *fenetrePrecision_ = nullptr;
    std::vector<ResultatsSysteme> resultats_;
    std::optional<DonneesPrecision> donneesPrecision_;
    bool comparaison_ = false;
    Langue langue_ = Langue::Francais;
};

// What an export writes: the report's text, or the numbers behind it.
enum class FormatExport { Texte, Csv, Json };

// Writes the report into FILE: its numbers as CSV or JSON (when there are results), else its text. Whole or
// not at all. Returns an empty text, or what went wrong.
QString ExporteRapport(const QString &fichier, FormatExport format, const QString &texte,
                       const std::vector<ResultatsSysteme> &resultats);

} // namespace vasterel::ui
