#pragma once
// The result of reading input that can be bad (wire bytes, files, server values, user text): a value, or the reason
// it is missing as an error code with a message. Must be used. The default constructor is deleted on purpose:
// `return {};` must not read as an empty success.
//
//     [[nodiscard]] Result<Settings> LoadSettings(std::string_view text);
//
//     auto settings = LoadSettings(text);
//     if (!settings)
//         s_log.Warning("settings rejected: {0}", settings.Error().Message);
//     else
//         Apply(*settings);

#include "core/ErrorCode.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Ruvadi::Core
{

struct Error
{
    ErrorCode Code = ErrorCode::Internal;
    std::string Message;
};

template <typename T> class [[nodiscard]] Result
{
public:
    Result() = delete;
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Core::Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] static Result Ok(T value) { return Result(std::move(value)); }
    [[nodiscard]] static Result Fail(ErrorCode code, std::string message)
    {
        return Result(Core::Error{code, std::move(message)});
    }

    [[nodiscard]] bool HasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    // Only valid when HasValue(); reading the value of a failed result is a bug of the caller.
    [[nodiscard]] T& Value() & { return std::get<0>(m_state); }
    [[nodiscard]] const T& Value() const& { return std::get<0>(m_state); }
    [[nodiscard]] T&& Value() && { return std::get<0>(std::move(m_state)); }
    [[nodiscard]] T& operator*() & { return Value(); }
    [[nodiscard]] const T& operator*() const& { return Value(); }
    [[nodiscard]] T* operator->() { return &Value(); }
    [[nodiscard]] const T* operator->() const { return &Value(); }

    [[nodiscard]] T ValueOr(T fallback) const& { return HasValue() ? std::get<0>(m_state) : std::move(fallback); }

    // Only valid when !HasValue().
    [[nodiscard]] const Core::Error& Error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Core::Error> m_state;
};

// A result without a value: success, or an error code with a message.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = delete;
    Result(Core::Error error) : m_error(std::move(error)) {}

    [[nodiscard]] static Result Ok() { return Result(std::nullopt); }
    [[nodiscard]] static Result Fail(ErrorCode code, std::string message)
    {
        return Result(Core::Error{code, std::move(message)});
    }

    [[nodiscard]] bool HasValue() const { return !m_error.has_value(); }
    explicit operator bool() const { return HasValue(); }
    [[nodiscard]] const Core::Error& Error() const { return *m_error; }

private:
    explicit Result(std::nullopt_t) {}
    std::optional<Core::Error> m_error;
};

} // namespace Ruvadi::Core
