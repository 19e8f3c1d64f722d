#pragma once

#include "ui/design/action_theme.h"
#include "ui/design/animated_value.h"
#include "ui/design/key_cap.h"
#include "ui/design/text_style.h"

#include <QMargins>
#include <QStringList>
#include <QWidget>

namespace ondrila {

class LineLimitedLabel;
class SymbolTile;
class TextLabel;

// The fixed words of an action card.
struct ActionCardTexts {
    // Title, ". ", blurb, ". Shortcut: ", then the keys joined with " plus ".
    static QString accessibleLabel(const QString& title, const QString& blurb, const QStringList& keys);
    static QString plus(); // "+", between two key caps
};

// One action as a large card: a tinted stage showing any widget (drawn scaled about its centre
// and clipped to the stage), the action's symbol and title, a blurb of two lines and the key caps
// of its shortcut at the bottom. It has a compact and a wide look, chosen by its own width (wide
// from 250). Under the pointer its border takes the action's colour, its shadow deepens and it
// lifts by 2; under Reduce Motion the border and shadow change at once and nothing moves.
// The widget is larger than the card by shadowMargins, where the shadow falls. Assistive
// technologies see one element named by accessibleLabel.
class ActionCard : public QWidget {
    Q_OBJECT

public:
    struct Data {
        ActionTheme theme = ActionTheme::dictate;
        QString title; // shown as it stands
        QString blurb; // shown as it stands
        QStringList keys; // the shortcut's key names, one cap each
    };

    // What the card's width decides.
    struct Metrics {
        qreal stageScale;
        int stageHeight;
        TextStyle title;
        TextStyle blurb;
        KeyCap::Size keySize;
        int minimumHeight;

        friend bool operator==(const Metrics&, const Metrics&) = default;
    };

    // The card, hovered or not, as hoverProgress goes from 0 (at rest) to 1 (hovered).
    struct Look {
        QColor border;
        qreal shadowOpacity;
        qreal shadowRadius;
        QPointF shadowOffset;
        qreal lift; // upwards

        friend bool operator==(const Look&, const Look&) = default;
    };

    static constexpr qreal wideWidth = 250;
    static constexpr int padding = 12;
    static constexpr int bottomPadding = 20;
    static constexpr qreal cornerRadius = 20;
    static constexpr qreal stageRadius = 16;
    static constexpr int headerSpacing = 16;
    static constexpr int blurbSpacing = 8;
    static constexpr int spacerMinimum = 16;
    static constexpr int keySpacing = 6;
    static constexpr int titleSpacing = 8;
    static constexpr int tileSize = 26;
    static constexpr int tileGlyphSize = 13;
    static constexpr int tileRadius = 7;
    static constexpr int blurbLines = 2;
    static constexpr qreal hoveredBorderOpacity = 0.35;
    static constexpr QMargins shadowMargins {14, 10, 14, 20};

    // Compact below 250 (and before the card is measured), wide from 250.
    static Metrics metrics(qreal width);
    static Look look(const ActionTheme& theme, Appearance appearance, qreal hoverProgress, bool reduceMotion);

    // The card takes ownership of the stage.
    ActionCard(Data data, QWidget* stage, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }

    // The last measured width of the card (0 until it is laid out) and what follows from it.
    qreal measuredWidth() const { return m_width; }
    const Metrics& currentMetrics() const { return m_metrics; }
    bool isHovered() const { return m_hovered; }
    qreal hoverProgress() const { return m_hover.value(); }
    const QVariantAnimation& hoverAnimation() const { return m_hover.animation(); }
    // The card's rectangle in the widget, lifted while hovered.
    QRectF cardRect() const;

    QWidget* stage() const { return m_stage; }
    QWidget* stageFrame() const { return m_stageFrame; }
    TextLabel* titleLabel() const { return m_title; }
    LineLimitedLabel* blurbLabel() const { return m_blurb; }
    const std::vector<KeyCap*>& keyCaps() const { return m_keyCaps; }
    const std::vector<TextLabel*>& plusSigns() const { return m_plusSigns; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMetrics();
    void setHovered(bool hovered);
    void placeBody();

    Data m_data;
    qreal m_width = 0;
    Metrics m_metrics;
    bool m_hovered = false;
    AnimatedValue m_hover;
    QWidget* m_body;
    QWidget* m_stageFrame;
    QWidget* m_stage;
    SymbolTile* m_tile;
    TextLabel* m_title;
    LineLimitedLabel* m_blurb;
    std::vector<KeyCap*> m_keyCaps;
    std::vector<TextLabel*> m_plusSigns;
};

} // namespace ondrila
