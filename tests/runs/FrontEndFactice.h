/*
 * Stands in for the user interface in tests. Each Prompt takes the next queued answer, and every
 * Confirm returns the same flag. The report area holds only the lines appended since the last
 * ShowReportArea or ClearReport, so zone always shows the current report.
 */
#pragma once
// A scripted front end: prompts answered from a list, confirmations from a flag, everything recorded.

#include "runs/FrontEnd.h"

#include <deque>
#include <string>
#include <vector>

namespace vasterel {

struct FrontEndFactice : FrontEnd {
    std::deque<std::string> reponses;
    bool confirme = false;

    std::vector<std::string> prompts, messages, confirmations, zone;
    std::vector<int> sortesDeRapport;

    std::string Prompt(const std::string &caption, const std::string &question,
                       const std::string &defaut) override {
        // Logged as caption, question and default joined by " | ", so one string match checks all
        // three.
        prompts.push_back(caption + " | " + question + " | " + defaut);
        // Once the queue is empty, each further prompt gets its default.
        if (reponses.empty()) return defaut;
        std::string r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void Message(const std::string &text) override { messages.push_back(text); }
    bool Confirm(const std::string &, const std::string &text) override {
        confirmations.push_back(text);
        return confirme;
    }
    void ShowReportArea(int kind) override {
        sortesDeRapport.push_back(kind);
        // A new report area starts empty, like ClearReport, while kind is still recorded.
        zone.clear();
    }
    void ClearReport() override { zone.clear(); }
    void AppendLine(const std::string &line) override { zone.push_back(line); }
    void ScrollReportToTop() override {}
};

} // namespace vasterel
