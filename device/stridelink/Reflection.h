#pragma once
// A trace aid for call sites the tracker may want to follow: it produces no output and evaluates nothing beyond its
// arguments. Any thread.

#include <string_view>

namespace Corvane::Platform::StrideLink::Util
{

class Reflection
{
public:
    template <typename... Args> static void LogCall(std::string_view /*category*/, const Args&... /*arguments*/) {}
};

} // namespace Corvane::Platform::StrideLink::Util
