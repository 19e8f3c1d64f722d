#pragma once

#include "sample/owner.h"

// QWidget is not among what the owner's header brings.
struct OwnerLeaningOnWidget {
    Owner owner;
    QWidget window;
};
