#include "app/shell/account_row.h"

#include "app/shell/account_initials.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace ondrila {

namespace {

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

AccountRow::AccountRow(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_data(data)
    , m_account(new AccountButton(data, this))
    , m_help(new AccountRowIconButton(QStringLiteral("questionmark.circle"), this))
    , m_settings(new AccountRowIconButton(QStringLiteral("gearshape"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_account, 1);
    layout->addWidget(m_help);
    layout->addWidget(m_settings);

    m_account->setToolTip(QStringLiteral("Account"));
    m_help->setToolTip(QStringLiteral("Help & support"));
    m_help->setAccessibleName(QStringLiteral("Help and support"));
    m_settings->setToolTip(QStringLiteral("Settings"));
    m_settings->setAccessibleName(QStringLiteral("Settings"));
    const auto call = [](const std::function<void()>& callback) {
        return [callback] {
            if (callback)
                callback();
        };
    };
    connect(m_account, &QAbstractButton::clicked, this, call(callbacks.openAccount));
    connect(m_help, &QAbstractButton::clicked, this, call(callbacks.openHelp));
    connect(m_settings, &QAbstractButton::clicked, this, call(callbacks.openSettings));
    setData(std::move(data));
}

void AccountRow::setData(Data data)
{
    m_data = std::move(data);
    static_cast<AccountButton*>(m_account)->setData(m_data);
    m_account->setAccessibleName(QStringLiteral("Account, ") + m_data.accountLabel);
}

CapsuleHoverButton::CapsuleHoverButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

bool CapsuleHoverButton::hitButton(const QPoint& pos) const
{
    return capsule(rect()).contains(pos);
}

void CapsuleHoverButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CapsuleHoverButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CapsuleHoverButton::paintHover(QPainter& painter) const
{
    if (m_hovered)
        painter.fillPath(capsule(rect()), OndrilaColor::fill.resolved(*this));
}

AccountButton::AccountButton(AccountRow::Data data, QWidget* parent)
    : CapsuleHoverButton(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setData(std::move(data));
}

void AccountButton::setData(AccountRow::Data data)
{
    m_data = std::move(data);
    m_initials = accountInitials(m_data.accountLabel);
    updateGeometry();
    update();
}

QFont AccountButton::labelFont() const
{
    return textFont(font(), TextStyle::callout, QFont::Medium);
}

QSize AccountButton::sizeHint() const
{
    const int text = QFontMetrics(labelFont()).horizontalAdvance(m_data.accountLabel);
    return {2 * inset + AccountRow::avatarSize + spacing + text, 2 * inset + AccountRow::avatarSize};
}

QSize AccountButton::minimumSizeHint() const
{
    return {2 * inset + AccountRow::avatarSize, 2 * inset + AccountRow::avatarSize};
}

void AccountButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHover(painter);

    const QRectF avatar(inset, (height() - AccountRow::avatarSize) / 2.0, AccountRow::avatarSize,
                        AccountRow::avatarSize);
    QPainterPath circle;
    circle.addEllipse(avatar);
    painter.save();
    painter.setClipPath(circle);
    if (!m_data.avatar.isNull()) {
        // Scaled to fill the circle, centred.
        const QImage scaled = m_data.avatar.scaled(avatar.size().toSize() * devicePixelRatioF(),
                                                   Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRectF source(QPointF((scaled.width() - avatar.width() * devicePixelRatioF()) / 2,
                                    (scaled.height() - avatar.height() * devicePixelRatioF()) / 2),
                            avatar.size() * devicePixelRatioF());
        painter.drawImage(avatar, scaled, source);
    } else {
        painter.fillRect(avatar, OndrilaColor::fillPressed.resolved(*this));
        painter.setPen(OndrilaColor::primary(palette()));
        painter.setFont(textFont(font(), TextStyle::caption, QFont::Bold));
        painter.drawText(avatar, Qt::AlignCenter, m_initials);
    }
    painter.restore();

    const qreal textLeft = avatar.right() + spacing;
    const QRectF textRect(textLeft, 0, std::max<qreal>(0, width() - textLeft - inset), height());
    painter.setFont(labelFont());
    painter.setPen(OndrilaColor::primary(palette()));
    const QString shown = painter.fontMetrics().elidedText(m_data.accountLabel, Qt::ElideMiddle, int(textRect.width()));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

AccountRowIconButton::AccountRowIconButton(QString symbol, QWidget* parent)
    : CapsuleHoverButton(parent)
    , m_symbol(std::move(symbol))
{
    setFixedSize(AccountRow::iconFrame, AccountRow::iconFrame);
}

QSize AccountRowIconButton::sizeHint() const
{
    return {AccountRow::iconFrame, AccountRow::iconFrame};
}

void AccountRowIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHover(painter);
    const ForegroundStyle style = isHovered() ? ForegroundStyle::primary : ForegroundStyle::secondary;
    const QSize size(AccountRow::iconSize, AccountRow::iconSize);
    const QPixmap icon = symbolPixmap(m_symbol, size, foreground(palette(), style), devicePixelRatioF());
    painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), icon);
}

} // namespace ondrila
