/*
 * Relays the core's report output to the main window's report area and follows the progress of an
 * evaluation run. FrontEndFenetre calls straight into the window, so it is used on the window's
 * thread. ObservateurFenetre is called from the worker: Progression stores the counts in atomics
 * that Etat reads for the window's timer, and it posts any report lines as a queued call so the
 * worker never blocks on drawing. Reprend resets the counts, the cancel flag and the start time,
 * and is meant to run before each run.
 */
#include "ui/FrontEndFenetre.h"

#include "ui/FenetrePrincipale.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace vasterel::ui {

namespace {
// The raw tick count of the steady clock, so that the start time fits in an atomic; Secondes turns
// a difference of two counts back into a duration.
std::chrono::steady_clock::rep Maintenant() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}
} // namespace

void FrontEndFenetre::ShowReportArea(GenreRapport genre) {
    fenetre_.ChangeMemoValeurs(genre);
}

void FrontEndFenetre::ClearReport() {
    fenetre_.EffaceRapport();
}

void FrontEndFenetre::AppendLine(const std::string &line) {
    fenetre_.AjouteLigne(QString::fromStdString(line));
}

void FrontEndFenetre::ScrollReportToTop() {
    QPlainTextEdit *r = fenetre_.rapport();
    r->moveCursor(QTextCursor::Start);
    r->verticalScrollBar()->setValue(0);
    r->horizontalScrollBar()->setValue(0);
}

void FrontEndFenetre::Affiche(const Rapport &rapport) {
    ShowReportArea(rapport.genre);
    for (const std::string &ligne : rapport.lignes)
        AppendLine(ligne);
    ScrollReportToTop();
}

// The counts are stored on every call, even with no lines, so the timer sees progress between
// reports; only a report with lines redraws the area.
void ObservateurFenetre::Progression(long fait, long total, const Lignes &rapport) {
    total_ = total;
    fait_ = fait;
    if (rapport.empty()) return;
    // Posted, not waited for: the run goes on while the window draws the report.
    QMetaObject::invokeMethod(
        &fenetre_,
        [&fenetre = fenetre_, rapport] {
            FrontEndFenetre &fe = fenetre.frontEnd();
            fe.ClearReport();
            for (const std::string &ligne : rapport)
                fe.AppendLine(ligne);
            fe.ScrollReportToTop();
        },
        Qt::QueuedConnection);
}

void ObservateurFenetre::Reprend() {
    annule_ = false;
    fait_ = 0;
    total_ = 0;
    debut_ = Maintenant();
}

double ObservateurFenetre::Secondes() const {
    const std::chrono::steady_clock::duration ecoule(Maintenant() - debut_);
    return std::chrono::duration<double>(ecoule).count();
}

ObservateurFenetre::Avancement ObservateurFenetre::Etat() const {
    Avancement a;
    a.fait = fait_;
    a.total = total_;
    // The pace so far is projected over what remains: 10 of 40 done in 20 s gives 20 / 10 * 30 =
    // 60 s left. With nothing done, or a total below the count, the -1 default is kept.
    if (a.fait > 0 && a.total >= a.fait) {
        a.secondesRestantes = Secondes() / a.fait * (a.total - a.fait);
    }
    return a;
}

} // namespace vasterel::ui
