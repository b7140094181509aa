/*
 * Subscribes to the plug-in's entity store once per record type and forwards each reported change
 * to the map manager. AddListener does the subscribing, giving the store the static Route as its
 * callback; Route then works without the listener object and looks the map up anew for every
 * change. Failures in the map are logged and go no further.
 */
#include "map/tiles/GameEntityListener.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "core/TypeName.h"
#include "map/api/IMapManager.h"
#include "platform/mirrin/IMirrinPlugin.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace Ruvadi::Map::Tiles
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.game_entity_listener", Core::LogLevel::Error);
    return s_log;
}

const char* KindName(Mirrin::GameEventType type)
{
    // There is no default case, so a compiler can warn when a new event type is not handled; a
    // value outside the listed ones also ends up as "Unknown".
    switch (type)
    {
    case Mirrin::GameEventType::Visible:
        return "Visible";
    case Mirrin::GameEventType::Updated:
        return "Updated";
    case Mirrin::GameEventType::Deleted:
        return "Deleted";
    case Mirrin::GameEventType::Hidden:
        return "Hidden";
    case Mirrin::GameEventType::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace

GameEntityListener::GameEntityListener()
{
    // Registration passes this very object, so it must stay at its address; copying is deleted.
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
}

void GameEntityListener::Create()
{
    Core::Singleton<IGameEntityListener>::Set(std::make_shared<GameEntityListener>());
}

void GameEntityListener::AddListener(std::type_index type, ListenFn listen)
{
    // A second subscription for the same type would route each of its changes to the map twice.
    if (std::find(m_trackedTypes.begin(), m_trackedTypes.end(), type) != m_trackedTypes.end())
    {
        Log().Trace("already listening to {0}", Core::Demangle(type.name()));
        return;
    }
    auto* plugin = Core::Singleton<Mirrin::IMirrinPlugin>::Get(); // Get: without a plug-in there is no stream
    auto* entities = plugin != nullptr ? plugin->GameEntityManager() : nullptr;
    // A missing plug-in, a missing entity store and a null listen function all end here.
    if (entities == nullptr || listen == nullptr)
    {
        // Not tracked, so a later call, once the stream exists, still listens.
        Log().Error("no live entity stream: {0} changes do not reach the map", Core::Demangle(type.name()));
        return;
    }
    // Recorded before listen runs, so a request for the same type made from inside it is turned
    // away as a duplicate.
    m_trackedTypes.push_back(type);
    listen(*entities, &GameEntityListener::Route);
}

Core::RepeatCall GameEntityListener::Startup(float /*deltaTime*/)
{
    // Nothing to wait for: subscribing happens in AddListener, not at startup.
    return Core::RepeatCall::Done;
}

Core::RepeatCall GameEntityListener::Shutdown(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

void GameEntityListener::Route(const MapEntityRecord& entity, Mirrin::GameEventType type)
{
    auto* map = Core::Singleton<IMapManager>::Get(); // Get: changes that arrive after the map has gone are dropped
    if (map == nullptr)
    {
        Log().Trace("no map manager: a {0} change of a {1} is dropped", KindName(type),
                    Core::Demangle(entity.Type().name()));
        return;
    }
    // The plug-in guards each list; this guard keeps the rest of the list when one record fails.
    try
    {
        // Both handlers below are needed: an exception not derived from std::exception would
        // otherwise escape into the store's walk over its list.
        map->EntityUpdateRecord(entity, type);
    }
    catch (const std::exception& e)
    {
        Log().Error("the map failed on a {0} change of a {1}: {2}", KindName(type),
                    Core::Demangle(entity.Type().name()), e.what());
    }
    catch (...)
    {
        Log().Error("the map failed on a {0} change of a {1}: unknown exception", KindName(type),
                    Core::Demangle(entity.Type().name()));
    }
}

} // namespace Ruvadi::Map::Tiles
