#include "app/onboarding/done_step_texts.h"

#include <QCoreApplication>

namespace ondrila {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DoneStep", text);
}

} // namespace

QString DoneStepTexts::eyebrow() { return tr("All done"); }
QString DoneStepTexts::titleLead() { return tr("You're set."); }
QString DoneStepTexts::titleTail() { return tr("Go write something."); }

QString DoneStepTexts::reminder(const QStringList& dictateKeyLabels)
{
    return tr("Ondrila lives in your tray. Press %1 in any app to start.").arg(dictateKeyLabels.join(QStringLiteral(" + ")));
}

QString DoneStepTexts::startUsing() { return tr("Start using Ondrila"); }

QString DoneStepTexts::title(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return tr("Dictate");
    case FnGestureRecognizer::Chord::edit:
        return tr("Edit");
    case FnGestureRecognizer::Chord::ask:
        return tr("Ask");
    }
    return {};
}

QString DoneStepTexts::subtitle(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return tr("Talk, and it's typed where your cursor is");
    case FnGestureRecognizer::Chord::edit:
        return tr("Fix or rewrite the text you selected");
    case FnGestureRecognizer::Chord::ask:
        return tr("Ask a question out loud");
    }
    return {};
}

} // namespace ondrila
