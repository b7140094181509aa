#pragma once
// The hashing transfer: mixes every value it is handed into a 32-bit content hash (values are only read). Two
// configurations that transfer the same values in the same order have the same hash. Begin, End and Label do not
// change it.

#include "core/xfer/XferBase.h"

namespace Ruvadi::Core::Xfer
{

class XferHash final : public XferBase
{
public:
    XferHash() = default;

    [[nodiscard]] bool IsLoading() const override { return false; }
    IXfer& X(std::int64_t& value) override;
    IXfer& X(std::int32_t& value) override;
    IXfer& X(float& value) override;
    // Strings are hashed in their UTF-16 form: the count of code units, then each unit.
    IXfer& X(std::string& value) override;
    IXfer& X(bool& value) override;
    IXfer& X(std::uint8_t& value) override;
    IXfer& X(std::uint16_t& value) override;
    IXfer& X(std::uint32_t& value) override;
    IXfer& Begin(std::string_view) override { return *this; }
    IXfer& End() override { return *this; }
    IXfer& Label(std::optional<std::string_view>) override { return *this; }

    [[nodiscard]] std::int32_t Value() const { return static_cast<std::int32_t>(m_hash); }

private:
    void Round(std::uint32_t lo, std::uint32_t hi);
    void Step(std::uint32_t value);

    std::uint32_t m_hash = 0;
};

} // namespace Ruvadi::Core::Xfer
