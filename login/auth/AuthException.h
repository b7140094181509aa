#pragma once
// The exception type of the login libraries, carried inside failed futures (never thrown across a frame or a
// listener). Any thread.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Platform::Auth
{

class AuthException : public std::runtime_error
{
public:
    AuthException() : std::runtime_error("AuthException") {}
    explicit AuthException(const std::string& message) : std::runtime_error(message) {}
    AuthException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), m_inner(std::move(inner))
    {
    }

    // The exception that caused this one, or null.
    [[nodiscard]] const std::exception_ptr& InnerException() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace Corvane::Platform::Auth
