#pragma once
// "Précision des systèmes": how well each system's points predict the tricks on the deals of a run, the six
// systems against SEF, as a table and as a chart of each system's error against SEF with its interval. The
// measures are computed apart from the window, from the deals the store holds, and shown when ready.

#include "runs/Donnes.h"
#include "runs/Precision.h"
#include "ui/ResultatsAffiches.h"

#include <QDialog>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QChartView;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace vasterel::ui {

class Dialogues;

class FenetrePrecision : public QDialog {
    Q_OBJECT
  public:
    FenetrePrecision(DonneesPrecision donnees, const TComptes &comptes, Langue langue, DemandeFichier demande,
                     Dialogues &dialogues, QWidget *parent);
    ~FenetrePrecision() override;

    // The measures once computed; none while they are or when the store holds none of the deals.
    const std::optional<Mesures> &mesures() const { return mesures_; }
    QPlainTextEdit *tableau() const { return tableau_; }
    QComboBox *categorie() const { return categorie_; }
    QChartView *vue() const { return vue_; }
    QLabel *etat() const { return etat_; }
    // Waits until the measures are computed (for tests and the window's end).
    void Attend();

  signals:
    void calculee();

  private:
    void Montre();
    void Dessine();
    void Exporte();
    void EnregistreImage();

    Langue langue_;
    DemandeFichier demande_;
    Dialogues &dialogues_;
    QThread *calcul_ = nullptr;
    // Written by the thread before it ends, read once it has.
    std::optional<Mesures> resultat_;
    long tenues_ = 0, demandees_ = 0;
    std::string erreur_;
    std::optional<Mesures> mesures_;
    QLabel *etat_ = nullptr;
    QPlainTextEdit *tableau_ = nullptr;
    QComboBox *categorie_ = nullptr;
    QChartView *vue_ = nullptr;
    QPushButton *exporter_ = nullptr;
    QPushButton *image_ = nullptr;
};

} // namespace vasterel::ui
