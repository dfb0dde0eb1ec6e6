/*
 * Turns a type's runtime name into readable text by demangling it and keeping what follows the
 * last "::".
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The unqualified name of a type, as written in code ("Utils").
template <class T>
std::string TypeName() {
    const char* mangled = typeid(T).name();
    int status = 0;
    // The demangled buffer comes from malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
