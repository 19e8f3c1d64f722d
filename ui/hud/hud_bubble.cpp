#include "ui/hud/hud_bubble.h"

#include "ui/design/glass_look.h"
#include "ui/design/key_cap.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"
#include "ui/hud/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ondrila {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setTextColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

} // namespace

HUDBubble::HUDBubble(Data data, QWidget* parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
    , m_text(plainLabel(QString(), this))
    , m_keys(new QWidget(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_row->setSpacing(5);
    m_row->setSizeConstraint(QLayout::SetFixedSize);
    m_row->addWidget(m_text);
    m_row->addWidget(m_keys);
    auto* keys = new QHBoxLayout(m_keys);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(3);
    m_text->setFont(textFont(font(), TextStyle::caption, QFont::Medium));
    setData(std::move(data));
}

void HUDBubble::setData(Data data)
{
    const bool keysChanged = data.keys != m_data.keys || m_keys->layout()->count() == 0;
    m_data = std::move(data);
    constexpr int m = shadowMargin;
    m_row->setContentsMargins(m + 8, m + 4, m + (m_data.isWarning ? 8 : 5), m + 4);
    m_text->setText(m_data.text);
    if (keysChanged)
        rebuildKeys();
    applyColors();
    setAccessibleName(m_data.keys.isEmpty() ? m_data.text
                                            : m_data.text + u' ' + m_data.keys.join(QStringLiteral(" + ")));
    update();
}

void HUDBubble::rebuildKeys()
{
    QLayout* keys = m_keys->layout();
    while (QLayoutItem* item = keys->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < m_data.keys.size(); ++i) {
        if (i > 0) {
            QLabel* plus = plainLabel(QStringLiteral("+"), m_keys);
            plus->setFont(m_text->font());
            plus->setObjectName(QStringLiteral("plus"));
            keys->addWidget(plus);
        }
        auto* cap = new KeyCap({m_data.keys[i], false, ActionTheme::dictate, KeyCap::Size::small}, m_keys);
        cap->setAttribute(Qt::WA_TransparentForMouseEvents);
        keys->addWidget(cap);
    }
    m_keys->setVisible(!m_data.keys.isEmpty());
}

void HUDBubble::applyColors()
{
    setTextColor(*m_text, m_data.isWarning ? OndrilaColor::amber.resolved(*this)
                                           : OndrilaColor::primary(palette()));
    for (QLabel* plus : m_keys->findChildren<QLabel*>(QStringLiteral("plus")))
        setTextColor(*plus, foreground(palette(), ForegroundStyle::tertiary));
}

void HUDBubble::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

QRectF HUDBubble::capsuleRect() const
{
    return QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

void HUDBubble::paintEvent(QPaintEvent*)
{
    const QRectF capsule = capsuleRect();
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);

    QPainter painter(this);
    paintCapsuleShadow(painter, capsule, 0.1, 6, QPointF(0, 2));
    const Appearance appearance = appearanceOf(*this);
    paintGlass(painter, shape, glassPaint(glassLook(viewEnvironment(*this)), appearance));
    // The outline, 0.5 wide inside the edge.
    QPainterPath outline;
    outline.addRoundedRect(capsule.adjusted(0.25, 0.25, -0.25, -0.25), capsule.height() / 2 - 0.25,
                           capsule.height() / 2 - 0.25);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(outline, QPen(OndrilaColor::stroke.resolved(appearance), 0.5));
}

} // namespace ondrila
