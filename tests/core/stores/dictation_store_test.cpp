#include "core/stores/dictation_store.h"

#include "tests/core/stores/store_test_support.h"
#include "tests/support/fake_ondrila_api.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::messageOf;
using test::runToEnd;

DictationPreferences preferences(QStringList vocabulary, QString style = u"default"_s,
                                 std::optional<QString> instruction = std::nullopt)
{
    return {.settings = {.vocabulary = std::move(vocabulary), .style = std::move(style),
                         .customInstruction = std::move(instruction)},
            .styles = {{.id = u"default"_s, .name = u"Default"_s, .description = u"d"_s, .example = std::nullopt},
                       {.id = u"custom"_s, .name = u"Custom"_s, .description = u"c"_s, .example = std::nullopt}},
            .exampleSaid = u"um so"_s};
}

TEST(DictationWordsTest, ParseWords)
{
    const struct {
        QString text;
        QStringList words;
    } rows[] = {
        {u"Ondrila, Kubernetes; PostgreSQL\nGraphQL"_s, {u"Ondrila"_s, u"Kubernetes"_s, u"PostgreSQL"_s, u"GraphQL"_s}},
        {u"  New   York  ,\tSão\u00a0Paulo"_s, {u"New York"_s, u"São Paulo"_s}},
        {u"one\r\ntwo\u2028three\u0085four"_s, {u"one"_s, u"two"_s, u"three"_s, u"four"_s}},
        {u" ,; , "_s, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(DictationStore::parseWords(row.text), row.words);
    }
}

TEST(DictationWordsTest, NewWordsSkipWhatIsThereInAnyCaseOrComposition)
{
    EXPECT_EQ(DictationStore::newWords(u"kubernetes, Helm, helm, HELM"_s, {u"Kubernetes"_s}), (QStringList{u"Helm"_s}));
    // "é" precomposed and as e + combining accent are the same word.
    EXPECT_TRUE(DictationStore::newWords(u"Cafe\u0301"_s, {u"Café"_s}).isEmpty());
    EXPECT_EQ(DictationStore::firstTooLongWord(u"short, "_s + QString(61, u'x')), QString(61, u'x'));
    EXPECT_EQ(DictationStore::firstTooLongWord(QString(60, u'x')), std::nullopt);
}

class DictationStoreTest : public ::testing::Test {
protected:
    void loadWith(const DictationPreferences& answer)
    {
        api->answers.dictation = answer;
        EXPECT_FALSE(runToEnd(store.load()));
    }

    QByteArrayList sentPatches() const
    {
        QByteArrayList bodies;
        for (const auto& call : api->calls(Operation::updateDictation))
            bodies.append(test::compact(call.argument));
        return bodies;
    }

    std::shared_ptr<test::FakeOndrilaAPI> api = std::make_shared<test::FakeOndrilaAPI>();
    DictationStore store{api};
};

TEST_F(DictationStoreTest, AddingWords)
{
    loadWith(preferences({u"Ondrila"_s}));
    api->answers.dictation = preferences({u"Ondrila"_s, u"Helm"_s});
    QCoro::Task<int> adding = store.addWords(u"helm, Helm, ONDRILA"_s);
    ASSERT_TRUE(test::finishes(adding));
    EXPECT_EQ(QCoro::waitFor(std::move(adding)), 1);
    EXPECT_EQ(sentPatches(), (QByteArrayList{R"({"vocabulary":["Ondrila","helm"]})"}));
    EXPECT_EQ(store.vocabulary(), (QStringList{u"Ondrila"_s, u"Helm"_s})); // the server's reply

    QCoro::Task<int> again = store.addWords(u"ondrila"_s);
    ASSERT_TRUE(test::finishes(again));
    EXPECT_EQ(QCoro::waitFor(std::move(again)), 0);
    EXPECT_EQ(messageOf(store.addWords(u" ,; "_s)), u"Type a word first."_s);
    EXPECT_EQ(api->calls(Operation::updateDictation).size(), 1);
}

TEST_F(DictationStoreTest, TheVocabularyHoldsAHundredWords)
{
    QStringList ninetySeven;
    for (int index = 0; index < 97; ++index)
        ninetySeven.append(u"w%1"_s.arg(index));
    loadWith(preferences(ninetySeven + QStringList{u"w97"_s}));
    EXPECT_EQ(messageOf(store.addWords(u"a, b, c"_s)), u"Your vocabulary holds up to 100 words. Remove some to add more."_s);
    EXPECT_EQ(store.vocabulary().size(), 98);

    loadWith(preferences(ninetySeven));
    EXPECT_EQ(messageOf(store.addWords(u"a, b, c"_s)), QString());
}

TEST_F(DictationStoreTest, RemovingAWordMatchesItsCase)
{
    loadWith(preferences({u"Helm"_s, u"Kube"_s, u"Helm"_s}));
    EXPECT_FALSE(runToEnd(store.removeWord(u"helm"_s)));
    EXPECT_TRUE(api->calls(Operation::updateDictation).isEmpty());
    EXPECT_FALSE(runToEnd(store.removeWord(u"Helm"_s)));
    EXPECT_EQ(sentPatches(), (QByteArrayList{R"({"vocabulary":["Kube"]})"}));
}

TEST_F(DictationStoreTest, CustomInstruction)
{
    loadWith(preferences({}, u"default"_s, u"Be brief"_s));
    EXPECT_EQ(messageOf(store.setCustomInstruction(u"  \n "_s, true)), u"Write an instruction for the Custom style first."_s);
    EXPECT_EQ(messageOf(store.setCustomInstruction(QString(501, u'x'), false)),
              u"Keep the instruction under 500 characters."_s);
    EXPECT_EQ(messageOf(store.setCustomInstruction(QString(499, u'x') + u"😀"_s, false)),
              u"Keep the instruction under 500 characters."_s);
    EXPECT_TRUE(api->calls(Operation::updateDictation).isEmpty());

    EXPECT_EQ(messageOf(store.setCustomInstruction(u"  \n "_s, false)), QString());
    EXPECT_EQ(sentPatches(), (QByteArrayList{R"({"customInstruction":null})"}));

    EXPECT_EQ(messageOf(store.setCustomInstruction(u"  "_s + QString(500, u'y') + u" "_s, true)), QString());
    EXPECT_EQ(sentPatches().last(), R"({"customInstruction":")" + QByteArray(500, 'y') + R"(","style":"custom"})");

    loadWith(preferences({}, u"custom"_s, u"Be brief"_s));
    EXPECT_EQ(messageOf(store.setCustomInstruction(u"  \n "_s, false)), u"Write an instruction for the Custom style first."_s);
    EXPECT_EQ(api->calls(Operation::updateDictation).size(), 2);
}

TEST_F(DictationStoreTest, ChoosingTheSelectedStyleSendsNothing)
{
    loadWith(preferences({}, u"custom"_s));
    EXPECT_FALSE(runToEnd(store.setStyle(u"custom"_s)));
    EXPECT_TRUE(api->calls(Operation::updateDictation).isEmpty());
    EXPECT_EQ(store.selectedStyle()->name, u"Custom"_s);
}

TEST_F(DictationStoreTest, SettledSettingsFollowTheLastReply)
{
    const DictationPreferences loaded = preferences({u"a"_s});
    const struct {
        const char* name;
        bool firstFails;
        bool secondFails;
        QStringList settled;
    } rows[] = {
        {"first fails, second succeeds", true, false, {u"a"_s, u"b"_s, u"c"_s}},
        {"first succeeds, second fails", false, true, {u"a"_s, u"b"_s}},
        {"both fail", true, true, {u"a"_s}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        store.reset();
        loadWith(loaded);
        api->answers.dictation = preferences({u"a"_s, u"b"_s});
        if (row.firstFails)
            api->failNext(Operation::updateDictation, test::offline());
        api->setDelay(Operation::updateDictation, milliseconds(20));
        QCoro::Task<std::optional<APIError>> first = test::errorThrownBy(store.addWords(u"b"_s));
        QCoro::Task<std::optional<APIError>> second = test::errorThrownBy(store.addWords(u"c"_s));
        EXPECT_EQ(store.pendingSaves(), 2);
        EXPECT_EQ(store.vocabulary(), (QStringList{u"a"_s, u"b"_s, u"c"_s})); // shown at once
        ASSERT_TRUE(test::finishes(first));
        api->answers.dictation = preferences({u"a"_s, u"b"_s, u"c"_s});
        if (row.secondFails)
            api->failNext(Operation::updateDictation, test::offline());
        ASSERT_TRUE(test::finishes(second));
        api->setDelay(Operation::updateDictation, milliseconds(0));
        EXPECT_EQ(QCoro::waitFor(std::move(first)).has_value(), row.firstFails);
        EXPECT_EQ(QCoro::waitFor(std::move(second)).has_value(), row.secondFails);
        EXPECT_EQ(store.pendingSaves(), 0);
        EXPECT_EQ(store.vocabulary(), row.settled);
    }
    // The second patch carried the first edit too, and went out after it.
    EXPECT_EQ(sentPatches().last(), R"({"vocabulary":["a","b","c"]})");
}

TEST_F(DictationStoreTest, ALoadDuringASaveKeepsTheEdit)
{
    loadWith(preferences({u"a"_s}));
    api->setDelay(Operation::updateDictation, milliseconds(30));
    QCoro::Task<std::optional<APIError>> saving = test::errorThrownBy(store.addWords(u"b"_s));
    api->answers.dictation = preferences({u"server"_s});
    api->answers.dictation.styles = {};
    EXPECT_FALSE(runToEnd(store.load()));
    EXPECT_EQ(store.vocabulary(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(store.confirmed()->vocabulary, (QStringList{u"server"_s}));
    EXPECT_EQ(store.styles().size(), 2); // an empty style list keeps the shown ones
    ASSERT_TRUE(test::finishes(saving));
}

TEST_F(DictationStoreTest, LoadErrors)
{
    api->failNext(Operation::dictationPreferences, test::offline());
    EXPECT_FALSE(runToEnd(store.load()));
    EXPECT_EQ(store.loadError(), u"You're offline."_s);

    api->failNext(Operation::dictationPreferences, APIError::server(500, u"boom"_s, u"Boom"_s));
    EXPECT_FALSE(runToEnd(store.load()));
    EXPECT_EQ(store.loadError(), u"Your dictation settings couldn't be loaded. Try again in a moment."_s);

    loadWith(preferences({u"a"_s}));
    EXPECT_EQ(store.loadError(), std::nullopt);
    api->failNext(Operation::dictationPreferences, test::offline());
    EXPECT_FALSE(runToEnd(store.load()));
    EXPECT_EQ(store.loadError(), std::nullopt);
    EXPECT_EQ(store.vocabulary(), (QStringList{u"a"_s}));
}

TEST_F(DictationStoreTest, AStoppedFirstLoadKeepsCancelled)
{
    api->setDelay(Operation::dictationPreferences, milliseconds(5000));
    std::stop_source stop;
    QCoro::Task<void> loading = store.load(stop.get_token());
    EXPECT_TRUE(store.isLoading());
    stop.request_stop();
    EXPECT_FALSE(runToEnd(std::move(loading)));
    EXPECT_EQ(store.loadError(), u"Cancelled."_s);
    EXPECT_FALSE(store.isLoading());
}

TEST_F(DictationStoreTest, LegacyRawDictation)
{
    api->failNext(Operation::dictationPreferences, test::offline());
    QCoro::Task<bool> failing = store.applyLegacyRawDictation(true);
    ASSERT_TRUE(test::finishes(failing));
    EXPECT_FALSE(QCoro::waitFor(std::move(failing)));

    api->answers.dictation = preferences({}, u"default"_s);
    QCoro::Task<bool> moving = store.applyLegacyRawDictation(true);
    ASSERT_TRUE(test::finishes(moving));
    EXPECT_TRUE(QCoro::waitFor(std::move(moving)));
    EXPECT_EQ(sentPatches(), (QByteArrayList{R"({"style":"verbatim"})"}));

    store.reset();
    api->answers.dictation = preferences({}, u"custom"_s);
    QCoro::Task<bool> kept = store.applyLegacyRawDictation(true);
    ASSERT_TRUE(test::finishes(kept));
    EXPECT_TRUE(QCoro::waitFor(std::move(kept)));
    EXPECT_EQ(api->calls(Operation::updateDictation).size(), 1);
}

TEST_F(DictationStoreTest, SignOutKeepsTheOldAccountsRepliesAndQueuedSavesOut)
{
    loadWith(preferences({u"old"_s}));
    api->setDelay(Operation::updateDictation, milliseconds(30));
    api->setDelay(Operation::dictationPreferences, milliseconds(30));
    QCoro::Task<std::optional<APIError>> sent = test::errorThrownBy(store.addWords(u"secret"_s));
    QCoro::Task<std::optional<APIError>> queued = test::errorThrownBy(store.setStyle(u"custom"_s));
    QCoro::Task<void> loading = store.load();

    store.reset();
    EXPECT_EQ(store.settings(), std::nullopt);
    EXPECT_EQ(store.pendingSaves(), 0);
    EXPECT_FALSE(store.isLoading());
    ASSERT_TRUE(test::finishes(sent) && test::finishes(queued) && test::finishes(loading));
    EXPECT_FALSE(QCoro::waitFor(std::move(sent)).has_value());
    EXPECT_EQ(QCoro::waitFor(std::move(queued))->kind(), APIError::Kind::cancelled);

    EXPECT_EQ(api->calls(Operation::updateDictation).size(), 1); // the queued save never went out
    EXPECT_EQ(store.settings(), std::nullopt);
    EXPECT_EQ(store.confirmed(), std::nullopt);
    EXPECT_TRUE(store.styles().isEmpty());
    EXPECT_EQ(store.pendingSaves(), 0);
}

} // namespace
} // namespace ondrila
