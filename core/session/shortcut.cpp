#include "core/session/shortcut.h"

#include <ostream>

namespace ondrila {
namespace {

QString additionValue(Shortcut::Addition addition)
{
    switch (addition) {
    case Shortcut::Addition::shift:
        return QStringLiteral("shift");
    case Shortcut::Addition::space:
        return QStringLiteral("space");
    }
    return QString();
}

std::optional<Shortcut::Addition> additionFrom(QStringView text)
{
    for (const auto addition : {Shortcut::Addition::shift, Shortcut::Addition::space}) {
        if (text == additionValue(addition))
            return addition;
    }
    return std::nullopt;
}

// Decimal digits only, at most 65535.
std::optional<quint16> keyCodeFrom(QStringView text)
{
    uint value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + uint(c.unicode() - u'0');
        if (value > 65535)
            return std::nullopt;
    }
    return quint16(value);
}

} // namespace

QString Shortcut::storageValue() const
{
    QString text = QString::number(key.keyCode());
    if (with)
        text += u'+' + additionValue(*with);
    return text;
}

std::optional<Shortcut> Shortcut::fromStorageValue(QStringView text)
{
    // At most two pieces: the text up to the first "+" after any leading ones, and the rest.
    qsizetype start = 0;
    while (start < text.size() && text[start] == u'+')
        ++start;
    const QStringView rest = text.mid(start);
    if (rest.isEmpty())
        return std::nullopt;
    const qsizetype plus = rest.indexOf(u'+');
    const QStringView first = plus < 0 ? rest : rest.left(plus);
    const QStringView second = plus < 0 ? QStringView() : rest.mid(plus + 1);

    const auto keyCode = keyCodeFrom(first);
    if (!keyCode)
        return std::nullopt;
    const auto key = TriggerKey::fromKeyCode(*keyCode);
    if (!key)
        return std::nullopt;
    if (second.isEmpty())
        return Shortcut {*key, std::nullopt};
    const auto addition = additionFrom(second);
    if (!addition)
        return std::nullopt;
    return Shortcut {*key, addition};
}

QStringList Shortcut::keyLabels() const
{
    QStringList labels {key.shortLabel()};
    if (with == Addition::shift)
        labels << QStringLiteral("⇧ Shift");
    else if (with == Addition::space)
        labels << QStringLiteral("Space");
    return labels;
}

void PrintTo(const Shortcut& shortcut, std::ostream* os)
{
    *os << shortcut.storageValue().toStdString();
}

} // namespace ondrila
