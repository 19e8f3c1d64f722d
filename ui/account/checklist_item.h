#pragma once

#include "ui/design/text_style.h"

#include <QLabel>
#include <QWidget>

namespace ondrila {

// A feature with a green check mark before it; the text wraps.
class ChecklistItem : public QWidget {
    Q_OBJECT

public:
    static constexpr int checkSize = 10;

    ChecklistItem(const QString& text, ForegroundStyle foreground, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawCheck();

    QLabel* m_check;
};

} // namespace ondrila
