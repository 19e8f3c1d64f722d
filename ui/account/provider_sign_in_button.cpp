#include "ui/account/provider_sign_in_button.h"

#include "ui/account/sign_in_texts.h"
#include "ui/design/focus_ring.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_style.h"
#include "ui/hud/soft_shadow.h"

#include <QPainter>

#include <cmath>

namespace ondrila {

namespace {

constexpr std::chrono::milliseconds spinnerPeriod {900};
constexpr qreal spinnerLineWidth = 2;
constexpr qreal shadowRadius = 2;
constexpr QPointF shadowOffset {0, 1};

} // namespace

ProviderSignInButton::ProviderSignInButton(Data data, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_press(*this, 0, quickEaseOut())
    , m_spinner(*this, spinnerPeriod, spinnerLineWidth)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    setData(std::move(data));
}

void ProviderSignInButton::setData(Data data)
{
    m_data = std::move(data);
    m_spinner.setRunning(m_data.isLoading); // a new spinner starts from the top
    setAccessibleName(m_data.title);
    setAccessibleDescription(m_data.isLoading ? SignInTexts::waitingForBrowser() : QString());
    updateGeometry();
    update();
}

ProviderButtonLook ProviderSignInButton::look() const
{
    return providerButtonLook(m_data.style, appearanceOf(*this), m_data.isLoading, isEnabled(), m_press.value());
}

QFont ProviderSignInButton::titleFont() const
{
    return textFont(font(), TextStyle::body, QFont::DemiBold);
}

QRect ProviderSignInButton::markRect() const
{
    return QRect(horizontalPadding, (capsuleHeight - markBox) / 2, markBox, markBox);
}

QRect ProviderSignInButton::titleRect() const
{
    return QRect(horizontalPadding, 0, width() - 2 * horizontalPadding, capsuleHeight);
}

QSize ProviderSignInButton::sizeHint() const
{
    // The title keeps clear of the mark on both sides, so it stays centred.
    const int titleWidth = int(std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(m_data.title)));
    return QSize(titleWidth + 2 * (horizontalPadding + markBox + horizontalPadding), capsuleHeight + shadowRoom);
}

QSize ProviderSignInButton::minimumSizeHint() const
{
    return QSize(2 * (horizontalPadding + markBox) + horizontalPadding, capsuleHeight + shadowRoom);
}

bool ProviderSignInButton::hitButton(const QPoint& pos) const
{
    return RoundedShape::capsule().path(QRectF(capsuleRect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

bool ProviderSignInButton::event(QEvent* event)
{
    const bool handled = QAbstractButton::event(event);
    followPressed();
    return handled;
}

void ProviderSignInButton::followPressed()
{
    if (isDown() == m_wasDown)
        return;
    m_wasDown = isDown();
    m_press.animateTo(m_wasDown ? 1 : 0);
}

void ProviderSignInButton::paintEvent(QPaintEvent*)
{
    const ProviderButtonLook l = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(l.opacity);
    const QRectF bounds = capsuleRect();
    const QPointF centre = bounds.center();
    painter.translate(centre);
    painter.scale(l.scale, l.scale);
    painter.translate(-centre);

    const RoundedShape capsule = RoundedShape::capsule();
    if (l.shadowOpacity > 0)
        paintCapsuleShadow(painter, bounds, l.shadowOpacity, shadowRadius, shadowOffset);
    painter.fillPath(capsule.path(bounds), l.fill);
    if (l.border)
        strokeInside(painter, capsule, bounds, *l.border);
    if (l.pressOverlay.alpha() > 0)
        painter.fillPath(capsule.path(bounds), l.pressOverlay);
    paintFocusRing(painter, *this, capsule, bounds);

    const QRect mark = markRect();
    if (m_data.isLoading) {
        const qreal inset = (markBox - spinnerSize + spinnerLineWidth) / 2; // the stroke stays inside
        m_spinner.paint(painter, QRectF(mark).adjusted(inset, inset, -inset, -inset), l.text);
    } else if (!m_data.logo.isNull()) {
        const int logoWidth = m_data.style == Style::apple ? appleLogoWidth : googleLogoWidth;
        const QSize box(logoWidth, markBox);
        QPixmap pixmap = m_data.logo.pixmap(box, devicePixelRatioF());
        if (m_data.tintsLogo) {
            QPainter tint(&pixmap);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(pixmap.rect(), l.text);
        }
        const QSizeF drawn = QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
        painter.drawPixmap(QPointF(mark.left() + (markBox - drawn.width()) / 2, mark.top() + (markBox - drawn.height()) / 2),
                           pixmap);
    }

    // A title too long for the width ends in an ellipsis, still centred.
    const QRect title = titleRect();
    painter.setFont(titleFont());
    painter.setPen(l.text);
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(titleFont()).elidedText(m_data.title, Qt::ElideRight, title.width()));
}

} // namespace ondrila
