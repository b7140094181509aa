#pragma once
// The base of every generated message type T (CRTP): parse, merge, serialise, size, hash and equality, all by the
// common message rules and all driven by T's field table (T::kMessageInfo). Messages are plain values: copy is
// deep, move is cheap. A message is used by one thread at a time.
//
//     auto parsed = MutatingRPCResponse::ParseFrom(bytes);
//     if (!parsed) { log(DescribeParseError(parsed.Error())); return; }
//     if (parsed->Status == StatusCode::SUCCESS) { ... parsed->InventoryDelta ... }
//     MutatingRPCRequest request;
//     request.TimestampMillis = last;
//     request.RpcRequest = inner.ToByteArray();

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/Map.h"
#include "protocol/runtime/MessageCodec.h"
#include "protocol/runtime/MessageField.h"
#include "protocol/runtime/MessageStorage.h"
#include "protocol/runtime/MessageText.h"
#include "protocol/runtime/MessageValue.h"
#include "protocol/runtime/OneofSlot.h"
#include "protocol/runtime/ParseResult.h"
#include "protocol/runtime/WireReader.h"
#include "protocol/runtime/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Protocol
{

template <class T> class Message
{
public:
    // A new message holding the decoded bytes, or the reason they do not decode.
    [[nodiscard]] static ParseResult<T> ParseFrom(std::span<const std::uint8_t> bytes)
    {
        return ParseResult<T>::Decode([bytes](T& message)
                                      { return Detail::DecodeWhole(message, bytes.data(), bytes.size()); });
    }
    [[nodiscard]] static ParseResult<T> ParseFrom(std::string_view bytes)
    {
        return ParseFrom(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    // Merges the decoded bytes into this message; on failure the message is left as it was.
    [[nodiscard]] ParseError MergeFrom(std::span<const std::uint8_t> bytes)
    {
        T copy(Self());
        const ParseError error = Detail::DecodeWhole(copy, bytes.data(), bytes.size());
        if (error == ParseError::None)
        {
            Self() = std::move(copy);
        }
        return error;
    }
    [[nodiscard]] ParseError MergeFrom(std::string_view bytes)
    {
        return MergeFrom(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    // Merges other into this message by the merge rules.
    void MergeFrom(const T& other) { MergeMessage(&Self(), &other, T::kMessageInfo); }

    // The encoding, as a byte string (also the form bytes fields hold).
    [[nodiscard]] std::string ToByteArray() const { return Detail::EncodeWhole(Self()); }
    // Appends the encoding to out.
    void WriteTo(std::string& out) const { AppendEncoded(&Self(), T::kMessageInfo, out); }

    [[nodiscard]] std::size_t CalculateSize() const { return EncodedSize(&Self(), T::kMessageInfo); }
    [[nodiscard]] std::size_t GetHashCode() const { return MessageHash(&Self(), T::kMessageInfo); }
    [[nodiscard]] T Clone() const { return Self(); }

    // A one-line text form for logs and test failures ("{Status: SUCCESS, RpcResponse: \"...\"}").
    [[nodiscard]] std::string ToString() const { return MessageToText(&Self(), T::kMessageInfo); }

    friend bool operator==(const T& a, const T& b) { return MessagesEqual(&a, &b, T::kMessageInfo); }

    // GoogleTest prints messages through this in failure output.
    friend void PrintTo(const T& message, std::ostream* out) { PrintMessage(&message, T::kMessageInfo, *out); }

    // Messages made with new (sub-messages among them) live in the thread's kept blocks
    // (protocol/runtime/MessageStorage.h). Placement new stays as it is.
    [[nodiscard]] static void* operator new(std::size_t size)
    {
        return size == sizeof(T) ? Detail::AllocateMessageOf<sizeof(T)>() : Detail::AllocateMessage(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        if (size == sizeof(T))
        {
            Detail::FreeMessageOf<sizeof(T)>(block);
        }
        else
        {
            Detail::FreeMessage(block, size);
        }
    }
    [[nodiscard]] static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

private:
    [[nodiscard]] T& Self() noexcept { return static_cast<T&>(*this); }
    [[nodiscard]] const T& Self() const noexcept { return static_cast<const T&>(*this); }
};

// Hash functor for unordered containers of messages.
struct MessageHasher
{
    template <class T> [[nodiscard]] std::size_t operator()(const T& message) const { return message.GetHashCode(); }
};

} // namespace Ruvadi::Protocol
