#include "app/pages/history_list.h"

#include "ui/design/text_label.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>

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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_rowProbe = new HistoryRow({}, {}, sleepFor, this);
    m_rowProbe->hide();
    m_headerProbe = buildHeader(QDate(2026, 1, 1));
    m_headerProbe->hide();
}

void HistoryList::setScrollArea(QAbstractScrollArea* area)
{
    m_scrollArea = area;
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &HistoryList::placeWidgets);
    area->viewport()->installEventFilter(this);
    placeWidgets();
}

void HistoryList::setSections(const QList<HistorySection>& sections)
{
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

    m_slots = std::move(slots);
    m_rowSlots = std::move(rowSlots);
    m_headerSlots = std::move(headerSlots);
    m_items = std::move(items);
    relayout();
}

void HistoryList::relayout()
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
    }
    const int headerHeight = m_headerProbe->sizeHint().height();
    std::vector<int> heights;
    heights.reserve(m_slots.size());
    for (const Slot& slot : m_slots)
        heights.push_back(slot.id.isEmpty() ? headerHeight : rowHeight(slot.id));
    const int before = m_column.total();
    m_column.setHeights(std::move(heights));
    if (m_column.total() != before)
        updateGeometry();
    placeWidgets();
}

int HistoryList::rowHeight(const QString& id)
{
    // A row with a widget may be expanded: it tells its own height.
    if (HistoryRow* row = m_rows.value(id)) {
        const int height = heightOf(*row, width());
        if (!row->isExpanded())
            m_heights.insert(id, height);
        return height;
    }
    if (const auto known = m_heights.constFind(id); known != m_heights.cend())
        return *known;
    m_rowProbe->setData(m_callbacks.rowData(m_items.value(id)));
    const int height = heightOf(*m_rowProbe, width());
    m_heights.insert(id, height);
    return height;
}

void HistoryList::placeWidgets()
{
    if (!isVisible() || m_column.size() != int(m_slots.size()))
        return;
    const QRect shown = band();
    const std::pair<int, int> range = m_column.itemsIn(shown.top(), shown.bottom() + 1);
    const int first = range.first;
    const int last = range.second;
    const auto inBand = [first, last](int index) { return index >= first && index < last; };

    keepOnly(m_rows, [&](const QString& id, HistoryRow& row) {
        const int index = m_rowSlots.value(id);
        if (!inBand(index) && !holdsState(row))
            return false;
        row.setGeometry(slotGeometry(index));
        return true;
    });
    keepOnly(m_headers, [&](QDate day, TextLabel& header) {
        const int index = m_headerSlots.value(day);
        if (!inBand(index))
            return false;
        header.setGeometry(slotGeometry(index));
        return true;
    });

    for (int index = first; index < last; ++index) {
        const Slot& slot = m_slots[std::size_t(index)];
        QWidget* widget = nullptr;
        if (slot.id.isEmpty() && !m_headers.contains(slot.day)) {
            widget = buildHeader(slot.day);
            m_headers.insert(slot.day, static_cast<TextLabel*>(widget));
        } else if (!slot.id.isEmpty() && !m_rows.contains(slot.id)) {
            widget = buildRow(m_items.value(slot.id));
            m_rows.insert(slot.id, static_cast<HistoryRow*>(widget));
        }
        if (widget) {
            widget->setGeometry(slotGeometry(index));
            widget->show();
        }
    }
}

QRect HistoryList::band() const
{
    if (!m_scrollArea)
        return rect();
    const QWidget* viewport = m_scrollArea->viewport();
    const QRect shown(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    return shown.adjusted(0, -buildMargin, 0, buildMargin);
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

HistoryRow* HistoryList::buildRow(const HistoryItem& item)
{
    const QString id = item.id;
    return new HistoryRow(m_callbacks.rowData(item),
                          {.onCopy = [this, id] { m_callbacks.onCopy(m_items.value(id)); },
                           .onDelete = [this, id] { m_callbacks.onDelete(m_items.value(id)); }},
                          sleepFor, this);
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

QSize HistoryList::sizeHint() const
{
    return QSize(0, m_column.total());
}

bool HistoryList::event(QEvent* event)
{
    // A row that expanded, collapsed or shows new text asks for a new height.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

bool HistoryList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        placeWidgets();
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
    if (event->size().width() != m_measuredWidth)
        relayout();
    else
        placeWidgets();
}

void HistoryList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeWidgets();
}

} // namespace ondrila
