#pragma once
// The font system: at start-up it lists the fonts of the label "Preloaded_Fonts", loads each and registers its face
// with the runtime's font registry under the asset's name (DefaultFonts::Register), so texts can name it; the
// default face stays the app's. It offers no service, so no slot holds it: its boot row hands it to the system
// manager, which keeps it for the run, and as it comes up it sends the names it registered (EvtFontsPreloaded).
// Main thread only.
//
//     FontManager fonts; // standalone (tests): registers no system
//     fonts.LoadFonts("", [] { /* every font loaded */ });

#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "engine/AssetTable.h"
#include "engine/AsyncOperationHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class FontAsset;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework::Text
{

class FontManager final : public Core::ISystem
{
public:
    static constexpr std::string_view kSystemName = "font_manager";
    static constexpr std::string_view kDependency = "addressables_manager";
    static constexpr std::string_view FontsLabel = "Preloaded_Fonts";
    struct RegisterAsSystem
    {
    };

    // A standalone manager (tools, tests): registers nothing.
    FontManager();
    // The running game's manager: registers the system "font_manager", which starts after "addressables_manager".
    explicit FontManager(RegisterAsSystem);
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;
    ~FontManager() override;
    // At boot: makes the running game's manager and hands it to the system manager to keep.
    static void Create();

    // Lists the label's fonts ("Preloaded_Fonts" when `label` is empty), loads each at its key and registers every
    // font that loads. A listing that fails or lists nothing is one error and loads nothing. `onLoadCompleteCallback`
    // runs once every listed load has completed, also when one failed (those fonts are absent), and once the listing
    // has failed. Loading again gives up the loads of the previous call.
    void LoadFonts(std::string_view label, std::function<void()> onLoadCompleteCallback);
    // The first call starts loading "Preloaded_Fonts" (Again); later calls answer Done once the label was listed and
    // every load started from it has completed, successfully or not, and send EvtFontsPreloaded then.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    // Gives up the loads and forgets them (the faces registered stay registered).
    void Dispose() override;

    // Whether a loading has started and not been disposed.
    [[nodiscard]] bool IsLoading() const { return _fontLoadingTasks.has_value(); }
    // The names registered by the last loading, in the order their loads completed, each once.
    [[nodiscard]] const std::vector<std::string>& RegisteredFonts() const { return m_registered; }

private:
    void OnListed(const Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>& listing,
                  const std::string& label, std::uint64_t generation, std::function<void()> onLoadCompleteCallback);
    void OnFontLoaded(const Engine::FontAsset& font);
    void ReleaseLoads();
    // Sends the names registered and answers Done.
    [[nodiscard]] Core::RepeatCall Up() const;

    // The pending font loads, or none before loading starts.
    std::optional<std::vector<Engine::AsyncOperationHandle<Engine::FontAsset>>> _fontLoadingTasks;
    std::optional<Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>> m_listing;
    bool m_listed = false;
    std::vector<std::string> m_registered;
    // Answers of a loading that was disposed or replaced, or of a manager that is gone, are ignored.
    std::uint64_t m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::UI::Framework::Text
