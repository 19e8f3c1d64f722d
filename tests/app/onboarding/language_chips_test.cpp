#include "app/onboarding/language_chips.h"

#include "ui/design/removable_chip.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(LanguageChipsTest, Edits)
{
    EXPECT_EQ(LanguageChips::adding({u"en"_s}, u"de"_s), (QStringList{u"en"_s, u"de"_s}));
    EXPECT_EQ(LanguageChips::adding({u"en"_s, u"de"_s, u"fr"_s, u"es"_s}, u"it"_s),
              (QStringList{u"en"_s, u"de"_s, u"fr"_s, u"es"_s}));
    EXPECT_EQ(LanguageChips::removing({u"en"_s, u"de"_s}, u"en"_s), (QStringList{u"de"_s}));
    EXPECT_EQ(LanguageChips::removing({u"de"_s}, u"de"_s), (QStringList{u"en"_s}));

    const QList<SpeechLanguages::Language> offered = LanguageChips::addable({u"de"_s, u"en"_s});
    EXPECT_EQ(offered.size(), SpeechLanguages::all().size() - 2);
    EXPECT_EQ(offered.first().code, u"es"_s);
}

TEST(LanguageChipsTest, TheViewShowsWhatItIsGivenAndHandsOnEveryEdit)
{
    QStringList changed;
    LanguageChips chips({u"de"_s, u"en"_s},
                        {.onChange = [&](const QStringList& codes) { changed = codes; },
                         .detectedLanguages = [] { return QStringList {u"fr"_s, u"en"_s}; }});
    ASSERT_EQ(chips.chips().size(), 2u);
    EXPECT_EQ(chips.chips()[0]->data().text, u"Deutsch"_s);
    EXPECT_EQ(chips.chips()[0]->removeButton()->accessibleName(), u"Remove Deutsch"_s);
    EXPECT_EQ(chips.addButton()->accessibleName(), u"Add"_s);

    const QList<QAction*> items = chips.addMenu()->actions();
    EXPECT_EQ(items.first()->text(), u"Español"_s);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.last()->text(), u"Detect from this computer"_s);

    items.first()->trigger();
    EXPECT_EQ(changed, (QStringList{u"de"_s, u"en"_s, u"es"_s}));
    EXPECT_EQ(chips.languages(), (QStringList{u"de"_s, u"en"_s})); // the owner sets it back
    items.last()->trigger();
    EXPECT_EQ(changed, (QStringList{u"fr"_s, u"en"_s}));
    chips.chips()[1]->removeButton()->click();
    EXPECT_EQ(changed, (QStringList{u"de"_s}));

    chips.setLanguages({u"xx"_s});
    ASSERT_EQ(chips.chips().size(), 1u);
    EXPECT_EQ(chips.chips()[0]->data().text, u"xx"_s); // an unknown code shows as itself
}

} // namespace
} // namespace ondrila
