#include "ui/design/action_card.h"

#include "ui/design/line_limited_label.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/single_element_accessible.h"
#include "ui/design/spring.h"
#include "ui/design/symbol_tile.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"
#include "ui/hud/accessibility_hidden.h"
#include "ui/hud/soft_shadow.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace ondrila {

QString ActionCardTexts::accessibleLabel(const QString& title, const QString& blurb, const QStringList& keys)
{
    return QObject::tr("%1. %2. Shortcut: %3").arg(title, blurb, keys.join(QObject::tr(" plus ")));
}

QString ActionCardTexts::plus()
{
    return QObject::tr("+");
}

namespace {

constexpr Spring hoverSpring {0.25, 0.8};

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor mix(const QColor& from, const QColor& to, qreal amount)
{
    const qreal t = std::clamp(amount, 0.0, 1.0);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// The card's stage: the tinted, rounded area that draws its widget scaled about the centre and
// clipped to itself. The widget stays hidden and is only drawn.
class CardStage : public QWidget {
public:
    CardStage(QWidget* stage, QWidget* parent)
        : QWidget(parent)
        , m_stage(stage)
    {
        hideFromAccessibility(*this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_stage->setParent(this);
        m_stage->hide();
    }

    void setLook(const DynamicColor& tint, qreal scale)
    {
        m_tint = tint;
        m_scale = scale;
        placeStage();
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { placeStage(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF bounds = rect();
        const QPainterPath shape = RoundedShape::rounded(ActionCard::stageRadius).path(bounds);
        const QColor tint = m_tint.resolved(*this);
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
        gradient.setColorAt(0, withOpacity(tint, 0.14));
        gradient.setColorAt(1, withOpacity(tint, 0.03));
        painter.fillPath(shape, gradient);

        painter.setClipPath(shape);
        const QPointF centre = bounds.center();
        painter.translate(centre);
        painter.scale(m_scale, m_scale);
        painter.translate(-centre + QPointF(m_stage->pos()));
        m_stage->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }

private:
    // The stage widget across the stage's width (up to its maximum) at the height it needs
    // there, centred.
    void placeStage()
    {
        const int width = std::min(this->width(), m_stage->maximumWidth());
        const int height = m_stage->hasHeightForWidth() ? m_stage->heightForWidth(width) : m_stage->sizeHint().height();
        m_stage->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    }

    QWidget* m_stage;
    DynamicColor m_tint;
    qreal m_scale = 1;
};

QAccessibleInterface* actionCardInterface(const QString&, QObject* object)
{
    if (auto* card = qobject_cast<ActionCard*>(object))
        // One element: its label says all that its parts show.
        return new SingleElementAccessible(card, QAccessible::Grouping);
    return nullptr;
}

} // namespace

ActionCard::Metrics ActionCard::metrics(qreal width)
{
    if (width >= wideWidth)
        return {1.2, 170, TextStyle::title2, TextStyle::body, KeyCap::Size::large, 372};
    return {1.0, 124, TextStyle::title3, TextStyle::callout, KeyCap::Size::regular, 296};
}

ActionCard::Look ActionCard::look(const ActionTheme& theme, Appearance appearance, qreal hoverProgress,
                                  bool reduceMotion)
{
    const qreal p = hoverProgress;
    return {mix(OndrilaColor::stroke.resolved(appearance),
                withOpacity(theme.tint.resolved(appearance), hoveredBorderOpacity), p),
            0.03 + 0.05 * p,
            6 + 8 * p,
            QPointF(0, 2 + 4 * p),
            reduceMotion ? 0 : 2 * p};
}

ActionCard::ActionCard(Data data, QWidget* stage, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_metrics(metrics(0))
    , m_hover(*this, 0, springMotion<hoverSpring>())
{
    static const bool installed = (QAccessible::installFactory(actionCardInterface), true);
    Q_UNUSED(installed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(ActionCardTexts::accessibleLabel(m_data.title, m_data.blurb, m_data.keys));

    m_body = new QWidget(this);
    hideFromAccessibility(*m_body);
    m_body->installEventFilter(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(padding, padding, padding, bottomPadding);
    column->setSpacing(0);

    auto* stageFrame = new CardStage(stage, m_body);
    m_stageFrame = stageFrame;
    m_stage = stage;
    column->addWidget(m_stageFrame);
    column->addSpacing(headerSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(titleSpacing);
    m_tile = new SymbolTile({m_data.theme.symbol.toString(), m_data.theme.tint, tileSize, tileGlyphSize, tileRadius},
                            m_body);
    header->addWidget(m_tile, 0, Qt::AlignVCenter);
    m_title = new TextLabel({TextStyle::title3, QFont::DemiBold}, m_data.title, m_body);
    hideFromAccessibility(*m_title);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(blurbSpacing);

    m_blurb = new LineLimitedLabel({TextStyle::callout, {}, ForegroundStyle::secondary}, m_body);
    m_blurb->setLineLimit(blurbLines);
    m_blurb->setReservedLines(blurbLines);
    m_blurb->setFullText(m_data.blurb);
    hideFromAccessibility(*m_blurb);
    column->addWidget(m_blurb);
    column->addSpacing(spacerMinimum);
    column->addStretch(1);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(keySpacing);
    for (qsizetype index = 0; index < m_data.keys.size(); ++index) {
        if (index > 0) {
            auto* plus = new TextLabel({TextStyle::title3, {}, ForegroundStyle::tertiary}, ActionCardTexts::plus(), m_body);
            hideFromAccessibility(*plus);
            keys->addWidget(plus, 0, Qt::AlignVCenter);
            m_plusSigns.push_back(plus);
        }
        // The caps keep the Dictate colours on every card.
        auto* cap = new KeyCap({m_data.keys[index], false, ActionTheme::dictate, m_metrics.keySize}, m_body);
        hideFromAccessibility(*cap);
        keys->addWidget(cap, 0, Qt::AlignVCenter);
        m_keyCaps.push_back(cap);
    }
    keys->addStretch(1);
    column->addLayout(keys);

    // Each step of the hover lifts the card's content with it.
    connect(&m_hover.animation(), &QVariantAnimation::valueChanged, this, &ActionCard::placeBody);
    applyMetrics();
}

void ActionCard::applyMetrics()
{
    m_title->setFont(textFont(font(), m_metrics.title, QFont::DemiBold));
    m_blurb->setFont(textFont(font(), m_metrics.blurb));
    for (KeyCap* cap : m_keyCaps) {
        KeyCap::Data data = cap->data();
        data.size = m_metrics.keySize;
        cap->setData(data);
    }
    static_cast<CardStage*>(m_stageFrame)->setLook(m_data.theme.tint, m_metrics.stageScale);
    m_stageFrame->setFixedHeight(m_metrics.stageHeight);
    setMinimumHeight(m_metrics.minimumHeight + shadowMargins.top() + shadowMargins.bottom());
    updateGeometry();
}

QRectF ActionCard::cardRect() const
{
    const Look current = look(m_data.theme, appearanceOf(*this), m_hover.value(), viewEnvironment(*this).reduceMotion);
    return QRectF(rect().marginsRemoved(shadowMargins)).translated(0, -current.lift);
}

void ActionCard::placeBody()
{
    m_body->setGeometry(cardRect().toAlignedRect());
}

QSize ActionCard::sizeHint() const
{
    const QSize body = m_body->sizeHint();
    return QSize(body.width(), std::max(body.height(), m_metrics.minimumHeight))
           .grownBy(shadowMargins);
}

QSize ActionCard::minimumSizeHint() const
{
    const QSize body = m_body->minimumSizeHint();
    return QSize(body.width(), std::max(body.height(), m_metrics.minimumHeight)).grownBy(shadowMargins);
}

void ActionCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const qreal measured = rect().marginsRemoved(shadowMargins).width();
    if (measured != m_width) {
        m_width = measured;
        const Metrics next = metrics(m_width);
        if (!(next == m_metrics)) {
            m_metrics = next;
            applyMetrics();
        }
    }
    placeBody();
}

bool ActionCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body) {
        if (event->type() == QEvent::Enter)
            setHovered(true);
        else if (event->type() == QEvent::Leave)
            setHovered(false);
    }
    return QWidget::eventFilter(watched, event);
}

void ActionCard::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    if (viewEnvironment(*this).reduceMotion || !isVisible()) {
        m_hover.jumpTo(hovered ? 1 : 0);
        placeBody();
    } else {
        m_hover.animateTo(hovered ? 1 : 0);
    }
}

void ActionCard::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const Look current = look(m_data.theme, appearance, m_hover.value(), viewEnvironment(*this).reduceMotion);
    const QRectF card = cardRect();
    const RoundedShape shape = RoundedShape::rounded(cornerRadius);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, shape, card, current.shadowOpacity, current.shadowRadius, current.shadowOffset);
    painter.fillPath(shape.path(card), OndrilaColor::card.resolved(appearance));
    strokeInside(painter, shape, card, current.border);
}

} // namespace ondrila
