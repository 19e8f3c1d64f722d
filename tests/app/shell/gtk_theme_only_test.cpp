#include "app/shell/gtk_theme_only.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Once the application object is made (here it is, so the value is put back at once), the
// programs this one starts get what the user set, unchanged.
TEST(GtkThemeOnlyTest, TheUsersNoAtBridgeIsPutBackForTheProgramsItStarts)
{
    const QByteArray before = qgetenv("NO_AT_BRIDGE");
    const struct {
        const char* name;
        QByteArray set;
        QByteArray after;
    } rows[] = {
        {"nothing set", QByteArray(), QByteArray()},
        {"0", QByteArrayLiteral("0"), QByteArrayLiteral("0")},
        {"1", QByteArrayLiteral("1"), QByteArrayLiteral("1")},
        {"any other value", QByteArrayLiteral("yes"), QByteArrayLiteral("yes")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qputenv("NO_AT_BRIDGE", row.set); // an empty value, which GTK takes as unset, stands in for none
        keepGtkToTheTheme();
        EXPECT_EQ(qgetenv("NO_AT_BRIDGE"), row.after);
    }
    qputenv("NO_AT_BRIDGE", before);
}

} // namespace
} // namespace ondrila
