#pragma once

#include "core/api/ondrila_api.h"
#include "core/stores/action_item.h"

#include <optional>

namespace ondrila {

// Runs a Quick Action, or a free instruction, on selected text and gives the edited text.
class EditAction {
public:
    // The item's label, followed by " · " and the language when one was chosen.
    static QString title(const QString& label, const std::optional<QString>& language);
    // The request for an item; throws APIError::badRequest for a blank or too long selection and
    // for a translation without a language.
    static EditRequest request(const ActionItem& item, const QString& text, const std::optional<QString>& language,
                               const std::optional<QString>& locale, const std::optional<QString>& app);
    // The locale when it holds 1 to 16 UTF-16 units, else none.
    static std::optional<QString> sentLocale(const std::optional<QString>& locale);

    explicit EditAction(OndrilaAPI& api);

    QCoro::Task<QString> run(ActionItem item, QString text, std::optional<QString> language,
                             std::optional<QString> locale, std::optional<QString> app, std::stop_token stop = {});
    QCoro::Task<QString> run(QString instruction, QString text, std::optional<QString> locale,
                             std::optional<QString> app, std::stop_token stop = {});

private:
    OndrilaAPI& m_api;
};

} // namespace ondrila
