#include "ui/design/settings_toggle.h"

#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/view_environment.h"

#include <QPainter>

namespace ondrila {

SettingsToggle::SettingsToggle(bool isOn, std::function<void(bool)> onToggle, QWidget* parent)
    : QAbstractButton(parent)
    , m_onToggle(std::move(onToggle))
    , m_knob(*this, isOn ? 1 : 0, quickEaseOut())
{
    setCheckable(true);
    setChecked(isOn);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus); // a click does not take the focus; a focused one shows a ring
    setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &QAbstractButton::toggled, this, &SettingsToggle::moveKnob);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        if (m_onToggle)
            m_onToggle(checked);
    });
}

void SettingsToggle::setOn(bool on)
{
    setChecked(on);
}

void SettingsToggle::moveKnob()
{
    const qreal target = isChecked() ? 1 : 0;
    if (viewEnvironment(*this).reduceMotion || !isVisible())
        m_knob.jumpTo(target);
    else
        m_knob.animateTo(target);
}

QSize SettingsToggle::sizeHint() const
{
    return switchSize;
}

QSize SettingsToggle::minimumSizeHint() const
{
    return switchSize;
}

void SettingsToggle::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);

    const QRectF track = QRectF(QPointF(0, 0), QSizeF(switchSize))
                             .translated((width() - switchSize.width()) / 2.0, (height() - switchSize.height()) / 2.0);
    const RoundedShape capsule = RoundedShape::capsule();
    // The track fades from the pressed fill to blue as the knob moves.
    QColor off = OndrilaColor::fillPressed.resolved(appearance);
    QColor on = OndrilaColor::blue.resolved(appearance);
    on.setAlphaF(m_knob.value());
    painter.fillPath(capsule.path(track), off);
    painter.fillPath(capsule.path(track), on);
    paintFocusRing(painter, *this, capsule, track);

    const qreal knobSize = switchSize.height() - 2 * knobInset;
    const qreal travel = switchSize.width() - 2 * knobInset - knobSize;
    const QRectF knob(track.left() + knobInset + travel * m_knob.value(), track.top() + knobInset, knobSize, knobSize);
    painter.setPen(QPen(OndrilaColor::stroke.resolved(Appearance::light), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}

} // namespace ondrila
