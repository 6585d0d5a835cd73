/*
 * Turns a compiler type name into readable text, falling back to the raw name when demangling
 * fails.
 */
#include "furniture/SaveRecord.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pomelu {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer needs free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    constexpr std::string_view prefix = "pomelu::";
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

}  // namespace pomelu
