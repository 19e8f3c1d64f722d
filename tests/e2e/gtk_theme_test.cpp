#include "tests/e2e/accessible_tree.h"
#include "tests/support/ondrila_program.h"
#include "tests/support/spin_until.h"

#include <gtest/gtest.h>

namespace ondrila::e2e {
namespace {

// GTK's accessibility bridge, which comes in with GTK's theme, stays out of the program whatever
// the user set NO_AT_BRIDGE to (GTK heeds only 1): the program's one application on the bus is
// Qt's, with its windows. An empty value is what GTK takes as none.
TEST(GtkThemeTest, TheThemedProgramHasOneAccessibleApplicationWhateverNoAtBridgeSays)
{
    for (const QString& value : {QString(), QStringLiteral("0")}) {
        SCOPED_TRACE("NO_AT_BRIDGE=" + value.toStdString());
        test::OndrilaProgram program;
        program.extraEnvironment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        program.extraEnvironment.insert(QStringLiteral("NO_AT_BRIDGE"), value);
        ASSERT_TRUE(program.start()) << program.log().toStdString(); // with GTK loaded for its theme
        const AccessibleTree tree(program.pid());
        // Qt's bridge comes up once the event loop runs, after GTK's would have.
        ASSERT_TRUE(test::spinUntil([&] { return !tree.texts().isEmpty(); }, test::OndrilaProgram::timeoutMs));
        EXPECT_EQ(tree.applicationCount(), 1);
    }
}

} // namespace
} // namespace ondrila::e2e
