#include "ui/design/ondrila_field_modifier.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_radius.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace ondrila {

namespace {

// QLineEdit keeps this much room left of its text of its own accord.
constexpr int lineEditTextInset = 2;

QColor mixColors(const QColor& from, const QColor& to, qreal amount)
{
    const auto mix = [amount](float a, float b) { return a + (b - a) * float(amount); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

// The field draws its text on the chrome's fill, not on a background of its own.
void clearBackground(QWidget& widget)
{
    widget.setAutoFillBackground(false);
    widget.setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    widget.setPalette(palette);
}

} // namespace

OndrilaFieldModifier::Metrics OndrilaFieldModifier::metrics(Shape shape)
{
    switch (shape) {
    case Shape::capsule:
        return {RoundedShape::capsule(), 14, 8, 40};
    case Shape::multiline:
        return {RoundedShape::rounded(OndrilaRadius::small), 10, 8, 0};
    }
    return metrics(Shape::capsule);
}

OndrilaFieldModifier::OndrilaFieldModifier(Shape shape, QLineEdit* field, QWidget* parent)
    : OndrilaFieldModifier(shape, static_cast<QWidget*>(field), parent)
{
    field->setFrame(false);
    field->setTextMargins(0, 0, 0, 0);
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left() - lineEditTextInset, margins.top(),
                               margins.right() - lineEditTextInset, margins.bottom());
    layout->setAlignment(field, Qt::AlignVCenter);
}

OndrilaFieldModifier::OndrilaFieldModifier(Shape shape, QPlainTextEdit* field, QWidget* parent)
    : OndrilaFieldModifier(shape, static_cast<QWidget*>(field), parent)
{
    field->setFrameShape(QFrame::NoFrame);
    // As high as the editor and its padding, whatever height the caller gives the editor.
    layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    field->document()->setDocumentMargin(0);
    clearBackground(*field->viewport());
}

OndrilaFieldModifier::OndrilaFieldModifier(Shape shape, QWidget* field, QWidget* parent)
    : QWidget(parent)
    , m_shape(shape)
    , m_field(field)
    , m_focus(*this, 0, quickEaseOut())
{
    setAttribute(Qt::WA_TranslucentBackground);
    const Metrics m = metrics(shape);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(m.horizontalPadding, m.verticalPadding, m.horizontalPadding, m.verticalPadding);
    layout->addWidget(field);
    setMinimumHeight(m.minimumHeight);
    setSizePolicy(field->sizePolicy());
    setFocusProxy(field);
    clearBackground(*field);
    field->installEventFilter(this);
}

QColor OndrilaFieldModifier::outlineColor() const
{
    return mixColors(OndrilaColor::stroke.resolved(appearanceOf(*this)), OndrilaColor::textTertiary(palette()),
                     m_focus.value());
}

bool OndrilaFieldModifier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        followFocus();
    return QWidget::eventFilter(watched, event);
}

void OndrilaFieldModifier::followFocus()
{
    if (m_field->hasFocus() == m_focused)
        return;
    m_focused = m_field->hasFocus();
    m_focus.animateTo(m_focused ? 1 : 0);
}

void OndrilaFieldModifier::mousePressEvent(QMouseEvent* event)
{
    m_field->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void OndrilaFieldModifier::paintEvent(QPaintEvent*)
{
    const RoundedShape outline = metrics(m_shape).outline;
    const QRectF bounds = rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline.path(bounds), OndrilaColor::card.resolved(appearanceOf(*this)));
    strokeInside(painter, outline, bounds, outlineColor());
}

OndrilaFieldModifier* fieldChrome(QLineEdit* field, OndrilaFieldModifier::Shape shape)
{
    return new OndrilaFieldModifier(shape, field, field->parentWidget());
}

OndrilaFieldModifier* fieldChrome(QPlainTextEdit* field, OndrilaFieldModifier::Shape shape)
{
    return new OndrilaFieldModifier(shape, field, field->parentWidget());
}

} // namespace ondrila
