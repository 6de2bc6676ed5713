#pragma once
// Looking up a function in a library opened with dlopen, for libraries loaded when first used.
#include <dlfcn.h>

namespace engine {

// Sets `target` to the library's function `name`; false when the library lacks it.
template <class F>
bool bindSymbol(void* library, const char* name, F& target) {
    target = reinterpret_cast<F>(dlsym(library, name));
    return target != nullptr;
}

}  // namespace engine
