#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace ondrila {

class TextLabel;

// A capsule chip holding one short text and, when removable, a small "xmark" button after it
// whose accessible name is "Remove " and the text. The text is plain text, on one line.
class RemovableChip : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString text;
        bool removable = true;
    };

    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 6;
    static constexpr int spacing = 6; // between the text and the remove button

    RemovableChip(Data data, std::function<void()> onRemove, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Shown only while the chip is removable.
    QAbstractButton* removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    TextLabel* m_label;
    QAbstractButton* m_remove;
};

} // namespace ondrila
