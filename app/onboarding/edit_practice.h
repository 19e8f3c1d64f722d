#pragma once

#include "app/onboarding/practice_page.h"

#include <array>

class QPlainTextEdit;

namespace ondrila {

// The Edit practice: the user fixes a mistyped note in a mock Notes window with a Quick Action,
// through the live Edit shortcut. Complete once Edit was pressed since the page appeared and the
// note was changed or a result card was presented; "Fixed" and "Try again" show while the note is
// changed. The note is selected 0.4 s after the page appears.
class EditPractice : public PracticePage {
    Q_OBJECT

public:
    static constexpr int stageSpacing = 24;
    static constexpr int cardWidth = 440;
    static constexpr int fixedSpacing = 12;
    static constexpr int fixedInset = 8;

    EditPractice(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);

    bool isFixed() const;
    bool isDone() const;

    // Focuses the note and selects all of it.
    void selectNote();
    // Puts the note back as it was and selects it.
    void tryAgain();

    QPlainTextEdit* note() const { return m_note; }
    OndrilaButton* selectButton() const { return m_select; }
    OndrilaButton* tryAgainButton() const { return m_tryAgain; }
    // "Fixed" with "Try again", shown while the note is fixed.
    QWidget* fixedRow() const { return m_fixedRow; }
    const std::array<PracticeLine*, 3>& lines() const { return m_lines; }

protected:
    void appeared() override;
    void follow() override;

private:
    std::array<PracticeLine*, 3> m_lines {};
    PressLine* m_press = nullptr;
    OndrilaButton* m_select = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QWidget* m_fixedRow = nullptr;
    OndrilaButton* m_tryAgain = nullptr;
};

} // namespace ondrila
