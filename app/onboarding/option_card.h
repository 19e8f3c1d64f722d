#pragma once

#include "ui/design/dynamic_color.h"

#include <QAbstractButton>

class QHBoxLayout;

namespace ondrila {

class TextLabel;

// One choice of a shortcut key page ("Recommended", "Custom"): a radio mark, the title and, at
// the trailing end, the caller's content, on a rounded card outlined in the tint while selected.
// The whole card is the button. Read as a button in the selected state while selected.
class OptionCard : public QAbstractButton {
    Q_OBJECT

public:
    struct Data {
        QString title;
        bool isSelected = false;
        DynamicColor tint;
    };

    static constexpr int padding = 12;
    static constexpr int spacing = 12;
    static constexpr int minimumLabelHeight = 32;
    static constexpr int minimumGap = 8; // between the title and the content
    static constexpr qreal radius = 16;
    static constexpr qreal borderWidth = 1.5;
    static constexpr int markSize = 18;

    // The content stays the card's child for its lifetime; it may be none.
    OptionCard(Data data, QWidget* content, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    bool isSelected() const { return m_data.isSelected; }
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    QWidget* m_mark;
    TextLabel* m_title;
    QWidget* m_content;
};

} // namespace ondrila
