#include "app/pages/history_list.h"

#include "ui/design/line_limited_label.h"
#include "ui/design/text_label.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <utility>

namespace ondrila {

namespace {

// A new text invalidates only a widget's top layout; the layouts inside it would answer with the
// heights they computed for the old one.
void invalidateLayouts(QLayoutItem& item)
{
    item.invalidate();
    if (QLayout* layout = item.layout()) {
        for (int index = 0; QLayoutItem* child = layout->itemAt(index); ++index)
            invalidateLayouts(*child);
    }
}

// Lets go of the widgets that `keep` turns down: hidden now, deleted from the event loop.
template <typename Key, typename Widget, typename Keep>
void keepOnly(QHash<Key, Widget*>& widgets, Keep keep)
{
    for (auto widget = widgets.begin(); widget != widgets.end();) {
        if (keep(widget.key(), *widget.value())) {
            ++widget;
            continue;
        }
        widget.value()->hide();
        widget.value()->deleteLater();
        widget = widgets.erase(widget);
    }
}

QEvent::Type marginsEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int heightOf(HistoryRow& row, int width)
{
    invalidateLayouts(*row.layout());
    return row.heightForWidth(width);
}

} // namespace

HistoryList::HistoryList(Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    installHistoryListAccessibility();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_rowProbe = new HistoryRow({}, {}, sleepFor, this);
    m_rowProbe->hide();
    m_headerProbe = buildHeader(QDate(2026, 1, 1));
    m_headerProbe->hide();
}

void HistoryList::setScrollArea(QAbstractScrollArea* area)
{
    m_scrollArea = area;
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewMoved(); });
    // The list grew or shrank, or the viewport changed: the anchor stays where it was.
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { holdAnchor(); });
    area->viewport()->installEventFilter(this);
    placeWidgets();
}

void HistoryList::setSections(const QList<HistorySection>& sections)
{
    // The view holds the entry at its top: entries added at the end are not scrolled to.
    noteScrollPosition();
    m_keepsEnd = false;
    std::vector<Slot> slots;
    QHash<QString, int> rowSlots;
    QHash<QDate, int> headerSlots;
    QHash<QString, HistoryItem> items;
    for (const HistorySection& section : sections) {
        headerSlots.insert(section.day, int(slots.size()));
        slots.push_back({section.day, {}});
        for (const HistoryItem& item : section.items) {
            rowSlots.insert(item.id, int(slots.size()));
            slots.push_back({section.day, item.id});
            items.insert(item.id, item);
        }
    }

    // A changed entry is shown and measured again; a gone one loses its widget and height.
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const auto old = m_items.constFind(item.key());
        if (old == m_items.cend() || *old == item.value())
            continue;
        m_heights.remove(item.key());
        if (HistoryRow* row = m_rows.value(item.key()))
            row->setData(m_callbacks.rowData(item.value()));
    }
    keepOnly(m_rows, [&items](const QString& id, HistoryRow&) { return items.contains(id); });
    keepOnly(m_headers, [&headerSlots](QDate day, TextLabel&) { return headerSlots.contains(day); });
    for (auto height = m_heights.begin(); height != m_heights.end();)
        height = items.contains(height.key()) ? std::next(height) : m_heights.erase(height);

    m_elements.keepOnly([&](QDate day, const QString& id) {
        return id.isEmpty() ? headerSlots.contains(day) : items.contains(id);
    });

    m_slots = std::move(slots);
    m_rowSlots = std::move(rowSlots);
    m_headerSlots = std::move(headerSlots);
    m_items = std::move(items);
    // Without entries the list is no stop in the Tab order.
    setFocusPolicy(m_rowSlots.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    deferMargins();
    update(); // its frame brings the margins, though no row changes
    relayout();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void HistoryList::relayout(int alsoMeasure)
{
    // Hidden, the list has no width to measure at; showing it lays it out.
    if (!isVisible())
        return;
    if (width() != m_measuredWidth) {
        m_heights.clear();
        m_measuredWidth = width();
        // Polished first: the style sets the size of the row's buttons, and so the text's width.
        m_rowProbe->ensurePolished();
        m_rowProbe->resize(width(), m_rowProbe->height());
        m_rowProbe->layout()->invalidate();
        m_rowProbe->layout()->activate();
        const LineLimitedLabel& output = *m_rowProbe->outputLabel();
        m_estimate = HistoryRowEstimate::measure(
            [this](const QString& text) {
                m_rowProbe->setData({.output = text, .caption = QStringLiteral("x")});
                return heightOf(*m_rowProbe, width());
            },
            output.contentsRect().width(), output.fontMetrics());
    }
    HistoryColumn column;
    std::vector<bool> estimated;
    std::vector<int> heights = slotHeights(alsoMeasure, estimated);
    for (bool measured = true; measured;) {
        column.setHeights(heights);
        measured = false;
        if (!m_scrollArea)
            break;
        // The band where the anchor takes the viewport is measured; each entry measured may move
        // the anchor again.
        const int top = heldViewTop(column);
        const auto [first, last] = column.itemsIn(top - margin(), top + viewHeight() + margin());
        for (std::size_t index = std::size_t(first); index < std::size_t(last); ++index) {
            if (estimated[index]) {
                heights[index] = measureRow(m_slots[index].id);
                estimated[index] = false;
                measured = true;
            }
        }
    }
    const int before = m_column.total();
    m_column = std::move(column);
    m_estimated = std::move(estimated);
    if (m_column.total() != before) {
        updateGeometry();
        // What holds the list takes its new height before the next frame: painted first, that
        // frame would show the rows where the list cannot yet hold them, and the next the rows.
        if (QLayout* holder = parentWidget() ? parentWidget()->layout() : nullptr; holder && m_scrollArea)
            holder->activate();
    }
    holdAnchor();
    placeWidgets();
}

std::vector<int> HistoryList::slotHeights(int alsoMeasure, std::vector<bool>& estimated)
{
    std::vector<int> heights(m_slots.size(), m_headerProbe->sizeHint().height());
    estimated.assign(m_slots.size(), false);
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        const QString& id = m_slots[index].id;
        if (id.isEmpty())
            continue;
        std::optional<int> known = knownRowHeight(id);
        // Measured now: the rows with widgets, the slot asked for, and without a scroll area every
        // entry, as each has a widget.
        if (!known && (!m_scrollArea || int(index) == alsoMeasure || m_rows.contains(id)))
            known = measureRow(id);
        estimated[index] = !known;
        heights[index] = known ? *known : m_estimate.height(m_items.constFind(id)->output);
    }
    return heights;
}

std::optional<int> HistoryList::knownRowHeight(const QString& id) const
{
    // An expanded row tells its own height.
    if (HistoryRow* row = m_rows.value(id); row && row->isExpanded())
        return heightOf(*row, width());
    if (const auto known = m_heights.constFind(id); known != m_heights.cend())
        return *known;
    return std::nullopt;
}

int HistoryList::measureRow(const QString& id)
{
    m_rowProbe->setData(m_callbacks.rowData(m_items.value(id)));
    const int height = heightOf(*m_rowProbe, width());
    m_heights.insert(id, height);
    return height;
}

void HistoryList::placeWidgets()
{
    if (!isVisible() || m_column.size() != int(m_slots.size()))
        return;
    const QRect built = band(margin());
    const auto [first, last] = m_column.itemsIn(built.top(), built.bottom() + 1);
    // The band reaches entries not measured yet: measured, they move what lies beside them.
    if (std::any_of(m_estimated.begin() + first, m_estimated.begin() + last, [](bool estimated) { return estimated; })) {
        relayout();
        return;
    }
    // The widgets in the margins stay while those margins wait.
    const QRect kept = band(buildMargin);
    const auto [keptFirst, keptLast] = m_column.itemsIn(kept.top(), kept.bottom() + 1);
    const auto inBand = [keptFirst, keptLast](int index) { return index >= keptFirst && index < keptLast; };

    for (auto row = m_rows.begin(); row != m_rows.end();) {
        const int index = m_rowSlots.value(row.key());
        if (inBand(index) || holdsState(*row.value())) {
            row.value()->setGeometry(slotGeometry(index));
            ++row;
            continue;
        }
        row.value()->hide();
        m_spareRows.push_back(row.value());
        row = m_rows.erase(row);
    }
    keepOnly(m_headers, [&](QDate day, TextLabel& header) {
        const int index = m_headerSlots.value(day);
        if (!inBand(index))
            return false;
        header.setGeometry(slotGeometry(index));
        return true;
    });

    for (int index = first; index < last; ++index)
        buildSlot(index);
}

QWidget* HistoryList::buildSlot(int index)
{
    if (QWidget* widget = slotWidget(index))
        return widget;
    const Slot& slot = m_slots[std::size_t(index)];
    QWidget* widget = nullptr;
    bool reused = false;
    if (slot.id.isEmpty()) {
        widget = buildHeader(slot.day);
        m_headers.insert(slot.day, static_cast<TextLabel*>(widget));
    } else if (m_spareRows.empty()) {
        widget = buildRow(m_items.value(slot.id));
        m_rows.insert(slot.id, static_cast<HistoryRow*>(widget));
    } else {
        HistoryRow* row = m_spareRows.back();
        m_spareRows.pop_back();
        row->setCallbacks(rowCallbacks(slot.id));
        row->setData(m_callbacks.rowData(m_items.value(slot.id)));
        m_rows.insert(slot.id, row);
        widget = row;
        reused = true;
    }
    widget->setGeometry(slotGeometry(index));
    widget->show();
    // Shown again for another entry: what assistive technologies read of it changed.
    if (reused && QAccessible::isActive()) {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    return widget;
}

int HistoryList::margin() const
{
    return m_marginsWait ? 0 : buildMargin;
}

QRect HistoryList::band(int margin) const
{
    if (!m_scrollArea)
        return rect();
    return QRect(0, viewTop() - margin, width(), viewHeight() + 2 * margin);
}

int HistoryList::viewTop() const
{
    return mapFrom(m_scrollArea->viewport(), QPoint(0, 0)).y();
}

int HistoryList::viewHeight() const
{
    return m_scrollArea->viewport()->height();
}

int HistoryList::anchoredViewTop(const HistoryColumn& column) const
{
    if (m_keepsEnd)
        return std::max(0, column.total() - viewHeight());
    const int index = m_anchor ? slotIndex(m_anchor->slot.day, m_anchor->slot.id) : -1;
    if (index < 0 || index >= column.size())
        return viewTop();
    return column.top(index) + m_anchor->offset;
}

int HistoryList::heldViewTop(const HistoryColumn& column) const
{
    const QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const int listTop = viewTop() - bar->value(); // in the scroll bar's values
    return std::clamp(anchoredViewTop(column), bar->minimum() + listTop, bar->maximum() + listTop);
}

void HistoryList::holdAnchor()
{
    if (!m_scrollArea || m_column.size() != int(m_slots.size()))
        return;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    scrollBy(m_keepsEnd ? bar->maximum() - bar->value() : anchoredViewTop(m_column) - viewTop());
}

void HistoryList::scrollBy(int delta)
{
    if (delta == 0)
        return;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const bool holding = std::exchange(m_holding, true);
    bar->setValue(bar->value() + delta);
    m_holding = holding;
    m_shownTop = viewTop();
}

QRect HistoryList::slotGeometry(int index) const
{
    return QRect(0, m_column.top(index), width(), m_column.height(index));
}

QRect HistoryList::rowGeometry(const QString& id) const
{
    const auto slot = m_rowSlots.constFind(id);
    if (slot == m_rowSlots.cend() || *slot >= m_column.size())
        return {};
    return slotGeometry(*slot);
}

bool HistoryList::holdsState(const HistoryRow& row)
{
    return row.isExpanded() || row.isCopied() || row.isAncestorOf(QApplication::focusWidget());
}

HistoryRow::Callbacks HistoryList::rowCallbacks(const QString& id)
{
    return {.onCopy = [this, id] { m_callbacks.onCopy(m_items.value(id)); },
            .onDelete = [this, id] { m_callbacks.onDelete(m_items.value(id)); }};
}

HistoryRow* HistoryList::buildRow(const HistoryItem& item)
{
    auto* row = new HistoryRow(m_callbacks.rowData(item), rowCallbacks(item.id), sleepFor, this);
    // A click focuses the row; the keyboard reaches it through the list.
    row->setFocusPolicy(Qt::ClickFocus);
    return row;
}

TextLabel* HistoryList::buildHeader(QDate day)
{
    auto* header = new TextLabel({TextStyle::headline, {}, ForegroundStyle::secondary, false},
                                 historyDayTitle(day, locale()), this);
    header->setContentsMargins(0, headerTopSpacing, 0, headerBottomSpacing);
    header->setAccessibleName(header->text());
    return header;
}

std::vector<TextLabel*> HistoryList::headers() const
{
    std::vector<TextLabel*> shown;
    for (const Slot& slot : m_slots) {
        if (TextLabel* header = slot.id.isEmpty() ? m_headers.value(slot.day) : nullptr)
            shown.push_back(header);
    }
    return shown;
}

std::vector<HistoryRow*> HistoryList::rows() const
{
    std::vector<HistoryRow*> shown;
    for (const Slot& slot : m_slots) {
        if (HistoryRow* row = slot.id.isEmpty() ? nullptr : m_rows.value(slot.id))
            shown.push_back(row);
    }
    return shown;
}

int HistoryList::slotIndex(QDate day, const QString& id) const
{
    return id.isEmpty() ? m_headerSlots.value(day, -1) : m_rowSlots.value(id, -1);
}

QWidget* HistoryList::slotWidget(int index) const
{
    const Slot& slot = m_slots[std::size_t(index)];
    if (slot.id.isEmpty())
        return m_headers.value(slot.day);
    return m_rows.value(slot.id);
}

QString HistoryList::slotName(int index) const
{
    const Slot& slot = m_slots[std::size_t(index)];
    if (slot.id.isEmpty())
        return historyDayTitle(slot.day, locale());
    const HistoryRow::Data data = m_callbacks.rowData(m_items.value(slot.id));
    return HistoryRowTexts::accessibleName(data.output, data.caption);
}

int HistoryList::focusedEntry() const
{
    const QWidget* focused = QApplication::focusWidget();
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        if (row.value()->isAncestorOf(focused))
            return m_rowSlots.value(row.key(), -1);
    }
    return -1;
}

int HistoryList::entryBeside(int index, bool forward) const
{
    const int step = forward ? 1 : -1;
    for (int next = index + step; next >= 0 && next < int(m_slots.size()); next += step) {
        if (!m_slots[std::size_t(next)].id.isEmpty())
            return next;
    }
    return -1;
}

void HistoryList::focusEntry(const QString& id, Qt::FocusReason reason)
{
    const int index = m_rowSlots.value(id, -1);
    if (index < 0 || !isVisible() || index >= m_column.size())
        return;
    if (m_estimated[std::size_t(index)])
        relayout(index);
    scrollIntoView(index);
    m_current = id;
    buildSlot(index)->setFocus(reason);
}

bool HistoryList::moveFocus(bool forward, Qt::FocusReason reason)
{
    const int index = focusedEntry();
    if (index < 0)
        return false;
    m_current = m_slots[std::size_t(index)].id;
    const int next = entryBeside(index, forward);
    if (next < 0)
        return false;
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    focusEntry(m_slots[std::size_t(next)].id, reason);
    return true;
}

QWidget* HistoryList::beyondList(bool forward) const
{
    // The rows take no Tab focus of their own, so the chain from the list itself is the way on.
    const auto step = [forward](const QWidget* widget) {
        return forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    for (QWidget* widget = step(this); widget && widget != this; widget = step(widget)) {
        if (!isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(window()))
            return widget;
    }
    return nullptr;
}

void HistoryList::scrollIntoView(int index)
{
    if (!m_scrollArea)
        return;
    const QRect place = slotGeometry(index);
    const QRect shown(0, viewTop(), width(), viewHeight());
    const int margin = std::clamp((shown.height() - place.height()) / 2, 0, focusMargin);
    const QRect wanted = place.adjusted(0, -margin, 0, margin);
    int delta = 0;
    if (wanted.top() < shown.top())
        delta = wanted.top() - shown.top();
    else if (wanted.bottom() > shown.bottom())
        delta = std::min(wanted.bottom() - shown.bottom(), wanted.top() - shown.top());
    // The entry holds its place in the view as the entries around it are measured.
    m_keepsEnd = false;
    m_anchor = Anchor {m_slots[std::size_t(index)], shown.top() + delta - place.top()};
    scrollBy(delta);
}

bool HistoryList::focusNextPrevChild(bool next)
{
    if (focusedEntry() < 0)
        return QWidget::focusNextPrevChild(next);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (moveFocus(next, reason))
        return true;
    if (QWidget* beyond = beyondList(next)) {
        beyond->setFocus(reason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void HistoryList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_rowSlots.contains(m_current))
        focusEntry(m_current, event->reason());
    else if (const int first = entryBeside(-1, true); first >= 0)
        focusEntry(m_slots[std::size_t(first)].id, event->reason());
}

void HistoryList::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || focusedEntry() < 0)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        moveFocus(event->key() == Qt::Key_Down, Qt::OtherFocusReason); // the ends hold the focus
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool last = event->key() == Qt::Key_End;
        const int index = entryBeside(last ? int(m_slots.size()) : -1, !last);
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        focusEntry(m_slots[std::size_t(index)].id, Qt::OtherFocusReason);
        break;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

QSize HistoryList::sizeHint() const
{
    return QSize(0, m_column.total());
}

bool HistoryList::event(QEvent* event)
{
    // A row that expanded, collapsed or shows new text asks for a new height.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    if (event->type() == marginsEvent()) {
        m_marginsPosted = false;
        m_marginsWait = false;
        placeWidgets();
        return true;
    }
    return QWidget::event(event);
}

bool HistoryList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        noteScrollPosition();
        placeWidgets();
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_measuredWidth = -1;
        relayout();
    }
}

void HistoryList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    relayout();
}

void HistoryList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != m_measuredWidth) {
        relayout();
    } else {
        holdAnchor();
        placeWidgets();
    }
}

void HistoryList::noteScrollPosition()
{
    const QScrollBar* bar = m_scrollArea ? m_scrollArea->verticalScrollBar() : nullptr;
    m_keepsEnd = bar && bar->maximum() > 0 && bar->value() == bar->maximum();
    m_anchor.reset();
    if (m_scrollArea)
        m_shownTop = viewTop();
    if (!m_scrollArea || m_column.size() == 0 || m_column.size() != int(m_slots.size()))
        return;
    const int top = viewTop();
    const int index = std::min(m_column.itemsIn(top, top + 1).first, m_column.size() - 1);
    m_anchor = Anchor {m_slots[std::size_t(index)], top - m_column.top(index)};
}

void HistoryList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    viewMoved();
}

void HistoryList::viewMoved()
{
    // The scroll area moves the list, or what holds it, before it tells of its new value.
    if (m_scrollArea && !m_holding && viewTop() != m_shownTop)
        noteScrollPosition();
    deferMargins();
    placeWidgets();
}

void HistoryList::deferMargins()
{
    if (!m_scrollArea)
        return;
    m_marginsWait = true;
    // Those asked for after an earlier frame wait for the next.
    QCoreApplication::removePostedEvents(this, marginsEvent());
    m_marginsPosted = false;
}

void HistoryList::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The waiting margins follow this frame: posted now, they come once it is flushed, whatever
    // pass of the event loop moved the view or brought its entries.
    if (m_marginsWait && !m_marginsPosted) {
        m_marginsPosted = true;
        QCoreApplication::postEvent(this, new QEvent(marginsEvent()), Qt::LowEventPriority);
    }
}

} // namespace ondrila
