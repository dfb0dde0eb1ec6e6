#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

SharedLibrary::~SharedLibrary() {
    // Left loaded: what it started (threads, handlers at exit) may outlive this object.
}

bool SharedLibrary::Open() {
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) Log::Warning("SharedLibrary: cannot load " + soname_ + ": " + dlerror());
    });
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol) Log::Warning("SharedLibrary: " + soname_ + " has no " + name);
    return symbol;
}

}  // namespace engine
