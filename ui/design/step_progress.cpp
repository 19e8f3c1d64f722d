#include "ui/design/step_progress.h"

#include "ui/design/accessible_role.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

double StepProgress::clampedFraction(double fraction)
{
    if (!(fraction > 0)) // also not a number
        return 0;
    return std::min(fraction, 1.0);
}

StepProgress::StageLook StepProgress::stageLook(int index, int current)
{
    return {index >= 1, index < current, index == current};
}

QString StepProgress::accessibleLabel(const Data& data)
{
    const int count = int(data.stages.size());
    const QString name = data.current >= 0 && data.current < count ? data.stages[std::size_t(data.current)]
                                                                     : QString();
    return tr("Step %1 of %2: %3").arg(data.current + 1).arg(count).arg(name);
}

StepProgress::StepProgress(Data data, QWidget* parent)
    : QWidget(parent)
    , m_bar(*this, clampedFraction(data.fraction), easeInOut(barDuration))
{
    setAccessibleRole(*this, QAccessible::StaticText);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    data.fraction = clampedFraction(data.fraction);
    m_data = std::move(data);
    setAccessibleName(accessibleLabel(m_data));
}

void StepProgress::setData(Data data)
{
    data.fraction = clampedFraction(data.fraction);
    const bool moved = data.fraction != m_data.fraction;
    m_data = std::move(data);
    setAccessibleName(accessibleLabel(m_data));
    if (moved) {
        if (viewEnvironment(*this).reduceMotion)
            m_bar.jumpTo(m_data.fraction);
        else
            m_bar.animateTo(m_data.fraction);
    }
    updateGeometry();
    update();
}

QFont StepProgress::nameFont(bool emphasised) const
{
    return textFont(font(), TextStyle::callout, emphasised ? QFont::DemiBold : QFont::Normal);
}

int StepProgress::symbolSize() const
{
    return textPixelSize(TextStyle::caption2);
}

int StepProgress::stageLineHeight() const
{
    return std::max(int(std::ceil(QFontMetricsF(nameFont(true)).height())), symbolSize());
}

qreal StepProgress::layOutStages(QPainter* painter, qreal x, qreal centreY) const
{
    const qreal start = x;
    const int symbol = symbolSize();
    const qreal ratio = devicePixelRatioF();
    const auto drawSymbol = [&](const QString& name, const QColor& color) {
        if (painter)
            painter->drawPixmap(QPointF(x, centreY - symbol / 2.0),
                                symbolPixmap(name, QSize(symbol, symbol), color, ratio));
        x += symbol;
    };
    for (int i = 0; i < int(m_data.stages.size()); ++i) {
        const StageLook look = stageLook(i, m_data.current);
        if (look.chevronBefore) {
            drawSymbol(QStringLiteral("chevron.right"), foreground(palette(), ForegroundStyle::quaternary));
            x += itemSpacing;
        }
        const QColor color = foreground(palette(), look.emphasised ? ForegroundStyle::primary
                                                                   : ForegroundStyle::secondary);
        if (look.checked) {
            drawSymbol(QStringLiteral("checkmark"), color);
            x += checkSpacing;
        }
        const QString& name = m_data.stages[std::size_t(i)];
        const QFont font = nameFont(look.emphasised);
        const QFontMetricsF metrics(font);
        if (painter) {
            painter->setFont(font);
            painter->setPen(color);
            painter->drawText(QPointF(x, centreY - metrics.height() / 2 + metrics.ascent()), name);
        }
        x += metrics.horizontalAdvance(name);
        if (i + 1 < int(m_data.stages.size()))
            x += itemSpacing;
    }
    return x - start;
}

QSize StepProgress::sizeHint() const
{
    return QSize(int(std::ceil(layOutStages(nullptr, 0, 0))), stageLineHeight() + lineSpacing + barHeight);
}

QSize StepProgress::minimumSizeHint() const
{
    // A stage line wider than the header overflows on both sides rather than shrinking.
    return QSize(0, sizeHint().height());
}

void StepProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal lineWidth = layOutStages(nullptr, 0, 0);
    layOutStages(&painter, (width() - lineWidth) / 2, stageLineHeight() / 2.0);

    const QRectF track(0, stageLineHeight() + lineSpacing, width(), barHeight);
    painter.fillRect(track, OndrilaColor::stroke.resolved(*this));
    QRectF fill = track;
    fill.setWidth(track.width() * m_bar.value());
    painter.fillRect(fill, OndrilaColor::primary(palette(), barOpacity));
}

} // namespace ondrila
