#include "standin/CombatContent.h"

#include "combat/presentation/encounters/CombatAnimKitMapAsset.h"
#include "combat/presentation/encounters/CombatVisualsManager.h"
#include "combat/presentation/encounters/CrimeTypeToCinematicsMap.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Runtime.h"
#include "standin/CombatBoardContent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

using namespace Combat::Presentation;

namespace
{
// The assets' content GUIDs: the asset loader finds an address through the GUID key that shares its location.
constexpr const char* kCrimeEntryMapGuid = "0c0de000000000000000000000000e01";
constexpr const char* kCombatAnimKitMapGuid = "0c0de000000000000000000000000e02";

void RegisterAddressed(Engine::AssetTable& content, const std::string& guid, std::string_view address,
                       std::shared_ptr<Engine::Object> asset)
{
    content.Register(guid, std::move(asset));
    content.AddLabel(address, guid);
}
} // namespace

void RegisterCombatContent(Engine::Runtime& runtime)
{
    const std::string crimeMap(CombatVisualsManager::COMBAT_INTRO_MAP);
    std::vector<CrimeCinematicData> crimes;
    crimes.push_back({std::string(CrimeTypeToCinematicsMap::DEFAULT_CRIME_TYPE), {kDefaultCrimeIntroCinematic, ""}});
    RegisterAddressed(runtime.Content(), kCrimeEntryMapGuid, crimeMap,
                      std::make_shared<CrimeTypeToCinematicsMap>(crimeMap, std::move(crimes)));
    const std::string animKits(CombatVisualsManager::COMBAT_ANIM_KIT_MAP);
    // The Brawler kit for every weapon: the avatar's default style, and the one every fixture fights with.
    Animation::Events::AnimKitData brawler;
    brawler.AnimationKitAssetReference = Boot::Content::AssetReference{CombatBoardContent::kBrawlerKit, {}};
    RegisterAddressed(runtime.Content(), kCombatAnimKitMapGuid, animKits,
                      std::make_shared<CombatAnimKitMapAsset>(
                          animKits, Animation::Events::PropCategoryToAnimKitMap(brawler, brawler, {brawler})));
    CombatBoardContent::Register(runtime);
}

void RegisterCombatContentOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        RegisterCombatContent(*runtime);
}

} // namespace Ruvadi::App
