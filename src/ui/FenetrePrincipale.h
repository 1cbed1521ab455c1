#pragma once
// The main window: the editor of the three configurable systems, the introduction, the language buttons,
// the report area and the eight command buttons. It holds no bridge logic: it asks the commands' questions
// with its dialogs, runs the commands of the core with the answers and shows their reports.

#include "ui/Dialogues.h"
#include "ui/Disposition.h"
#include "ui/FrontEndFenetre.h"
#include "ui/ResultatsAffiches.h"

#include "runs/MagasinDonnes.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QStyle;
class QPushButton;
class QThread;
class QTimer;
class QToolButton;
class QTranslator;

namespace vasterel::ui {

class ResultatsAffiches;

class FenetrePrincipale : public QWidget {
    Q_OBJECT
  public:
    // Starts its session (the default parameters, the stored files) and builds the window, in French.
    // Without dialogues, the platform's dialogs are used.
    explicit FenetrePrincipale(std::unique_ptr<Dialogues> dialogues = nullptr, QWidget *parent = nullptr);
    ~FenetrePrincipale() override;

    Dialogues &dialogues() { return *dialogues_; }
    QPlainTextEdit *rapport() const { return memo2_; }
    FrontEndFenetre &frontEnd() { return frontEnd_; }
    // The results behind the report shown, their charts and their export.
    ResultatsAffiches &resultats() { return *resultats_; }
    Session &session() { return session_; }
    bool CalculEnCours() const { return calcul_ != nullptr; }
    // Asks the evaluation under way to stop, as " Annuler" does.
    void AnnuleCalcul();

    // Shows and places the report area for a report of that kind, and clears it.
    void ChangeMemoValeurs(GenreRapport genre);
    // Puts the report area back in its resting place, empty.
    void Retourne();
    // Applies the session's language to every text and font.
    void FaitLangue();
    // Shows the parameter records in the editor.
    void Initialise();

    // The commands of the buttons.
    void AidePoints();
    void Modifier();
    void Enregistre();
    // Ends the program; when edited parameters are unsaved, only once the user agrees to lose them.
    void Quitter();
    void APropos();
    // True when the editor holds parameters that differ from those last read or saved.
    bool ParametresNonEnregistres() const;

    // Writes a line at the end of the report area; tables get the largest font with which their widest
    // line fits the area.
    void AjouteLigne(const QString &ligne);
    void EffaceRapport();

  signals:
    void calculTermine();

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void CreeFicheDynamique();
    void AppliqueCouleurs();
    void Dispose();
    void PlaceRapport(const Disposition &d);
    void AjustePoliceRapport(const Disposition &d);
    void CreeRaccourcis();
    bool PeutQuitter();
    void AppliquePolices(const Disposition &d);
    void FaitTexteMemo1();
    void ChoixCompte(int colonne, QListWidgetItem *item);
    void ChoixListe(int colonne, int ligne, int index);
    void Execute(const std::function<void()> &commande);
    void ChoisitLangue(vasterel::Langue langue);
    void Evalue();
    std::optional<DonneesPrecision> DemandeDonnes(long N);
    void MontreAvancement();
    void FinCalcul();
    void ActiveCommandes(bool actif);
    void Stocke(const ResultatEvaluation &r);
    void ArreteCalcul();

    std::unique_ptr<Dialogues> dialogues_;
    Session session_;
    // What start-up found in the data files, told once the window is on screen.
    std::vector<std::string> messagesDeDemarrage_;
    FrontEndFenetre frontEnd_;
    ObservateurFenetre observateur_;
    // The outcome of the run that just ended, read once the worker has finished.
    std::optional<ResultatEvaluation> resultat_;
    std::string erreurCalcul_;
    // The store of solved deals of the run, and why adding to it failed.
    std::unique_ptr<MagasinDonnes> magasin_;
    std::string erreurMagasin_;
    // The deals of the run under way, or of the last one.
    DonneesPrecision donneesCalcul_;

    std::array<QLabel *, 4> et_{};
    std::array<QListWidget *, NColonnes> clb_{};
    std::array<std::array<QLabel *, NParametres>, NColonnes> la_{};
    std::array<std::array<QComboBox *, NParametres>, NColonnes> cb_{};
    QPlainTextEdit *memo1_ = nullptr;
    QPlainTextEdit *memo2_ = nullptr;
    QLabel *label1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QWidget *pied_ = nullptr; // the strip under an open report's text
    std::array<QToolButton *, 10> speedButtons_{};
    QToolButton *aPropos_ = nullptr;
    // Qt's own dialog texts in French while the window is French.
    QTranslator *traductionQt_ = nullptr;
    // The parameters as last read or saved.
    TComptes enregistres_{};
    // The widest line of the report shown, in characters.
    int largeurRapport_ = 0;

    QFrame *progression_ = nullptr;
    QProgressBar *barre_ = nullptr;
    QLabel *tempsRestant_ = nullptr;
    QPushButton *annuler_ = nullptr;
    QTimer *minuterie_ = nullptr;
    ResultatsAffiches *resultats_ = nullptr;
    QThread *calcul_ = nullptr;

    // 0 while the report area rests, else the kind of the report shown.
    std::optional<GenreRapport> genreRapport_; // none while the report area rests
    // The report area rests a little wider once a report has been closed.
    bool reposLarge_ = false;
    bool appliqueCouleurs_ = false;
    QStyle *styleCompact_ = nullptr; // the scale lists' style
};

} // namespace vasterel::ui
