#pragma once

#include "core/auth/sign_in_provider.h"

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace ondrila {

class TextLabel;

// What the sign-in screen shows while a browser sign-in is pending: what to do in the browser
// (or that the sign-in is being completed), then "Open browser again" and "Cancel", both
// disabled while it is being completed. One group for screen readers, its children kept.
class WaitingForBrowser : public QWidget {
    Q_OBJECT

public:
    struct Data {
        SignInProvider provider = SignInProvider::apple;
        bool isWorking = false;

        friend bool operator==(const Data&, const Data&) = default;
    };

    struct Callbacks {
        std::function<void()> reopen;
        std::function<void()> cancel;
    };

    static constexpr int spacing = 8;
    static constexpr int actionSpacing = 16;

    WaitingForBrowser(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    void setData(Data data);
    QString text() const;
    QAbstractButton* reopenButton() const { return m_reopen; }
    QAbstractButton* cancelButton() const { return m_cancel; }

private:
    TextLabel* m_text;
    QWidget* m_actions;
    QAbstractButton* m_reopen;
    QAbstractButton* m_cancel;
};

} // namespace ondrila
