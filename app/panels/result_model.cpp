#include "app/panels/result_model.h"

namespace ondrila {

ResultModel::ResultModel(QObject* parent)
    : QObject(parent)
{
}

void ResultModel::setTitle(QString title)
{
    if (title == m_title)
        return;
    m_title = std::move(title);
    Q_EMIT titleChanged();
}

void ResultModel::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = std::move(symbol);
    Q_EMIT symbolChanged();
}

void ResultModel::setTheme(const ActionTheme& theme)
{
    m_theme = theme;
    Q_EMIT themeChanged();
}

void ResultModel::setText(QString text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    Q_EMIT textChanged();
}

void ResultModel::setActions(std::vector<Action> actions)
{
    if (actions == m_actions)
        return;
    m_actions = std::move(actions);
    Q_EMIT actionsChanged();
}

void ResultModel::setDismissKey(QString dismissKey)
{
    if (dismissKey == m_dismissKey)
        return;
    m_dismissKey = std::move(dismissKey);
    Q_EMIT dismissKeyChanged();
}

void ResultModel::setPresentation(int presentation)
{
    if (presentation == m_presentation)
        return;
    m_presentation = presentation;
    Q_EMIT presentationChanged();
}

} // namespace ondrila
