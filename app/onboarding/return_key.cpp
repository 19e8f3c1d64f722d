#include "app/onboarding/return_key.h"

#include <QAbstractButton>
#include <QShortcut>

namespace ondrila {

void makeReturnKeyButton(QAbstractButton& button)
{
    // A window shortcut of the button matches only while the button is visible and enabled.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), &button);
        QObject::connect(shortcut, &QShortcut::activated, &button, &QAbstractButton::click);
    }
}

} // namespace ondrila
