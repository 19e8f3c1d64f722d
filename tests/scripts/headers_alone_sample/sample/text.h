#pragma once

#include <QString>

struct Text {
    QString value;
};
