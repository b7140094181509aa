// Text that the Android side sends over the bridge: JSON payloads of nested records and lists, the message mode,
// and localization tables. None of it may crash or hang the reader.

#include "platform/native/DictArray.h"
#include "platform/native/JsonPayload.h"
#include "platform/native/ProxyMessageInfo.h"
#include "platform/native/StringExtensions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Corvane::Platform::NativeUtil::JsonField;

struct Entry
{
    std::int64_t Id = 0;
    std::int32_t Small = 0;
    bool Flag = false;
    std::vector<std::string> Texts;
    static constexpr auto Fields = std::tuple{JsonField{"Id", &Entry::Id}, JsonField{"Small", &Entry::Small},
                                              JsonField{"Flag", &Entry::Flag}, JsonField{"Texts", &Entry::Texts}};
};

struct Payload
{
    std::string Name;
    std::vector<Entry> Entries;
    static constexpr auto Fields =
        std::tuple{JsonField{"Name", &Payload::Name}, JsonField{"Entries", &Payload::Entries}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    namespace Json = Corvane::Platform::NativeUtil::JsonPayload;
    if (auto payload = Json::Read<Payload>(text); payload && payload->has_value())
        (void)Json::Write(**payload);
    if (auto table = Json::Read<Corvane::Platform::Localization::DictArray>(text); table && table->has_value())
        (void)(*table)->ToDictionary();
    (void)Corvane::Platform::NativeUtil::ParseMessageMode(text);
    const std::vector<std::string> args{"a", "b"};
    (void)Corvane::Platform::Localization::StringExtensions::Fmt(text, args);
    return 0;
}
