#pragma once
// Debug checks for our own invariants. A failed check writes "Assert failed" or "Assert failed: {message}" at level
// Assert (Fatal for FatalAssert) to the given group, or to "core.dbg", and returns: checks never throw or stop the
// caller, so the code after a check copes with the failed condition itself. Any thread.
//
//     if (!Dbg::Check(index < m_slots.size(), "slot {0} of {1}", index, m_slots.size()))
//         return;

#include "core/Format.h"
#include "core/LogGroup.h"

#include <string_view>

namespace Ruvadi::Core
{

class DbgInternal
{
public:
    // The default group of the checks: "core.dbg", level Error, with stack traces.
    [[nodiscard]] static const LogGroup& Log();
    // group may be null (the default group); message may be empty (no details).
    static bool Assert(const LogGroup* group, bool condition, std::string_view message, bool fatal);
};

class Dbg
{
public:
    static void Assert(bool condition) { DbgInternal::Assert(nullptr, condition, {}, false); }
    template <typename... Args> static void Assert(bool condition, std::string_view format, const Args&... args)
    {
        Run(nullptr, condition, false, format, args...);
    }
    static void Assert(const LogGroup& group, bool condition) { DbgInternal::Assert(&group, condition, {}, false); }
    template <typename... Args>
    static void Assert(const LogGroup& group, bool condition, std::string_view format, const Args&... args)
    {
        Run(&group, condition, false, format, args...);
    }

    // Returns the condition, so the caller can skip the work that depended on it.
    static bool Check(bool condition) { return DbgInternal::Assert(nullptr, condition, {}, false); }
    template <typename... Args> static bool Check(bool condition, std::string_view format, const Args&... args)
    {
        return Run(nullptr, condition, false, format, args...);
    }
    static bool Check(const LogGroup& group, bool condition)
    {
        return DbgInternal::Assert(&group, condition, {}, false);
    }
    template <typename... Args>
    static bool Check(const LogGroup& group, bool condition, std::string_view format, const Args&... args)
    {
        return Run(&group, condition, false, format, args...);
    }

    static void FatalAssert(bool condition) { DbgInternal::Assert(nullptr, condition, {}, true); }
    template <typename... Args> static void FatalAssert(bool condition, std::string_view format, const Args&... args)
    {
        Run(nullptr, condition, true, format, args...);
    }
    static void FatalAssert(const LogGroup& group, bool condition) { DbgInternal::Assert(&group, condition, {}, true); }
    template <typename... Args>
    static void FatalAssert(const LogGroup& group, bool condition, std::string_view format, const Args&... args)
    {
        Run(&group, condition, true, format, args...);
    }

private:
    template <typename... Args>
    static bool Run(const LogGroup* group, bool condition, bool fatal, std::string_view format, const Args&... args)
    {
        if (condition)
            return true;
        if constexpr (sizeof...(Args) == 0)
            return DbgInternal::Assert(group, condition, format, fatal);
        else
            return DbgInternal::Assert(group, condition, Core::Format(format, args...), fatal);
    }
};

} // namespace Ruvadi::Core
