#include "devserver/speech_recognizer.h"

#include "tests/devserver/wait_until.h"
#include "tests/support/spoken_english.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(SpeechRecognizerTest, UtterancesTakeTurnsOnABoundedQueueAndADroppedOneFreesItsDecoder)
{
    QString error;
    const std::unique_ptr<SpeechRecognizer> recognizer =
        SpeechRecognizer::load(SpeechRecognizer::debianModel(), {.decoders = 1, .waiting = 1}, error);
    ASSERT_TRUE(recognizer) << error.toStdString();
    ASSERT_TRUE(recognizer->waitUntilLoaded());

    std::unique_ptr<SpeechRecognizer::Utterance> first = recognizer->startUtterance();
    std::unique_ptr<SpeechRecognizer::Utterance> second = recognizer->startUtterance();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(recognizer->startUtterance()) << "the queue holds one";

    // The waiting utterance keeps its audio, and gets the decoder once the first is dropped.
    second->feed(goForwardRecording());
    first->feed(goForwardRecording().first(16000));
    first.reset();
    std::optional<QString> heard;
    second->finish([&](const std::optional<QString>& hypothesis) { heard = hypothesis.value_or(QStringLiteral("(no model)")); });
    EXPECT_FALSE(heard) << "decoded on the decoder's thread, answered later";
    ASSERT_TRUE(waitUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(*heard, QStringLiteral("go forward ten meters"));

    // An utterance dropped after its end hears nothing, and the decoder is free again.
    std::unique_ptr<SpeechRecognizer::Utterance> dropped = recognizer->startUtterance();
    ASSERT_TRUE(dropped);
    dropped->feed(goForwardRecording());
    bool droppedHeard = false;
    dropped->finish([&](const std::optional<QString>&) { droppedHeard = true; });
    dropped.reset();
    std::unique_ptr<SpeechRecognizer::Utterance> next = recognizer->startUtterance();
    ASSERT_TRUE(next);
    std::optional<QString> nextHeard;
    next->finish([&](const std::optional<QString>& hypothesis) { nextHeard = hypothesis.value_or(QStringLiteral("(no model)")); });
    ASSERT_TRUE(waitUntil([&] { return nextHeard.has_value(); }));
    EXPECT_EQ(*nextHeard, QString()) << "no audio, no words";
    EXPECT_FALSE(droppedHeard);
}

// Each utterance has a decoder of its own, up to the limit; decoders are reused, and an utterance
// that hears nothing is given up and frees its decoder.
TEST(SpeechRecognizerTest, UtterancesAtOnceDecodeApartAndOneThatHearsNothingIsGivenUp)
{
    using namespace std::chrono_literals;
    QString error;
    const std::unique_ptr<SpeechRecognizer> recognizer =
        SpeechRecognizer::load(SpeechRecognizer::debianModel(), {.decoders = 2, .waiting = 0, .idleUtterance = 2s}, error);
    ASSERT_TRUE(recognizer) << error.toStdString();

    bool openGaveUp = false;
    std::unique_ptr<SpeechRecognizer::Utterance> open = recognizer->startUtterance([&] { openGaveUp = true; });
    ASSERT_TRUE(open);
    open->feed(goForwardRecording().first(16000));
    std::unique_ptr<SpeechRecognizer::Utterance> spoken = recognizer->startUtterance();
    ASSERT_TRUE(spoken) << "a second decoder, with nothing to wait for";
    EXPECT_FALSE(recognizer->startUtterance()) << "two decoders at most, and no queue";

    std::optional<QString> heard;
    spoken->feed(goForwardRecording());
    spoken->finish([&](const std::optional<QString>& hypothesis) { heard = hypothesis.value_or(QStringLiteral("(no model)")); });
    ASSERT_TRUE(waitUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(*heard, QStringLiteral("go forward ten meters"));

    ASSERT_TRUE(waitUntil([&] { return openGaveUp; }));
    bool openHeard = false;
    open->feed(goForwardRecording());
    open->finish([&](const std::optional<QString>&) { openHeard = true; });

    // Both decoders are free again, the given-up one once its decoder has closed the utterance,
    // and no third is made.
    spoken.reset();
    std::unique_ptr<SpeechRecognizer::Utterance> first;
    std::unique_ptr<SpeechRecognizer::Utterance> second;
    ASSERT_TRUE(waitUntil([&] {
        (first ? second : first) = recognizer->startUtterance();
        return first && second;
    }));
    EXPECT_FALSE(recognizer->startUtterance());
    std::optional<QString> secondHeard;
    second->feed(goForwardRecording());
    second->finish([&](const std::optional<QString>& hypothesis) { secondHeard = hypothesis.value_or(QStringLiteral("(no model)")); });
    ASSERT_TRUE(waitUntil([&] { return secondHeard.has_value(); }));
    EXPECT_EQ(*secondHeard, QStringLiteral("go forward ten meters"));
    EXPECT_FALSE(openHeard) << "given up, it answers nothing";
}

TEST(SpeechRecognizerTest, MissingModelIsReported)
{
    QString error;
    SpeechRecognizer::Model model = SpeechRecognizer::debianModel();
    model.languageModel = QStringLiteral("/nonexistent/en-us.lm.bin");
    EXPECT_FALSE(SpeechRecognizer::isInstalled(model));
    EXPECT_FALSE(SpeechRecognizer::load(model, {}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("pocketsphinx-en-us"))) << error.toStdString();
}

} // namespace
} // namespace ondrila
