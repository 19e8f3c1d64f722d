#include "app/onboarding/mock_app_card.h"

#include "app/onboarding/stage_divider.h"
#include "ui/design/glass_look.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"
#include "ui/hud/accessibility_hidden.h"
#include "ui/hud/soft_shadow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int titleSpacing = 8;
constexpr int titleHorizontalPadding = 16;
constexpr int titleVerticalPadding = 12;
constexpr qreal dividerOpacity = 0.6;
constexpr qreal shadowOpacity = 0.08;
constexpr qreal shadowRadius = 24;
constexpr QPointF shadowOffset {0, 12};

// The application's icon: its symbol, bold and white, on a tile of the badge colour.
class IconTile : public QWidget {
public:
    IconTile(QString symbol, DynamicColor badge, QWidget* parent)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
        , m_badge(badge)
    {
        hideFromAccessibility(*this);
        setFixedSize(MockAppCard::tileSize, MockAppCard::tileSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor badge = m_badge.resolved(*this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, badge.lighter(112));
        fill.setColorAt(1, badge);
        painter.fillPath(RoundedShape::rounded(MockAppCard::tileRadius).path(rect()), fill);
        const int glyph = textPixelSize(TextStyle::caption) + 2;
        const QPixmap symbol = symbolPixmap(m_symbol, QSize(glyph, glyph), Qt::white, devicePixelRatioF());
        painter.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0), symbol);
    }

private:
    QString m_symbol;
    DynamicColor m_badge;
};

} // namespace

MockAppCard::MockAppCard(Data data, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(m_data.width + shadowMargins.left() + shadowMargins.right());

    auto* titleBar = new QWidget(this);
    auto* title = new QHBoxLayout(titleBar);
    title->setContentsMargins(titleHorizontalPadding, titleVerticalPadding, titleHorizontalPadding, titleVerticalPadding);
    title->setSpacing(titleSpacing);
    title->addWidget(new IconTile(m_data.symbol, m_data.badge, titleBar));
    title->addWidget(new TextLabel({.text = TextStyle::callout, .weight = QFont::DemiBold}, m_data.app, titleBar));
    title->addStretch(1);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(contentPadding, contentPadding, contentPadding, contentPadding);
    if (content)
        bodyLayout->addWidget(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowMargins);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(new StageDivider(dividerOpacity, this));
    layout->addWidget(body);
}

void MockAppCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    paintShadow(painter, RoundedShape::rounded(cornerRadius), card, shadowOpacity, shadowRadius, shadowOffset);
    paintGlass(painter, RoundedShape::rounded(cornerRadius), card,
               glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
}

} // namespace ondrila
