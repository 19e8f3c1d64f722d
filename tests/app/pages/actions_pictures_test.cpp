// Pictures of the Quick Actions page and its sheets in build/pictures/actions-<state>-<variant>.png.

#include "app/pages/actions_view.h"

#include "app/pages/custom_action_editor.h"
#include "app/pages/reorder_sheet.h"
#include "tests/app/pages/actions_page_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "tests/ui/support/pictures.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using test::adoptedAction;
using test::customAction;

class ActionsPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.holdList({adoptedAction(u"ua-fix"_s, u"fix"_s), customAction(u"c1"_s, u"Headline"_s, true, u"Turn it into one short, clear headline."_s),
                       customAction(u"c2"_s, u"Formal Vietnamese"_s, false, u"Translate into formal, polite Vietnamese."_s),
                       adoptedAction(u"ua-t"_s, u"translate"_s)});
    }

    void write(const QString& state, std::function<QWidget*()> make, std::function<void(QWidget&)> prepare = {})
    {
        const std::vector<QString> written = test::writePictures({u"actions-"_s + state, std::move(make), std::move(prepare)});
        ASSERT_EQ(written.size(), 3u);
        for (const QString& path : written)
            EXPECT_GT(QFileInfo(path).size(), 0);
    }

    QWidget* makePage(bool signedIn)
    {
        auto* view = new ActionsView({page.store, [signedIn] { return signedIn; }});
        view->setFixedSize(760, 1000);
        return view;
    }

    test::ActionsPage page;
};

TEST_F(ActionsPicturesTest, PageWithOwnActionsAndPreview)
{
    write(u"page"_s, [this] { return makePage(true); });
}

TEST_F(ActionsPicturesTest, PageSignedOut)
{
    write(u"signed-out"_s, [this] { return makePage(false); });
}

TEST_F(ActionsPicturesTest, EditorNewWithARedCounter)
{
    write(u"editor-new"_s, [this] { return new CustomActionEditor(page.store, std::nullopt); },
          [](QWidget& widget) {
              auto& editor = static_cast<CustomActionEditor&>(widget);
              editor.nameField()->setText(u"Summary"_s);
              editor.instructionField()->setPlainText(QString(520, u'x'));
              QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
          });
}

TEST_F(ActionsPicturesTest, EditorEditing)
{
    write(u"editor-edit"_s, [this] { return new CustomActionEditor(page.store, page.store.mine()[1]); });
}

TEST_F(ActionsPicturesTest, ReorderSheetWithItsErrorLine)
{
    write(u"reorder"_s, [this] { return new ReorderSheet(page.store); },
          [this](QWidget& widget) {
              auto& sheet = static_cast<ReorderSheet&>(widget);
              page.api->failNext(Operation::reorderUserActions, test::offline());
              sheet.move({0}, 2);
              EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.errorMessage().has_value(); }));
          });
}

} // namespace
} // namespace ondrila
