#pragma once

#include <QAbstractButton>

#include <functional>

namespace ondrila {

// One navigation row of a sidebar: a symbol and a title in a capsule that lights up under the
// pointer and stays filled while its page is shown (selection wins over hover). A click anywhere
// in the row calls the action, also when the row is selected; the row never selects itself. It
// draws in the surrounding font; the title is plain text. Assistive technologies see a button
// named by its title, in the selected state while selected.
class SidebarItem : public QAbstractButton {
    Q_OBJECT

public:
    struct Data {
        QString title;
        QString symbol;
        bool isSelected = false;
    };

    static constexpr int rowHeight = 32;
    static constexpr int horizontalPadding = 10;
    static constexpr int iconFrame = 18; // the icon is centred in a frame this wide
    static constexpr int iconSpacing = 8;

    SidebarItem(Data data, std::function<void()> action, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Data m_data;
    std::function<void()> m_action;
    bool m_hovered = false;
};

} // namespace ondrila
