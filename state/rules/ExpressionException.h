#pragma once
// The error of condition and expression evaluation: a node the client does not evaluate, an invalid operator, a
// variable the caller's provider does not hold or holds with another type. Thrown to the caller of the evaluators,
// whose frame or listener guard logs it.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Ruvadi::State::Rules
{

class ExpressionException : public std::runtime_error
{
public:
    ExpressionException() : std::runtime_error("Expression evaluation failed.") {}
    explicit ExpressionException(const std::string& message) : std::runtime_error(message) {}
    // inner is the error that caused this one (what() tells only this one's message).
    ExpressionException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), m_inner(std::move(inner))
    {
    }

    [[nodiscard]] const std::exception_ptr& Inner() const noexcept { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace Ruvadi::State::Rules
