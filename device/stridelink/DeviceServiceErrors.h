#pragma once
// The device services' usage errors as values (core's Result), in the forms a caller can tell apart: an invalid
// argument names its parameter, an invalid operation says what is missing, and an object-disposed error names the
// object that went. The message texts are the tracker's own; nothing here is thrown.

#include "core/Result.h"

#include <string>
#include <string_view>

namespace Corvane::Platform::StrideLink
{

// Invalid argument: "Duration must be positive (Parameter 'durationS')".
[[nodiscard]] inline Ruvadi::Core::Error ArgumentError(std::string_view message, std::string_view parameter)
{
    return {Ruvadi::Core::ErrorCode::InvalidInput,
            std::string(message) + " (Parameter '" + std::string(parameter) + "')"};
}

// Invalid operation: a call the object's state does not allow yet (or at all).
[[nodiscard]] inline Ruvadi::Core::Error InvalidOperationError(std::string message)
{
    return {Ruvadi::Core::ErrorCode::Unsupported, std::move(message)};
}

// A failure of the Android side (a Java exception, a class, field or answer that is missing).
[[nodiscard]] inline Ruvadi::Core::Error AndroidError(std::string message)
{
    return {Ruvadi::Core::ErrorCode::Unsupported, std::move(message)};
}

// Object disposed: "Provider has been deleted. Object name: 'StrideLinkProvider'."
[[nodiscard]] inline Ruvadi::Core::Error ObjectDisposedError(std::string_view objectName, std::string_view message)
{
    return {Ruvadi::Core::ErrorCode::NotFound,
            std::string(message) + " Object name: '" + std::string(objectName) + "'."};
}

} // namespace Corvane::Platform::StrideLink
