#include "ui/design/action_toggle_row.h"

#include "ui/design/action_symbol_tile.h"
#include "ui/design/action_theme.h"
#include "ui/design/settings_toggle.h"
#include "ui/design/symbol_button.h"
#include "ui/design/text_label.h"
#include "ui/hud/elided_label.h"

#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QLayout>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

struct Calls {
    int edits = 0;
    int deletes = 0;
    std::vector<bool> writes;
};

QStringList menuTexts(const ActionToggleRow& row)
{
    QStringList texts;
    if (row.menu()) {
        for (const QAction* action : row.menu()->actions())
            texts.append(action->text());
    }
    return texts;
}

TEST(ActionToggleRowTest, TheMenuAndTheDoubleClickFollowTheCallbacksGiven)
{
    struct Case {
        const char* name;
        bool edit, remove;
        QStringList menu;
        int editsOnDoubleClick;
    };
    const std::vector<Case> cases {
        {"neither", false, false, {}, 0},
        {"only delete", false, true, {u"Delete"_s}, 0},
        {"only edit", true, false, {u"Edit…"_s}, 1},
        {"both", true, true, {u"Edit…"_s, u"Delete"_s}, 1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        Calls calls;
        ActionToggleRow::Callbacks callbacks {[&](bool on) { calls.writes.push_back(on); }};
        if (item.edit)
            callbacks.onEdit = [&] { ++calls.edits; };
        if (item.remove)
            callbacks.onDelete = [&] { ++calls.deletes; };
        ActionToggleRow row({u"pencil"_s, u"Rewrite"_s, u"Say it better"_s, true}, callbacks);
        row.resize(460, row.sizeHint().height());
        EXPECT_EQ(row.menuButton() != nullptr, item.edit || item.remove);
        EXPECT_EQ(menuTexts(row), item.menu);
        EXPECT_EQ(ActionToggleRowTexts::edit().back(), QChar(0x2026));

        const QPoint empty(300, row.height() / 2);
        QTest::mouseClick(&row, Qt::LeftButton, {}, empty);
        QCoreApplication::processEvents();
        EXPECT_EQ(calls.edits, 0); // a single click calls nothing
        QTest::mouseDClick(&row, Qt::LeftButton, {}, empty);
        QCoreApplication::processEvents();
        EXPECT_EQ(calls.edits, item.editsOnDoubleClick);
        EXPECT_EQ(calls.deletes, 0);
        EXPECT_TRUE(calls.writes.empty());

        if (row.menu()) {
            for (QAction* action : row.menu()->actions())
                action->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(calls.edits, item.editsOnDoubleClick + (item.edit ? 1 : 0));
            EXPECT_EQ(calls.deletes, item.remove ? 1 : 0);
        }
    }
}

TEST(ActionToggleRowTest, TheSwitchWritesIsOnAndOffDimsTheTile)
{
    Calls calls;
    ActionToggleRow row({u"pencil"_s, u"Rewrite"_s, u"Say it better"_s, true},
                        {[&](bool on) { calls.writes.push_back(on); }});
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    EXPECT_EQ(row.tile()->opacity(), 1);

    QTest::mouseClick(row.toggle(), Qt::LeftButton);
    EXPECT_EQ(calls.writes, std::vector<bool> {false});
    EXPECT_FALSE(row.data().isOn);
    EXPECT_EQ(row.tile()->targetOpacity(), ActionToggleRow::offOpacity);
    EXPECT_EQ(row.tile()->opacityAnimation().duration(), 150);
    EXPECT_EQ(row.tile()->opacityAnimation().state(), QAbstractAnimation::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return row.tile()->opacityAnimation().state() == QAbstractAnimation::Stopped; }));
    EXPECT_NEAR(row.tile()->opacity(), ActionToggleRow::offOpacity, 1e-9);

    QTest::mouseClick(row.toggle(), Qt::LeftButton);
    EXPECT_EQ(calls.writes, (std::vector<bool> {false, true}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return row.tile()->opacityAnimation().state() == QAbstractAnimation::Stopped; }));
    EXPECT_NEAR(row.tile()->opacity(), 1, 1e-9);

    // The caller's value, handed back, is shown without a write.
    row.setData({u"pencil"_s, u"Rewrite"_s, u"Say it better"_s, false});
    EXPECT_FALSE(row.toggle()->isOn());
    EXPECT_EQ(row.tile()->targetOpacity(), ActionToggleRow::offOpacity);
    EXPECT_EQ(calls.writes.size(), 2u);
}

TEST(ActionToggleRowTest, ALongDetailIsCutAndALongLabelIsNot)
{
    const QString label = u"Turn this into a friendly reply for a customer who wrote in twice"_s;
    const QString detail = u"Keeps every fact and the customer's name, drops jargon, ends with a next step."_s;
    ActionToggleRow row({u"envelope"_s, label, detail, true}, {{}, [] {}, [] {}});
    row.resize(360, row.heightForWidth(360));
    row.layout()->activate();
    EXPECT_EQ(row.detailText()->height(), row.detailText()->sizeHint().height());
    EXPECT_TRUE(row.detailText()->shownText().endsWith(u'…'));
    EXPECT_TRUE(row.labelText()->wordWrap());
    EXPECT_EQ(row.labelText()->text(), label);
    EXPECT_GT(row.labelText()->height(), QFontMetrics(row.labelText()->font()).height() * 3 / 2);
}

TEST(ActionToggleRowTest, AccessibleNamesAndTheEditTileForEveryAction)
{
    ActionToggleRow row({u"envelope"_s, u"Rewrite"_s, u"Say it better"_s, true}, {{}, [] {}, {}});
    EXPECT_EQ(row.toggle()->accessibleName(), u"Show Rewrite in Quick Actions"_s);
    EXPECT_EQ(row.menuButton()->accessibleName(), u"More for Rewrite"_s);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(row.tile())->state().invisible);
    row.setData({u"envelope"_s, u"Tips & tricks"_s, u"Say it better"_s, true});
    EXPECT_EQ(row.menuButton()->accessibleName(), u"More for Tips & tricks"_s);

    const SymbolTile::Data tile = row.tile()->data();
    EXPECT_EQ(tile.tint, ActionTheme::edit.tint);
    EXPECT_DOUBLE_EQ(tile.size, 30);
    EXPECT_NEAR(tile.glyphSize, 14.1, 1e-9);
    EXPECT_NEAR(tile.radius, 8.4, 1e-9);
    EXPECT_EQ(row.menuButton()->sizeHint(), QSize(24, 24));
    EXPECT_EQ(row.menuButton()->popupMode(), QToolButton::InstantPopup);
}

} // namespace
} // namespace ondrila
