#include "app/onboarding/done_step_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString doneTr(const char* text)
{
    return QCoreApplication::translate("DoneStep", text);
}

} // namespace

QString DoneStepTexts::eyebrow() { return doneTr("All done"); }
QString DoneStepTexts::titleLead() { return doneTr("You're set."); }
QString DoneStepTexts::titleTail() { return doneTr("Go write something."); }

QString DoneStepTexts::reminder(const QStringList& dictateKeyLabels)
{
    return doneTr("Ondrila lives in your tray. Press %1 in any app to start.").arg(dictateKeyLabels.join(QStringLiteral(" + ")));
}

QString DoneStepTexts::startUsing() { return doneTr("Start using Ondrila"); }

QString DoneStepTexts::title(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return doneTr("Dictate");
    case FnGestureRecognizer::Chord::edit:
        return doneTr("Edit");
    case FnGestureRecognizer::Chord::ask:
        return doneTr("Ask");
    }
    return {};
}

QString DoneStepTexts::subtitle(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return doneTr("Talk, and it's typed where your cursor is");
    case FnGestureRecognizer::Chord::edit:
        return doneTr("Fix or rewrite the text you selected");
    case FnGestureRecognizer::Chord::ask:
        return doneTr("Ask a question out loud");
    }
    return {};
}

} // namespace ondrila
