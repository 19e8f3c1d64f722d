#include "app/onboarding/practice_line.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

namespace {

// The number on a grey circle, or a check mark on an ink circle.
class LineBadge : public QWidget {
public:
    LineBadge(const PracticeLine& line, QWidget* parent)
        : QWidget(parent)
        , m_line(line)
    {
        hideFromAccessibility(*this);
        setFixedSize(PracticeLine::badgeSize, PracticeLine::badgeSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool done = m_line.data().done;
        painter.setPen(Qt::NoPen);
        painter.setBrush((done ? OndrilaColor::ink : OndrilaColor::fillPressed).resolved(*this));
        painter.drawEllipse(rect());
        if (done) {
            const int glyph = textPixelSize(TextStyle::caption2);
            const QPixmap check = symbolPixmap(QStringLiteral("checkmark"), QSize(glyph, glyph),
                                               OndrilaColor::onInk.resolved(*this), devicePixelRatioF());
            painter.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0), check);
            return;
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(textFont(font(), TextStyle::caption, QFont::DemiBold));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_line.data().number));
    }

private:
    const PracticeLine& m_line;
};

} // namespace

QString PracticeLine::accessibleValue(bool done)
{
    return done ? tr("Done") : QString();
}

PracticeLine::PracticeLine(Data data, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    m_badge = new LineBadge(*this, this);
    m_label = new TextLabel({.text = TextStyle::body, .weight = std::nullopt, .wraps = true}, this);
    hideFromAccessibility(*m_label);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setSpacing(0);
    m_badgeGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    badgeColumn->addItem(m_badgeGap);
    badgeColumn->addWidget(m_badge);
    badgeColumn->addStretch(1);
    layout->addLayout(badgeColumn);
    layout->addWidget(m_label, 1, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setData(m_data);
    alignBadge();
}

void PracticeLine::setData(Data data)
{
    m_data = std::move(data);
    m_label->setText(m_data.text);
    setAccessibleName(m_data.spokenText.isEmpty() ? m_data.text : m_data.spokenText);
    setAccessibleDescription(accessibleValue(m_data.done));
    m_badge->update();
}

void PracticeLine::addTrailing(QWidget* widget)
{
    if (!m_row) {
        auto* line = static_cast<QHBoxLayout*>(layout());
        line->removeWidget(m_label);
        m_label->setWordWrap(false);
        m_row = new QHBoxLayout;
        m_row->setSpacing(trailingSpacing);
        m_row->addWidget(m_label, 0, Qt::AlignVCenter);
        m_row->addStretch(1);
        line->addLayout(m_row, 1);
        // The badge centres with the line: as much room above it as below.
        auto* badgeColumn = static_cast<QVBoxLayout*>(line->itemAt(0)->layout());
        m_badgeGap->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
        badgeColumn->setStretch(0, 1);
        m_label->setContentsMargins(0, 0, 0, 0);
        line->invalidate();
    }
    widget->setParent(this);
    m_row->insertWidget(m_row->count() - 1, widget, 0, Qt::AlignVCenter);
}

void PracticeLine::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        alignBadge();
    QWidget::changeEvent(event);
}

// Puts the badge's centre badgeBaselineOffset above the text's first baseline, moving down
// whichever of the two would otherwise start higher.
void PracticeLine::alignBadge()
{
    if (m_row)
        return;
    const int badgeTop = m_label->fontMetrics().ascent() - badgeBaselineOffset - badgeSize / 2;
    m_badgeGap->changeSize(0, std::max(0, badgeTop), QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_label->setContentsMargins(0, std::max(0, -badgeTop), 0, 0);
    layout()->invalidate();
}

} // namespace ondrila
