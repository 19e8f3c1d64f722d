#pragma once

#include "core/auth/auth_model.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace ondrila {

class AppEnvironment;
class OndrilaButton;
class SettingsSection;

// The Account page: who is signed in, the way to Plan & billing and "Sign Out"; the developer
// mode's label; or, signed out, "Sign In", which closes Settings so the window's sign-in screen
// shows. It follows the account's status and name.
class AccountSettings : public QWidget {
    Q_OBJECT

public:
    struct Data {
        AuthModel::Status::Kind kind = AuthModel::Status::Kind::signedOut;
        QString label; // the account's name, or the developer mode's label

        static Data of(const AuthModel& auth);
        friend bool operator==(const Data&, const Data&) = default;
    };

    struct Callbacks {
        std::function<void()> showPlan; // switches Settings to Plan & billing
        std::function<void()> signOut;
        std::function<void()> closeSettings;
    };

    explicit AccountSettings(AppEnvironment& environment, QWidget* parent = nullptr);
    // Shows `data` and follows nothing.
    AccountSettings(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    const std::vector<SettingsSection*>& sections() const { return m_sections; }
    // The button of each state, null in the others.
    OndrilaButton* planButton() const { return m_plan; }
    OndrilaButton* signOutButton() const { return m_signOut; }
    OndrilaButton* signInButton() const { return m_signIn; }
    // The account's name, or the developer mode's label.
    QLabel* accountLabel() const { return m_label; }

private:
    void build();
    OndrilaButton* button(const QString& title, bool destructive, const std::function<void()>& action);

    Data m_data;
    Callbacks m_callbacks;
    QVBoxLayout* m_column;
    std::vector<SettingsSection*> m_sections;
    OndrilaButton* m_plan = nullptr;
    OndrilaButton* m_signOut = nullptr;
    OndrilaButton* m_signIn = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace ondrila
