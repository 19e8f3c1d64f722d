#include "ui/hud/hud_state_pill.h"

#include "ui/design/ondrila_color.h"

#include "tests/ui/support/render.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(HUDStatePillTest, ReadsTheStatusAndTheQuotedDetailAsOneElement)
{
    struct Row {
        const char* name;
        HUDStatePill::Data data;
        QString accessibleName;
    };
    const std::vector<Row> rows {
        {"listening", {HUDStatePill::Kind::listening, {}, std::nullopt}, QStringLiteral("Listening")},
        {"transcribing", {HUDStatePill::Kind::transcribing, {}, std::nullopt}, QStringLiteral("Transcribing")},
        {"thinking with a detail", {HUDStatePill::Kind::thinking, {}, QStringLiteral("Summarise")},
         QStringLiteral("Thinking “Summarise”")},
        {"empty detail keeps its quotes", {HUDStatePill::Kind::thinking, {}, QString()}, QStringLiteral("Thinking “”")},
        {"done text as it stands", {HUDStatePill::Kind::done, QStringLiteral("<b>Inserted</b>"), std::nullopt},
         QStringLiteral("<b>Inserted</b>")},
        {"done with empty text", {HUDStatePill::Kind::done, QString(), std::nullopt}, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HUDStatePill pill(row.data);
        EXPECT_EQ(pill.accessibleName(), row.accessibleName);
    }
}

TEST(HUDStatePillTest, ALongDetailIsCutAt220Points)
{
    const HUDStatePill plain({HUDStatePill::Kind::thinking, {}, std::nullopt});
    const HUDStatePill detailed({HUDStatePill::Kind::thinking, {}, QString(400, u'x')});
    EXPECT_EQ(detailed.sizeHint().width(),
              plain.sizeHint().width() + HUDStatePill::spacing + HUDStatePill::detailMaxWidth);
    EXPECT_EQ(detailed.sizeHint().height(), plain.sizeHint().height());
}

TEST(HUDStatePillTest, OnlyWorkingKindsShimmerAndNotUnderReduceMotion)
{
    for (HUDStatePill::Kind kind : {HUDStatePill::Kind::done, HUDStatePill::Kind::listening, HUDStatePill::Kind::transcribing, HUDStatePill::Kind::thinking}) {
        for (bool reduceMotion : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(kind) << (reduceMotion ? " reduce motion" : ""));
            QWidget window;
            ViewEnvironment environment;
            environment.reduceMotion = reduceMotion;
            setViewEnvironment(window, environment);
            HUDStatePill pill({kind, QStringLiteral("Done"), std::nullopt}, &window);
            const bool working = kind == HUDStatePill::Kind::transcribing || kind == HUDStatePill::Kind::thinking;
            EXPECT_EQ(pill.isShimmering(), working && !reduceMotion);
        }
    }
}

TEST(HUDStatePillTest, DoneDrawsAGreenCheckMark)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        HUDStatePill pill({HUDStatePill::Kind::done, QStringLiteral("Inserted"), std::nullopt});
        test::RenderOptions options;
        options.appearance = appearance;
        const QImage image = test::render(pill, options);
        const QColor green = OndrilaColor::green.resolved(appearance);
        bool found = false;
        for (int x = 0; x < 15 && !found; ++x)
            for (int y = 0; y < image.height() && !found; ++y)
                found = image.pixelColor(x, y).rgb() == green.rgb() && image.pixelColor(x, y).alpha() == 255;
        EXPECT_TRUE(found);
    }
}

} // namespace
} // namespace ondrila
