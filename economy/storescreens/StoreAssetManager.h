#pragma once
// The store screens' access to the game's store picture system ("store_manager", seen through IStorePictures): a
// picture by asset id (the id is recorded, once per request) and the release of what was asked for. The picture
// system is the one installed in the service locator when this is made: an IStorePictures, else the game's
// Ruvadi::State::IStoreManager, else none (every picture fails). Main thread only.

#include "economy/storescreens/IStoreAssetManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Store
{

// The game's store picture system as the screens use it: the texture of an id (null: none), answered once, and its
// release.
class IStorePictures
{
public:
    virtual ~IStorePictures() = default;
    virtual void GetImage(std::string_view id, std::function<void(const Ruvadi::Engine::Texture2D*)> onAnswer) = 0;
    virtual bool ReleaseImage(std::string_view id) = 0;
};

class StoreAssetManager final : public IStoreAssetManager
{
public:
    explicit StoreAssetManager(std::shared_ptr<IStorePictures> storeManager);

    [[nodiscard]] std::shared_ptr<IStoreImageTask> GetImage(const std::string& id) override;
    void ReleaseAllImages() override;
    void ReleaseImage(const std::string& id) override;

    [[nodiscard]] const std::vector<std::string>& IdList() const { return m_idList; }

private:
    std::shared_ptr<IStorePictures> m_storeManager;
    std::vector<std::string> m_idList;
};

} // namespace Corvane::Store
