#pragma once

#include "core/api/me_response.h"

#include <QDateTime>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

namespace ondrila {

class OndrilaButton;

// The sidebar's card of the week's words against the limit, with one button: more words, or,
// after a failed payment, the card update.
class QuotaCard : public QWidget {
    Q_OBJECT

public:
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

    // `now` places the reset moment in words.
    QuotaCard(Content content, std::function<void()> onAction, const QDateTime& now = QDateTime::currentDateTimeUtc(),
              QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    OndrilaButton* button() const { return m_button; }
    QWidget* bar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addUsage(QVBoxLayout& layout, const QDateTime& now);

    Content m_content;
    OndrilaButton* m_button = nullptr;
    QWidget* m_bar = nullptr;
};

} // namespace ondrila
