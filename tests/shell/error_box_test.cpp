/*
 * Opens the real error box with a composed text and checks its title, text and icon; the catcher
 * comes first, so it can record and close the box.
 */
#include "message_box_catcher.h"
#include "platform/shutdown.h"
#include "shell/error_box.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

TEST(ErrorBox, ShowsTheFatalErrorTitledHeartsWithItsLinesBroken) {
    MessageBoxCatcher catcher;
    ShowErrorBox(ErrorBoxText("DirectX", -2147467259, "No display"));
    EXPECT_EQ(catcher.Count, 1);
    EXPECT_EQ(catcher.Title, "Hearts");
    EXPECT_EQ(catcher.Text, "Error in function DirectX() \nError Number: -2147467259\nNo display");
    EXPECT_EQ(catcher.Icon, QMessageBox::Critical);
}

} // namespace
