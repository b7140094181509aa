#pragma once
// The binary writer of the Xfer interface: appends each value to a byte buffer that the caller owns, in the
// positional layout that XferLoad reads (LEB128 integers with ZigZag for signed ones, little-endian floats,
// length-prefixed UTF-8 strings). Begin, End and Label write nothing.

#include "core/xfer/XferBase.h"

#include <vector>

namespace Ruvadi::Core::Xfer
{

class XferSave final : public XferBase
{
public:
    explicit XferSave(std::vector<std::uint8_t>& stream) : m_stream(&stream) {}
    XferSave(const XferSave&) = delete;
    XferSave& operator=(const XferSave&) = delete;

    [[nodiscard]] bool IsLoading() const override { return false; }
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

    // Every write lands in the caller's buffer at once; kept so call sites read like the stream form.
    void Flush() {}

private:
    void WriteVarUInt(std::uint64_t value);

    std::vector<std::uint8_t>* m_stream; // borrowed: the caller's buffer
};

} // namespace Ruvadi::Core::Xfer
