#pragma once
// The exception platform code raises for a broken contract where it cannot go on (Assert itself never raises it).

#include "core/Format.h"

#include <stdexcept>
#include <string>

namespace Corvane::Platform::Debugging
{

class AssertException : public std::runtime_error
{
public:
    explicit AssertException(const std::string& message) : std::runtime_error(message) {}
    template <typename... Args>
    requires(sizeof...(Args) > 0) AssertException(std::string_view format, const Args&... args)
        : std::runtime_error(Ruvadi::Core::Format(format, args...))
    {
    }
};

} // namespace Corvane::Platform::Debugging
