#include "sample/owner.h"
