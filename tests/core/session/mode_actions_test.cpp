#include "core/session/ask_action.h"
#include "core/session/dictate_action.h"
#include "core/session/edit_action.h"

#include "core/api/api_error.h"

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

using namespace Qt::StringLiterals;

QueryItems items(const TranscribeConfig& config) { return config.queryItems(); }

TEST(ModeActionsTest, TranscriptionSettingsOfDictateAndAsk)
{
    const QStringList languages {u"en"_s, u"de"_s};
    using Items = QueryItems;
    EXPECT_EQ(items(DictateAction::config(languages, false)),
              (Items {{u"sampleRate"_s, u"16000"_s}, {u"channels"_s, u"1"_s}, {u"language"_s, u"en,de"_s},
                      {u"purpose"_s, u"dictate"_s}, {u"raw"_s, u"0"_s}}));
    EXPECT_EQ(items(DictateAction::config(languages, true)).last(), (QPair {u"raw"_s, u"1"_s}));
    EXPECT_EQ(items(AskAction::config(languages)),
              (Items {{u"sampleRate"_s, u"16000"_s}, {u"channels"_s, u"1"_s}, {u"language"_s, u"en,de"_s},
                      {u"purpose"_s, u"instruction"_s}, {u"raw"_s, u"0"_s}}));
}

TEST(ModeActionsTest, TheDictatedTextIsTheCleanTextElseTheTrimmedText)
{
    struct Row {
        const char* name;
        QString text;
        std::optional<QString> cleanText;
        QString inserted;
    };
    const std::vector<Row> rows {
        {"no clean text", u"  Hello there.\n"_s, std::nullopt, u"Hello there."_s},
        {"clean text", u"um hello"_s, u"Hello."_s, u"Hello."_s},
        {"empty clean text", u"um"_s, u""_s, u""_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DictateAction::Result result = DictateAction::result({row.text, row.cleanText, 3, 1200, 0.9});
        EXPECT_EQ(result, (DictateAction::Result {row.inserted, row.text, 3, 1200}));
    }
}

TEST(ModeActionsTest, AQuestionIsTrimmedAndItsContextCutOnAWholeCharacter)
{
    const QString emoji = u"\U0001F600"_s; // two UTF-16 units
    const QString longContext = QString(19999, u'a') + emoji + u"tail"_s;
    const AskAction::Question cut = AskAction::question(u"  What is this?\n"_s, longContext);
    EXPECT_EQ(cut.question, u"What is this?"_s);
    EXPECT_EQ(cut.context, QString(19999, u'a')); // the emoji would straddle 20,000

    EXPECT_EQ(AskAction::question(u"Q"_s, u"  padded  "_s).context, u"  padded  "_s);
    EXPECT_EQ(AskAction::question(u"Q"_s, u" \n "_s).context, std::nullopt);
    EXPECT_EQ(AskAction::question(QString(2500, u'q'), std::nullopt).question.size(), 2000);
    try {
        AskAction::question(u"  "_s, std::nullopt);
        FAIL();
    } catch (const APIError& error) {
        EXPECT_EQ(error, APIError::badRequest(u"Ask a question first."_s));
    }
}

ActionItem builtIn(QString id, QString label, std::optional<QuickAction::Param> param = std::nullopt)
{
    QuickAction action;
    action.id = id;
    action.label = label;
    action.param = param;
    return {id, label, u"globe"_s, ActionItem::BuiltIn {action}};
}

TEST(ModeActionsTest, AnEditIsTitledWithItsLanguage)
{
    EXPECT_EQ(EditAction::title(u"Translate"_s, u"German"_s), u"Translate \u00B7 German"_s);
    EXPECT_EQ(EditAction::title(u"Fix grammar"_s, std::nullopt), u"Fix grammar"_s);
}

TEST(ModeActionsTest, EditRequestsForEachKindOfItem)
{
    const ActionItem translate = builtIn(u"translate"_s, u"Translate"_s, QuickAction::Param::targetLanguage);
    const ActionItem fix = builtIn(u"fix"_s, u"Fix"_s);
    const ActionItem custom {u"c1"_s, u"Mine"_s, u"star"_s, ActionItem::Custom {u"c1"_s}};
    const std::optional<QString> app = u"org.example.Writer"_s;

    EXPECT_EQ(EditAction::request(translate, u"Hallo"_s, u"German"_s, u"en"_s, app),
              EditRequest::builtIn(u"translate"_s, u"Hallo"_s, EditRequest::Params {u"German"_s}, u"en"_s, app));
    EXPECT_EQ(EditAction::request(fix, u"teh"_s, u"German"_s, u"en"_s, app),
              EditRequest::builtIn(u"fix"_s, u"teh"_s, std::nullopt, u"en"_s, app));
    EXPECT_EQ(EditAction::request(custom, u"x"_s, std::nullopt, QString(17, u'l'), std::nullopt),
              EditRequest::userAction(u"c1"_s, u"x"_s, std::nullopt, std::nullopt));

    struct Refusal {
        const char* name;
        ActionItem item;
        QString text;
        std::optional<QString> language;
        QString message;
    };
    const std::vector<Refusal> refusals {
        {"blank", fix, u" \n "_s, std::nullopt, u"Select some text first."_s},
        {"20,001 units", fix, QString(20001, u'a'), std::nullopt,
         u"That selection is too long. Keep it under 20,000 characters."_s},
        {"no language", translate, u"Hallo"_s, std::nullopt, u"Choose a language to translate into."_s},
    };
    for (const Refusal& row : refusals) {
        SCOPED_TRACE(row.name);
        try {
            EditAction::request(row.item, row.text, row.language, std::nullopt, std::nullopt);
            ADD_FAILURE() << "not refused";
        } catch (const APIError& error) {
            EXPECT_EQ(error, APIError::badRequest(row.message));
        }
    }
    EXPECT_NO_THROW(EditAction::request(fix, QString(20000, u'a'), std::nullopt, std::nullopt, std::nullopt));
}

} // namespace
} // namespace ondrila::test
