#pragma once
// The failure of every operation of the cross-game social services: a reply whose result is not a success, or a step
// that cannot go on. The message is the only payload (it names the failing reply's result); a screen shows a text key
// of its own and hands the exception to the host's error callback. The inner failure, when there is one, is the
// exception that caused this one.
//
//     promise->Reject(Promises::MakeException<SocialException>("Failed to get profile with result: ERROR_UNKNOWN"));

#include "platform/promises/Exceptions.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Platform::CrossGameSocial
{

class SocialException : public std::runtime_error
{
public:
    explicit SocialException(const std::string& message) : std::runtime_error(message) {}
    SocialException(const std::string& message, Promises::ExceptionPtr innerException)
        : std::runtime_error(message), m_innerException(std::move(innerException))
    {
    }

    // None when the failure has no cause of its own.
    [[nodiscard]] const Promises::ExceptionPtr& InnerException() const { return m_innerException; }

private:
    Promises::ExceptionPtr m_innerException;
};

} // namespace Corvane::Platform::CrossGameSocial
