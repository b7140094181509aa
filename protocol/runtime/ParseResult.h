#pragma once
// The outcome of decoding a message from bytes: the message, or why the bytes are not a well-formed encoding.
// A failed parse hands on no partly filled message.

#include <optional>
#include <string_view>
#include <utility>

namespace Ruvadi::Protocol
{

// Why bytes failed to decode. Every value but None is an invalid-protocol error.
enum class ParseError
{
    None,
    TruncatedVarint,   // the input ends inside a varint, or a varint is longer than ten bytes
    TruncatedValue,    // the input ends inside a fixed-width value
    LengthOutOfBounds, // a length runs past the end of the input or of the enclosing message
    InvalidTag,        // field number 0, a tag above 32 bits, wire type 6 or 7, or an unmatched end-group
    BadPackedLength,   // a packed float or double record whose length is not a multiple of the value size
    TooDeep,           // messages nested more than kMaxDepth levels
};

// The deepest nesting of messages that decodes; one level deeper fails with TooDeep.
inline constexpr int kMaxDepth = 64;

[[nodiscard]] constexpr std::string_view DescribeParseError(ParseError error) noexcept
{
    switch (error)
    {
    case ParseError::None:
        return "ok";
    case ParseError::TruncatedVarint:
        return "invalid protocol: truncated or overlong varint";
    case ParseError::TruncatedValue:
        return "invalid protocol: truncated fixed-width value";
    case ParseError::LengthOutOfBounds:
        return "invalid protocol: length runs past the end of the message";
    case ParseError::InvalidTag:
        return "invalid protocol: invalid tag";
    case ParseError::BadPackedLength:
        return "invalid protocol: packed record length does not fit its values";
    case ParseError::TooDeep:
        return "invalid protocol: messages nested too deeply";
    }
    return "invalid protocol";
}

template <class T> class [[nodiscard]] ParseResult
{
public:
    explicit ParseResult(T value) : m_value(std::move(value)) {}
    explicit ParseResult(ParseError error) : m_error(error) {}

    // A result whose message is decoded in place by fill (a callable taking T& and returning a ParseError), so the
    // message is never moved; on an error the message is dropped.
    template <class Fill> [[nodiscard]] static ParseResult Decode(Fill&& fill)
    {
        ParseResult result(std::in_place);
        result.m_error = fill(*result.m_value);
        if (result.m_error != ParseError::None)
        {
            result.m_value.reset();
        }
        return result;
    }

    [[nodiscard]] bool HasValue() const noexcept { return m_value.has_value(); }
    explicit operator bool() const noexcept { return m_value.has_value(); }
    [[nodiscard]] ParseError Error() const noexcept { return m_error; }

    // Only when HasValue().
    [[nodiscard]] T& Value() & { return *m_value; }
    [[nodiscard]] const T& Value() const& { return *m_value; }
    [[nodiscard]] T&& Value() && { return std::move(*m_value); }
    [[nodiscard]] T& operator*() & { return *m_value; }
    [[nodiscard]] const T& operator*() const& { return *m_value; }
    [[nodiscard]] T* operator->() { return &*m_value; }
    [[nodiscard]] const T* operator->() const { return &*m_value; }
    [[nodiscard]] std::optional<T> ToOptional() && { return std::move(m_value); }

private:
    // The message is made in place: an optional made empty and then filled is zeroed whole first (g++ writes the
    // union's every byte with one block store, whose start-up cost was paid on every parse).
    explicit ParseResult(std::in_place_t) : m_value(std::in_place) {}

    std::optional<T> m_value;
    ParseError m_error = ParseError::None;
};

} // namespace Ruvadi::Protocol
