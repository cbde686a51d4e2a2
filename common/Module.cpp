#include "common/Module.h"

#include "common/KovaError.h"

#include <dlfcn.h>

namespace {

// The loader's reason names the module's file.
[[noreturn]] void ThrowMissing()
{
    throw EKovaError(QStringLiteral("A part of KOVA that this needs is missing or damaged; "
                                    "installing KOVA again mends it.\n\n") +
                     QString::fromLocal8Bit(dlerror()));
}

} // namespace

void* ModuleSymbol(const char* module, const char* symbol)
{
    // Loaded once and never unloaded: the loader counts the handles, so asking again is cheap.
    void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        ThrowMissing();
    void* address = dlsym(handle, symbol);
    if (!address)
        ThrowMissing();
    return address;
}
