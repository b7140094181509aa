#pragma once
// A transfer object that records the 32-bit ints it is handed and ignores every other value: what the cinematic
// hashes feed, in order.

#include "core/xfer/IXfer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{

class IntRecorder final : public Core::Xfer::IXfer
{
public:
    std::vector<std::int32_t> Ints;

    [[nodiscard]] bool IsLoading() const override { return false; }
    IXfer& X(std::int64_t& /*value*/) override { return *this; }
    IXfer& X(std::int32_t& value) override
    {
        Ints.push_back(value);
        return *this;
    }
    IXfer& X(float& /*value*/) override { return *this; }
    IXfer& X(std::string& /*value*/) override { return *this; }
    IXfer& X(bool& /*value*/) override { return *this; }
    IXfer& X(std::uint8_t& /*value*/) override { return *this; }
    IXfer& X(std::uint16_t& /*value*/) override { return *this; }
    IXfer& X(std::uint32_t& /*value*/) override { return *this; }
    IXfer& Begin(std::string_view /*name*/) override { return *this; }
    IXfer& End() override { return *this; }
    IXfer& Label(std::optional<std::string_view> /*label*/) override { return *this; }
    [[nodiscard]] const std::optional<Core::Error>& Failure() const override { return m_failure; }
    void Fail(Core::Error error) override { m_failure = std::move(error); }

private:
    std::optional<Core::Error> m_failure;
};

} // namespace Ruvadi::Cinematics::Actors
