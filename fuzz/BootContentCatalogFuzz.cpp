// Feeds arbitrary bytes as the content catalog file and as a dependency catalog (split at the first NUL byte), then
// builds the loader's lookup maps over them and expands a list from every key and every catalog text: a bad file
// is refused, and no input crashes or makes an expansion run without end.

#include "boot/content/AssetList.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DependencyCatalog.h"
#include "engine/ContentCatalog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto split = bytes.find('\0');
    const std::string_view catalogText = bytes.substr(0, split);
    const std::string_view dependencyText = split == std::string_view::npos ? bytes : bytes.substr(split + 1);

    Engine::AppInfo app;
    app.FirstScene.clear();
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
    auto parsed = Engine::ContentCatalog::Parse(catalogText);
    if (!parsed.Error.empty() && !parsed.Locators.empty())
        __builtin_trap(); // a refused catalog gives no locators
    runtime.Content().UseLocators(std::move(parsed.Locators));

    Boot::Content::AssetLoader loader(runtime.Content());
    std::shared_ptr<const Boot::Content::DependencyCatalog> catalog;
    if (auto read = Boot::Content::DependencyCatalog::FromJson(dependencyText))
        catalog = std::make_shared<Boot::Content::DependencyCatalog>(std::move(read).Value());
    loader.ReadCatalog(catalog);
    loader.BuildInverseMaps(runtime.Content().ResourceLocators());

    auto list = loader.CreateList();
    for (const auto* locator : runtime.Content().ResourceLocators())
        for (const auto& key : locator->Keys())
            list->AddAsset(key);
    if (catalog != nullptr)
        for (const auto& text : catalog->Strings())
            list->AddAsset(Boot::Content::AssetReference{text, {}});
    // The closure is a set of catalog texts: it can never hold more GUIDs than the texts and keys it came from.
    std::size_t bound = catalog != nullptr ? catalog->Strings().size() : 0;
    for (const auto* locator : runtime.Content().ResourceLocators())
        bound += locator->Keys().size();
    if (static_cast<std::size_t>(list->AssetCount()) > bound)
        __builtin_trap();
    (void)list->GetObject(std::string_view("anything"));
    return 0;
}
