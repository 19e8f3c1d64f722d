#pragma once

#include <QByteArray>

// QString is not among what QByteArray brings.
struct BytesLeaningOnString {
    QByteArray data;
    QString text;
};
