#pragma once
// The store screens' access to the game's store picture system ("store_manager"): a picture by asset id, and
// the release of what was asked for. Implemented by StoreAssetManager; main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Corvane::Store
{

// A picture task: completes once, on a later frame, with the texture or with none (failed). Disposing it drops the
// completion, so a tile that goes first is never called back.
class IStoreImageTask
{
public:
    virtual ~IStoreImageTask() = default;
    virtual void OnCompleted(std::function<void(const std::shared_ptr<Ruvadi::Engine::Texture2D>& texture)> done) = 0;
    virtual void Dispose() = 0;
};

class IStoreAssetManager
{
public:
    virtual ~IStoreAssetManager() = default;
    // Records the id and asks the game's picture system for it.
    [[nodiscard]] virtual std::shared_ptr<IStoreImageTask> GetImage(const std::string& id) = 0;
    // Releases every id asked for, once per request, then forgets them.
    virtual void ReleaseAllImages() = 0;
    virtual void ReleaseImage(const std::string& id) = 0;
};

} // namespace Corvane::Store
