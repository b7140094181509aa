// Feeds arbitrary text to the reader of the local-notification record's JSON form (the data a device notification
// hands back when the app is opened from it): bad text is refused with a message, never a crash, and a record that
// is read writes a JSON form that reads back as the same record and writes the same text again.

#include "protocol/core/LocalNotificationData.msg.h"
#include "protocol/core/LocalNotificationDataJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Ruvadi::Protos::Common::LocalNotificationDataFromJson;
using Ruvadi::Protos::Common::ToJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = LocalNotificationDataFromJson(text);
    if (!record)
    {
        if (record.Message().empty())
        {
            std::abort();
        }
        return 0;
    }
    const std::string json = ToJson(*record);
    const auto again = LocalNotificationDataFromJson(json);
    if (!again || !(*again == *record) || ToJson(*again) != json)
    {
        std::abort();
    }
    return 0;
}
