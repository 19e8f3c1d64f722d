#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace ondrila {

class OndrilaButton;
class TextLabel;

// Says why a page has nothing to list: a large symbol, a title, a description under it and, when
// given, one button. Centred; the texts are plain.
class EmptyStatePanel : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString symbol;
        QString title;
        QString description;
        std::optional<QString> button; // its title; no button when absent
    };

    static constexpr int symbolSize = 40;
    static constexpr int spacing = 8;
    static constexpr int maxTextWidth = 360;

    explicit EmptyStatePanel(std::function<void()> onButton, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    TextLabel* titleLabel() const { return m_title; }
    TextLabel* descriptionLabel() const { return m_description; }
    OndrilaButton* button() const { return m_button; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawSymbol();

    Data m_data;
    QLabel* m_symbol;
    TextLabel* m_title;
    TextLabel* m_description;
    OndrilaButton* m_button;
};

} // namespace ondrila
