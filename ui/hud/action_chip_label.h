#pragma once

#include "ui/hud/chip_spinner.h"
#include "ui/hud/chip_state.h"

#include <QWidget>

namespace ondrila {

// The look of a Quick Action chip: a capsule with the action's icon (a spinner while running, a
// green check mark when done), its title on one line and, for a chip that opens a menu, a small
// chevron. It highlights while the pointer is over any part of the capsule or while running,
// and draws at 40 % when dimmed. Clicks pass through to the widget it sits in.
class ActionChipLabel : public QWidget {
    Q_OBJECT

public:
    enum class Style {
        inset, // a neutral translucent fill
        glass, // the glass material
    };

    struct Data {
        QString title; // shown as it stands
        QString symbol; // drawn when idle or dimmed
        ChipState state = ChipState::idle;
        Style style = Style::inset;
        bool showsDisclosure = false;

        friend bool operator==(const Data&, const Data&) = default;
    };

    static constexpr int iconSize = 15;
    static constexpr int chevronSize = 9;
    static constexpr int spacing = 6;
    static constexpr int horizontalPadding = 11;
    static constexpr int verticalPadding = 7;
    static constexpr qreal dimmedOpacity = 0.4;

    explicit ActionChipLabel(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    bool isHovering() const { return m_hovering; }
    // Hovered or running: the inset style's fill turns to the pressed fill.
    bool isHighlighted() const;
    qreal drawnOpacity() const;
    // The title as drawn at the current width.
    QString shownTitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont titleFont() const;
    int fixedWidth() const; // everything but the title
    void setHovering(bool hovering);

    Data m_data;
    bool m_hovering = false;
    ChipSpinner m_spinner {*this};
};

} // namespace ondrila
