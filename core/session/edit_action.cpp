#include "core/session/edit_action.h"

#include "core/api/api_error.h"
#include "core/stores/action_limits.h"

using namespace Qt::StringLiterals;

namespace ondrila {

QString EditAction::title(const QString& label, const std::optional<QString>& language)
{
    if (!language)
        return label;
    return label + u" \u00B7 "_s + *language;
}

std::optional<QString> EditAction::sentLocale(const std::optional<QString>& locale)
{
    if (!locale || locale->isEmpty() || locale->size() > ActionLimits::maxLanguageCodeUTF16)
        return std::nullopt;
    return locale;
}

EditRequest EditAction::request(const ActionItem& item, const QString& text, const std::optional<QString>& language,
                                const std::optional<QString>& locale, const std::optional<QString>& app)
{
    ActionLimits::validateSelection(text);
    if (const auto* custom = std::get_if<ActionItem::Custom>(&item.kind))
        return EditRequest::userAction(custom->id, text, sentLocale(locale), app);
    const QuickAction& action = std::get<ActionItem::BuiltIn>(item.kind).action;
    std::optional<EditRequest::Params> params;
    if (action.param == QuickAction::Param::targetLanguage) {
        if (!language || language->isEmpty())
            throw APIError::badRequest(u"Choose a language to translate into."_s);
        params = EditRequest::Params {*language};
    }
    return EditRequest::builtIn(action.id, text, params, sentLocale(locale), app);
}

EditAction::EditAction(OndrilaAPI& api)
    : m_api(api)
{
}

QCoro::Task<QString> EditAction::run(ActionItem item, QString text, std::optional<QString> language,
                                     std::optional<QString> locale, std::optional<QString> app, std::stop_token stop)
{
    EditRequest sent = request(item, text, language, locale, app);
    QString edited = co_await m_api.edit(std::move(sent), std::move(stop));
    co_return edited;
}

QCoro::Task<QString> EditAction::run(QString instruction, QString text, std::optional<QString> locale,
                                     std::optional<QString> app, std::stop_token stop)
{
    ActionLimits::validateSelection(text);
    const QString validated = ActionLimits::validateInstruction(instruction);
    QString edited = co_await m_api.edit(EditRequest::freeInstruction(validated, text, sentLocale(locale), app),
                                         std::move(stop));
    co_return edited;
}

} // namespace ondrila
