#pragma once
// How a future of the login tests ended: Watch registers the handlers and disposes the future; the outcome fills in
// when the future completes. Test-only.

#include "platform/debugging/AssertException.h"
#include "platform/promises/Future.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Auth::Testing
{

// A value, or the failure's message and whether it was an assertion failure.
template <typename T> struct Outcome
{
    bool Completed = false;
    std::optional<T> Value;
    std::string Failure;
    bool AssertFailure = false;
};

template <typename T> void RecordFailure(Outcome<T>& outcome, const Promises::ExceptionPtr& error)
{
    outcome.Completed = true;
    outcome.Failure = error->what();
    outcome.AssertFailure = dynamic_cast<const Debugging::AssertException*>(error.get()) != nullptr;
}

template <typename T> std::shared_ptr<Outcome<T>> Watch(Promises::Future<T> future)
{
    auto outcome = std::make_shared<Outcome<T>>();
    future
        .OnSucceeded(
            [outcome](const T& value)
            {
                outcome->Completed = true;
                outcome->Value = value;
            })
        .OnFailed([outcome](const Promises::ExceptionPtr& error) { RecordFailure(*outcome, error); })
        .Dispose();
    return outcome;
}

// An untyped future: the value tells only that it succeeded.
inline std::shared_ptr<Outcome<bool>> Watch(Promises::Future<> future)
{
    auto outcome = std::make_shared<Outcome<bool>>();
    future
        .OnSucceeded(
            [outcome]
            {
                outcome->Completed = true;
                outcome->Value = true;
            })
        .OnFailed([outcome](const Promises::ExceptionPtr& error) { RecordFailure(*outcome, error); })
        .Dispose();
    return outcome;
}

} // namespace Corvane::Platform::Auth::Testing
