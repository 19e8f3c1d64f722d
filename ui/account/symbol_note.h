#pragma once

#include "ui/design/dynamic_color.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace ondrila {

// A symbol before a wrapping line of plain text in the callout font, both in one colour: the
// secondary foreground, or the given colour. Screen readers read the text alone.
class SymbolNote : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString symbol;
        QString text;
        std::optional<DynamicColor> color; // the secondary foreground when absent
    };

    explicit SymbolNote(Data data, QWidget* parent = nullptr);

    void setData(Data data);
    QString text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    Data m_data;
    QLabel* m_icon;
    QLabel* m_text;
};

} // namespace ondrila
