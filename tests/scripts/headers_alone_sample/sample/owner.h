#pragma once

#include "sample/text.h"

#include <QObject>

struct Owner {
    QObject* parent = nullptr;
    Text text;
};
