#include "ui/account/quota_card.h"

#include "ui/account/relative_date.h"
#include "ui/design/glass_look.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace ondrila {

namespace {

// The share of the week's words used: a track and, over it, the used part in the tint.
class UsageBar : public QWidget {
public:
    UsageBar(double fraction, DynamicColor tint, QWidget* parent)
        : QWidget(parent)
        , m_fraction(fraction)
        , m_tint(tint)
    {
        setFixedHeight(QuotaCard::barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const RoundedShape capsule = RoundedShape::capsule();
        painter.fillPath(capsule.path(rect()), OndrilaColor::primary(palette(), 0.14));
        const qreal filled = QuotaCard::filledWidth(m_fraction, width(), height());
        if (filled > 0)
            painter.fillPath(capsule.path(QRectF(0, 0, filled, height())), m_tint.resolved(appearanceOf(*this)));
    }

private:
    double m_fraction;
    DynamicColor m_tint;
};

} // namespace

std::optional<QuotaCard::Content> QuotaCard::Content::of(const MeResponse& me)
{
    if (!me.usage.limit)
        return std::nullopt;
    const bool pastDue = me.plan == Plan::free && me.subscription
        && me.subscription->status == SubscriptionInfo::Status::pastDue;
    return Content {pastDue ? Kind::pastDue : Kind::limited, pastDue ? Plan::free : me.plan, me.usage.words,
                    *me.usage.limit, me.usage.resetsAt};
}

bool QuotaCard::isUnderLimit(qint64 used, qint64 limit)
{
    return used < limit;
}

double QuotaCard::fraction(qint64 used, qint64 limit)
{
    return std::clamp(double(used) / double(std::max<qint64>(limit, 1)), 0.0, 1.0);
}

qreal QuotaCard::filledWidth(double fraction, qreal width, qreal height)
{
    return fraction > 0 ? std::max(height, fraction * width) : 0;
}

QString QuotaCard::usageTitle(qint64 used, qint64 limit)
{
    return isUnderLimit(used, limit) ? QStringLiteral("Weekly limit") : QStringLiteral("Weekly limit reached");
}

QString QuotaCard::buttonTitle(const Content& content)
{
    if (content.kind == Content::Kind::pastDue)
        return QStringLiteral("Update card");
    return content.plan == Plan::hobby ? QStringLiteral("Go unlimited with Pro") : QStringLiteral("Get more words");
}

QString QuotaCard::detailLine(const Content& content, const QDateTime& now, const QLocale& locale)
{
    QString line = locale.toString(content.used) + QStringLiteral(" of ") + locale.toString(content.limit)
        + QStringLiteral(" used");
    if (content.resetsAt)
        line += QStringLiteral(". Resets ") + relativeDateText(*content.resetsAt, now, locale);
    return line;
}

QString QuotaCard::barAccessibleName(qint64 used, qint64 limit)
{
    return QStringLiteral("%1 of %2 words used this week").arg(used).arg(limit);
}

std::chrono::seconds QuotaCard::refreshInterval(const std::optional<QDateTime>& resetsAt, const QDateTime& now)
{
    using namespace std::chrono_literals;
    if (resetsAt && std::abs(now.secsTo(*resetsAt)) < 120)
        return 1s;
    return 60s;
}

QuotaCard::QuotaCard(Content content, std::function<void()> onAction, Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_clock(std::move(clock))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);

    if (m_content.kind == Content::Kind::pastDue) {
        auto* warning = new QHBoxLayout;
        warning->setSpacing(6);
        auto* symbol = new QLabel(this);
        const int size = QFontMetrics(textFont(font(), TextStyle::callout)).height();
        symbol->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), QSize(size, size),
                                       OndrilaColor::amber.resolved(appearanceOf(*this)), devicePixelRatioF()));
        warning->addWidget(symbol, 0, Qt::AlignTop);
        const QString title = QStringLiteral("Payment didn't go through");
        auto* label = new TextLabel(
            {.text = TextStyle::callout, .weight = QFont::DemiBold, .wraps = true, .tint = OndrilaColor::amber}, title, this);
        label->setAccessibleName(title);
        warning->addWidget(label, 1);
        layout->addLayout(warning);
        const QString note = QStringLiteral("You're on Free until your card is updated.");
        auto* detail = new TextLabel({.text = TextStyle::caption, .foreground = ForegroundStyle::secondary, .wraps = true},
                                     note, this);
        detail->setAccessibleName(note);
        layout->addWidget(detail);
    }
    addUsage(*layout);

    const QString title = buttonTitle(m_content);
    m_button = new OndrilaButton({.title = title, .style = ButtonStyle::glassProminent}, this);
    m_button->setAccessibleName(title);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_button, &QAbstractButton::clicked, this, [onAction = std::move(onAction)] {
        if (onAction)
            onAction();
    });
    layout->addSpacing(buttonTopPadding);
    layout->addWidget(m_button);
}

void QuotaCard::addUsage(QVBoxLayout& layout)
{
    const qint64 used = m_content.used;
    const qint64 limit = m_content.limit;
    const bool under = isUnderLimit(used, limit);
    const QString title = usageTitle(used, limit);
    auto* heading = new TextLabel({.text = TextStyle::callout,
                                   .weight = QFont::DemiBold,
                                   .tint = under ? std::nullopt : std::optional(OndrilaColor::amber)},
                                  title, this);
    heading->setAccessibleName(title);
    layout.addWidget(heading);

    m_bar = new UsageBar(fraction(used, limit), under ? OndrilaColor::ink : OndrilaColor::amber, this);
    m_bar->setAccessibleName(barAccessibleName(used, limit));
    layout.addWidget(m_bar);

    m_detail = new TextLabel({.text = TextStyle::caption, .foreground = ForegroundStyle::secondary, .wraps = true}, this);
    layout.addWidget(m_detail);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QuotaCard::tick);
    tick();
}

QString QuotaCard::detailText() const
{
    return m_detail->text();
}

void QuotaCard::tick()
{
    const QDateTime now = m_clock();
    const QString detail = detailLine(m_content, now, QLocale());
    if (detail != m_detail->text()) {
        m_detail->setText(detail);
        m_detail->setAccessibleName(detail);
    }
    if (isVisible() && m_content.resetsAt)
        m_timer.start(refreshInterval(m_content.resetsAt, now));
}

void QuotaCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tick();
}

void QuotaCard::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void QuotaCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = RoundedShape::rounded(cornerRadius).inset(rect(), 0.5);
    paintGlass(painter, shape, glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
}

} // namespace ondrila
