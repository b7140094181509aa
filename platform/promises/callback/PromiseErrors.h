#pragma once
// The errors the callback promise library throws: a missing callback or child, and a handler failure wrapped with
// the step it happened in (the cause stays reachable through InnerException).

#include <exception>
#include <stdexcept>
#include <string>

namespace Corvane::Platform::Promises::Callback
{

class ArgumentNullException : public std::invalid_argument
{
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), m_paramName(paramName)
    {
    }
    ArgumentNullException(const std::string& paramName, const std::string& message)
        : std::invalid_argument(message), m_paramName(paramName)
    {
    }
    [[nodiscard]] const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

class HandlerException : public std::runtime_error
{
public:
    HandlerException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), m_inner(std::move(inner))
    {
    }
    [[nodiscard]] const std::exception_ptr& InnerException() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace Corvane::Platform::Promises::Callback
