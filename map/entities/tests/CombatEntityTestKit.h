#pragma once
// Doubles for the combat entity's tests and benchmark: the encounter lookups (quest badge, fight, level), the fight
// difficulty meter, and a model source whose models the test hands out when it likes. Test-only.

#include "animation/api/IBasicAnimatedActorModels.h"
#include "combat/presentation/api/IDifficultyMeter.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Entities::Testing
{

class FakeEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<std::string>
    GetAssociatedMission(const Protos::EncounterSpawnProto& spawn) const override
    {
        return QuestTargets.contains(spawn.Id) ? std::optional<std::string>("quest-1") : std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view encounterId) const override
    {
        if (!Fill.contains(std::string(encounterId)))
            return std::nullopt;
        Protos::Gmt::Combat::CombatCoreDataProto fight;
        fight.CurrentWaveTeamB = static_cast<std::int32_t>(Fill.at(std::string(encounterId)) * 1000.0f);
        return fight;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view encounterId) const override
    {
        const auto found = Levels.find(std::string(encounterId));
        return found != Levels.end() ? found->second : 0;
    }

    std::set<std::string> QuestTargets;         // spawn ids a quest targets
    std::map<std::string, float> Fill;          // encounter id -> the meter's fill for its fight
    std::map<std::string, std::int32_t> Levels; // encounter id -> main enemy level
};

// Reads back the fill FakeEncounters wrote into the fight.
class FakeMeter final : public Combat::Presentation::IDifficultyMeter
{
public:
    [[nodiscard]] float FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& fight) const override
    {
        return static_cast<float>(fight.CurrentWaveTeamB) / 1000.0f;
    }
};

// Models are handed out by the test (Complete) or at once (Immediate); each is an object named after the actor.
class FakeModels final : public Animation::IBasicAnimatedActorModels
{
public:
    void LoadModel(Engine::Runtime& runtime, const Animation::BasicAnimatedActorRequest& request,
                   ReadyFn ready) override
    {
        Requests.push_back(request);
        if (Immediate)
        {
            ready(&runtime.CreateObject("model " + request.ActorId));
            return;
        }
        m_pending.push_back({&runtime, request.ActorId, std::move(ready)});
    }
    // Hands out every pending model; returns handles of the objects made (gone once their actor destroyed them).
    std::vector<Engine::ObjectRef> CompleteAll()
    {
        std::vector<Engine::ObjectRef> made;
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& request : pending)
        {
            auto& model = request.Runtime->CreateObject("model " + request.ActorId);
            made.emplace_back(&model);
            request.Ready(&model);
        }
        return made;
    }
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

    bool Immediate = false;
    std::vector<Animation::BasicAnimatedActorRequest> Requests;

private:
    struct Waiting
    {
        Engine::Runtime* Runtime;
        std::string ActorId;
        ReadyFn Ready;
    };
    std::vector<Waiting> m_pending;
};

// The three doubles in the locator for one test.
class CombatServices
{
public:
    FakeEncounters Encounters;
    FakeMeter Meter;
    FakeModels Models;

private:
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_encountersSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Encounters);
    Core::Singleton<Combat::Presentation::IDifficultyMeter>::Restore m_meterSlot =
        Core::Singleton<Combat::Presentation::IDifficultyMeter>::Temp(Meter);
    Core::Singleton<Animation::IBasicAnimatedActorModels>::Restore m_modelsSlot =
        Core::Singleton<Animation::IBasicAnimatedActorModels>::Temp(Models);
};

} // namespace Ruvadi::Map::Entities::Testing
