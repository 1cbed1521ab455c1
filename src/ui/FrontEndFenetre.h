#pragma once
// The window as the front end of the short commands, which run on the window's thread, and as the observer
// of an evaluation run, which runs on a worker thread and never waits for the window: its progress is read
// by the window's timer and its reports are posted to the window's thread.

#include "runs/Commandes.h"
#include "runs/FrontEnd.h"

#include <atomic>
#include <chrono>

namespace vasterel::ui {

class FenetrePrincipale;

class FrontEndFenetre : public FrontEnd {
  public:
    explicit FrontEndFenetre(FenetrePrincipale &fenetre) : fenetre_(fenetre) {}

    std::string Prompt(const std::string &caption, const std::string &question,
                       const std::string &defaut) override;
    void Message(const std::string &text) override;
    bool Confirm(const std::string &caption, const std::string &text) override;
    void ShowReportArea(int kind) override;
    void ClearReport() override;
    void AppendLine(const std::string &line) override;
    void ScrollReportToTop() override;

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
