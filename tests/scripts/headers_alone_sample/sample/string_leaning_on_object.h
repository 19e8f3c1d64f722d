#pragma once

#include <QString>

// QObject is not among what QString brings.
struct StringLeaningOnObject {
    QString name;
    QObject* parent = nullptr;
};
