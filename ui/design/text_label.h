#pragma once

#include "ui/design/text_style.h"

#include <QLabel>

#include <optional>

namespace ondrila {

// Plain text in one text style and foreground style; it follows the palette it inherits, so it
// draws right in light and dark. Word wrap is off unless asked for.
class TextLabel : public QLabel {
    Q_OBJECT

public:
    struct Style {
        TextStyle text = TextStyle::body;
        std::optional<QFont::Weight> weight; // the text style's own when absent
        ForegroundStyle foreground = ForegroundStyle::primary;
        bool wraps = false; // wraps onto as many lines as it needs
    };

    explicit TextLabel(Style style, QWidget* parent = nullptr);
    TextLabel(Style style, const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    Style m_style;
};

} // namespace ondrila
