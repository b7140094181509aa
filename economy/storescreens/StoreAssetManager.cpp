#include "economy/storescreens/StoreAssetManager.h"

#include "core/Singleton.h"
#include "engine/Texture2D.h"
#include "state/api/IStoreManager.h"

#include <utility>

namespace Corvane::Store
{
namespace
{

// One picture request: the answer is kept until a completion is attached (and dropped once disposed).
class PictureTask final : public IStoreImageTask, public std::enable_shared_from_this<PictureTask>
{
public:
    void Answer(const Ruvadi::Engine::Texture2D* texture)
    {
        if (m_disposed || m_answered)
            return;
        m_answered = true;
        // A copy: the picture system's texture lives only as long as its reference.
        if (texture != nullptr)
            m_texture = std::make_shared<Ruvadi::Engine::Texture2D>(*texture);
        Deliver();
    }
    void OnCompleted(std::function<void(const std::shared_ptr<Ruvadi::Engine::Texture2D>&)> done) override
    {
        m_done = std::move(done);
        Deliver();
    }
    void Dispose() override
    {
        m_disposed = true;
        m_done = nullptr;
    }

private:
    void Deliver()
    {
        if (!m_answered || !m_done || m_disposed)
            return;
        auto done = std::move(m_done);
        m_done = nullptr;
        done(m_texture);
    }
    std::function<void(const std::shared_ptr<Ruvadi::Engine::Texture2D>&)> m_done;
    std::shared_ptr<Ruvadi::Engine::Texture2D> m_texture;
    bool m_answered = false;
    bool m_disposed = false;
};

// The game's store picture system ("store_manager") as the screens see it.
class GameStorePictures final : public IStorePictures
{
public:
    explicit GameStorePictures(std::shared_ptr<Ruvadi::State::IStoreManager> game) : m_game(std::move(game)) {}
    void GetImage(std::string_view id, std::function<void(const Ruvadi::Engine::Texture2D*)> onAnswer) override
    {
        m_game->GetImage(id, std::move(onAnswer));
    }
    bool ReleaseImage(std::string_view id) override { return m_game->ReleaseImage(id); }

private:
    std::shared_ptr<Ruvadi::State::IStoreManager> m_game;
};

// The picture system the service locator holds: one of the screens' own kind, else the game's, else none.
std::shared_ptr<IStorePictures> InstalledPictures()
{
    if (auto own = Ruvadi::Core::Singleton<IStorePictures>::GetShared()) // Get: none unless a host installs its own
        return own;
    // Get: shared, as the screens keep it; none without the game's store system: every picture fails
    if (auto game = Ruvadi::Core::Singleton<Ruvadi::State::IStoreManager>::GetShared())
        return std::make_shared<GameStorePictures>(std::move(game));
    return nullptr;
}

} // namespace

StoreAssetManager::StoreAssetManager(std::shared_ptr<IStorePictures> storeManager)
    : m_storeManager(storeManager != nullptr ? std::move(storeManager) : InstalledPictures())
{
}

std::shared_ptr<IStoreImageTask> StoreAssetManager::GetImage(const std::string& id)
{
    m_idList.push_back(id);
    auto task = std::make_shared<PictureTask>();
    if (m_storeManager == nullptr)
    {
        task->Answer(nullptr);
        return task;
    }
    const std::weak_ptr<PictureTask> weak = task;
    m_storeManager->GetImage(id,
                             [weak](const Ruvadi::Engine::Texture2D* texture)
                             {
                                 if (const auto alive = weak.lock())
                                     alive->Answer(texture);
                             });
    return task;
}

void StoreAssetManager::ReleaseAllImages()
{
    const auto ids = std::move(m_idList);
    m_idList.clear();
    if (m_storeManager != nullptr)
        for (const auto& id : ids)
            m_storeManager->ReleaseImage(id);
}

void StoreAssetManager::ReleaseImage(const std::string& id)
{
    if (m_storeManager != nullptr)
        m_storeManager->ReleaseImage(id);
}

} // namespace Corvane::Store
