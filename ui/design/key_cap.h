#pragma once

#include "ui/design/action_theme.h"

#include <QVariantAnimation>
#include <QWidget>

namespace ondrila {

// One key of a shortcut as a small rounded key with its label ("Fn", "⇧ Shift"). An active key
// takes the theme's colours and shrinks slightly; the caller decides when it is active.
class KeyCap : public QWidget {
    Q_OBJECT

public:
    enum class Size { small, regular, large };

    struct Metrics {
        qreal radius;
        int fontPixelSize;
        qreal horizontal; // padding left and right
        qreal vertical; // padding top and bottom
        qreal minWidth;
    };
    static Metrics metrics(Size size);

    struct Data {
        QString label; // shown as it stands
        bool isActive = false;
        ActionTheme theme = ActionTheme::dictate;
        Size size = Size::regular;
    };

    explicit KeyCap(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Redraws with new data; a change of isActive springs unless motion is reduced.
    void setData(Data data);

    // The drawn scale: 0.94 when active (1 under Reduce Motion), else 1.
    qreal scale() const { return m_scale; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    qreal targetScale() const;
    void updateAccessibility();

    Data m_data;
    qreal m_scale = 1;
    QVariantAnimation m_scaleAnimation;
};

} // namespace ondrila
