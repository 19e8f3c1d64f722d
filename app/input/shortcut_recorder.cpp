#include "app/input/shortcut_recorder.h"

#include "app/input/hotkey_monitor.h"
#include "app/input/shortcut_recorder_texts.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/key_combo.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QEvent>

namespace ondrila {

ShortcutRecorder::ShortcutRecorder(Chord action, AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_action(action)
    , m_env(&env)
    , m_keys(new KeyCombo({{}, ActionTheme::dictate, false}, this))
    , m_prompt(new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, false},
                             ShortcutRecorderTexts::pressAKey(), this))
    , m_change(new OndrilaButton({ShortcutRecorderTexts::change(), {}, ButtonStyle::inset}, this))
    , m_cancel(new OndrilaButton({ShortcutRecorderTexts::cancel(), {}, ButtonStyle::inset}, this))
    , m_reset(new OndrilaButton({ShortcutRecorderTexts::reset(), {}, ButtonStyle::inset}, this))
    , m_message(new QLabel(this))
    , m_caveat(new TextLabel({TextStyle::caption, {}, ForegroundStyle::secondary, true}, this))
{
    setAccessibleName(ShortcutRecorderTexts::chordTitle(action));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(textFont(font(), TextStyle::caption));
    for (QLabel* label : {static_cast<QLabel*>(m_message), static_cast<QLabel*>(m_caveat)})
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);
    row->addStretch(1);
    for (QWidget* widget : std::initializer_list<QWidget*> {m_prompt, m_cancel, m_keys, m_change, m_reset})
        row->addWidget(widget, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addLayout(row);
    column->addWidget(m_message);
    column->addWidget(m_caveat);

    connect(m_change, &QAbstractButton::clicked, this, [this] {
        if (m_env)
            m_recorder.start(m_action, *m_env);
    });
    connect(m_cancel, &QAbstractButton::clicked, this, &ShortcutRecorder::stopRecording);
    connect(m_reset, &QAbstractButton::clicked, this, [this] {
        if (m_env)
            m_recorder.applyDuringSetup(m_action, *m_env);
    });
    connect(&m_recorder, &KeyRecorder::isRecordingChanged, this, &ShortcutRecorder::refresh);
    connect(&m_recorder, &KeyRecorder::messageChanged, this, &ShortcutRecorder::refresh);
    connect(&env.settings(), &AppSettings::shortcutsChanged, this, &ShortcutRecorder::refresh);
    connect(&env, &AppEnvironment::hotkeysRunningChanged, this, &ShortcutRecorder::refresh);
    connect(&env, &AppEnvironment::keyboardWaitChanged, this, &ShortcutRecorder::refresh);
    refresh();
}

ShortcutRecorder::~ShortcutRecorder()
{
    stopRecording();
}

void ShortcutRecorder::stopRecording()
{
    if (m_env)
        m_recorder.stop(*m_env);
}

void ShortcutRecorder::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopRecording();
}

void ShortcutRecorder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void ShortcutRecorder::refresh()
{
    if (!m_env)
        return;
    const Shortcut current = m_env->settings().shortcuts()[m_action];
    const bool recording = m_recorder.isRecording();
    m_prompt->setVisible(recording);
    m_prompt->setText(recording && m_env->hotkeys().isWaitingForKeyboard() ? ShortcutRecorderTexts::waitingForKeyboard()
                                                                            : ShortcutRecorderTexts::pressAKey());
    m_cancel->setVisible(recording);
    const QStringList labels = current.keyLabels();
    m_keys->setData({std::vector<QString>(labels.begin(), labels.end()), ActionTheme::dictate, false});
    m_keys->setVisible(!recording);
    m_change->setVisible(!recording);
    m_change->setEnabled(m_env->hotkeysRunning());
    m_reset->setVisible(!recording && current != ShortcutSet::defaultShortcut(m_action));

    const std::optional<QString>& message = m_recorder.message();
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
    QPalette amber = m_message->palette();
    amber.setColor(QPalette::WindowText, OndrilaColor::amber.resolved(*this));
    m_message->setPalette(amber);

    const std::optional<QString> caveat = ShortcutRecorderTexts::keyCaveat(current);
    m_caveat->setText(caveat.value_or(QString()));
    m_caveat->setVisible(caveat.has_value());
}

} // namespace ondrila
