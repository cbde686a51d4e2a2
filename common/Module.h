#pragma once
#include <type_traits>

// Some libraries take long to load and serve only a few commands: qpdf (Save as PDF), libzip (Word
// and OpenDocument files), Qt Network and libsodium (the update check) and Enchant (spelling).
// Each is linked by a small module of the program's own, which is loaded the first time one of
// its functions is asked for, so that the program starts without them. A module is found as the
// program's libraries are, through the program's run path (its lib/kova folder).
//
// A module's functions have C linkage and are declared in a header that the module and its
// callers share; the caller names the declared function, which gives the pointer its type.

// The address of a function of a module; loads the module the first time. Throws EKovaError
// naming the module when it or the function cannot be found.
void* ModuleSymbol(const char* module, const char* symbol);

template <typename TFunction> TFunction* ModuleFunction(const char* module, const char* symbol)
{
    static_assert(std::is_function_v<TFunction>);
    return reinterpret_cast<TFunction*>(ModuleSymbol(module, symbol));
}

// The function of that name in the module, typed by its declaration.
#define KOVA_MODULE_FUNCTION(module, function) ModuleFunction<decltype(function)>(module, #function)
