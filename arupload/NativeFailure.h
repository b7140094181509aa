#pragma once
// A failure that the native upload library reported for one of its operations, raised on the application side once
// the operation has returned. One type for every kind, with the kind, the message, the argument's name for the
// three argument kinds, and the failure that was pending when this one was reported (its cause), if any.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Chaffwind
{

enum class FailureKind : std::int32_t
{
    Application = 0,
    Arithmetic = 1,
    DivideByZero = 2,
    IndexOutOfRange = 3,
    InvalidCast = 4,
    InvalidOperation = 5,
    IO = 6,
    NullReference = 7,
    OutOfMemory = 8,
    Overflow = 9,
    System = 10,
    Argument = 11,
    ArgumentNull = 12,
    ArgumentOutOfRange = 13,
};

[[nodiscard]] std::string_view ToString(FailureKind kind);
// The kinds that carry the name of the argument at fault.
[[nodiscard]] constexpr bool NamesArgument(FailureKind kind)
{
    return kind == FailureKind::Argument || kind == FailureKind::ArgumentNull ||
           kind == FailureKind::ArgumentOutOfRange;
}

class NativeFailure : public std::runtime_error
{
public:
    NativeFailure(FailureKind kind, const std::string& message, std::string paramName = {},
                  std::shared_ptr<const NativeFailure> cause = nullptr);

    [[nodiscard]] FailureKind Kind() const { return m_kind; }
    [[nodiscard]] const std::string& ParamName() const { return m_paramName; }
    [[nodiscard]] const std::shared_ptr<const NativeFailure>& Cause() const { return m_cause; }

private:
    FailureKind m_kind;
    std::string m_paramName;
    std::shared_ptr<const NativeFailure> m_cause;
};

} // namespace Chaffwind
