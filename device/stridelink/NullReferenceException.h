#pragma once
// Raised at once, on the caller's frame, by an operation that was called on an object that is not there (the
// developer facility without a current instance). A caller's mistake, not a failure of the operation: it never
// travels inside a future.

#include <stdexcept>
#include <string>

namespace Corvane::Platform::StrideLink
{

class NullReferenceException : public std::logic_error
{
public:
    explicit NullReferenceException(const std::string& message) : std::logic_error(message) {}
};

} // namespace Corvane::Platform::StrideLink
