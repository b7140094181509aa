#pragma once
// The outcome of a hand-written operation on wire messages: a value, or the kind of failure with a message.
// Operations on outside data report failures this way and never throw; the caller decides whether to log.
// Kept beside core's Result<T> on purpose: callers and tests tell these five failure kinds apart, which core's
// broad ErrorCode classes do not, and the wire library stays free of core and the engine.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Protocol
{

enum class OperationError
{
    ArgumentOutOfRange, // an argument outside the operation's domain (an invalid stat key, a short template id)
    KeyNotFound,        // a kind, type or name that a table has no row for
    InvalidCast,        // a message of another type than the operation was told
    NullArgument,       // no message where one is required
    InvalidFormat,      // text that does not hold the expected form
};

//     const auto id = GetIdAsString(key);
//     if (!id) { log.Error(id.Message()); return; }
//     use(*id);
template <class T> class [[nodiscard]] OperationResult
{
public:
    // A success holding value.
    OperationResult(T value) : m_value(std::move(value)) {} // NOLINT(google-explicit-constructor): `return value;`

    [[nodiscard]] static OperationResult Failure(OperationError error, std::string message)
    {
        OperationResult result;
        result.m_error = error;
        result.m_message = std::move(message);
        return result;
    }

    [[nodiscard]] bool HasValue() const noexcept { return m_value.has_value(); }
    explicit operator bool() const noexcept { return m_value.has_value(); }

    // Only when HasValue().
    [[nodiscard]] const T& Value() const& { return *m_value; }
    [[nodiscard]] T& Value() & { return *m_value; }
    [[nodiscard]] T&& Value() && { return std::move(*m_value); }
    [[nodiscard]] const T& operator*() const& { return *m_value; }
    [[nodiscard]] T& operator*() & { return *m_value; }
    [[nodiscard]] const T* operator->() const { return &*m_value; }
    [[nodiscard]] T* operator->() { return &*m_value; }

    // Only when !HasValue().
    [[nodiscard]] OperationError Error() const noexcept { return m_error; }
    [[nodiscard]] std::string_view Message() const noexcept { return m_message; }

private:
    OperationResult() = default;

    std::optional<T> m_value;
    OperationError m_error = OperationError::ArgumentOutOfRange;
    std::string m_message;
};

} // namespace Ruvadi::Protocol
