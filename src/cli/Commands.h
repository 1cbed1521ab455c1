#pragma once
// The subcommands of vasterel-cli. Each registers itself on the application; bad input is reported by
// throwing UsageError, which main turns into one line on standard error and exit status 2.

#include "evaluation/FonctionsOrlune.h"
#include "runs/Exportation.h"

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>

namespace vasterel::cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --lang fr (the default) or en: the language of the command's texts.
CLI::Option *OptionLangue(CLI::App *cmd, vasterel::Langue &langue, const std::string &description);

// Replaces the parameters of systems 1 to 3 by those of the file given with --params; a file that is not
// there or does not read stops the command.
void ChargeParams(const std::string &commande, const std::string &fichier, vasterel::TComptes &comptes,
                  vasterel::Langue langue);

// Draws a chart of the results into FILE (.png or .svg), without a display: for `values`, "success" or "mean"
// of its system; for `compare`, "mean" or "sd" of every system given. Only in a build with the window's Qt.
void DessineGraphique(const std::string &commande, const std::string &fichier, const std::string &graphique,
                      const std::vector<vasterel::ResultatsSysteme> &resultats, int categorie,
                      vasterel::Langue langue);

void RegisterSolve(CLI::App &app);
void RegisterBench(CLI::App &app);
void RegisterPoints(CLI::App &app);
void RegisterControls(CLI::App &app);
void RegisterRuns(CLI::App &app);
void RegisterMetrics(CLI::App &app);
void RegisterStore(CLI::App &app);

} // namespace vasterel::cli
