#pragma once

#include "core/api/dictation_settings.h"

#include <QAbstractButton>

namespace ondrila {

// One dictation style to choose: its name over its description (at most two lines), both shown as
// the server sends them, in a rounded card that fills while selected or hovered and whose border
// takes the Dictate tint while selected. Assistive technologies see a button named by the style,
// in the selected state while selected.
class StyleCard : public QAbstractButton {
    Q_OBJECT

public:
    struct Data {
        DictationStyle style;
        bool isSelected = false;
    };

    static constexpr int minimumHeight = 44;
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 10;
    static constexpr int lineSpacing = 2; // between the name and the description
    static constexpr qreal cornerRadius = 14;
    static constexpr int descriptionLines = 2;

    explicit StyleCard(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont nameFont() const;
    QFont descriptionFont() const;
    // The description's lines at the width, at most descriptionLines, the last one elided.
    QStringList descriptionLinesAt(int width) const;

    Data m_data;
    bool m_hovered = false;
};

} // namespace ondrila
