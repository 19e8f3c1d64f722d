#include "tests/e2e/e2e_test.h"
#include "tests/e2e/virtual_microphone.h"
#include "tests/support/pcm_signal.h"
#include "tests/support/spoken_english.h"

namespace ondrila::e2e {
namespace {

using DictateSpeechTest = EndToEndTest;

// A human voice into the microphone, recognised by the development server as a real one would.
TEST_F(DictateSpeechTest, InsertsWhatWasSaidAtTheCaretWithASpace)
{
    QString error;
    SpeechRecognizer* recognizer = sharedRecognizer(error);
    ASSERT_TRUE(recognizer) << error.toStdString() << " (scripts/install-deps installs it)";
    const QByteArray speech = goForwardRecording();
    ASSERT_FALSE(speech.isEmpty()) << "pocketsphinx-testdata is not installed";
    desktop.server.setRecognizer(recognizer);
    desktop.server.setExpectedTone(std::nullopt); // a voice, not the marker tone

    desktop.prepareEditor(QStringLiteral("Hello"));
    const qsizetype before = desktop.history().size();
    const auto down = desktop.pressDictate();
    ASSERT_TRUE(desktop.waitForPanel(down)) << "no HUD came up";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
    ASSERT_TRUE(playIntoMicrophone(silencePcm(300) + speech + silencePcm(300)));
    desktop.pressDictate();

    EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello Go forward ten meters.")))
        << desktop.editorText().toStdString();
    EXPECT_TRUE(recordedOnce(before, QStringLiteral("dictate")));
    EXPECT_EQ(desktop.history().front().value(QStringLiteral("output")).toString(),
              QStringLiteral("Go forward ten meters."));
}

} // namespace
} // namespace ondrila::e2e
