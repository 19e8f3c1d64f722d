#pragma once

#include "ui/hud/hud_notice.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace ondrila {

class ElidedLabel;

// The content of the notice capsule: the notice's symbol (amber for warnings and errors), its
// message on one line, cut at the end when the row is too narrow, and an action button only
// when the notice has an action title.
class HUDNoticeRow : public QWidget {
    Q_OBJECT

public:
    HUDNoticeRow(HUDNotice notice, std::function<void()> onAction, QWidget* parent = nullptr);

    void setNotice(HUDNotice notice);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    HUDNotice m_notice;
    QLabel* m_symbol;
    ElidedLabel* m_message;
    QPushButton* m_action;
};

} // namespace ondrila
