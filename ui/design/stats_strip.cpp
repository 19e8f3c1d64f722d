#include "ui/design/stats_strip.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

class StatsRule : public QWidget {
public:
    explicit StatsRule(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(StatsStrip::ruleSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), OndrilaColor::stroke.resolved(appearanceOf(*this)));
    }
};

// One figure: symbol, value and unit on one baseline, centred in the width it gets.
class StatsFigure : public QWidget {
public:
    StatsFigure(StatsStrip::Stat stat, QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setStat(std::move(stat));
    }

    void setStat(StatsStrip::Stat stat)
    {
        m_stat = std::move(stat);
        setAccessibleName(m_stat.value + QLatin1Char(' ') + m_stat.unit);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF value(valueFont());
        return QSize(int(std::ceil(contentWidth())), int(std::ceil(value.height())));
    }

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QFontMetricsF value(valueFont());
        const QFontMetricsF unit(unitFont());
        const qreal baseline = (height() - value.height()) / 2 + value.ascent();
        const QColor secondary = foreground(palette(), ForegroundStyle::secondary);
        qreal x = (width() - contentWidth()) / 2;

        const int symbol = symbolSize();
        painter.drawPixmap(QPointF(x, baseline - unit.ascent() + (unit.ascent() - symbol) / 2 + 1),
                           symbolPixmap(m_stat.symbol, QSize(symbol, symbol), secondary, devicePixelRatioF()));
        x += symbol + StatsStrip::figureSpacing;

        painter.setFont(valueFont());
        painter.setPen(foreground(palette(), ForegroundStyle::primary));
        painter.drawText(QPointF(x, baseline), m_stat.value);
        x += value.horizontalAdvance(m_stat.value) + StatsStrip::figureSpacing;

        painter.setFont(unitFont());
        painter.setPen(secondary);
        painter.drawText(QPointF(x, baseline), m_stat.unit);
    }

private:
    QFont valueFont() const { return textFont(font(), TextStyle::title3, QFont::DemiBold); }
    QFont unitFont() const { return textFont(font(), TextStyle::callout); }
    int symbolSize() const { return textPixelSize(TextStyle::callout) + 1; }

    qreal contentWidth() const
    {
        return symbolSize() + StatsStrip::figureSpacing + QFontMetricsF(valueFont()).horizontalAdvance(m_stat.value)
               + StatsStrip::figureSpacing + QFontMetricsF(unitFont()).horizontalAdvance(m_stat.unit);
    }

    StatsStrip::Stat m_stat;
};

std::vector<QString> ids(const std::vector<StatsStrip::Stat>& stats)
{
    std::vector<QString> result;
    for (const StatsStrip::Stat& stat : stats)
        result.push_back(stat.id());
    return result;
}

} // namespace

StatsStrip::StatsStrip(Data data, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    m_row->setSpacing(0);
    m_title = new TextLabel({TextStyle::callout, QFont::DemiBold, ForegroundStyle::secondary, false}, this);
    m_title->setContentsMargins(0, 0, titleSpacing, 0);
    m_row->addWidget(m_title, 0, Qt::AlignVCenter);
    m_data = std::move(data);
    m_title->setText(m_data.title);
    rebuild();
}

void StatsStrip::setData(Data data)
{
    const bool sameFigures = ids(data.stats) == ids(m_data.stats) && m_figures.size() == data.stats.size();
    m_data = std::move(data);
    m_title->setText(m_data.title);
    if (!sameFigures) {
        rebuild();
        return;
    }
    for (std::size_t i = 0; i < m_figures.size(); ++i)
        static_cast<StatsFigure*>(m_figures[i])->setStat(m_data.stats[i]);
}

void StatsStrip::rebuild()
{
    for (QWidget* widget : m_figures)
        delete widget;
    for (QWidget* widget : m_rules)
        delete widget;
    m_figures.clear();
    m_rules.clear();
    for (std::size_t i = 0; i < m_data.stats.size(); ++i) {
        if (i > 0) {
            auto* rule = new StatsRule(this);
            m_row->addWidget(rule, 0, Qt::AlignVCenter);
            m_rules.push_back(rule);
        }
        auto* figure = new StatsFigure(m_data.stats[i], this);
        m_row->addWidget(figure, 1);
        m_figures.push_back(figure);
    }
    // Without figures the caption alone sits in the card, at its left.
    m_row->setStretchFactor(m_title, m_figures.empty() ? 1 : 0);
}

void StatsStrip::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const RoundedShape shape = RoundedShape::rounded(cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(QRectF(rect())), OndrilaColor::card.resolved(appearance));
    strokeInside(painter, shape, QRectF(rect()), OndrilaColor::stroke.resolved(appearance));
}

} // namespace ondrila
