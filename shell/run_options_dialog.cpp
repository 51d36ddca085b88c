#include "presentation/table_layout.h"
#include "shell/options_dialog.h"

bool RunOptionsDialog() {
    frmStartup dialog(SetUpTableLayout);
    return dialog.exec() == QDialog::Accepted;
}
