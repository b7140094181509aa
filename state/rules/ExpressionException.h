#pragma once
// The error of condition and expression evaluation: a node the client does not evaluate, an invalid operator, a
// variable the caller's provider does not hold or holds with another type. Thrown only inside an evaluation, by the
// evaluators' walks and the variable providers they call, and caught in exactly one place, CatchEvaluationError
// below, which the evaluators' public entries (IConditionalManager::Evaluate, INumExpressionManager::Evaluate) wrap
// their walk in: their callers receive the failure as a Core::Result, never as an exception.

#include "core/ErrorCode.h"
#include "core/Result.h"
#include "state/api/StateNotFoundError.h"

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
    // The failure of a nested evaluation that came back as a value, carried on with its code.
    explicit ExpressionException(const Core::Error& error) : std::runtime_error(error.Message), m_code(error.Code) {}
    // inner is the error that caused this one (what() tells only this one's message).
    ExpressionException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), m_inner(std::move(inner))
    {
    }

    [[nodiscard]] const std::exception_ptr& Inner() const noexcept { return m_inner; }
    [[nodiscard]] Core::ErrorCode Code() const noexcept { return m_code; }

private:
    std::exception_ptr m_inner;
    Core::ErrorCode m_code = Core::ErrorCode::InvalidInput;
};

// Runs one evaluation and hands its failure to the caller as a value: an ExpressionException keeps its code
// (InvalidInput unless a nested evaluation gave another) and message; a required template missing behind the walk's
// lookups (StateNotFoundError) is NotFound with the lookup's message. Any other exception is a bug of ours and goes
// on to the caller's frame or listener guard.
template <class T, class Walk> [[nodiscard]] Core::Result<T> CatchEvaluationError(Walk&& walk)
{
    try
    {
        return Core::Result<T>(std::forward<Walk>(walk)());
    }
    catch (const ExpressionException& e)
    {
        return Core::Result<T>::Fail(e.Code(), e.what());
    }
    catch (const StateNotFoundError& e)
    {
        return Core::Result<T>::Fail(Core::ErrorCode::NotFound, e.what());
    }
}

// The value of a nested evaluation, or its failure thrown on to the walk's own CatchEvaluationError.
template <class T> [[nodiscard]] T ValueOrThrow(Core::Result<T> result)
{
    if (!result)
        throw ExpressionException(result.Error());
    return std::move(result).Value();
}

} // namespace Ruvadi::State::Rules
