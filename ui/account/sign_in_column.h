#pragma once

#include "ui/account/sign_in_buttons.h"

#include <QWidget>

namespace ondrila {

class DisplayTitle;
class OndrilaMark;

// The text column of the sign-in screen: the program's mark, the greeting, what signing in is
// for, and the sign-in actions, at most 360 points wide.
class SignInColumn : public QWidget {
    Q_OBJECT

public:
    struct Data {
        bool standalone = true; // chooses the greeting
        SignInButtons::Data buttons;
    };

    static constexpr int maxWidth = 360;
    static constexpr int markSize = 56;
    static constexpr int titleSize = 34;

    SignInColumn(Data data, SignInButtons::Callbacks callbacks, QWidget* parent = nullptr);

    void setData(Data data);
    SignInButtons* buttons() const { return m_buttons; }
    QString title() const;

private:
    DisplayTitle* m_title;
    SignInButtons* m_buttons;
};

} // namespace ondrila
