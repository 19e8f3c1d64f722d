#include "app/onboarding/microphone_meter.h"

#include "app/onboarding/microphone_step_texts.h"
#include "app/onboarding/probe_meter.h"
#include "ui/design/glass_look.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"
#include "ui/hud/waveform_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

const WaveformView::Data barsLook {
    .levels = LevelHistory(ProbeMeter::shownLevels),
    .tint = OndrilaColor::ink,
    .isActive = true,
    .height = 72,
    .barWidth = 7,
    .spacing = 6,
};

} // namespace

// The glass capsule behind the bars, with its glow.
class MicrophoneMeter::Capsule : public QWidget {
public:
    explicit Capsule(QWidget* parent)
        : QWidget(parent)
        , m_glow(*this, 0, standardSpringMotion())
    {
        setAttribute(Qt::WA_TranslucentBackground);
        const int margin = int(glowRadius);
        setContentsMargins(margin, margin, margin, margin);
    }

    const AnimatedValue& glow() const { return m_glow; }

    // The glow lights up and dies down with the standard spring; at once under Reduce Motion or
    // off screen.
    void setGlowing(bool glowing)
    {
        const qreal target = glowing ? 1 : 0;
        if (target == m_target)
            return;
        m_target = target;
        if (isVisible() && !viewEnvironment(*this).reduceMotion)
            m_glow.animateTo(target);
        else
            m_glow.jumpTo(target);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF capsule = QRectF(contentsRect());
        const qreal strength = std::clamp(m_glow.value(), 0.0, 1.0);
        if (strength > 0)
            paintGlow(painter, capsule, glowOpacity * strength);
        const QPainterPath shape = RoundedShape::capsule().path(capsule);
        paintGlass(painter, shape, glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
    }

private:
    // Stacked rings of ink around the capsule: the opacity at its edge, none at its radius.
    void paintGlow(QPainter& painter, const QRectF& capsule, qreal opacity) const
    {
        constexpr int rings = 15;
        QColor ink = OndrilaColor::ink.resolved(appearanceOf(*this));
        ink.setAlphaF(float(1 - std::pow(1 - opacity, 1.0 / rings)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        for (int ring = 1; ring <= rings; ++ring) {
            const qreal grow = glowRadius * ring / rings;
            painter.drawPath(RoundedShape::capsule().path(capsule.adjusted(-grow, -grow, grow, grow)));
        }
    }

    AnimatedValue m_glow; // 0 dark, 1 at the glow's full opacity
    qreal m_target = 0;
};

MicrophoneMeter::MicrophoneMeter(QWidget* parent)
    : QWidget(parent)
    , m_capsule(new Capsule(this))
    , m_bars(new WaveformView(barsLook, m_capsule))
    , m_caption(new TextLabel({.text = TextStyle::callout, .weight = QFont::Medium, .foreground = ForegroundStyle::secondary},
                              MicrophoneStepTexts::listening(), this))
    , m_captionChange(*m_caption, standardSpringMotion())
{
    auto* bars = new QHBoxLayout(m_capsule);
    bars->setContentsMargins(int(glowRadius) + meterPadding, int(glowRadius), int(glowRadius) + meterPadding, int(glowRadius));
    bars->addWidget(m_bars, 0, Qt::AlignCenter);
    m_capsule->setFixedHeight(meterHeight + 2 * int(glowRadius));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16 - int(glowRadius));
    column->addStretch(1);
    column->addWidget(m_capsule, 0, Qt::AlignHCenter);
    column->addWidget(m_caption, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_caption->setAccessibleName(m_caption->text());
}

void MicrophoneMeter::show(const LevelHistory& levels, bool heardVoice)
{
    WaveformView::Data bars = barsLook;
    bars.levels = levels;
    m_bars->setData(bars);
    m_capsule->setGlowing(heardVoice);
    const QString caption = heardVoice ? MicrophoneStepTexts::soundsGood() : MicrophoneStepTexts::listening();
    if (caption == m_caption->text())
        return;
    m_captionChange.change([&] {
        m_caption->setText(caption);
        m_caption->setAccessibleName(caption);
    });
}

const AnimatedValue& MicrophoneMeter::glow() const
{
    return m_capsule->glow();
}

QString MicrophoneMeter::caption() const
{
    return m_caption->text();
}

} // namespace ondrila
