#pragma once
// The tracker's failure kind, carried inside failed futures (never thrown across a frame or a native callback):
// no message, a message, or a message and the failure that caused it.

#include "platform/promises/Exceptions.h"

#include <stdexcept>
#include <string>

namespace Corvane::Platform::StrideLink
{

class StrideLinkException : public std::runtime_error
{
public:
    StrideLinkException() : std::runtime_error("Exception of type 'StrideLinkException' was thrown.") {}
    explicit StrideLinkException(const std::string& message) : std::runtime_error(message) {}
    StrideLinkException(const std::string& message, Promises::ExceptionPtr inner)
        : std::runtime_error(message), m_inner(std::move(inner))
    {
    }
    [[nodiscard]] const Promises::ExceptionPtr& InnerException() const { return m_inner; }

private:
    Promises::ExceptionPtr m_inner;
};

// The message of a future's failure, for log lines.
[[nodiscard]] inline std::string MessageOf(const Promises::ExceptionPtr& failure)
{
    return failure != nullptr ? failure->what() : "(no failure)";
}

// A new failure for a future.
[[nodiscard]] inline Promises::ExceptionPtr MakeStrideLinkException(const std::string& message)
{
    return Promises::MakeException<StrideLinkException>(message);
}

} // namespace Corvane::Platform::StrideLink
