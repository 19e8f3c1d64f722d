#pragma once

#include "core/async/sleep.h"
#include "ui/design/action_theme.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

class QMenu;

namespace ondrila {

class LineLimitedLabel;
class SymbolButton;
class SymbolTile;

// The fixed words of a history row.
struct HistoryRowTexts {
    static QString copy(); // "Copy"
    static QString copied(); // "Copied"
    static QString deleteEntry(); // "Delete"
    // What assistive technologies read for a row: the output, ", " and the caption.
    static QString accessibleName(const QString& output, const QString& caption);
};

// One history entry: the mode's symbol tile, the output (three lines until a click shows it all,
// selectable) over a caption, and Copy and Delete buttons that show while the pointer is over the
// row or a copy is being confirmed, and keep their place while hidden. Copy and Delete are also
// in the context menu and are the row's accessibility actions. After a copy the Copy button
// shows a check mark for 1.5 s. Delete asks nothing: onDelete runs from the event loop, so the
// caller may delete the row in it. A row that takes the focus from the keyboard draws the
// focus ring.
class HistoryRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        ActionTheme theme = ActionTheme::dictate;
        QString output; // shown as it stands
        QString caption; // shown as it stands
    };

    struct Callbacks {
        std::function<void()> onCopy;
        std::function<void()> onDelete;
    };

    static constexpr int spacing = 12;
    static constexpr int textSpacing = 4;
    static constexpr int spacerMinimum = 8;
    static constexpr int buttonSpacing = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int collapsedLines = 3;
    static constexpr int tileSize = 26;
    static constexpr int tileGlyphSize = 12;
    static constexpr int tileRadius = 7;
    static constexpr qreal focusRingRadius = 8;
    static constexpr std::chrono::milliseconds copiedDuration {1500};

    HistoryRow(Data data, Callbacks callbacks, SleepFunction sleep = sleepFor, QWidget* parent = nullptr);
    ~HistoryRow() override;

    const Data& data() const { return m_data; }
    void setData(Data data);
    // For a row given another entry: a Delete asked for before goes to the callbacks of then.
    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

    // Runs onCopy and shows the confirmation for 1.5 s.
    void copy();
    // Asks the caller to delete the entry.
    void requestDelete();

    bool isHovered() const { return m_hovered; }
    bool isExpanded() const { return m_expanded; }
    bool isCopied() const { return m_copied; }

    LineLimitedLabel* outputLabel() const { return m_output; }
    LineLimitedLabel* captionLabel() const { return m_caption; }
    SymbolTile* tile() const { return m_tile; }
    SymbolButton* copyButton() const { return m_copyButton; }
    SymbolButton* deleteButton() const { return m_deleteButton; }
    QMenu* contextMenu() const { return m_menu; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<> endConfirmation(QPointer<HistoryRow> row, SleepFunction sleep, std::stop_token stop);
    void setHovered(bool hovered);
    void setCopied(bool copied);
    void toggleExpanded();
    void updateButtons();
    // A release that ends a click, not a drag.
    bool isClick(const QPointF& released) const;

    Data m_data;
    Callbacks m_callbacks;
    SleepFunction m_sleep;
    std::stop_source m_stop; // ends the confirmation's wait when the row goes
    bool m_hovered = false;
    bool m_expanded = false;
    bool m_copied = false;
    std::optional<QPointF> m_pressedAt;
    SymbolTile* m_tile;
    LineLimitedLabel* m_output;
    LineLimitedLabel* m_caption; // measures its text once for all widths, as the output does
    QWidget* m_buttons;
    SymbolButton* m_copyButton;
    SymbolButton* m_deleteButton;
    QMenu* m_menu;
};

} // namespace ondrila
