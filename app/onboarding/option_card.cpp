#include "app/onboarding/option_card.h"

#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/selectable_button_accessible.h"
#include "ui/design/text_label.h"
#include "ui/hud/accessibility_hidden.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>

namespace ondrila {

namespace {

QAccessibleInterface* optionCardInterface(const QString&, QObject* object)
{
    if (auto* card = qobject_cast<OptionCard*>(object))
        return new SelectableButtonAccessible(card, [card] { return card->isSelected(); });
    return nullptr;
}

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(optionCardInterface), true);
    Q_UNUSED(installed);
}

// The radio mark: a ring in the tertiary style, or a ring with a dot in the card's tint.
class RadioMark : public QWidget {
public:
    explicit RadioMark(OptionCard& card)
        : QWidget(&card)
        , m_card(card)
    {
        hideFromAccessibility(*this);
        setFixedSize(OptionCard::markSize, OptionCard::markSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = m_card.isSelected();
        const QColor color = selected ? m_card.data().tint.resolved(*this) : foreground(palette(), ForegroundStyle::tertiary);
        const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            const qreal inset = ring.width() * 0.25;
            painter.drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
        }
    }

private:
    const OptionCard& m_card;
};

} // namespace

OptionCard::OptionCard(Data data, QWidget* content, QWidget* parent)
    : QAbstractButton(parent)
    , m_data(std::move(data))
    , m_mark(new RadioMark(*this))
    , m_title(new TextLabel({.text = TextStyle::body, .weight = QFont::DemiBold}, this))
    , m_content(content)
{
    installAccessibility();
    setFocusPolicy(Qt::TabFocus);
    hideFromAccessibility(*m_title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(spacing);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addItem(new QSpacerItem(minimumGap, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    if (m_content) {
        m_content->setParent(this);
        row->addWidget(m_content, 0, Qt::AlignVCenter);
    }
    setMinimumHeight(minimumLabelHeight + 2 * padding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setData(m_data);
}

void OptionCard::setData(Data data)
{
    const bool selectionChanged = data.isSelected != m_data.isSelected;
    m_data = std::move(data);
    m_title->setText(m_data.title);
    setText(m_data.title);
    setAccessibleName(m_data.title);
    if (selectionChanged)
        announceSelectionChange(this);
    m_mark->update();
    update();
}

void OptionCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RoundedShape shape = RoundedShape::rounded(radius);
    painter.fillPath(shape.path(rect()), OndrilaColor::fill.resolved(*this));
    if (m_data.isSelected)
        strokeInside(painter, shape, rect(), m_data.tint.resolved(*this), borderWidth);
    paintFocusRing(painter, *this, shape, rect());
}

} // namespace ondrila
