#pragma once

#include "ui/account/offer_countdown.h"
#include "ui/account/plan_picker.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

namespace ondrila {

class OndrilaButton;
class ProgressSpinner;
class RollingDigits;

// One paid plan in the picker: its name (with "Your plan" and the offer's countdown), tagline,
// price block, button and highlights. The recommended plan's card draws dark on near-black in
// either appearance.
class PlanCard : public QWidget {
    Q_OBJECT

public:
    struct Data {
        BillingPlan plan;
        std::optional<PlanPicker::PriceTexts> prices; // none: a spinner stands in
        QString actionTitle;
        bool isCurrent = false; // shows "Your plan"
        bool showsCountdown = false;
        bool busy = false; // its request runs: a spinner over the button
        bool enabled = true; // of the button
    };

    static constexpr int padding = 16;
    static constexpr int spacing = 12;
    static constexpr qreal cornerRadius = 16;
    static constexpr int pricePixelSize = 34;
    static constexpr int priceSpinnerHeight = 41;
    // The recommended card's fill.
    static constexpr QRgb nearBlack = 0x0A0A0A;

    PlanCard(Data data, OfferCountdown::Clock clock, std::function<void()> onChoose, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    OndrilaButton* button() const { return m_button; }
    // None without prices.
    RollingDigits* price() const { return m_price; }
    // None unless shown.
    OfferCountdown* countdown() const { return m_countdown; }
    ProgressSpinner* buttonSpinner() const { return m_buttonSpinner; }
    ProgressSpinner* priceSpinner() const { return m_priceSpinner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* nameRow(OfferCountdown::Clock clock);
    QWidget* priceBlock();
    QWidget* actionButton(std::function<void()> onChoose);
    // The countdown beside the name when it fits, else under it.
    void fitNameRow();

    Data m_data;
    QBoxLayout* m_nameRow = nullptr;
    QWidget* m_nameAndTag = nullptr;
    OfferCountdown* m_countdown = nullptr;
    RollingDigits* m_price = nullptr;
    OndrilaButton* m_button = nullptr;
    ProgressSpinner* m_buttonSpinner = nullptr;
    ProgressSpinner* m_priceSpinner = nullptr;
};

} // namespace ondrila
