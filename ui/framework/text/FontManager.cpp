/*
 * Loads a labelled batch of fonts asynchronously and registers each one as it arrives. LoadFonts
 * requests the listing, and its answer starts one load for each entry. Startup sets this off and
 * is then called repeatedly until listing and loads are done, when it announces the registered
 * names. Callbacks can arrive after their batch was replaced or the manager destroyed, so they
 * check a generation number and a shared alive flag before they touch any member.
 */
#include "ui/framework/text/FontManager.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/FontAsset.h"
#include "engine/Runtime.h"
#include "engine/render/DefaultFonts.h"
#include "ui/framework/api/EvtFontsPreloaded.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// The font system writes to the text manager's group.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("manager.text_manager", Core::LogLevel::Error);
    return log;
}

// The caller's completion, once however the batch ended; a failure in it is the frame's to log.
void Finish(const std::function<void()>& onLoadCompleteCallback)
{
    if (onLoadCompleteCallback)
    {
        onLoadCompleteCallback();
    }
}

} // namespace

FontManager::FontManager() = default;

FontManager::FontManager(RegisterAsSystem)
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, kDependency);
    Log().Trace("Font manager created");
}

// Pending callbacks hold only a weak pointer to the flag. It is also set to false, so that a
// callback holding it locked at that moment still sees that the manager is gone.
FontManager::~FontManager()
{
    *m_alive = false;
}

void FontManager::Create()
{
    // It offers no service: no slot holds it, the system manager keeps it.
    Core::SystemHelper::Keep(std::make_shared<FontManager>(RegisterAsSystem{}));
}

void FontManager::LoadFonts(std::string_view label, std::function<void()> onLoadCompleteCallback)
{
    // The listing's answer needs the label after this call has returned, when the caller's view
    // may no longer be valid.
    std::string used(label);
    if (used.empty())
    {
        Log().Trace("Fonts label was null or empty, setting to default label");
        used = FontsLabel;
    }
    ReleaseLoads();
    // An empty list already counts as a loading in progress; m_listed tells it apart from a batch
    // that is complete.
    _fontLoadingTasks.emplace();
    m_listed = false;
    m_registered.clear();
    // Raised before the listing is requested, so its answer carries the current number. If a
    // second call raises 1 to 2, a listing answer that still carries 1 is dropped.
    const std::uint64_t generation = ++m_generation;
    auto& content = Core::Singleton<Engine::Runtime>::Require().Content();
    m_listing = content.LoadResourceLocationsAsync(used);
    m_listing->OnCompleted(
        [this, alive = std::weak_ptr<bool>(m_alive), used, generation,
         callback = std::move(onLoadCompleteCallback)](const auto& listing) mutable
        {
            // The flag is tested first because reading m_generation needs a living manager. An
            // outdated answer returns without running its completion callback.
            if (const auto held = alive.lock(); held == nullptr || !*held || generation != m_generation)
            {
                return;
            }
            OnListed(listing, used, generation, std::move(callback));
        });
}

void FontManager::OnListed(const Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>& listing,
                           const std::string& label, std::uint64_t generation,
                           std::function<void()> onLoadCompleteCallback)
{
    // Set on failure too; otherwise Startup would keep answering Again for a listing that has
    // already ended.
    m_listed = true;
    if (listing.Status() != Engine::AsyncOperationStatus::Succeeded || listing.Result() == nullptr)
    {
        Log().Error("Fonts label {0} could not be listed: {1}; no fonts are preloaded", label, listing.Error());
        Finish(onLoadCompleteCallback);
        return;
    }
    if (listing.Result()->empty())
    {
        Log().Error("Fonts label {0} lists no fonts; no fonts are preloaded", label);
    }
    std::vector<Engine::AsyncOperation> tasks;
    for (const Engine::KeyLocation& located : *listing.Result())
    {
        // Copied because the error callback uses the key after this loop has moved on.
        const std::string key = located.PrimaryKey;
        auto isCurrent = [this, alive = std::weak_ptr<bool>(m_alive), generation]
        {
            const auto held = alive.lock();
            return held != nullptr && *held && generation == m_generation;
        };
        auto load = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::FontAsset>(
            key,
            [this, isCurrent](Engine::FontAsset& font)
            {
                if (isCurrent())
                {
                    OnFontLoaded(font);
                }
            },
            [isCurrent, key](const std::string& /*error*/)
            {
                if (isCurrent())
                {
                    Log().Error("ERROR: Labeled font {0} was null", key);
                }
            });
        tasks.emplace_back(load);
        // The typed handle is kept for Startup to poll and for ReleaseLoads; the copy in tasks
        // serves only the wait for the whole batch.
        _fontLoadingTasks->push_back(std::move(load));
    }
    // A font that failed is absent (the asset loader has logged it); the caller hears the end of the batch anyway.
    auto finished = std::make_shared<std::function<void()>>(std::move(onLoadCompleteCallback));
    // Both outcomes share one callback through the pointer. They do not capture the manager, so
    // they need no check that it is still alive.
    Boot::Content::AssetLoadingExtensions::AwaitAssetList(
        tasks, [finished] { Finish(*finished); }, [finished](const std::string& /*failure*/) { Finish(*finished); });
}

void FontManager::OnFontLoaded(const Engine::FontAsset& font)
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    // A font that gets no face is left out of the announced names.
    if (Engine::DefaultFonts::Register(runtime, font) == nullptr)
    {
        return;
    }
    // Two assets may carry the same name; it is listed once, at its first arrival.
    if (std::find(m_registered.begin(), m_registered.end(), font.Name()) == m_registered.end())
    {
        m_registered.push_back(font.Name());
    }
}

Core::RepeatCall FontManager::Startup(float /*deltaTime*/)
{
    // A batch already begun through LoadFonts is waited for instead of starting the default label.
    if (!_fontLoadingTasks.has_value())
    {
        LoadFonts(FontsLabel, {});
        return Core::RepeatCall::Again;
    }
    // A stop during the start ends the wait for an answer that may never come.
    if (Core::SystemHelper::StopRequested())
    {
        // Announces just the names registered so far, which may be none.
        return Up();
    }
    // Until the listing has answered, the task list is empty and the loop below would take the
    // batch for finished.
    if (!m_listed)
    {
        return Core::RepeatCall::Again;
    }
    for (const auto& load : *_fontLoadingTasks)
    {
        if (!load.IsDone())
        {
            return Core::RepeatCall::Again;
        }
    }
    // Every face holds its own copy of the font's bytes: the assets are not needed any more.
    ReleaseLoads();
    Log().Info("Preloaded desired fonts");
    return Up();
}

Core::RepeatCall FontManager::Up() const
{
    Core::StaticCh<EvtFontsPreloaded>::Send(EvtFontsPreloaded{m_registered});
    return Core::RepeatCall::Done;
}

Core::RepeatCall FontManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void FontManager::Dispose()
{
    ReleaseLoads();
    // Clearing the optional makes IsLoading false and lets a later Startup begin a new loading.
    _fontLoadingTasks.reset();
    m_listing.reset();
    m_listed = false;
    // Makes answers still on their way outdated, so they register nothing after the disposal.
    ++m_generation;
}

void FontManager::ReleaseLoads()
{
    if (m_listing.has_value())
    {
        m_listing->Release();
    }
    if (!_fontLoadingTasks.has_value())
    {
        return;
    }
    for (const auto& load : *_fontLoadingTasks)
    {
        // A load still running is passed over here.
        if (load.IsDone())
        {
            load.Release();
        }
    }
}

} // namespace Ruvadi::UI::Framework::Text
