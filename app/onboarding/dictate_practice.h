#pragma once

#include "app/onboarding/practice_page.h"

class QPlainTextEdit;

namespace ondrila {

// The Dictate practice: the user dictates a reply into a mock Messages window with the live
// Dictate shortcut. Complete once Dictate was pressed since the page appeared and the reply is
// not empty; then three notes say what the cleanup did. The reply has the focus 0.4 s after the
// page appears.
class DictatePractice : public PracticePage {
    Q_OBJECT

public:
    static constexpr int stageSpacing = 24;
    static constexpr int cardWidth = 440;
    static constexpr int messageSpacing = 12;
    static constexpr int notesSpacing = 8;
    static constexpr int notesInset = 8;
    static constexpr int sampleInset = 34;

    DictatePractice(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);

    bool isDone() const;
    QPlainTextEdit* reply() const { return m_reply; }
    PressLine* pressLine() const { return m_press; }
    PracticeLine* replyLine() const { return m_replyLine; }
    // The three notes, shown while complete.
    QWidget* notes() const { return m_notes; }

protected:
    void appeared() override;
    void follow() override;

private:
    QWidget* buildMessages();

    PressLine* m_press = nullptr;
    PracticeLine* m_replyLine = nullptr;
    QPlainTextEdit* m_reply = nullptr;
    QWidget* m_notes = nullptr;
};

} // namespace ondrila
