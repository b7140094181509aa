#pragma once
// The platform's contract checks. A failing check writes the assert message at Error on the default channel and
// returns: checks never throw in this client (FailBehavior is Logs), so the code after a check copes with the failed
// condition itself. Nothing is formatted while Error is disabled. Any thread.
//
//     Assert::IsNotNull(session, "no session for {0}", accountId);
//     Assert::IsEqual(expected, actual);

#include "core/Format.h"
#include "core/TypeName.h"
#include "platform/debugging/LogService.h"

#include <string_view>

namespace Corvane::Platform::Debugging
{

enum class FailBehavior
{
    Throws = 0,
    Logs = 1,
};

class Assert
{
public:
    static constexpr FailBehavior Behavior = FailBehavior::Logs;
    static constexpr std::string_view AssertMessageNoDetails =
        "Assert hit!\nYou might consider changing to use the debug versions of the corvane platform libraries for "
        "more context on this error";
    static constexpr std::string_view AssertMessageWithDetails =
        "Assert hit!  Details: {0}\nYou might consider changing to use the debug versions of the corvane platform "
        "libraries for more context on this error";

    static void Fail();
    template <typename... Args> static void Fail(std::string_view details, const Args&... args)
    {
        if (!LogService::IsLevelEnabled(LogLevel::Error))
            return;
        if constexpr (sizeof...(Args) == 0)
            LogService::LogMessage(LogService::DefaultChannel, LogLevel::Error, AssertMessageWithDetails, details);
        else
            LogService::LogMessage(LogService::DefaultChannel, LogLevel::Error, AssertMessageWithDetails,
                                   Ruvadi::Core::Format(details, args...));
    }

    static void That(bool condition)
    {
        if (!condition)
            Fail();
    }
    template <typename... Args> static void That(bool condition, std::string_view details, const Args&... args)
    {
        if (!condition)
            Fail(details, args...);
    }

    template <typename E, typename A> static void IsEqual(const E& expected, const A& actual)
    {
        if (!(expected == actual))
            Fail("Expected (left): {0}, Actual (right): {1}", expected, actual);
    }
    template <typename E, typename A> static void IsEqual(const E& expected, const A& actual, std::string_view message)
    {
        if (!(expected == actual))
            Fail("{0}\nExpected (left): {1}, Actual (right): {2}", message, expected, actual);
    }
    template <typename L, typename R> static void IsNotEqual(const L& left, const R& right)
    {
        if (left == right)
            Fail("Expected (left): {0}, Actual (right): {1}", left, right);
    }
    template <typename L, typename R> static void IsNotEqual(const L& left, const R& right, std::string_view message)
    {
        if (left == right)
            Fail("{0}\nExpected (left): {1}, Actual (right): {2}", message, left, right);
    }

    // For pointers, smart pointers and optionals: absent is null.
    template <typename T> static void IsNull(const T& value)
    {
        if (IsPresent(value))
            Fail("Expected given value to be null");
    }
    template <typename T, typename... Args>
    static void IsNull(const T& value, std::string_view details, const Args&... args)
    {
        if (IsPresent(value))
            Fail(details, args...);
    }
    template <typename T> static void IsNotNull(const T& value)
    {
        if (!IsPresent(value))
            Fail("Expected given value to be non-null");
    }
    template <typename T, typename... Args>
    static void IsNotNull(const T& value, std::string_view details, const Args&... args)
    {
        if (!IsPresent(value))
            Fail(details, args...);
    }

    // Swallows an exception of type E from the action; one of another type passes through unchanged; no
    // exception at all is a failed check.
    template <typename E, typename Action> static void Throws(Action&& action)
    {
        try
        {
            action();
        }
        catch (const E&)
        {
            return;
        }
        Fail("Expected to receive exception of type '{0}' but nothing was thrown", Ruvadi::Core::TypeName<E>());
    }
    template <typename Action> static void Throws(Action&& action)
    {
        Throws<std::exception>(std::forward<Action>(action));
    }

private:
    template <typename T> static bool IsPresent(const T& value)
    {
        if constexpr (requires { value.has_value(); })
            return value.has_value();
        else
            return value != nullptr;
    }
};

} // namespace Corvane::Platform::Debugging
