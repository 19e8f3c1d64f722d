#include "app/shell/gtk_theme_only.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// The routine that puts the user's value back, held until the test runs it as the application
// object would once made.
QtStartUpFunction heldRoutine = nullptr;

void holdRoutine(QtStartUpFunction routine)
{
    heldRoutine = routine;
}

// While the theme loads, GTK finds its bridge off, whatever the user set; once the application
// object is made, the programs this one starts get what the user set, unchanged.
TEST(GtkThemeOnlyTest, TheBridgeIsOffWhileTheThemeLoadsAndTheUsersNoAtBridgeIsPutBack)
{
    const QByteArray before = qgetenv("NO_AT_BRIDGE");
    const struct {
        const char* name;
        QByteArray set;
    } rows[] = {
        {"nothing set", QByteArray()},
        {"0", QByteArrayLiteral("0")},
        {"1", QByteArrayLiteral("1")},
        {"any other value", QByteArrayLiteral("yes")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qputenv("NO_AT_BRIDGE", row.set); // an empty value, which GTK takes as unset, stands in for none
        heldRoutine = nullptr;
        keepGtkToTheTheme(holdRoutine);
        EXPECT_EQ(qgetenv("NO_AT_BRIDGE"), QByteArrayLiteral("1")) << "as the theme loads";
        if (heldRoutine)
            heldRoutine();
        EXPECT_EQ(qgetenv("NO_AT_BRIDGE"), row.set) << "once the application object is made";
    }
    qputenv("NO_AT_BRIDGE", before);
}

} // namespace
} // namespace ondrila
