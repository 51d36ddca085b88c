#include "motion/table_layout.h"
#include "shell/options_dialog.h"

bool RunOptionsDialog(const LaunchOptions& options) {
    frmStartup dialog(SetUpTableLayout);
    dialog.Preselect(options);
    return dialog.exec() == QDialog::Accepted;
}
