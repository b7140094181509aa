/*
 * Starts loads in the content system and applies their results in completion callbacks, where the
 * target component may be gone by then. Hold and Alive guard the target, and the two loads with a
 * text callback share their ending in FinishPictureLoad. A picture load that succeeds with a
 * living target stays held; one that fails, or whose target is gone, is released in the callback.
 * The missing sprite must have been set through SetMissingSpriteIndicator before a failed load can
 * show it. AwaitAssetList is separate and only counts completions.
 */
#include "boot/content/AssetLoadingExtensions.h"

#include "boot/content/CancellationTokenSource.h"
#include "core/Guard.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextureAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <exception>
#include <optional>

namespace Ruvadi::Boot::Content
{
namespace
{

// A picture component is the target of a load that completes later: it may be destroyed meanwhile, so the load
// keeps a weak hold and asks whether the component and its object are still there.
template <typename C> std::weak_ptr<C> Hold(C& component)
{
    // A plain reference cannot give a weak pointer, so the owner's component list is searched for
    // the shared pointer to the same address. The matching address is also what makes the static
    // cast valid.
    for (const auto& candidate : component.Owner().Components())
        if (candidate.get() == &component)
            return std::static_pointer_cast<C>(candidate);
    // An empty hold makes Alive return null, so a component its owner does not list is treated
    // like a destroyed one.
    return {};
}

// Returns the component only if it still exists, its object is still owned by the runtime and that
// object is not marked destroyed. The lock ends on return, so the raw pointer is for immediate use
// and not for keeping.
template <typename C> C* Alive(const std::weak_ptr<C>& held)
{
    const auto component = held.lock();
    if (component == nullptr)
        return nullptr;
    auto& runtime = component->GetRuntime();
    // Ownership is tested first, and the short circuit means that IsDestroyed is not asked of an
    // object the runtime no longer owns.
    if (!runtime.Owns(&component->Owner()) || component->Owner().IsDestroyed())
        return nullptr;
    return component.get();
}

} // namespace

const Core::LogGroup& AssetLoadingExtensions::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.asset_loading_extensions", Core::LogLevel::Error);
    return s_log;
}

// The result of GuardCall is dropped, so the load's ending runs on in the same way whether or not
// the callback threw. The lambda puts the key into the message, which tells one failed callback
// from another.
void AssetLoadingExtensions::Guarded(const std::string& key, const std::function<void()>& call)
{
    (void)Core::GuardCall(Log(), call, [&key] { return Core::Format("in the load callback of {0}", key); });
}

// Needs a valid handle, because it reads the status and may release it. There are three endings: a
// failed load shows the missing picture and is released, a good load with a living target is shown
// and kept, and a good load without a target is released. The callback gets the key on success and
// missingSpriteId on failure; it is not called when the target is gone after a good load, or when
// no missing sprite is available.
template <typename Asset, typename Target, typename Show, typename ShowMissing>
void AssetLoadingExtensions::FinishPictureLoad(const Engine::AsyncOperationHandle<Asset>& done, const std::string& key,
                                               const std::weak_ptr<Target>& target, const TextCallback& callback,
                                               Show show, ShowMissing showMissing, const char* targetName)
{
    auto* shown = Alive(target);
    if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
    {
        // The missing picture, when it is known, stands in; callers that track the shown picture get its id.
        if (auto* missing = MissingSprite(); missing != nullptr)
        {
            // The picture needs a living target but the callback does not, so a failure is
            // reported even after the component was destroyed.
            if (shown != nullptr)
                showMissing(*shown, *missing);
            if (callback)
                Guarded(key, [&] { callback(missingSpriteId); });
        }
        done.Release();
        Log().Warning("Could not load sprite with key {0}", key);
        return;
    }
    if (shown != nullptr)
    {
        show(*shown, *done.Result());
        if (callback)
            Guarded(key, [&] { callback(key); });
        // Returns without a release: the picture now uses the asset, so the load has to stay held.
        return;
    }
    // Nobody will show the asset, so the load is given up here and does not keep it in memory.
    done.Release();
    Log().Warning("{0} or its object was destroyed while loading {1}", targetName, key);
}

// The stored pointer is raw, so the content system is asked whether it still holds the sprite.
// Null covers both a sprite that was never set and one no longer loaded, and callers then leave
// the picture as it is.
Engine::Sprite* AssetLoadingExtensions::MissingSprite()
{
    auto* missing = MissingState().DefaultMissingSprite;
    if (missing != nullptr && !Content().IsLoaded(missing))
        return nullptr;
    return missing;
}

Engine::AsyncOperationHandle<Engine::Sprite> AssetLoadingExtensions::LoadAsync(Engine::SpriteRenderer& spriteRenderer,
                                                                               std::string_view id)
{
    auto op = Content().LoadAsync<Engine::Sprite>(id);
    // The completion may run after the caller's arguments are gone, so the id is copied into a
    // string and the renderer is held weakly.
    op.OnCompleted(
        [key = std::string(id), target = Hold(spriteRenderer)](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
        {
            // Validity comes first, since the status, the result and Release below all rely on a
            // valid handle.
            if (!done.IsValid())
            {
                Log().Warning("Load result for {0} was invalid after load", key);
                return;
            }
            auto* renderer = Alive(target);
            if (done.Status() == Engine::AsyncOperationStatus::Succeeded)
            {
                if (renderer != nullptr)
                {
                    renderer->SetSprite(done.Result());
                    return;
                }
                done.Release();
                Log().Warning("Sprite renderer or its object was destroyed while loading {0}", key);
                return;
            }
            // Without a missing sprite or a living renderer nothing is drawn, but the failed load
            // is still released and logged.
            if (auto* missing = MissingSprite(); missing != nullptr && renderer != nullptr)
                renderer->SetSprite(missing);
            done.Release();
            Log().Warning("Could not load sprite with key {0}", key);
        });
    return op;
}

Engine::AsyncOperationHandle<Engine::Sprite>
AssetLoadingExtensions::LoadAsync(Engine::Image& image, std::string_view id, TextCallback optionalCallback,
                                  std::shared_ptr<CancellationTokenSource> cancellationTokenSource)
{
    auto op = Content().LoadAsync<Engine::Sprite>(id);
    op.OnCompleted(
        [key = std::string(id), target = Hold(image), callback = std::move(optionalCallback),
         source = std::move(cancellationTokenSource)](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
        {
            bool cancelled = false;
            if (source != nullptr)
            {
                // A source that throws counts as not cancelled: cancelled keeps its initial false,
                // the error is logged and the picture is still shown.
                try
                {
                    cancelled = source->IsCancellationRequested();
                }
                catch (const std::exception& e)
                {
                    Log().Error("Exception getting Token for cancellation source for id {0}. E: {1}", key, e.what());
                }
            }
            // Cancellation is looked at only on completion. A cancelled load ends here, so neither
            // the image nor the callback hears of it, and the warning is the same as for an
            // invalid result.
            if (cancelled || !done.IsValid())
            {
                if (source != nullptr)
                    source->Dispose();
                Log().Warning("Load result for {0} was invalid after load", key);
                return;
            }
            // The image is told the key it failed to load along with the missing sprite, which a
            // plain SetSprite would lose.
            FinishPictureLoad(
                done, key, target, callback,
                [](Engine::Image& image, Engine::Sprite& sprite) { image.SetSprite(&sprite); },
                [&key](Engine::Image& image, Engine::Sprite& missing) { image.ShowMissing(missing, key); }, "Image");
        });
    return op;
}

Engine::AsyncOperationHandle<Engine::TextureAsset>
AssetLoadingExtensions::LoadAsync(Engine::RawImage& image, std::string_view id, TextCallback optionalCallback)
{
    auto op = Content().LoadAsync<Engine::TextureAsset>(id);
    op.OnCompleted(
        [key = std::string(id), target = Hold(image),
         callback = std::move(optionalCallback)](const Engine::AsyncOperationHandle<Engine::TextureAsset>& done)
        {
            if (!done.IsValid())
            {
                Log().Warning("Load result for {0} was invalid after load", key);
                return;
            }
            // A raw image takes a texture, not a sprite, so the loaded asset is unwrapped and the
            // missing sprite lends its own texture.
            FinishPictureLoad(
                done, key, target, callback,
                [](Engine::RawImage& image, Engine::TextureAsset& texture) { image.SetTexture(&texture.Texture()); },
                [](Engine::RawImage& image, Engine::Sprite& missing) { image.SetTexture(missing.Texture()); },
                "Raw image");
        });
    return op;
}

Engine::AsyncOperationHandle<Engine::SpriteAtlas>
AssetLoadingExtensions::LoadAsync(Engine::Image& image, std::string_view spriteId, std::string_view atlasAddress)
{
    auto op = Content().LoadAsync<Engine::SpriteAtlas>(atlasAddress);
    // The operation loads the whole atlas, and the sprite is picked out of it by name only on
    // completion. The returned handle therefore stands for the atlas, which has to stay loaded
    // while the sprite is shown.
    op.OnCompleted(
        [sprite = std::string(spriteId), atlas = std::string(atlasAddress),
         target = Hold(image)](const Engine::AsyncOperationHandle<Engine::SpriteAtlas>& done)
        {
            if (!done.IsValid())
            {
                Log().Warning("Atlas load result for {0} was invalid after load", atlas);
                return;
            }
            auto* shown = Alive(target);
            if (done.Status() == Engine::AsyncOperationStatus::Succeeded)
            {
                if (shown != nullptr)
                {
                    shown->SetSprite(done.Result()->GetSprite(sprite));
                    return;
                }
                done.Release();
                Log().Warning("Image or its object was destroyed while loading {0}", sprite);
                return;
            }
            // The image is given the sprite's id and not the atlas address, as the sprite is what
            // it was meant to show.
            if (auto* missing = MissingSprite(); missing != nullptr && shown != nullptr)
                shown->ShowMissing(*missing, sprite);
            done.Release();
            Log().Warning("Could not load sprite with key {0} and atlas address {1}", sprite, atlas);
        });
    return op;
}

Engine::AsyncOperationHandle<Engine::Sprite> AssetLoadingExtensions::SetMissingSpriteIndicator()
{
    // The load completes on a frame of the same runtime, whose state outlives it.
    return LoadAssetAsync<Engine::Sprite>(
        missingSpriteId, [&state = MissingState()](Engine::Sprite& sprite) { state.DefaultMissingSprite = &sprite; },
        {});
}

void AssetLoadingExtensions::ReleaseMissingSpriteIndicator(const Engine::AsyncOperationHandle<Engine::Sprite>& handle)
{
    // Forgotten before the release, so MissingSprite cannot hand out a sprite whose load is being
    // given up.
    MissingState().DefaultMissingSprite = nullptr;
    handle.Release();
}

Engine::AsyncOperationHandle<Engine::Scene> AssetLoadingExtensions::LoadSceneAsync(std::string_view key,
                                                                                   Engine::LoadSceneMode mode)
{
    return Content().LoadSceneAsync(key, mode, true, 100);
}

void AssetLoadingExtensions::ReleaseAsset(Engine::Object& assetToRelease)
{
    Content().ReleaseObject(assetToRelease);
}

void AssetLoadingExtensions::AwaitAssetList(const std::vector<Engine::AsyncOperation>& tasks,
                                            std::function<void()> onFinished, FailureCallback onFailed)
{
    // Shared by the completion callbacks and the call itself, so it lives until the last of them
    // has run, however long after AwaitAssetList returned.
    struct Wait
    {
        std::size_t Left = 0;
        std::optional<std::string> Failure;
        std::function<void()> OnFinished;
        FailureCallback OnFailed;
    };
    auto wait = std::make_shared<Wait>();
    wait->Left = tasks.size() + 1; // the extra count is the call itself, so completions inside it cannot finish early
    wait->OnFinished = std::move(onFinished);
    wait->OnFailed = std::move(onFailed);
    auto arrive = [](const std::shared_ptr<Wait>& state)
    {
        // Only the arrival that brings the count to zero goes on, so the batch ends once. Two
        // tasks start at 3: if both complete while being registered, the count falls to 1, and the
        // call's own arrival at the end makes it 0.
        if (--state->Left > 0)
            return;
        if (state->Failure.has_value())
        {
            if (!state->OnFailed)
            {
                Log().Error("a load of the batch failed: {0}", *state->Failure);
                return;
            }
            Guarded("the batch", [&state] { state->OnFailed(*state->Failure); });
            return;
        }
        if (state->OnFinished)
            Guarded("the batch", state->OnFinished);
    };
    // A completion run during registration may change the caller's vector, so the loop walks a
    // copy.
    const std::vector<Engine::AsyncOperation> snapshot = tasks;
    for (const auto& task : snapshot)
        task.OnCompleted(
            [wait, arrive](const Engine::AsyncOperation& done)
            {
                // The failure is stored before arriving, because the last arrival reads it to
                // choose between OnFailed and OnFinished. Later failures do not replace the first.
                if (done.Status() == Engine::AsyncOperationStatus::Failed && !wait->Failure.has_value())
                    wait->Failure = done.Error();
                arrive(wait);
            });
    // Gives back the extra count. With no tasks it is the only arrival, taking the count from 1 to
    // 0, so onFinished runs before this call returns.
    arrive(wait);
}

} // namespace Ruvadi::Boot::Content
