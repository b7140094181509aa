#pragma once
// The system "game_entity_listener" (IGameEntityListener): the map's door to the plug-in's live entity stream. For
// each record type the map asks for, it listens once to the plug-in's entity store and hands every change, in the
// order the store lists them, to IMapManager::EntityUpdate, catching per record so that one change the map fails
// on costs no other change. Main thread only.
//
//     GameEntityListener::Create();                                        // at boot
//     Core::Singleton<IGameEntityListener>::Require().AddListener<Protos::EncounterSpawnProto>();

#include "core/ISystem.h"
#include "map/api/IGameEntityListener.h"

#include <typeindex>
#include <vector>

namespace Ruvadi::Map::Tiles
{

class GameEntityListener final : public IGameEntityListener, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "game_entity_listener";

    GameEntityListener();
    GameEntityListener(const GameEntityListener&) = delete;
    GameEntityListener& operator=(const GameEntityListener&) = delete;
    // Boot method: installs the listener under IGameEntityListener.
    static void Create();

    using IGameEntityListener::AddListener;
    void AddListener(std::type_index type, ListenFn listen) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    // The record types listened to, in the order they were first asked for.
    [[nodiscard]] const std::vector<std::type_index>& TrackedTypes() const { return m_trackedTypes; }

private:
    // Hands one change to the map manager of the moment.
    static void Route(const MapEntityRecord& entity, Corvane::Platform::Mirrin::GameEventType type);

    std::vector<std::type_index> m_trackedTypes;
};

} // namespace Ruvadi::Map::Tiles
