#include "app/onboarding/practice_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString practiceTr(const char* text)
{
    return QCoreApplication::translate("PracticeTexts", text);
}

} // namespace

QString PracticeTexts::eyebrow() { return practiceTr("Try it"); }
QString PracticeTexts::press() { return practiceTr("Press"); }
QString PracticeTexts::continueTitle() { return practiceTr("Continue"); }
QString PracticeTexts::keys(const QStringList& keyLabels) { return keyLabels.join(QStringLiteral(" + ")); }

QString PracticeTexts::dictateTitle() { return practiceTr("Dictate"); }
QString PracticeTexts::dictateSubtitle() { return practiceTr("Talk the way you think. Ondrila writes it the way you'd type it."); }
QString PracticeTexts::readAloud() { return practiceTr("and read this out loud:"); }

QString PracticeTexts::dictateSample()
{
    return practiceTr("So um can you move the design review to Tuesday, actually no, make it Wednesday morning, and uh send Ilka "
              "the notes.");
}

QString PracticeTexts::quotedDictateSample() { return u'\u201C' + dictateSample() + u'\u201D'; }
QString PracticeTexts::pressAgainToReply() { return practiceTr("Press it again to put it in the reply."); }
QString PracticeTexts::messagesApp() { return practiceTr("Messages"); }
QString PracticeTexts::incomingMessage() { return practiceTr("Is the design review still on this week?"); }
QString PracticeTexts::incomingAvatar() { return QStringLiteral("M"); }
QString PracticeTexts::replyPlaceholder() { return practiceTr("Your reply\u2026"); }

QStringList PracticeTexts::dictateNotes()
{
    return {practiceTr("Dropped the ums and uhs"), practiceTr("Kept only what you settled on"), practiceTr("Added the punctuation")};
}

QString PracticeTexts::editTitle() { return practiceTr("Edit"); }
QString PracticeTexts::editSubtitle() { return practiceTr("Select text anywhere and fix, rewrite or translate it in one click."); }
QString PracticeTexts::selectTheNote() { return practiceTr("Select the note"); }
QString PracticeTexts::selectItForMe() { return practiceTr("Select it for me"); }
QString PracticeTexts::clickFixThenInsert() { return practiceTr("Click **Fix grammar**, then **Insert**."); }
QString PracticeTexts::clickFixThenInsertPlain() { return practiceTr("Click Fix grammar, then Insert."); }
QString PracticeTexts::nothingChanges() { return practiceTr("Nothing changes until you click Insert, and Undo is right there after."); }
QString PracticeTexts::notesApp() { return practiceTr("Notes"); }
QString PracticeTexts::noteEditor() { return practiceTr("Note"); }

QString PracticeTexts::note()
{
    return QStringLiteral("their going to review the deck tomorow, me and Ilka will check it before we sends it");
}

QString PracticeTexts::fixed() { return practiceTr("Fixed"); }
QString PracticeTexts::tryAgain() { return practiceTr("Try again"); }

QString PracticeTexts::askTitle() { return practiceTr("Ask"); }
QString PracticeTexts::askSubtitle() { return practiceTr("Ask anything out loud. Select text first and the question is about it."); }
QString PracticeTexts::askQuestion() { return practiceTr("How do you say thank you in Japanese?"); }

QString PracticeTexts::askAnswer()
{
    return practiceTr("\u3042\u308A\u304C\u3068\u3046 (arigat\u014D). To be more polite: "
              "\u3042\u308A\u304C\u3068\u3046\u3054\u3056\u3044\u307E\u3059 (arigat\u014D gozaimasu).");
}

QString PracticeTexts::askTheQuestion() { return practiceTr("Ask: \u201C") + askQuestion() + u'\u201D'; }
QString PracticeTexts::pressAgainToSend() { return practiceTr("Press it again to send."); }
QString PracticeTexts::thatsAsk() { return practiceTr("That's Ask. Copy the answer, or press Esc to close it."); }
QString PracticeTexts::answerShowsUp() { return practiceTr("The answer shows up where you're working. It never types into your text."); }

} // namespace ondrila
