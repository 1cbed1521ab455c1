#pragma once
// The window's report area, where the commands' reports are shown on the window's thread, and the observer
// of an evaluation run, which runs on a worker thread and never waits for the window: its progress is read
// by the window's timer and its reports are posted to the window's thread.

#include "runs/Commandes.h"

#include <atomic>
#include <chrono>

namespace vasterel::ui {

class FenetrePrincipale;

class FrontEndFenetre {
  public:
    explicit FrontEndFenetre(FenetrePrincipale &fenetre) : fenetre_(fenetre) {}

    // Shows and places the report area for a report of that kind, and clears it.
    void ShowReportArea(GenreRapport genre);
    void ClearReport();
    void AppendLine(const std::string &line);
    void ScrollReportToTop();
    // A command's report, from its first line.
    void Affiche(const Rapport &rapport);

  private:
    FenetrePrincipale &fenetre_;
};

class ObservateurFenetre : public ObservateurEvaluation {
  public:
    explicit ObservateurFenetre(FenetrePrincipale &fenetre) : fenetre_(fenetre) {}

    void Progression(long fait, long total, const Lignes &rapport) override;
    bool Annule() override { return annule_.load(); }

    // A new run: not cancelled, no progress yet.
    void Reprend();
    // Asks the run to stop.
    void Arrete() { annule_.store(true); }

    struct Avancement {
        long fait = 0, total = 0;
        // Estimated from the pace since the run started; negative before the first deal.
        double secondesRestantes = -1;
    };
    Avancement Etat() const;
    // Since the run started.
    double Secondes() const;

  private:
    FenetrePrincipale &fenetre_;
    std::atomic<bool> annule_{false};
    std::atomic<long> fait_{0}, total_{0};
    std::atomic<std::chrono::steady_clock::rep> debut_{0};
};

} // namespace vasterel::ui
