#include "ui/design/flow_layout.h"

#include <algorithm>
#include <limits>

namespace ondrila {

namespace {

struct Row {
    std::vector<std::size_t> indices;
    int width = 0;
    int height = 0;
};

std::vector<Row> breakIntoRows(const std::vector<QSize>& sizes, std::optional<int> maxWidth,
                               int spacing)
{
    const qint64 limit = maxWidth ? *maxWidth : std::numeric_limits<qint64>::max();
    std::vector<Row> rows;
    Row row;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes[i];
        if (!row.indices.empty() && qint64(row.width) + spacing + size.width() > limit) {
            rows.push_back(std::move(row));
            row = Row();
        }
        row.width = row.indices.empty() ? size.width() : row.width + spacing + size.width();
        row.height = std::max(row.height, size.height());
        row.indices.push_back(i);
    }
    if (!row.indices.empty())
        rows.push_back(std::move(row));
    return rows;
}

} // namespace

FlowLayout::FlowLayout(int spacing, int lineSpacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_lineSpacing(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    for (QLayoutItem* item : m_items)
        delete item;
}

QSize FlowLayout::measure(const std::vector<QSize>& sizes, std::optional<int> proposedWidth,
                          int spacing, int lineSpacing)
{
    const std::vector<Row> rows = breakIntoRows(sizes, proposedWidth, spacing);
    int width = 0;
    int height = 0;
    for (const Row& row : rows) {
        width = std::max(width, row.width);
        height += row.height;
    }
    if (!rows.empty())
        height += lineSpacing * int(rows.size() - 1);
    return QSize(proposedWidth.value_or(width), height);
}

std::vector<QRect> FlowLayout::place(const std::vector<QSize>& sizes, const QRect& bounds,
                                     int spacing, int lineSpacing)
{
    std::vector<QRect> frames(sizes.size());
    int y = bounds.y();
    for (const Row& row : breakIntoRows(sizes, bounds.width(), spacing)) {
        int x = bounds.x();
        for (std::size_t index : row.indices) {
            const QSize size = sizes[index];
            frames[index] = QRect(QPoint(x, y + (row.height - size.height()) / 2), size);
            x += size.width() + spacing;
        }
        y += row.height + lineSpacing;
    }
    return frames;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[std::size_t(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return measure(sizes(visibleItems()), width, m_spacing, m_lineSpacing).height();
}

QSize FlowLayout::sizeHint() const
{
    return measure(sizes(visibleItems()), std::nullopt, m_spacing, m_lineSpacing);
}

QSize FlowLayout::minimumSize() const
{
    int widest = 0;
    for (const QSize& size : sizes(visibleItems()))
        widest = std::max(widest, size.width());
    return QSize(widest, heightForWidth(widest));
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const std::vector<QLayoutItem*> items = visibleItems();
    const std::vector<QRect> frames = place(sizes(items), rect, m_spacing, m_lineSpacing);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setGeometry(frames[i]);
}

std::vector<QLayoutItem*> FlowLayout::visibleItems() const
{
    std::vector<QLayoutItem*> items;
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(items),
                 [](QLayoutItem* item) { return !item->isEmpty(); });
    return items;
}

std::vector<QSize> FlowLayout::sizes(const std::vector<QLayoutItem*>& items) const
{
    std::vector<QSize> result;
    result.reserve(items.size());
    for (QLayoutItem* item : items)
        result.push_back(item->sizeHint());
    return result;
}

} // namespace ondrila
