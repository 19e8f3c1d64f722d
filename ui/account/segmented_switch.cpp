#include "ui/account/segmented_switch.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_style.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ondrila {

namespace {

// One segment: its title, on the card colour while selected.
class Segment : public QAbstractButton {
public:
    Segment(const QString& title, QWidget* parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setFont(textFont(font(), TextStyle::body, QFont::Medium));
        setText(title);
        setAccessibleName(title);
    }

    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(text()) + 2 * SegmentedSwitch::segmentPadding,
                     SegmentedSwitch::height - 2 * SegmentedSwitch::inset);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = appearanceOf(*this);
        if (isChecked()) {
            const RoundedShape capsule = RoundedShape::capsule();
            painter.fillPath(capsule.path(rect()), OndrilaColor::card.resolved(appearance));
            strokeInside(painter, capsule, rect(), OndrilaColor::stroke.resolved(appearance));
        }
        painter.setPen(foreground(palette(), isChecked() ? ForegroundStyle::primary : ForegroundStyle::secondary));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

} // namespace

SegmentedSwitch::SegmentedSwitch(const QString& label, const QStringList& titles, int selected,
                                 std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_selected(selected)
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    for (int index = 0; index < titles.size(); ++index) {
        auto* segment = new Segment(titles[index], this);
        segment->setChecked(index == selected);
        connect(segment, &QAbstractButton::clicked, this, [this, index, onSelect] {
            setSelected(index);
            if (onSelect)
                onSelect(index);
        });
        layout->addWidget(segment);
        m_segments.push_back(segment);
    }
}

void SegmentedSwitch::setSelected(int index)
{
    m_selected = index;
    for (size_t i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(int(i) == index);
}

void SegmentedSwitch::setTitle(int index, const QString& title)
{
    QAbstractButton* segment = m_segments.at(size_t(index));
    segment->setText(title);
    segment->setAccessibleName(title);
    segment->updateGeometry();
}

void SegmentedSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::capsule().path(rect()), OndrilaColor::fill.resolved(appearanceOf(*this)));
}

} // namespace ondrila
