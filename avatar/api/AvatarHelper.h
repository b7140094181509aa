#pragma once
// Loads the map avatar template ("MapAvatarEntity") once for the map's avatar systems. A request while nothing is
// loaded starts the load and calls its callback after success; a request while the load runs is ignored (its
// callback never runs); a failed load is logged at Fatal and not tried again. The loaded template can be read and
// released. Installed in the service locator at boot; content from the runtime there. Main thread only.
//
//     auto& helper = Singleton<AvatarHelper>::Require();
//     if (helper.MapAvatarTemplate() == nullptr)
//         helper.LoadMapAvatar([this] { Spawn(); });

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Avatar
{

class AvatarHelper
{
public:
    static constexpr const char* kMapAvatarAddress = "MapAvatarEntity";

    enum class LoadState
    {
        NotLoaded,
        Loading,
        Loaded,
        Failed,
    };

    AvatarHelper() = default;
    AvatarHelper(const AvatarHelper&) = delete;
    AvatarHelper& operator=(const AvatarHelper&) = delete;
    ~AvatarHelper() { ReleaseMapAvatar(); }

    void LoadMapAvatar(std::function<void()> callback)
    {
        if (m_state != LoadState::NotLoaded)
            return;
        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none outside a run: nothing can load
        if (runtime == nullptr)
        {
            Log().Fatal("Failed to load {0}: no content system", kMapAvatarAddress);
            m_state = LoadState::Failed;
            return;
        }
        m_state = LoadState::Loading;
        m_load = runtime->Content().LoadAsync<Engine::ObjectTemplate>(kMapAvatarAddress);
        m_load->OnCompleted(
            [this, life = std::weak_ptr<int>(m_life),
             callback = std::move(callback)](const Engine::AsyncOperationHandle<Engine::ObjectTemplate>& done)
            {
                if (life.expired())
                    return;
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                {
                    Log().Fatal("Failed to load {0}: {1}", kMapAvatarAddress, done.Error());
                    m_state = LoadState::Failed;
                    return;
                }
                m_state = LoadState::Loaded;
                if (callback)
                    callback();
            });
    }

    // The loaded template, or null.
    [[nodiscard]] const Engine::ObjectTemplate* MapAvatarTemplate() const
    {
        return m_state == LoadState::Loaded && m_load ? m_load->Result() : nullptr;
    }
    [[nodiscard]] LoadState State() const { return m_state; }

    // Gives the template back; a later request loads it again.
    void ReleaseMapAvatar()
    {
        if (m_load)
            m_load->Release();
        m_load.reset();
        if (m_state != LoadState::Failed)
            m_state = LoadState::NotLoaded;
    }

private:
    static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("avatar.avatar_helper", Core::LogLevel::Error);
        return s_log;
    }

    LoadState m_state = LoadState::NotLoaded;
    std::optional<Engine::AsyncOperationHandle<Engine::ObjectTemplate>> m_load;
    // A load that completes after the helper is gone finds this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar
