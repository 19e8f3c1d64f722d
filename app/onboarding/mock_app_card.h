#pragma once

#include "ui/design/dynamic_color.h"

#include <QWidget>

namespace ondrila {

// A mock application window on an onboarding stage: a title bar with the application's icon
// tile and name, a faint divider and the page's content, on a glass card of fixed width with a
// soft shadow. The widget reaches beyond the card by `shadowMargins` so the shadow shows.
class MockAppCard : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString app; // the name in the title bar
        QString symbol; // of the icon tile
        DynamicColor badge; // the icon tile's colour
        int width = 440; // of the card
    };

    static constexpr int cornerRadius = 20;
    static constexpr int tileSize = 22;
    static constexpr int tileRadius = 6;
    static constexpr int contentPadding = 16;
    static constexpr QMargins shadowMargins {24, 12, 24, 36};

    MockAppCard(Data data, QWidget* content, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    QRect cardRect() const { return rect().marginsRemoved(shadowMargins); }
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    QWidget* m_content;
};

} // namespace ondrila
