#pragma once

#include "ui/account/offer_countdown.h"

#include <QWidget>

class QLabel;

namespace ondrila {

class AuthModel;
class BillingModel;
class OndrilaButton;
class PlanPicker;

// The plan picker over the main window: a title, the scrolling PlanPicker, and a footer with the
// billing model's failure or the checkout's waiting line, and "Close". It follows the billing
// model and hands it the choice; it changes nothing else. "Close" and Escape reject the dialog
// it sits in, whose presenter clears showsPicker.
class PlanPickerSheet : public QWidget {
    Q_OBJECT

public:
    // What the footer shows beside "Close": the failure wins over the waiting line.
    enum class Footer { none, error, waiting };

    static constexpr QSize fixedSize {680, 600};
    static constexpr int padding = 32;
    static constexpr int spacing = 24;
    static constexpr int footerVerticalPadding = 16;

    static Footer footer(const std::optional<QString>& errorMessage, bool isAwaitingCheckout);
    // "Upgrade your plan" / "Change your plan".
    static QString title(bool subscribed);
    static QString subtitle(bool subscribed);
    // "Finish checkout in your browser. Ondrila updates as soon as it's done."
    static QString waitingText();

    PlanPickerSheet(BillingModel& billing, AuthModel& auth,
                    OfferCountdown::Clock clock = &QDateTime::currentDateTimeUtc, QWidget* parent = nullptr);

    PlanPicker& picker() const { return *m_picker; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    Footer shownFooter() const { return m_footer; }
    // The footer's failure and waiting line; the one shown is visible.
    QLabel* errorLabel() const { return m_errorText; }
    QLabel* waitingLabel() const { return m_waitingText; }
    OndrilaButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildFooter();
    void refresh();

    BillingModel& m_billing;
    PlanPicker* m_picker;
    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_footerSymbol;
    QWidget* m_spinner;
    QLabel* m_errorText;
    QLabel* m_waitingText;
    OndrilaButton* m_close;
    Footer m_footer = Footer::none;
};

} // namespace ondrila
