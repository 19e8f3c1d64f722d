#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace ondrila {

// A row of segments in a capsule, one of them selected, at its natural size. The label names
// the switch for accessibility only.
class SegmentedSwitch : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 2;
    static constexpr int segmentPadding = 14;
    static constexpr int height = 28;

    SegmentedSwitch(const QString& label, const QStringList& titles, int selected, std::function<void(int)> onSelect,
                    QWidget* parent = nullptr);

    int selected() const { return m_selected; }
    // Selects without reporting.
    void setSelected(int index);
    void setTitle(int index, const QString& title);
    const std::vector<QAbstractButton*>& segments() const { return m_segments; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QAbstractButton*> m_segments;
    int m_selected;
};

} // namespace ondrila
