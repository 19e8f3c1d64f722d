#pragma once

#include "core/api/quick_action.h"
#include "core/api/user_action.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace ondrila::OndrilaSchemaV3 {

// Told of every write of a row's field, also when the value does not change.
using FieldObserver = std::function<void(QStringView field)>;

// A cached catalogue action: the row of the CachedAction table.
class CachedAction {
public:
    // A new row with the declared defaults (summary "", category "other", not a default, no
    // param), not yet stored.
    CachedAction() = default;
    // A new row holding the action at `position`.
    CachedAction(const QuickAction& action, qint64 position, FieldObserver observer = {});

    // Copies every field but `id` from the action, each through its setter.
    void update(const QuickAction& action, qint64 position);
    // The action the row holds: an unknown category reads as other, a param other than
    // "targetLanguage" as none.
    QuickAction toQuickAction() const;

    const QString& id() const { return id_; }
    const QString& label() const { return label_; }
    const QString& symbol() const { return symbol_; }
    const QString& summary() const { return summary_; }
    const QString& category() const { return category_; }
    bool isDefault() const { return isDefault_; }
    const std::optional<QString>& param() const { return param_; }
    qint64 position() const { return position_; }

    void setId(const QString& value);
    void setLabel(const QString& value);
    void setSymbol(const QString& value);
    void setSummary(const QString& value);
    void setCategory(const QString& value);
    void setIsDefault(bool value);
    void setParam(const std::optional<QString>& value);
    void setPosition(qint64 value);

private:
    void written(QStringView field) const;

    QString id_;
    QString label_;
    QString symbol_;
    QString summary_;
    QString category_ = QStringLiteral("other");
    bool isDefault_ = false;
    std::optional<QString> param_;
    qint64 position_ = 0;
    FieldObserver observer_;
};

// A cached entry of the user's list: the row of the CachedUserAction table.
class CachedUserAction {
public:
    // A new row with the declared defaults (no builtinId, param or instruction; enabled).
    CachedUserAction() = default;
    CachedUserAction(const UserAction& action, qint64 position, FieldObserver observer = {});

    void update(const UserAction& action, qint64 position);
    UserAction toUserAction() const;

    const QString& id() const { return id_; }
    const std::optional<QString>& builtinId() const { return builtinId_; }
    const QString& label() const { return label_; }
    const QString& symbol() const { return symbol_; }
    const std::optional<QString>& param() const { return param_; }
    const std::optional<QString>& instruction() const { return instruction_; }
    qint64 position() const { return position_; }
    bool enabled() const { return enabled_; }

    void setId(const QString& value);
    void setBuiltinId(const std::optional<QString>& value);
    void setLabel(const QString& value);
    void setSymbol(const QString& value);
    void setParam(const std::optional<QString>& value);
    void setInstruction(const std::optional<QString>& value);
    void setPosition(qint64 value);
    void setEnabled(bool value);

private:
    void written(QStringView field) const;

    QString id_;
    std::optional<QString> builtinId_;
    QString label_;
    QString symbol_;
    std::optional<QString> param_;
    std::optional<QString> instruction_;
    qint64 position_ = 0;
    bool enabled_ = true;
    FieldObserver observer_;
};

} // namespace ondrila::OndrilaSchemaV3
