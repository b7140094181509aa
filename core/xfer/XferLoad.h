#pragma once
// The binary reader of the Xfer interface: reads values back from a byte range that the caller owns, in exactly the
// order they were saved. The bytes come from outside (files, the wire) and are not trusted: every length is bounded
// by the bytes left, and the first bad or truncated value fails the load (Status()) and stops all further reads,
// leaving the remaining targets unchanged.

#include "core/xfer/XferBase.h"

#include <cstddef>
#include <span>

namespace Ruvadi::Core::Xfer
{

class XferLoad final : public XferBase
{
public:
    explicit XferLoad(std::span<const std::uint8_t> stream) : m_stream(stream) {}
    XferLoad(const XferLoad&) = delete;
    XferLoad& operator=(const XferLoad&) = delete;

    [[nodiscard]] bool IsLoading() const override { return true; }
    IXfer& X(std::int64_t& value) override;
    IXfer& X(std::int32_t& value) override;
    IXfer& X(float& value) override;
    IXfer& X(std::string& value) override;
    IXfer& X(bool& value) override;
    IXfer& X(std::uint8_t& value) override;
    IXfer& X(std::uint16_t& value) override;
    IXfer& X(std::uint32_t& value) override;
    IXfer& Begin(std::string_view) override { return *this; }
    IXfer& End() override { return *this; }
    IXfer& Label(std::optional<std::string_view>) override { return *this; }

    [[nodiscard]] std::size_t Position() const { return m_position; }
    [[nodiscard]] std::size_t BytesLeft() const { return m_stream.size() - m_position; }

private:
    [[nodiscard]] bool ReadByte(std::uint8_t& out);
    [[nodiscard]] bool ReadVarUInt32(std::uint32_t& out, std::string_view corruptMessage);
    [[nodiscard]] bool ReadVarUInt64(std::uint64_t& out);
    void FailEndOfStream();

    std::span<const std::uint8_t> m_stream;
    std::size_t m_position = 0;
};

} // namespace Ruvadi::Core::Xfer
