/*
 * Lets a test check which visibility changes the code under test makes, to what values and in what
 * order across all three managers. Each visibility setter stores its value and appends a text such
 * as "map 1" to one shared list, and the matching getter returns the stored value. The other
 * overrides ignore their input or return fixed, null or empty results. VisibilityCounters owns the
 * list and the fakes and puts them into the singleton slots, so it has to exist before the code
 * under test looks up its managers.
 */
#pragma once
// The four visibility counters a location camera holds, as fakes installed for a test's scope: the map manager's
// two and the two avatar managers' one each, every change recorded in one list in the order it came. Test-only.

#include "core/Singleton.h"
#include "map/api/IMapAvatarManager.h"
#include "map/api/IMapManager.h"
#include "map/api/ITeamUpMapAvatarManager.h"

#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar::Testing
{

class CountingMap final : public IMapManager
{
public:
    // Keeps a reference to the caller's list and not a copy, so the list must outlive the fake.
    explicit CountingMap(std::vector<std::string>& calls) : m_calls(calls) {}
    [[nodiscard]] int MapVisible() const override { return MapVisibleCount; }
    void SetMapVisible(int value) override
    {
        // The value is not compared with the old one, so setting 1 twice records "map 1" twice and
        // a redundant call shows up in the list.
        MapVisibleCount = value;
        m_calls.push_back("map " + std::to_string(value));
    }
    [[nodiscard]] int EntitiesVisible() const override { return EntitiesVisibleCount; }
    void SetEntitiesVisible(int value) override
    {
        EntitiesVisibleCount = value;
        m_calls.push_back("entities " + std::to_string(value));
    }
    // Both radii are constants and their setters do nothing, so a value set by the code under test
    // is not read back.
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float /*metres*/) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float /*metres*/) override {}
    // Both conversions return a default value whatever the input, so this fake cannot serve a test
    // that depends on positions.
    [[nodiscard]] Engine::Vector3 World2Scene(const Corvane::Platform::Mirrin::Location& /*loc*/) const override
    {
        return {};
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Scene2World(const Engine::Vector3& /*pos*/) const override
    {
        return {};
    }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind /*mapLayer*/,
                         std::shared_ptr<Engine::Material> /*material*/) override
    {
    }
    void EntityUpdateRecord(const MapEntityRecord& /*entity*/,
                            Corvane::Platform::Mirrin::GameEventType /*gameEventType*/) override
    {
    }
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool /*visible*/) override {}
    void SetRoadObserver(IMapRoadObserver* /*observer*/) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }

    // Public so that a test can choose a starting count directly, without adding an entry to the
    // list.
    int MapVisibleCount = 0;
    int EntitiesVisibleCount = 0;

private:
    std::vector<std::string>& m_calls;
};

// Records under "avatar", in the singular, which keeps its entries apart from the "avatars"
// entries of CountingTeamUp.
class CountingAvatar final : public IMapAvatarManager
{
public:
    explicit CountingAvatar(std::vector<std::string>& calls) : m_calls(calls) {}
    [[nodiscard]] int AvatarVisible() const override { return Count; }
    void SetAvatarVisible(int value) override
    {
        Count = value;
        m_calls.push_back("avatar " + std::to_string(value));
    }
    [[nodiscard]] Avatar::AvatarMapEntity* Entity() const override { return nullptr; }
    int Count = 0;

private:
    std::vector<std::string>& m_calls;
};

class CountingTeamUp final : public ITeamUpMapAvatarManager
{
public:
    explicit CountingTeamUp(std::vector<std::string>& calls) : m_calls(calls) {}
    [[nodiscard]] int AvatarsVisible() const override { return Count; }
    void SetAvatarsVisible(int value) override
    {
        Count = value;
        m_calls.push_back("avatars " + std::to_string(value));
    }
    void UpdateAllTeamUpMembersAvatarData() override {}
    void UpdateTeamUpMemberAvatarDataByPlayerId(const std::string& /*playerId*/) override {}
    void RemoveTeamUpMemberAvatar(const std::string& /*playerId*/) override {}
    void RemoveAllTeamUpMembersAvatars() override {}
    void UpdateMemberAvatarLocation(const std::string& /*playerId*/,
                                    const Corvane::Platform::Mirrin::Location& /*location*/,
                                    double /*heading*/) override
    {
    }
    // Find and Members agree with each other: there are no mates, whatever updates were sent
    // before.
    [[nodiscard]] Avatar::AvatarMapEntity* Find(const std::string& /*playerId*/) const override { return nullptr; }
    [[nodiscard]] std::vector<std::string> Members() const override { return {}; }
    int Count = 0;

private:
    std::vector<std::string>& m_calls;
};

// The three fakes, installed while this lives.
struct VisibilityCounters
{
    // Must stay the first member: the fakes below bind to it as they are built. Destruction runs
    // in reverse, so the slots are restored first, then the fakes go, and the list goes last.
    std::vector<std::string> Calls;
    CountingMap Map{Calls};
    CountingAvatar Avatar{Calls};
    CountingTeamUp TeamUp{Calls};
    Core::Singleton<IMapManager>::Restore MapSlot = Core::Singleton<IMapManager>::Temp(Map);
    Core::Singleton<IMapAvatarManager>::Restore AvatarSlot = Core::Singleton<IMapAvatarManager>::Temp(Avatar);
    Core::Singleton<ITeamUpMapAvatarManager>::Restore TeamUpSlot =
        Core::Singleton<ITeamUpMapAvatarManager>::Temp(TeamUp);
};

} // namespace Ruvadi::Map::Avatar::Testing
