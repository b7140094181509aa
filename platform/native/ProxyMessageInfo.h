#pragma once
// One message of the Android bridge: mode name, request name, request id and JSON contents. Immutable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::NativeUtil
{

// Travels as its name, never as its number.
enum class MessageModes : std::int32_t
{
    OneWayRequest = 0,
    TwoWayRequest = 1,
    Response = 2,
};

[[nodiscard]] constexpr const char* ToString(MessageModes mode)
{
    switch (mode)
    {
    case MessageModes::OneWayRequest:
        return "OneWayRequest";
    case MessageModes::TwoWayRequest:
        return "TwoWayRequest";
    case MessageModes::Response:
        return "Response";
    }
    return "Unknown";
}

// A mode name (case-sensitive) or the decimal text of any 32-bit value; empty when the text is neither.
[[nodiscard]] std::optional<std::int32_t> ParseMessageMode(std::string_view text);

class ProxyMessageInfo
{
public:
    ProxyMessageInfo(std::string messageMode, std::string requestName, std::int32_t requestId, std::string contentsJson)
        : m_messageMode(std::move(messageMode)), m_requestName(std::move(requestName)), m_requestId(requestId),
          m_contentsJson(std::move(contentsJson))
    {
    }
    [[nodiscard]] const std::string& MessageMode() const { return m_messageMode; }
    [[nodiscard]] const std::string& RequestName() const { return m_requestName; }
    [[nodiscard]] std::int32_t RequestId() const { return m_requestId; }
    [[nodiscard]] const std::string& ContentsJson() const { return m_contentsJson; }

private:
    std::string m_messageMode;
    std::string m_requestName;
    std::int32_t m_requestId;
    std::string m_contentsJson;
};

} // namespace Corvane::Platform::NativeUtil
