#pragma once
// The toolbox through which features load single addressable assets: any asset by key with success and failure
// callbacks, sprites and textures straight into picture components (showing the shared missing sprite when a load
// fails), sprites out of atlases, addressable scenes, and a wait for a batch of load tasks. Every load returns the
// content system's operation, which the caller owns; nothing here throws, and a callback that throws is logged.
// The content system is the runtime's in the service locator. Main thread only.
//
//     auto op = AssetLoadingExtensions::LoadAssetAsync<Engine::Sprite>("icon_hero",
//         [this](Engine::Sprite& sprite) { Show(sprite); }, {});

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Image;
class RawImage;
class Sprite;
class SpriteAtlas;
class SpriteRenderer;
class TextureAsset;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{

class CancellationTokenSource;

class AssetLoadingExtensions
{
public:
    static constexpr const char* missingSpriteId = "ui_missing_sprite_indicator";
    using TextCallback = std::function<void(const std::string&)>;

    AssetLoadingExtensions() = delete;

    [[nodiscard]] static const Core::LogGroup& Log();

    template <typename T>
    static Engine::AsyncOperationHandle<T> LoadAssetAsync(std::string_view id, std::function<void(T&)> onSuccess,
                                                          std::function<void(const std::string&)> onFailure)
    {
        auto op = Content().LoadAsync<T>(id);
        op.OnCompleted(
            [key = std::string(id), onSuccess = std::move(onSuccess),
             onFailure = std::move(onFailure)](const Engine::AsyncOperationHandle<T>& done)
            {
                if (!done.IsValid())
                {
                    Log().Warning("Load result for {0} was invalid after load", key);
                    return;
                }
                if (done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result() != nullptr)
                {
                    if (onSuccess)
                        Guarded(key, [&] { onSuccess(*done.Result()); });
                    return;
                }
                Log().Error("Failed to load asset {0}: {1}", key, done.Error());
                if (onFailure)
                    Guarded(key, [&] { onFailure(done.Error()); });
            });
        return op;
    }

    static Engine::AsyncOperationHandle<Engine::Sprite> LoadAsync(Engine::SpriteRenderer& spriteRenderer,
                                                                  std::string_view id);
    static Engine::AsyncOperationHandle<Engine::Sprite>
    LoadAsync(Engine::Image& image, std::string_view id, TextCallback optionalCallback,
              std::shared_ptr<CancellationTokenSource> cancellationTokenSource);
    static Engine::AsyncOperationHandle<Engine::TextureAsset> LoadAsync(Engine::RawImage& image, std::string_view id,
                                                                        TextCallback optionalCallback);
    static Engine::AsyncOperationHandle<Engine::SpriteAtlas> LoadAsync(Engine::Image& image, std::string_view spriteId,
                                                                       std::string_view atlasAddress);
    static Engine::AsyncOperationHandle<Engine::Sprite> SetMissingSpriteIndicator();
    // Forgets the missing sprite and releases its load (the UI manager's shutdown).
    static void ReleaseMissingSpriteIndicator(const Engine::AsyncOperationHandle<Engine::Sprite>& handle);
    [[nodiscard]] static Engine::Sprite* MissingSprite();

    static Engine::AsyncOperationHandle<Engine::Scene> LoadSceneAsync(std::string_view key, Engine::LoadSceneMode mode);
    static void ReleaseAsset(Engine::Object& assetToRelease);

    // Calls onFinished once every task of the snapshot has completed; at once when all have. When a task failed,
    // onFailed gets the first failure's text instead, once all have completed, so that a waiting caller always hears
    // the end of its batch; without onFailed the failure is logged here and nothing is called.
    using FailureCallback = std::function<void(const std::string& failure)>;
    static void AwaitAssetList(const std::vector<Engine::AsyncOperation>& tasks, std::function<void()> onFinished,
                               FailureCallback onFailed = {});

private:
    [[nodiscard]] static Engine::AssetTable& Content() { return Core::Singleton<Engine::Runtime>::Require().Content(); }
    static void Guarded(const std::string& key, const std::function<void()>& call);
    // The shared end of a picture load into a UI target (an image, a raw image), once the load is known valid and
    // not cancelled.
    template <typename Asset, typename Target, typename Show, typename ShowMissing>
    static void FinishPictureLoad(const Engine::AsyncOperationHandle<Asset>& done, const std::string& key,
                                  const std::weak_ptr<Target>& target, const TextCallback& callback, Show show,
                                  ShowMissing showMissing, const char* targetName);

    // The one piece of state the toolbox shares: the picture every failed image load shows, written when
    // SetMissingSpriteIndicator's load completes and cleared by ReleaseMissingSpriteIndicator. Kept by the runtime
    // beside the content system that holds the picture, so it goes with them; read only while they still hold it.
    struct MissingSpriteState
    {
        explicit MissingSpriteState(Engine::Runtime&) {}
        Engine::Sprite* DefaultMissingSprite = nullptr;
    };
    [[nodiscard]] static MissingSpriteState& MissingState()
    {
        return Core::Singleton<Engine::Runtime>::Require().Extension<MissingSpriteState>();
    }
};

} // namespace Ruvadi::Boot::Content
