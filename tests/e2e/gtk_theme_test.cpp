#include "tests/e2e/accessible_tree.h"
#include "tests/e2e/e2e_desktop.h"
#include "tests/support/spin_until.h"

#include <gtest/gtest.h>

namespace ondrila::e2e {
namespace {

// GTK's accessibility bridge, which comes in with GTK's theme, stays out of the program whatever
// the user set NO_AT_BRIDGE to (GTK heeds only 1). Its application would reach the bus once the
// text thread, through the connection it would share, has asked something of the editor: after a
// dictation the program's one application on the bus is still Qt's. An empty value is what GTK
// takes as none.
TEST(GtkThemeTest, TheThemedProgramHasOneAccessibleApplicationWhateverNoAtBridgeSays)
{
    for (const QString& value : {QString(), QStringLiteral("0")}) {
        SCOPED_TRACE("NO_AT_BRIDGE=" + value.toStdString());
        EndToEndDesktop desktop;
        desktop.program.extraEnvironment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        desktop.program.extraEnvironment.insert(QStringLiteral("NO_AT_BRIDGE"), value);
        QString why;
        ASSERT_TRUE(desktop.start(why)) << why.toStdString(); // with GTK loaded for its theme

        desktop.prepareEditor(QStringLiteral("Hello"));
        ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD came up";
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
        ASSERT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some.")))
            << desktop.editorText().toStdString();
        EXPECT_EQ(AccessibleTree(desktop.program.pid()).applicationCount(), 1);
    }
}

} // namespace
} // namespace ondrila::e2e
