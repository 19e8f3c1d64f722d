#include "devserver/dev_fault_spec.h"

namespace ondrila {
namespace {

std::optional<bool> parseSwitch(const QString& value, bool hasValue)
{
    if (!hasValue || value == u"1" || value == u"true")
        return true;
    if (value == u"0" || value == u"false")
        return false;
    return std::nullopt;
}

} // namespace

std::optional<DevFault> parseDevFault(const QString& text, QString& error)
{
    DevFault fault;
    QString rest = text;
    while (!rest.isEmpty()) {
        QString item = rest;
        if (!rest.startsWith(u"body=")) {
            const qsizetype comma = rest.indexOf(u',');
            item = comma < 0 ? rest : rest.first(comma);
            rest = comma < 0 ? QString() : rest.sliced(comma + 1);
        } else {
            rest.clear();
        }
        const qsizetype equals = item.indexOf(u'=');
        const QString key = equals < 0 ? item : item.first(equals);
        const QString value = equals < 0 ? QString() : item.sliced(equals + 1);
        const bool hasValue = equals >= 0;

        bool ok = true;
        if (key == u"path") {
            fault.path = value;
        } else if (key == u"method") {
            fault.method = value.toUpper();
        } else if (key == u"status") {
            fault.status = value.toInt(&ok);
            ok = ok && fault.status >= 100 && fault.status <= 599;
        } else if (key == u"delay") {
            fault.delay = std::chrono::milliseconds(value.toUInt(&ok));
        } else if (key == u"retryAfter") {
            fault.retryAfter = value.toUtf8();
        } else if (key == u"serverTiming") {
            fault.serverTiming = value.toUtf8();
        } else if (key == u"body") {
            fault.body = value.toUtf8();
        } else {
            bool* const flag = key == u"answerBeforeBodyEnds" ? &fault.answerBeforeBodyEnds
                               : key == u"stopReading"        ? &fault.stopReading
                               : key == u"refuseSocket"       ? &fault.refuseSocket
                               : key == u"noAnswer"           ? &fault.noAnswer
                               : key == u"stall"              ? &fault.stall
                                                              : nullptr;
            if (!flag) {
                error = QStringLiteral("unknown fault key \"%1\"").arg(key);
                return std::nullopt;
            }
            const std::optional<bool> on = parseSwitch(value, hasValue);
            ok = on.has_value();
            *flag = on.value_or(false);
        }
        if (!ok) {
            error = QStringLiteral("invalid value \"%1\" for fault key \"%2\"").arg(value, key);
            return std::nullopt;
        }
    }
    return fault;
}

} // namespace ondrila
