#include "platform/desktop/xdg/mimeapps_list.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

const QString listedType = QStringLiteral("x-scheme-handler/ondrila");
const QString handlerId = QStringLiteral("ondrila-url-handler.desktop");

TEST(MimeAppsListTest, SetsTheTypesDefaultAndKeepsEveryOtherLine)
{
    struct ListCase {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const ListCase cases[] = {
        {"no file", "", "[Default Applications]\nx-scheme-handler/ondrila=ondrila-url-handler.desktop;\n"},
        {"the type's line replaced where it stands",
         "# mine\n[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/ondrila=old.desktop;other.desktop;\n"
         "x-scheme-handler/https=firefox.desktop\n",
         "# mine\n[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/ondrila=ondrila-url-handler.desktop;\n"
         "x-scheme-handler/https=firefox.desktop\n"},
        {"added at the end of the group, before the next group and its blank line",
         "[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\nx-scheme-handler/ondrila=x.desktop;\n",
         "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/ondrila=ondrila-url-handler.desktop;\n\n"
         "[Added Associations]\nx-scheme-handler/ondrila=x.desktop;\n"},
        {"a group added after the others",
         "[Added Associations]\ntext/html=firefox.desktop;",
         "[Added Associations]\ntext/html=firefox.desktop;\n\n[Default Applications]\n"
         "x-scheme-handler/ondrila=ondrila-url-handler.desktop;\n"},
        {"a type that only begins like it is another type",
         "[Default Applications]\nx-scheme-handler/ondrila-dev=dev.desktop\n",
         "[Default Applications]\nx-scheme-handler/ondrila-dev=dev.desktop\nx-scheme-handler/ondrila=ondrila-url-handler.desktop;\n"},
    };
    for (const ListCase& row : cases) {
        EXPECT_EQ(MimeAppsList::withDefault(row.before, listedType, handlerId), row.after) << row.what;
        EXPECT_EQ(MimeAppsList::defaultsFor(row.after, listedType), QStringList {handlerId}) << row.what;
    }
}

TEST(MimeAppsListTest, ReadsTheDefaultsOfTheDefaultGroupOnly)
{
    const QByteArray text = "[Added Associations]\nx-scheme-handler/ondrila=added.desktop;\n"
                            "[Default Applications]\nx-scheme-handler/ondrila = first.desktop;second.desktop\n";
    EXPECT_EQ(MimeAppsList::defaultsFor(text, listedType), (QStringList {QStringLiteral("first.desktop"), QStringLiteral("second.desktop")}));
    EXPECT_TRUE(MimeAppsList::defaultsFor(text, QStringLiteral("text/html")).isEmpty());
}

} // namespace
} // namespace ondrila
