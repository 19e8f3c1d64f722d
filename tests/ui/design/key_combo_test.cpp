#include "ui/design/key_cap.h"
#include "ui/design/key_combo.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(KeyComboTest, RegularCapsJoinedByPlus)
{
    struct Row {
        std::vector<QString> keys;
        std::size_t joiners;
    };
    const std::vector<Row> rows {
        {{u"F5"_s}, 0},
        {{u"Right Ctrl"_s, u"⇧ Shift"_s, u"Space"_s}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys.size());
        const KeyCombo combo({row.keys, ActionTheme::edit, true});
        ASSERT_EQ(combo.caps().size(), row.keys.size());
        ASSERT_EQ(combo.joiners().size(), row.joiners);
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            const KeyCap::Data& cap = combo.caps()[i]->data();
            EXPECT_EQ(cap.label, row.keys[i]);
            EXPECT_TRUE(cap.isActive);
            EXPECT_EQ(cap.theme.tint, ActionTheme::edit.tint);
            EXPECT_EQ(cap.size, KeyCap::Size::regular);
        }
        for (QWidget* joiner : combo.joiners())
            EXPECT_EQ(static_cast<QLabel*>(joiner)->text(), u"+"_s);
    }
}

TEST(KeyComboTest, SameKeysKeepTheirCaps)
{
    KeyCombo combo({{u"Fn"_s, u"Space"_s}, ActionTheme::ask, false});
    const std::vector<KeyCap*> caps = combo.caps();
    combo.setData({{u"Fn"_s, u"Space"_s}, ActionTheme::ask, true});
    EXPECT_EQ(combo.caps(), caps);
    EXPECT_TRUE(combo.caps()[1]->data().isActive);

    combo.setData({{u"F5"_s}, ActionTheme::ask, true});
    ASSERT_EQ(combo.caps().size(), 1u);
    EXPECT_EQ(combo.caps()[0]->data().label, u"F5"_s);
    EXPECT_TRUE(combo.joiners().empty());
}

} // namespace
} // namespace ondrila
