#include "core/stores/cached_rows.h"

namespace ondrila::OndrilaSchemaV3 {
namespace {

std::optional<QString> encodedParam(const std::optional<QuickAction::Param>& param)
{
    if (!param)
        return std::nullopt;
    return rawValue(*param);
}

std::optional<QuickAction::Param> decodedParam(const std::optional<QString>& param)
{
    return param ? fromRawValue<QuickAction::Param>(*param) : std::nullopt;
}

} // namespace

CachedAction::CachedAction(const QuickAction& action, qint64 position, FieldObserver observer)
    : observer_(std::move(observer))
{
    setId(action.id);
    setLabel(action.label);
    setSymbol(action.symbol);
    setPosition(position);
    update(action, position);
}

void CachedAction::update(const QuickAction& action, qint64 position)
{
    setLabel(action.label);
    setSymbol(action.symbol);
    setSummary(action.summary);
    setCategory(rawValue(action.category));
    setIsDefault(action.isDefault);
    setParam(encodedParam(action.param));
    setPosition(position);
}

QuickAction CachedAction::toQuickAction() const
{
    return {.id = id_,
            .label = label_,
            .symbol = symbol_,
            .summary = summary_,
            .category = fromRawValue<QuickAction::Category>(category_).value_or(QuickAction::Category::other),
            .isDefault = isDefault_,
            .param = decodedParam(param_)};
}

void CachedAction::written(QStringView field) const
{
    if (observer_)
        observer_(field);
}

void CachedAction::setId(const QString& value) { id_ = value; written(u"id"); }
void CachedAction::setLabel(const QString& value) { label_ = value; written(u"label"); }
void CachedAction::setSymbol(const QString& value) { symbol_ = value; written(u"symbol"); }
void CachedAction::setSummary(const QString& value) { summary_ = value; written(u"summary"); }
void CachedAction::setCategory(const QString& value) { category_ = value; written(u"category"); }
void CachedAction::setIsDefault(bool value) { isDefault_ = value; written(u"isDefault"); }
void CachedAction::setParam(const std::optional<QString>& value) { param_ = value; written(u"param"); }
void CachedAction::setPosition(qint64 value) { position_ = value; written(u"position"); }

CachedUserAction::CachedUserAction(const UserAction& action, qint64 position, FieldObserver observer)
    : observer_(std::move(observer))
{
    setId(action.id);
    setLabel(action.label);
    setSymbol(action.symbol);
    setPosition(position);
    update(action, position);
}

void CachedUserAction::update(const UserAction& action, qint64 position)
{
    setBuiltinId(action.builtinId);
    setLabel(action.label);
    setSymbol(action.symbol);
    setParam(encodedParam(action.param));
    setInstruction(action.instruction);
    setEnabled(action.enabled);
    setPosition(position);
}

UserAction CachedUserAction::toUserAction() const
{
    return {.id = id_,
            .builtinId = builtinId_,
            .label = label_,
            .symbol = symbol_,
            .param = decodedParam(param_),
            .instruction = instruction_,
            .enabled = enabled_};
}

void CachedUserAction::written(QStringView field) const
{
    if (observer_)
        observer_(field);
}

void CachedUserAction::setId(const QString& value) { id_ = value; written(u"id"); }
void CachedUserAction::setBuiltinId(const std::optional<QString>& value) { builtinId_ = value; written(u"builtinId"); }
void CachedUserAction::setLabel(const QString& value) { label_ = value; written(u"label"); }
void CachedUserAction::setSymbol(const QString& value) { symbol_ = value; written(u"symbol"); }
void CachedUserAction::setParam(const std::optional<QString>& value) { param_ = value; written(u"param"); }
void CachedUserAction::setInstruction(const std::optional<QString>& value) { instruction_ = value; written(u"instruction"); }
void CachedUserAction::setPosition(qint64 value) { position_ = value; written(u"position"); }
void CachedUserAction::setEnabled(bool value) { enabled_ = value; written(u"enabled"); }

} // namespace ondrila::OndrilaSchemaV3
