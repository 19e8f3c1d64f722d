#pragma once

#include "app/onboarding/held_keys.h"
#include "app/onboarding/inline_keys.h"
#include "core/session/shortcut.h"
#include "ui/design/change_fade.h"

#include <QWidget>

class QLabel;

namespace ondrila {

// The line that asks for the test press: a keyboard symbol, or a check mark in the theme's colour
// once tested, before "Press [Right Ctrl] to test your shortcut." (or "Hold … and press …" for a
// shortcut with an addition), its caps lit as the keys go down. Read as one element with the
// value "Tested" or "Waiting for the shortcut".
class ConfirmPress : public QWidget {
    Q_OBJECT

public:
    struct Data {
        Shortcut shortcut;
        bool confirmed = false;
        HeldKeys held;
        ActionTheme theme = ActionTheme::dictate;
    };

    static constexpr int spacing = 8;
    static constexpr int iconWidth = 24;

    static std::vector<InlineKeys::Part> parts(const Shortcut& shortcut);
    // Every key of the shortcut once tested; otherwise the keys of it held now.
    static std::set<QString> lit(const Shortcut& shortcut, bool confirmed, const HeldKeys& held);

    explicit ConfirmPress(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    InlineKeys* keys() const { return m_keys; }
    // "checkmark.circle.fill" or "keyboard".
    QString symbol() const;
    // The icon's change between the keyboard and the check mark.
    ChangeFade& iconChange() { return m_iconChange; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawIcon();

    Data m_data;
    QLabel* m_icon;
    InlineKeys* m_keys;
    ChangeFade m_iconChange;
};

} // namespace ondrila
