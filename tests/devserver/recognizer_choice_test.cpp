#include "devserver/recognizer_choice.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(RecognizerChoiceTest, FlagsAndTheInstalledModelDecide)
{
    using Mode = RecognizerChoice::Mode;
    struct Row {
        QString asked;
        bool transcriptGiven;
        bool toneExpected;
        bool modelInstalled;
        Mode mode;
        QString saidOrError; // a part of what is said, or of the error when it fails
        bool fails;
    };
    const std::vector<Row> rows = {
        {QString(), false, false, true, Mode::PocketSphinx, QStringLiteral("with PocketSphinx"), false},
        {QString(), false, false, false, Mode::Script, QStringLiteral("pocketsphinx-en-us"), false},
        {QString(), true, false, true, Mode::Script, QStringLiteral("(--transcript)"), false},
        {QString(), false, true, true, Mode::Script, QStringLiteral("(--expect-tone)"), false},
        {QStringLiteral("script"), false, false, true, Mode::Script, QStringLiteral("(--recognizer script)"), false},
        {QStringLiteral("script"), true, false, true, Mode::Script, QStringLiteral("(--recognizer script)"), false},
        {QStringLiteral("pocketsphinx"), false, false, true, Mode::PocketSphinx, QStringLiteral("with PocketSphinx"), false},
        {QStringLiteral("pocketsphinx"), false, true, true, Mode::PocketSphinx, QStringLiteral("with PocketSphinx"), false},
        {QStringLiteral("pocketsphinx"), false, false, false, Mode::Script, QStringLiteral("pocketsphinx-en-us"), true},
        {QStringLiteral("pocketsphinx"), true, false, true, Mode::Script, QStringLiteral("--recognizer script only"), true},
        {QStringLiteral("whisper"), false, false, true, Mode::Script,
         QStringLiteral("invalid --recognizer \"whisper\": expected pocketsphinx or script"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked.toStdString() + (row.transcriptGiven ? " with --transcript" : "")
                     + (row.toneExpected ? " with --expect-tone" : "")
                     + (row.modelInstalled ? " installed" : " missing"));
        const RecognizerChoice choice =
            chooseRecognizer(row.asked, row.transcriptGiven, row.toneExpected, row.modelInstalled);
        EXPECT_EQ(choice.mode, row.mode);
        EXPECT_EQ(choice.error.isEmpty(), !row.fails) << choice.error.toStdString();
        EXPECT_TRUE((row.fails ? choice.error : choice.said).contains(row.saidOrError))
            << choice.said.toStdString() << choice.error.toStdString();
    }
}

} // namespace
} // namespace ondrila
