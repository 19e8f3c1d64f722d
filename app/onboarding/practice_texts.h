#pragma once

#include <QString>
#include <QStringList>

namespace ondrila {

// The practice pages' words.
struct PracticeTexts {
    static QString eyebrow(); // "Try it"
    static QString press(); // "Press"
    static QString continueTitle(); // "Continue"
    // The key labels joined by " + " ("Right Ctrl + ⇧ Shift").
    static QString keys(const QStringList& keyLabels);

    static QString dictateTitle(); // "Dictate"
    static QString dictateSubtitle(); // "Talk the way you think. Ondrila writes it the way you'd type it."
    static QString readAloud(); // "and read this out loud:"
    // "So um can you move the design review to Tuesday, actually no, make it Wednesday morning,
    // and uh send Ilka the notes."
    static QString dictateSample();
    static QString quotedDictateSample(); // the sample between “ and ”
    static QString pressAgainToReply(); // "Press it again to put it in the reply."
    static QString messagesApp(); // "Messages"
    static QString incomingMessage(); // "Is the design review still on this week?"
    static QString incomingAvatar(); // "M"
    static QString replyPlaceholder(); // "Your reply…"
    // "Dropped the ums and uhs", "Kept only what you settled on", "Added the punctuation".
    static QStringList dictateNotes();

    static QString editTitle(); // "Edit"
    static QString editSubtitle(); // "Select text anywhere and fix, rewrite or translate it in one click."
    static QString selectTheNote(); // "Select the note"
    static QString selectItForMe(); // "Select it for me"
    static QString clickFixThenInsert(); // "Click **Fix grammar**, then **Insert**." (Markdown)
    static QString clickFixThenInsertPlain(); // "Click Fix grammar, then Insert."
    static QString nothingChanges(); // "Nothing changes until you click Insert, and Undo is right there after."
    static QString notesApp(); // "Notes"
    static QString noteEditor(); // "Note", the note's editor as a screen reader names it
    // "their going to review the deck tomorow, me and Ilka will check it before we sends it":
    // its mistakes are what the user fixes.
    static QString note();
    static QString fixed(); // "Fixed"
    static QString tryAgain(); // "Try again"

    static QString askTitle(); // "Ask"
    static QString askSubtitle(); // "Ask anything out loud. Select text first and the question is about it."
    static QString askQuestion(); // "How do you say thank you in Japanese?"
    // "ありがとう (arigatō). To be more polite: ありがとうございます (arigatō gozaimasu)."
    static QString askAnswer();
    static QString askTheQuestion(); // "Ask: “How do you say thank you in Japanese?”"
    static QString pressAgainToSend(); // "Press it again to send."
    static QString thatsAsk(); // "That's Ask. Copy the answer, or press Esc to close it."
    static QString answerShowsUp(); // "The answer shows up where you're working. It never types into your text."
};

} // namespace ondrila
