#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace ondrila {

// The pill on the recommended plan's card that counts down to the end of the week's offer, the
// next Monday 00:00 UTC: "This week only · ends in 2d 05:04:03". It ticks once a second while it
// shows, each tick read afresh from its clock.
class OfferCountdown : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    static constexpr int dotSize = 6;
    static constexpr int spacing = 5;
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 3;
    static constexpr std::chrono::seconds tick {1};

    // The next Monday 00:00 UTC strictly after `now`.
    static QDateTime offerEnd(const QDateTime& now);
    // Days, hours, minutes and seconds left until offerEnd(now), in whole seconds.
    static std::array<qint64, 4> remainingParts(const QDateTime& now);
    // "05:04:03", or "2d 05:04:03" with days left.
    static QString remainingText(const std::array<qint64, 4>& parts);

    explicit OfferCountdown(Clock clock = &QDateTime::currentDateTimeUtc, QWidget* parent = nullptr);

    // What the pill reads now.
    QString text() const;
    const QTimer& timer() const { return m_timer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    void refresh();

    Clock m_clock;
    QTimer m_timer;
    QString m_remaining;
};

} // namespace ondrila
