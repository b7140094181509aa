// Feeds arbitrary bytes to the newsfeed store's MS-NRBF reader: every input gives an article list or a failure
// (Corrupt or Unsupported), never a crash; a list that is read is written again and reads back equal.

#include "device/marketing/NrbfArticleCodec.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Plexo::IO::NrbfArticleCodec;
    using Ruvadi::Core::ErrorCode;
    const auto decoded = NrbfArticleCodec::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded)
    {
        Ruvadi::Fuzz::Require(decoded.Error().Code == ErrorCode::Corrupt ||
                              decoded.Error().Code == ErrorCode::Unsupported);
        return 0;
    }
    const auto again = NrbfArticleCodec::Decode(NrbfArticleCodec::Encode(*decoded));
    Ruvadi::Fuzz::Require(again.HasValue() && *again == *decoded);
    return 0;
}
