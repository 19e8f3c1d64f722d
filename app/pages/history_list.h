#pragma once

#include "app/pages/history_column.h"
#include "app/pages/history_list_accessible.h"
#include "app/pages/history_row_estimate.h"
#include "app/pages/history_sections.h"
#include "ui/design/history_row.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractScrollArea;

namespace ondrila {

class TextLabel;

// The History entries by day: a header per day, then one HistoryRow per entry. Only the headers
// and rows in the scroll area's viewport, or within buildMargin of it, have widgets; the rest take
// their place in the column without one. After a scroll or new entries those in the margins are
// measured and built from the event loop, once the frame that shows the viewport is out. A row
// that leaves that band is hidden and kept, and given to the next entry that comes into it. An
// entry is measured once per width by a hidden row when it first comes within buildMargin of the
// viewport, or takes the focus; until then its height is guessed from its text's length
// (history_row_estimate.h). What the viewport shows holds still as entries above it are measured:
// the view keeps its anchor (the entry at its top, or the entry that took the focus) where it was,
// or keeps to the end when it was there. A row keeps its widget while it is on screen, expanded,
// confirming a copy or holding the focus, so appending a page leaves the rows shown alone; updates
// keep the widgets of days and entries that stay (rows by id, headers by day).
//
// Every entry is reachable without its widget. Assistive technologies see all the headers and
// entries (history_list_accessible.h). The list is one stop in the window's Tab order: it hands
// the focus to the entry it last left, else the first; Tab and Down go on to the next entry,
// Backtab and Up back, Home and End to the first and the last, each building the entry's row and
// scrolling it into view; Tab past the last entry (Backtab before the first) leaves the list.
class HistoryList : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<HistoryRow::Data(const HistoryItem&)> rowData;
        std::function<void(const HistoryItem&)> onCopy;
        std::function<void(const HistoryItem&)> onDelete;
    };

    static constexpr int headerTopSpacing = 16;
    static constexpr int headerBottomSpacing = 4;
    static constexpr int buildMargin = 240;
    // Kept in view above and below an entry that takes the focus, where the viewport allows.
    static constexpr int focusMargin = 50;

    explicit HistoryList(Callbacks callbacks, QWidget* parent = nullptr);

    void setSections(const QList<HistorySection>& sections);
    // The scroll area whose viewport shows the list; without one every entry has a widget.
    void setScrollArea(QAbstractScrollArea* area);

    // The widgets there are now, in the order shown.
    std::vector<TextLabel*> headers() const;
    std::vector<HistoryRow*> rows() const;
    HistoryRow* row(const QString& id) const { return m_rows.value(id); }
    // Where an entry's row is in the list, with a widget or not; empty for an unknown entry.
    QRect rowGeometry(const QString& id) const;

    // Gives an entry's row the keyboard focus, building it and scrolling it into view.
    void focusEntry(const QString& id, Qt::FocusReason reason = Qt::OtherFocusReason);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class HistoryListAccessible;
    friend class HistorySlotAccessible;

    struct Slot {
        QDate day;
        QString id; // empty for the day's header
    };
    // Where the view is held: the slot's top sits `offset` above the viewport's top.
    struct Anchor {
        Slot slot;
        int offset = 0;
    };

    // Measures what needs it (the entries in the band where the anchor takes the view, those with
    // widgets and the slot `alsoMeasure`), estimates the rest, holds the view at its anchor and
    // places the widgets again.
    void relayout(int alsoMeasure = -1);
    // Each slot's height: measured where known (or needed), else guessed, with `estimated` telling which.
    std::vector<int> slotHeights(int alsoMeasure, std::vector<bool>& estimated);
    // Builds the widgets that came into the band, places them and lets go of those that left it.
    void placeWidgets();
    // How far beyond the viewport entries are measured and built now: none while the margins wait.
    int margin() const;
    // The margins are measured and built once the frame that shows the viewport is out.
    void deferMargins();
    QRect band(int margin) const;
    // The viewport's top and height in the list's coordinates.
    int viewTop() const;
    int viewHeight() const;
    // Where the viewport's top goes, with these heights, to keep the anchor in its place.
    int anchoredViewTop(const HistoryColumn& column) const;
    // Where holding the anchor puts the viewport's top, within the scroll bar's range as it is.
    int heldViewTop(const HistoryColumn& column) const;
    // Scrolls the area so that the anchor is where it was.
    void holdAnchor();
    // Scrolls the area by `delta`, holding the anchor as it is.
    void scrollBy(int delta);
    QRect slotGeometry(int index) const;
    // An entry's height when known without measuring: an expanded row's own, else the one measured.
    std::optional<int> knownRowHeight(const QString& id) const;
    int measureRow(const QString& id);
    // The slot's widget, placed and shown when it has none: an entry takes a spare row if there is one.
    QWidget* buildSlot(int index);
    HistoryRow* buildRow(const HistoryItem& item);
    // A row's Copy and Delete for the entry.
    HistoryRow::Callbacks rowCallbacks(const QString& id);
    TextLabel* buildHeader(QDate day);
    static bool holdsState(const HistoryRow& row);

    // The slot of a header (empty id) or entry; -1 when the list has none.
    int slotIndex(QDate day, const QString& id) const;
    // The slot's widget, when it has one.
    QWidget* slotWidget(int index) const;
    // What assistive technologies read for a slot.
    QString slotName(int index) const;
    // The entry whose row holds the focus; -1 for none.
    int focusedEntry() const;
    // The next entry after `index` (forward) or before it; -1 past either end.
    int entryBeside(int index, bool forward) const;
    // Moves the focus to the next entry after the focused one or before it; false past the end.
    bool moveFocus(bool forward, Qt::FocusReason reason);
    // What Tab (forward) or Backtab reaches from the list's place in the window's focus chain.
    QWidget* beyondList(bool forward) const;
    // Scrolls the area so that the slot shows, with focusMargin around it, and anchors the view there.
    void scrollIntoView(int index);
    // Notes the view's anchor, the entry at its top or the end, after a scroll or a resize of it.
    void noteScrollPosition();
    // The list was scrolled or moved: a new place of the view is noted, and the widgets placed.
    void viewMoved();

    Callbacks m_callbacks;
    QPointer<QAbstractScrollArea> m_scrollArea;
    std::vector<Slot> m_slots; // in the order shown
    QHash<QString, int> m_rowSlots; // the slot of each entry, by id
    QHash<QDate, int> m_headerSlots;
    QHash<QString, HistoryItem> m_items; // what each row shows, by id
    HistoryColumn m_column;
    QHash<QString, int> m_heights; // of collapsed rows at m_measuredWidth, by id
    std::vector<bool> m_estimated; // whether each slot's height is an estimate
    int m_measuredWidth = -1; // none after a change of style or font
    HistoryRowEstimate m_estimate; // at m_measuredWidth
    HistoryRow* m_rowProbe; // hidden: measures the rows without a widget
    TextLabel* m_headerProbe;
    QHash<QString, HistoryRow*> m_rows;
    std::vector<HistoryRow*> m_spareRows; // hidden: rows that left the band, for the entries that come in
    QHash<QDate, TextLabel*> m_headers;
    QString m_current; // the entry the focus last left the list from
    bool m_keepsEnd = false; // scrolled to the end: stays there while the entries above are measured
    std::optional<Anchor> m_anchor; // else the view holds this slot where it is
    bool m_holding = false; // the list scrolls itself: the anchor stays
    int m_shownTop = 0; // the viewport's top where the list last noted or put it
    bool m_marginsWait = false; // the margins wait until a frame is out
    bool m_marginsPosted = false; // a frame asked for them: their event waits in the queue
    HistorySlotElements m_elements;
};

} // namespace ondrila
