// Feeds arbitrary bytes as the content catalog file and as a dependency catalog (split at the first NUL byte), then
// builds the loader's lookup maps over them and expands a list from every key and every catalog text: a bad file
// is refused, and no input crashes or makes an expansion run without end.
// One runtime serves the whole run: an input changes only its content table's catalog locators, which the input
// replaces first and empties again when done, and the loader and list are made anew for each input (nothing is
// loaded, so no load is left pending on the runtime). The loader registers with a system manager that records it,
// as at start-up; the record is cleared after each input.

#include "boot/content/AssetList.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DependencyCatalog.h"
#include "boot/tests/BootTestServices.h"
#include "engine/AssetTable.h"
#include "engine/ContentCatalog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace
{

// What the inputs share, made once before the first one: building a runtime costs far more than an input. Made
// at first use, so that it goes at exit before the log groups it logs to.
struct Shared
{
    Ruvadi::Boot::Testing::RecordingSystemManager Systems;
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore SystemsSwap =
        Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(Systems);
    Ruvadi::Engine::Runtime Runtime{std::make_shared<Ruvadi::Engine::ManualClock>(),
                                    []
                                    {
                                        Ruvadi::Engine::AppInfo app;
                                        app.FirstScene.clear();
                                        return app;
                                    }(),
                                    Ruvadi::Engine::DeviceInfo{}};

    static Shared& Get()
    {
        static Shared shared;
        return shared;
    }
};

// Puts the runtime and the system manager back as the first input found them when an input is done.
struct InputReset
{
    Shared& State;
    ~InputReset()
    {
        State.Runtime.Content().UseLocators({});
        State.Systems.Systems.clear();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)Shared::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto split = bytes.find('\0');
    const std::string_view catalogText = bytes.substr(0, split);
    const std::string_view dependencyText = split == std::string_view::npos ? bytes : bytes.substr(split + 1);

    Shared& shared = Shared::Get();
    const InputReset reset{shared};
    Engine::Runtime& runtime = shared.Runtime;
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
