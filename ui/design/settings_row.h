#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace ondrila {

// One line of a settings section: a title with an optional description under it on the left,
// the control at the right edge. Both texts are plain text and wrap, never cut. A control
// without an accessible name of its own (a switch) takes the title.
class SettingsRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString title;
        std::optional<QString> description;
    };

    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 14;
    static constexpr int controlSpacing = 24;
    static constexpr int textSpacing = 3;

    // The row takes ownership of the control; a row may have none.
    SettingsRow(Data data, QWidget* control, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    QWidget* control() const { return m_control; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }

private:
    Data m_data;
    QWidget* m_control;
    QLabel* m_title;
    QLabel* m_description;
};

} // namespace ondrila
