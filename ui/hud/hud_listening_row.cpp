#include "ui/hud/hud_listening_row.h"

#include "core/session/recording_limit.h"
#include "ui/design/action_theme.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_style.h"
#include "ui/hud/format_elapsed.h"
#include "ui/hud/hud_control_button.h"
#include "ui/hud/hud_texts.h"
#include "ui/hud/waveform_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace ondrila {

namespace {

WaveformView::Data waveformData(const HUDListeningRow::Data& data)
{
    return {data.levels, ActionTheme::forMode(data.mode).tint, true, 14, 2.5, 1.75};
}

HUDControlButton::Colors finishColors(const HUDMode& mode)
{
    const ActionTheme theme = ActionTheme::forMode(mode);
    return {theme.onTint, theme.tint};
}

} // namespace

HUDListeningRow::HUDListeningRow(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_cancel(new HUDControlButton(QStringLiteral("xmark"), {std::nullopt, OndrilaColor::fillPressed}, this))
    , m_waveform(new WaveformView(waveformData(m_data), this))
    , m_timer(new QLabel(this))
    , m_finish(new HUDControlButton(QStringLiteral("checkmark"), finishColors(m_data.mode), this))
{
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_finish->setObjectName(QStringLiteral("finish"));
    m_timer->setObjectName(QStringLiteral("timer"));
    m_cancel->setAccessibleName(tr("Cancel"));
    m_cancel->setAccessibleDescription(tr("Esc"));

    m_waveform->setFixedSize(waveformWidth, 14);
    m_timer->setTextFormat(Qt::PlainText);
    m_timer->setFont(textFont(font(), TextStyle::caption2, QFont::Medium));
    m_timer->setFixedWidth(timerWidth);
    m_timer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(m_cancel);
    row->addWidget(m_waveform);
    row->addWidget(m_timer);
    row->addWidget(m_finish);

    connect(m_cancel, &QAbstractButton::clicked, this, [onCancel = callbacks.onCancel] {
        if (onCancel)
            onCancel();
    });
    connect(m_finish, &QAbstractButton::clicked, this, [onFinish = callbacks.onFinish] {
        if (onFinish)
            onFinish();
    });
    connect(m_cancel, &HUDControlButton::hoverChanged, this, [onHover = callbacks.onHover](bool inside) {
        if (onHover)
            onHover(HUDHoverTarget::cancel, inside);
    });
    connect(m_finish, &HUDControlButton::hoverChanged, this, [onHover = callbacks.onHover](bool inside) {
        if (onHover)
            onHover(HUDHoverTarget::finish, inside);
    });

    setData(m_data);
    setElapsed(0);
}

void HUDListeningRow::setData(Data data)
{
    m_data = std::move(data);
    setAccessibleName(HUDTexts::listeningDescription(m_data.mode));
    m_finish->setAccessibleName(HUDTexts::finishLabel(m_data.mode));
    m_finish->setAccessibleDescription(HUDTexts::finishHint(m_data.finishKeys));
    m_finish->setColors(finishColors(m_data.mode));
    m_waveform->setData(waveformData(m_data));
}

void HUDListeningRow::setElapsed(double seconds)
{
    m_elapsed = seconds;
    m_timer->setText(formatElapsed(std::chrono::duration<double>(seconds)));
    applyColors();
}

void HUDListeningRow::applyColors()
{
    // Amber once the countdown runs, secondary before.
    const bool warning = RecordingLimit::secondsRemaining(m_elapsed).has_value();
    QPalette timerPalette = m_timer->palette();
    timerPalette.setColor(QPalette::WindowText, warning ? OndrilaColor::amber.resolved(*this)
                                                        : foreground(palette(), ForegroundStyle::secondary));
    m_timer->setPalette(timerPalette);
}

void HUDListeningRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

QSize HUDListeningRow::sizeHint() const
{
    return QSize(width, controlSize);
}

} // namespace ondrila
