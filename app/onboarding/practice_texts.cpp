#include "app/onboarding/practice_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PracticeTexts", text);
}

} // namespace

QString PracticeTexts::eyebrow() { return tr("Try it"); }
QString PracticeTexts::press() { return tr("Press"); }
QString PracticeTexts::continueTitle() { return tr("Continue"); }
QString PracticeTexts::keys(const QStringList& keyLabels) { return keyLabels.join(QStringLiteral(" + ")); }

QString PracticeTexts::dictateTitle() { return tr("Dictate"); }
QString PracticeTexts::dictateSubtitle() { return tr("Talk the way you think. Ondrila writes it the way you'd type it."); }
QString PracticeTexts::readAloud() { return tr("and read this out loud:"); }

QString PracticeTexts::dictateSample()
{
    return tr("So um can you move the design review to Tuesday, actually no, make it Wednesday morning, and uh send Ilka "
              "the notes.");
}

QString PracticeTexts::quotedDictateSample() { return u'\u201C' + dictateSample() + u'\u201D'; }
QString PracticeTexts::pressAgainToReply() { return tr("Press it again to put it in the reply."); }
QString PracticeTexts::messagesApp() { return tr("Messages"); }
QString PracticeTexts::incomingMessage() { return tr("Is the design review still on this week?"); }
QString PracticeTexts::incomingAvatar() { return QStringLiteral("M"); }
QString PracticeTexts::replyPlaceholder() { return tr("Your reply\u2026"); }

QStringList PracticeTexts::dictateNotes()
{
    return {tr("Dropped the ums and uhs"), tr("Kept only what you settled on"), tr("Added the punctuation")};
}

QString PracticeTexts::editTitle() { return tr("Edit"); }
QString PracticeTexts::editSubtitle() { return tr("Select text anywhere and fix, rewrite or translate it in one click."); }
QString PracticeTexts::selectTheNote() { return tr("Select the note"); }
QString PracticeTexts::selectItForMe() { return tr("Select it for me"); }
QString PracticeTexts::clickFixThenInsert() { return tr("Click **Fix grammar**, then **Insert**."); }
QString PracticeTexts::clickFixThenInsertPlain() { return tr("Click Fix grammar, then Insert."); }
QString PracticeTexts::nothingChanges() { return tr("Nothing changes until you click Insert, and Undo is right there after."); }
QString PracticeTexts::notesApp() { return tr("Notes"); }
QString PracticeTexts::noteEditor() { return tr("Note"); }

QString PracticeTexts::note()
{
    return QStringLiteral("their going to review the deck tomorow, me and Ilka will check it before we sends it");
}

QString PracticeTexts::fixed() { return tr("Fixed"); }
QString PracticeTexts::tryAgain() { return tr("Try again"); }

QString PracticeTexts::askTitle() { return tr("Ask"); }
QString PracticeTexts::askSubtitle() { return tr("Ask anything out loud. Select text first and the question is about it."); }
QString PracticeTexts::askQuestion() { return tr("How do you say thank you in Japanese?"); }

QString PracticeTexts::askAnswer()
{
    return tr("\u3042\u308A\u304C\u3068\u3046 (arigat\u014D). To be more polite: "
              "\u3042\u308A\u304C\u3068\u3046\u3054\u3056\u3044\u307E\u3059 (arigat\u014D gozaimasu).");
}

QString PracticeTexts::askTheQuestion() { return tr("Ask: \u201C") + askQuestion() + u'\u201D'; }
QString PracticeTexts::pressAgainToSend() { return tr("Press it again to send."); }
QString PracticeTexts::thatsAsk() { return tr("That's Ask. Copy the answer, or press Esc to close it."); }
QString PracticeTexts::answerShowsUp() { return tr("The answer shows up where you're working. It never types into your text."); }

} // namespace ondrila
