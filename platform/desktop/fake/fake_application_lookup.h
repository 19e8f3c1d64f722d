#pragma once

#include "platform/desktop/application_lookup.h"

#include <QHash>

namespace ondrila {

class FakeApplicationLookup : public ApplicationLookup {
public:
    QHash<QString, QString> names;

    QString name(const QString& app) const override { return names.value(app); }
};

} // namespace ondrila
