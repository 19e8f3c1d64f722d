// Pictures of the Dictation page in its states, in build/pictures/dictation-page-<state>-<variant>.png.

#include "app/pages/dictation_view.h"

#include "app/pages/style_card.h"
#include "app/pages/style_section.h"
#include "tests/app/pages/dictation_page_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "tests/ui/support/pictures.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;

// Each picture's page reads a store prepared beforehand and loads nothing itself.
class DictationPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.signedIn = false;
        page.settings.setLanguages({u"en"_s, u"de"_s, u"fr"_s});
    }

    void load(const DictationPreferences& answer)
    {
        page.api->answers.dictation = answer;
        EXPECT_FALSE(test::runToEnd(page.store.load()));
    }

    void write(const QString& state, std::function<void(QWidget&)> prepare = {})
    {
        const test::Picture picture {
            .component = u"dictation-page-"_s + state,
            .make =
                [this] {
                    auto* view = new DictationView({page.store, page.settings, [] { return false; }});
                    view->setFixedSize(760, 1040);
                    return view;
                },
            .prepare = std::move(prepare),
        };
        const std::vector<QString> written = test::writePictures(picture);
        ASSERT_EQ(written.size(), 3u);
        for (const QString& path : written)
            EXPECT_GT(QFileInfo(path).size(), 0);
    }

    test::DictationPage page;
};

TEST_F(DictationPicturesTest, Loading)
{
    write(u"loading"_s);
}

TEST_F(DictationPicturesTest, LoadError)
{
    page.api->failNext(Operation::dictationPreferences, test::offline());
    EXPECT_FALSE(test::runToEnd(page.store.load()));
    write(u"error"_s);
}

TEST_F(DictationPicturesTest, LoadedWithChipsAndAnExample)
{
    load(test::dictationPreferences({u"Ondrila"_s, u"Tavrenko"_s, u"Kubernetes"_s, u"PostgreSQL"_s, u"São Paulo"_s,
                                     u"Dr. Okonkwo-Hale"_s, u"GraphQL"_s, u"Ljubljana"_s},
                                    u"verbatim"_s));
    write(u"loaded"_s);
}

TEST_F(DictationPicturesTest, CustomPanelWithARedCounter)
{
    load(test::dictationPreferences({u"Ondrila"_s, u"Tavrenko"_s}, u"default"_s));
    write(u"custom"_s, [](QWidget& content) {
        auto& view = static_cast<DictationView&>(content);
        for (StyleCard* card : view.styleSection()->cards()) {
            if (card->data().style.id == DictationSettings::customStyleID)
                card->click();
        }
        view.styleSection()->editor()->setPlainText(
            QString(u"Write in British English and keep it friendly, with short sentences. "_s).repeated(8));
        QCoreApplication::processEvents(); // lays the longer counter out
    });
}

} // namespace
} // namespace ondrila
