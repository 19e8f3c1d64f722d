#pragma once

#include "app/shell/status_banner_list.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace ondrila {

class OndrilaButton;

// One banner: its symbol in its tint, the wrapping message and the button when it has one, on
// glass tinted with its colour.
class StatusBannerRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int inset = 12;
    static constexpr qreal cornerRadius = 12;
    static constexpr qreal tintOpacity = 0.35;
    static constexpr int symbolSize = 16;

    StatusBannerRow(StatusBanner banner, std::function<void()> action, QWidget* parent = nullptr);

    const StatusBanner& banner() const { return m_banner; }
    // None without a button.
    OndrilaButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void drawSymbol();

    StatusBanner m_banner;
    QLabel* m_symbol;
    OndrilaButton* m_button = nullptr;
};

} // namespace ondrila
