#pragma once

#include "core/api/me_response.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

namespace ondrila {

class OndrilaButton;
class TextLabel;

// The sidebar's card of the week's words against the limit, with one button: more words, or,
// after a failed payment, the card update. While shown, "Resets in …" follows its clock: it is
// read again every minute (every second in the last two minutes) and whenever the card shows.
class QuotaCard : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    struct Content {
        enum class Kind {
            limited, // a weekly limit and no payment problem
            pastDue, // the last payment failed and the account fell back to Free
        };
        Kind kind = Kind::limited;
        Plan plan = Plan::free; // of a limited account
        qint64 used = 0;
        qint64 limit = 0;
        std::optional<QDateTime> resetsAt;

        // None without a weekly limit; pastDue for a free account whose subscription is past due.
        static std::optional<Content> of(const MeResponse& me);

        friend bool operator==(const Content&, const Content&) = default;
    };

    static constexpr int padding = 12;
    static constexpr int spacing = 8;
    static constexpr qreal cornerRadius = 16;
    static constexpr int barHeight = 6;
    static constexpr int buttonTopPadding = 4;

    // Below the limit: used < limit.
    static bool isUnderLimit(qint64 used, qint64 limit);
    // used / max(limit, 1), at most 1.
    static double fraction(qint64 used, qint64 limit);
    // The filled part of a bar this wide and high: none at 0, else at least a dot.
    static qreal filledWidth(double fraction, qreal width, qreal height);
    // "Weekly limit" / "Weekly limit reached".
    static QString usageTitle(qint64 used, qint64 limit);
    // "Update card"; "Go unlimited with Pro" on Hobby; "Get more words".
    static QString buttonTitle(const Content& content);
    // "1,234 of 2,000 used. Resets in 3 days"; without a reset moment it ends in " used".
    static QString detailLine(const Content& content, const QDateTime& now, const QLocale& locale);
    // "1234 of 2000 words used this week".
    static QString barAccessibleName(qint64 used, qint64 limit);

    // How long the detail line may wait before it reads the clock again.
    static std::chrono::seconds refreshInterval(const std::optional<QDateTime>& resetsAt, const QDateTime& now);

    // `clock` places the reset moment in words.
    QuotaCard(Content content, std::function<void()> onAction, Clock clock = &QDateTime::currentDateTimeUtc,
              QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    OndrilaButton* button() const { return m_button; }
    QWidget* bar() const { return m_bar; }
    QString detailText() const;
    const QTimer& timer() const { return m_timer; }
    // Reads the clock and redraws the detail line; the timer calls it while the card shows.
    void tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addUsage(QVBoxLayout& layout);

    Content m_content;
    Clock m_clock;
    OndrilaButton* m_button = nullptr;
    QWidget* m_bar = nullptr;
    TextLabel* m_detail = nullptr;
    QTimer m_timer;
};

} // namespace ondrila
