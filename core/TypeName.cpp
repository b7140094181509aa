/*
 * Demangles through the C++ ABI and returns the input unchanged when that fails.
 */
#include "core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Ruvadi::Core
{

std::string Demangle(const char* mangled)
{
    int status = 0;
    // The demangler mallocs its result, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    if (status != 0 || !demangled)
        return mangled;
    return demangled.get();
}

} // namespace Ruvadi::Core
