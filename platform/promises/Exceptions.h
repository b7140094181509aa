#pragma once
// The failure values carried by pooled futures. A failure is an exception object shared between every future that
// reports it; nothing in the promise library throws it. Code tests its kind with dynamic_cast (or IsCancellation).

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Promises
{

using ExceptionPtr = std::shared_ptr<const std::exception>;

// A promise given up before it produced its result. Carries no message of its own.
class PromiseCancelledException : public std::exception
{
public:
    [[nodiscard]] const char* what() const noexcept override
    {
        return "Exception of type 'Corvane.Platform.Promises.PromiseCancelledException' was thrown.";
    }
};

// Several failures joined into one, in the order they arrived.
class AggregateException : public std::exception
{
public:
    explicit AggregateException(std::vector<ExceptionPtr> inner) : m_inner(std::move(inner)) {}
    [[nodiscard]] const std::vector<ExceptionPtr>& InnerExceptions() const { return m_inner; }
    [[nodiscard]] const char* what() const noexcept override { return "One or more errors occurred."; }

private:
    std::vector<ExceptionPtr> m_inner;
};

// A call that is never allowed in the object's current state (the one usage error the library throws).
class InvalidOperationException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// True for a PromiseCancelledException or any kind derived from it.
[[nodiscard]] inline bool IsCancellation(const ExceptionPtr& exception)
{
    return dynamic_cast<const PromiseCancelledException*>(exception.get()) != nullptr;
}

template <typename E, typename... Args> [[nodiscard]] ExceptionPtr MakeException(Args&&... args)
{
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

} // namespace Corvane::Platform::Promises
