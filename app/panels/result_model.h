#pragma once

#include "ui/design/action_theme.h"
#include "ui/hud/result_card.h"

#include <QObject>

#include <functional>
#include <vector>

namespace ondrila {

// What the result card shows, written by the session engine and read by the result panel view.
// Each setter announces its change only when the new value differs, except the theme's, which
// announces every assignment. A new presentation makes the view replace the card and play its
// entrance again.
class ResultModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(ondrila::ActionTheme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(std::vector<ondrila::ResultCard::Action> actions READ actions WRITE setActions NOTIFY actionsChanged)
    Q_PROPERTY(QString dismissKey READ dismissKey WRITE setDismissKey NOTIFY dismissKeyChanged)
    Q_PROPERTY(int presentation READ presentation WRITE setPresentation NOTIFY presentationChanged)

public:
    using Action = ResultCard::Action;

    explicit ResultModel(QObject* parent = nullptr);

    const QString& title() const { return m_title; }
    void setTitle(QString title);
    const QString& symbol() const { return m_symbol; }
    void setSymbol(QString symbol);
    const ActionTheme& theme() const { return m_theme; }
    void setTheme(const ActionTheme& theme);
    // Grows while an answer streams in.
    const QString& text() const { return m_text; }
    void setText(QString text);
    const std::vector<Action>& actions() const { return m_actions; }
    void setActions(std::vector<Action> actions);
    // The key-cap text named in the card's hint.
    const QString& dismissKey() const { return m_dismissKey; }
    void setDismissKey(QString dismissKey);
    int presentation() const { return m_presentation; }
    void setPresentation(int presentation);

    std::function<void(Action)> onAction = [](Action) {};
    std::function<void()> onClose = [] {};

Q_SIGNALS:
    void titleChanged();
    void symbolChanged();
    void themeChanged();
    void textChanged();
    void actionsChanged();
    void dismissKeyChanged();
    void presentationChanged();

private:
    QString m_title;
    QString m_symbol = QStringLiteral("sparkles");
    ActionTheme m_theme = ActionTheme::ask;
    QString m_text;
    std::vector<Action> m_actions {Action::copy};
    QString m_dismissKey = QStringLiteral("Fn");
    int m_presentation = 0;
};

} // namespace ondrila
