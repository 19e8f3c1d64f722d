#pragma once

#include <QLayout>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace ondrila {

// Lays its items out left to right at their size hints and starts a new row whenever the next
// item would pass the available width, like words in a paragraph. An item wider than the width
// sits alone in its row; each item is centred vertically in its row.
class FlowLayout : public QLayout {
public:
    // spacing: between neighbours in a row; lineSpacing: between rows.
    FlowLayout(int spacing, int lineSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    int horizontalSpacing() const { return m_spacing; }
    int lineSpacing() const { return m_lineSpacing; }

    // The size of items of the given sizes: the proposed width (the widest row without one) by
    // the rows' heights with lineSpacing between them.
    static QSize measure(const std::vector<QSize>& sizes, std::optional<int> proposedWidth,
                         int spacing, int lineSpacing);
    // Where each item goes within bounds, in item order, at its given size.
    static std::vector<QRect> place(const std::vector<QSize>& sizes, const QRect& bounds,
                                    int spacing, int lineSpacing);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The visible items and their size hints.
    std::vector<QLayoutItem*> visibleItems() const;
    std::vector<QSize> sizes(const std::vector<QLayoutItem*>& items) const;

    std::vector<QLayoutItem*> m_items;
    int m_spacing;
    int m_lineSpacing;
};

} // namespace ondrila
