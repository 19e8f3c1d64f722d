#include "platform/keys/xkb_layout_languages.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(XkbLayoutLanguages, MapsLayoutListsInOrder)
{
    struct Row {
        QString layouts;
        QStringList languages;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("us"), {QStringLiteral("en")}},
        {QStringLiteral("de,fr"), {QStringLiteral("de"), QStringLiteral("fr")}},
        {QStringLiteral("br,se,dk,il,jp,cn,ara"),
         {QStringLiteral("pt"), QStringLiteral("sv"), QStringLiteral("da"), QStringLiteral("he"),
          QStringLiteral("ja"), QStringLiteral("zh"), QStringLiteral("ar")}},
        {QStringLiteral("de(nodeadkeys),us"), {QStringLiteral("de"), QStringLiteral("en")}},
        {QStringLiteral("us,gb"), {QStringLiteral("en"), QStringLiteral("en")}},
        {QStringLiteral("ch,ru,,kr"), {}},
        {QString(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layouts.toStdString());
        EXPECT_EQ(languagesOfXkbLayouts(row.layouts), row.languages);
    }
}

} // namespace
} // namespace ondrila
