#pragma once
// One transfer direction for IXferable types: a type hands each of its fields, in a fixed order, to X and the
// transfer decides whether the field is written, read back, hashed or printed. Every operation returns the transfer
// so calls chain. Used on one thread at a time.
//
//     void Waypoint::X(IXfer& xfer) { xfer.X(m_id).X(m_name).X(m_radius); }
//
// A load that meets bad bytes does not throw: it records the first failure, leaves the remaining fields unchanged
// and reads nothing more; callers check Status() when they are done.

#include "core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Core::Xfer
{

class IXfer
{
public:
    virtual ~IXfer() = default;

    [[nodiscard]] virtual bool IsLoading() const = 0;
    virtual IXfer& X(std::int64_t& value) = 0;
    virtual IXfer& X(std::int32_t& value) = 0;
    virtual IXfer& X(float& value) = 0;
    virtual IXfer& X(std::string& value) = 0;
    virtual IXfer& X(bool& value) = 0;
    virtual IXfer& X(std::uint8_t& value) = 0;
    virtual IXfer& X(std::uint16_t& value) = 0;
    virtual IXfer& X(std::uint32_t& value) = 0;
    virtual IXfer& Begin(std::string_view name) = 0;
    virtual IXfer& End() = 0;
    // A text sets the label of the following entries; std::nullopt continues the current line (debug dumps).
    virtual IXfer& Label(std::optional<std::string_view> label) = 0;

    // The first failure of this transfer (bad or truncated input, a type it cannot transfer), if any.
    [[nodiscard]] virtual const std::optional<Core::Error>& Failure() const = 0;
    // Records a failure; the first one stays.
    virtual void Fail(Core::Error error) = 0;

    [[nodiscard]] bool Failed() const { return Failure().has_value(); }
    [[nodiscard]] Result<void> Status() const
    {
        if (const auto& failure = Failure())
            return *failure;
        return Result<void>::Ok();
    }
};

} // namespace Ruvadi::Core::Xfer
