#pragma once

#include <dlfcn.h>

namespace ondrila {

// Points `function` at the function `name` of a library opened with dlopen; false when the
// library lacks it (dlerror() says why).
template<typename F>
bool resolveSymbol(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

} // namespace ondrila
