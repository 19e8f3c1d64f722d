#pragma once

#include "ui/design/dynamic_color.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class QSpacerItem;

namespace ondrila {

class StageCanvas;

// The frame of every onboarding page and of the sign-in screen: a text column on the left (the
// page's content, centred in a scroll area without scroll bars, over a row of Back and the
// page's footer) and the stage on the right, which takes the rest of the width.
class OnboardingPage : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        DynamicColor stageTint;
        std::function<void()> onBack; // none: no Back control, and Alt+Left does nothing
        QWidget* content = nullptr;
        QWidget* stage = nullptr;
        QWidget* footer = nullptr; // at the right end of the bottom row; may be none
    };

    static constexpr int minimumColumnWidth = 400;
    static constexpr int maximumColumnWidth = 560;
    static constexpr qreal columnShare = 0.44;
    static constexpr QMargins columnPadding {48, 104, 48, 32};
    // The scroll area reaches this far beyond the column on both sides; the content is padded
    // back in by as much.
    static constexpr int scrollOverhang = 24;
    static constexpr int bottomRowHeight = 40;
    static constexpr int bottomRowGap = 24;
    static constexpr int bottomRowSpacing = 12;
    static constexpr int stagePadding = 12;

    // The column's width for a page `width` wide: 44 % of it, within 400...560.
    static int columnWidth(int width);
    // The content is centred in at least the page's height less this.
    static constexpr int contentHeightReserve = 208;
    // The least height of the content's area for a page `height` high.
    static int contentMinimumHeight(int height);

    explicit OnboardingPage(Parts parts, QWidget* parent = nullptr);

    QWidget* column() const { return m_column; }
    QScrollArea* scrollArea() const { return m_scroll; }
    StageCanvas* stage() const { return m_stage; }
    QAbstractButton* backButton() const { return m_back; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_column;
    QScrollArea* m_scroll;
    QWidget* m_scrolled;
    QSpacerItem* m_freeHeight;
    StageCanvas* m_stage;
    QAbstractButton* m_back = nullptr;
};

} // namespace ondrila
