#pragma once

#include "ui/design/dynamic_color.h"
#include "ui/design/text_style.h"

#include <QWidget>

#include <functional>

namespace ondrila {

// A short text at its natural size on a capsule, such as "Your plan" or "Save 20%".
class CapsuleLabel : public QWidget {
    Q_OBJECT

public:
    struct Style {
        TextStyle text = TextStyle::caption;
        QFont::Weight weight = QFont::DemiBold;
        int horizontalPadding = 7;
        int verticalPadding = 2;
        // The text's and the capsule's colours in the palette the label draws with.
        std::function<QColor(const QPalette&)> textColor;
        std::function<QColor(const QPalette&)> fill;
    };

    CapsuleLabel(Style style, const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    Style m_style;
    QString m_text;
};

} // namespace ondrila
