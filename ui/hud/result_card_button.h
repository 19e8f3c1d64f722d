#pragma once

#include "ui/design/action_theme.h"

#include <QAbstractButton>

namespace ondrila {

// An action button of the result card: a capsule with an icon and a title. The prominent one is
// filled with the theme's tint, the others with the neutral fill; pressed, the tint goes to 80 %
// and the fill to its pressed value; disabled, the whole button draws at 40 %.
class ResultCardButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Style { prominent, secondary };

    struct Data {
        QString title;
        QString symbol;
        Style style = Style::secondary;
        ActionTheme theme = ActionTheme::ask;
    };

    static constexpr int horizontalPadding = 16;
    static constexpr int minimumHeight = 34;
    static constexpr int iconSize = 13;
    static constexpr int iconSpacing = 6;

    explicit ResultCardButton(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont titleFont() const;

    Data m_data;
};

} // namespace ondrila
