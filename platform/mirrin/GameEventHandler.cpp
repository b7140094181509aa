#include "platform/mirrin/GameEventHandler.h"

#include "platform/mirrin/GameBindings.h"
#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/PluginBindings.h"
#include "platform/mirrin/PluginUtils.h"

namespace Corvane::Platform::Mirrin
{
namespace
{
// The store whose drain runs on this thread right now (null outside a drain).
thread_local GameEntityManager* t_draining = nullptr;

std::string GuidOf(const void* params)
{
    const auto record = PluginUtils::RecoverPluginEventParams<Native::GameEntityGuidParams>(params);
    return record.guid != nullptr ? std::string(record.guid) : std::string();
}
} // namespace

void GameEventHandler::SetGameEntityManager(std::shared_ptr<GameEntityManager> store)
{
    if (store == m_gameManager)
        return;
    PluginBindings::ClearCache();
    m_gameManager = std::move(store);
}

void GameEventHandler::Clear()
{
    if (m_gameManager)
        m_gameManager->Clear();
    PluginBindings::ClearCache();
}

std::int32_t GameEventHandler::ProcessEvents()
{
    if (!m_gameManager)
        return 0;
    t_draining = m_gameManager.get();
    const auto left = GameBindings::ProcessEvents(&OnGameEvent, &ByteAllocator, &Deallocator);
    t_draining = nullptr;
    return left;
}

void GameEventHandler::OnGameEvent(std::int32_t gameEvent, const void* eventParams)
{
    auto* store = t_draining;
    if (store == nullptr || eventParams == nullptr)
        return;
    try
    {
        switch (static_cast<Native::GameEvent>(gameEvent))
        {
        case Native::GameEvent::SCENE_BEGIN:
            store->SceneBegin();
            return;
        case Native::GameEvent::SCENE_END:
            store->SceneEnd();
            return;
        case Native::GameEvent::GAME_ENTITY_TRANSLATE:
        {
            const auto record = PluginUtils::RecoverPluginEventParams<Native::GameEntityTranslateParams>(eventParams);
            const auto payload = PluginUtils::RecoverArrayFromHandle<std::uint8_t>(record.entityData);
            if (record.guid == nullptr)
                return;
            store->Translate(record.guid, record.serverTimestamp, payload);
            return;
        }
        case Native::GameEvent::GAME_ENTITY_DISPOSE:
            store->Dispose(GuidOf(eventParams));
            return;
        case Native::GameEvent::GAME_ENTITY_VISIBLE:
            store->MarkVisible(GuidOf(eventParams));
            return;
        case Native::GameEvent::GAME_ENTITY_UPDATE:
            store->MarkUpdated(GuidOf(eventParams));
            return;
        case Native::GameEvent::GAME_ENTITY_HIDDEN:
            store->MarkHidden(GuidOf(eventParams));
            return;
        case Native::GameEvent::GAME_ENTITY_DELETE:
            store->MarkDeleted(GuidOf(eventParams));
            return;
        case Native::GameEvent::GAME_ENTITY_IN_VIEW:
            store->InView(GuidOf(eventParams));
            return;
        default:
            return; // cell events and unknown codes change nothing
        }
    }
    catch (...)
    {
        // Called from native code: nothing may escape.
        LogApi::LogError(std::current_exception());
    }
}

void GameEventHandler::ByteAllocator(std::int32_t requestedSize, std::uint8_t** rawPointer, std::uintptr_t* handle)
{
    try
    {
        PluginUtils::ArrayAllocator<std::uint8_t>(requestedSize, rawPointer, handle);
        if (handle != nullptr && *handle == 0 && requestedSize != 0)
            LogApi::LogWarning("Refused an entity payload of {0} bytes", requestedSize);
    }
    catch (...)
    {
        if (rawPointer != nullptr)
            *rawPointer = nullptr;
        if (handle != nullptr)
            *handle = 0;
        LogApi::LogError(std::current_exception());
    }
}

void GameEventHandler::Deallocator(std::uintptr_t handle)
{
    try
    {
        (void)PluginUtils::RecoverArrayFromHandle<std::uint8_t>(handle);
    }
    catch (...)
    {
        LogApi::LogError(std::current_exception());
    }
}

} // namespace Corvane::Platform::Mirrin
