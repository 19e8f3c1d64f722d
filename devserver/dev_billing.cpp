#include "devserver/dev_billing.h"

#include <QRandomGenerator>

namespace ondrila {

QString DevBilling::newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

} // namespace ondrila
