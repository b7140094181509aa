// Feeds arbitrary bytes to the two small JSON records of the content system: the content version manifest that
// ships with the application and the custom data of an imported asset. A record or a refusal, never a crash; a
// manifest keeps its environment in range, and custom data that was read writes a text that reads back to itself.

#include "boot/content/AddressablesHelper.h"
#include "boot/content/AssetCustomData.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

using Ruvadi::Fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Boot::Content;
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto manifest = AddressablesHelper::AddressableVersionManifest::Parse(text);
    if (manifest)
    {
        const auto environment = static_cast<int>(manifest->contentEnvironment);
        Require(environment >= 0 && environment <= 3);
        Require(manifest->buildTime.size() + manifest->buildPipelineJobId.size() <= size);
        (void)manifest->ToString();
    }
    else
    {
        Require(!manifest.Error().Message.empty());
    }

    AssetCustomData record;
    if (record.FromText(text))
    {
        const std::string written = record.ToText();
        if (!written.empty())
        {
            AssetCustomData back;
            Require(back.FromText(written));
            Require(back.ToText() == written);
        }
    }
    return 0;
}
