#include "ui/design/removable_chip.h"

#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QPainter>

namespace ondrila {

namespace {

// The chip's remove button: the "xmark" symbol in the secondary colour, without chrome.
class RemoveButton : public QAbstractButton {
public:
    static constexpr int frame = 12;

    explicit RemoveButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::ArrowCursor);
        setFixedSize(frame, frame);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const int icon = textPixelSize(TextStyle::caption2) - 2;
        const QColor color = foreground(palette(), isDown() ? ForegroundStyle::primary : ForegroundStyle::secondary);
        painter.drawPixmap(QPointF((frame - icon) / 2.0, (frame - icon) / 2.0),
                           symbolPixmap(QStringLiteral("xmark"), QSize(icon, icon), color, devicePixelRatioF()));
        paintFocusRing(painter, *this, RoundedShape::capsule(), QRectF(rect()));
    }
};

} // namespace

RemovableChip::RemovableChip(Data data, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->setSpacing(spacing);
    m_label = new TextLabel({TextStyle::callout, QFont::Medium, ForegroundStyle::primary, false}, m_data.text, this);
    row->addWidget(m_label);
    m_remove = new RemoveButton(this);
    m_remove->setAccessibleName(QStringLiteral("Remove ") + m_data.text);
    m_remove->setVisible(m_data.removable);
    row->addWidget(m_remove);
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RemovableChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::capsule().path(QRectF(rect())), OndrilaColor::fill.resolved(*this));
}

} // namespace ondrila
