#pragma once

#include "ui/design/change_fade.h"

#include <QWidget>

#include <functional>

namespace ondrila {

class CapsuleLabel;
class OndrilaButton;
class TextLabel;

// A permission on the permissions step: its icon, name and what it is for, with its request
// button, or a check mark read as "Allowed" once granted. A recommended permission carries a
// "Recommended" badge while not granted.
class PermissionRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString symbol;
        QString title;
        QString detail;
        bool granted = false;
        bool recommended = false;
        QString actionTitle;
    };
    struct Callbacks {
        std::function<void()> action = [] {};
    };

    static constexpr int padding = 12;
    static constexpr int spacing = 12;
    static constexpr qreal cornerRadius = 16;
    static constexpr int iconSize = 34;
    static constexpr qreal iconRadius = 9;

    PermissionRow(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // A permission granted or withdrawn while the row is shown changes with the standard spring:
    // the row cross-fades to its new look while a new check mark grows in; at once under Reduce
    // Motion.
    void setData(Data data);
    ChangeFade& grantChange() { return m_grantChange; }
    // 0 to 1 while a check mark grows in.
    qreal checkMarkScale() const;

    OndrilaButton* actionButton() const { return m_action; }
    QWidget* checkMark() const { return m_check; }
    CapsuleLabel* badge() const { return m_badge; }
    TextLabel* detailLabel() const { return m_detail; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();

    Data m_data;
    QWidget* m_icon;
    TextLabel* m_title;
    CapsuleLabel* m_badge;
    TextLabel* m_detail;
    OndrilaButton* m_action;
    QWidget* m_check;
    ChangeFade m_grantChange;
};

} // namespace ondrila
