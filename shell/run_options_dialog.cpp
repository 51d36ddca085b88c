/*
 * Runs the options dialog and remembers the choices it was accepted with. The remembered choices
 * go in first and the launch options over them, with a snapshot after each step, so that
 * ChoicesToRemember can tell which of the two set a value.
 */
#include "motion/table_layout.h"
#include "rules/game_state.h"
#include "shell/options_dialog.h"

#include <cstdio>

bool RunOptionsDialog(const LaunchOptions& options) {
    frmStartup dialog(SetUpTableLayout);
    Choices shown, preselected;
    if (options.KeepPlayerFiles) {
        dialog.ApplyChoices(ReadRememberedChoices());
        shown = dialog.CurrentChoices();
        dialog.OfferSavedMatch(LookForSavedMatch());
        std::string problem;
        const Statistics statistics = ReadStatistics(problem);
        dialog.AddStatisticsPage(statistics, QString::fromStdString(problem));
    }
    dialog.Preselect(options);
    if (options.KeepPlayerFiles) preselected = dialog.CurrentChoices();
    // A dialog left without accepting returns before the write, so the remembered choices stay as
    // they were.
    if (dialog.exec() != QDialog::Accepted) return false;
    if (options.KeepPlayerFiles) {
        G.KeepMatch = true;
        std::string error;
        const Choices started = dialog.CurrentChoices();
        if (!WriteRememberedChoices(ChoicesToRemember(shown, preselected, started), error))
            std::fprintf(stderr, "hearts: the options cannot be remembered (%s).\n", error.c_str());
    }
    return true;
}
