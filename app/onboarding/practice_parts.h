#pragma once

#include "app/onboarding/practice_line.h"
#include "core/async/sleep.h"
#include "ui/design/action_theme.h"
#include "ui/design/dynamic_color.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class QPlainTextEdit;
class QVBoxLayout;

namespace ondrila {

class AppEnvironment;
class InlineHUD;
class KeyCombo;
class OndrilaButton;
class OnboardingModel;
class OnboardingPage;

// The title block of a practice page: the eyebrow, the action's name beside its shortcut, and a
// one-sentence description.
class PracticeHeader : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString eyebrow;
        QString title;
        QStringList keys; // the shortcut's labels
        ActionTheme theme;
        QString subtitle;
    };

    static constexpr int spacing = 16;
    static constexpr int titleSpacing = 12;
    static constexpr qreal titleSize = 40;

    explicit PracticeHeader(const Data& data, QWidget* parent = nullptr);

    KeyCombo* keys() const { return m_keys; }

private:
    KeyCombo* m_keys;
};

// The text editor inside a mock application window: a plain text edit of the program's own,
// which the sessions read and write like any focused field, on a rounded fill, 110 high, with a
// placeholder while empty.
class PracticeEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr int editorHeight = 110;
    static constexpr int padding = 8;
    static constexpr qreal cornerRadius = 12;

    PracticeEditor(const QString& placeholder, const QString& accessibleName, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_editor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QPlainTextEdit* m_editor;
};

// The frame every practice page shares: the page with Back, the content column, the stage
// (centred, ending in the inline HUD) and "Continue", enabled only while the page is complete,
// which applies the advance rule.
struct PracticeFrame {
    static constexpr int contentSpacing = 24;

    OnboardingPage* page;
    QVBoxLayout* content;
    QVBoxLayout* stage;
    InlineHUD* inlineHUD;
    OndrilaButton* next;

    // Adds to the stage, above the inline HUD.
    void addToStage(QWidget* widget, Qt::Alignment alignment = Qt::AlignHCenter) const;

    // The page fills `owner`.
    static PracticeFrame make(QWidget& owner, AppEnvironment& environment, OnboardingModel& model,
                              const DynamicColor& stageTint, int stageSpacing);
};

// How long after appearing a practice page puts the focus in its editor.
inline constexpr std::chrono::milliseconds practiceFocusDelay {400};

// Waits the focus delay, then runs `step` unless the page is gone. A stop ends the wait early
// but still runs the step.
QCoro::Task<> focusAfterDelay(QPointer<QWidget> page, SleepFunction sleep, std::stop_token stop,
                              std::function<void()> step);

// A checklist line: "Press", the shortcut, then optionally more text.
class PressLine : public PracticeLine {
    Q_OBJECT

public:
    PressLine(int number, const ActionTheme& theme, QString after = {}, QWidget* parent = nullptr);

    void setState(bool done, const QStringList& keys);
    KeyCombo* keys() const { return m_keys; }

private:
    QString m_after;
    KeyCombo* m_keys;
};

} // namespace ondrila
