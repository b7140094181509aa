#include "standin/RigTypeData.h"

#include "animation/api/RigData.h"
#include "animation/playback/CharacterParamsLoader.h"
#include "animation/playback/RigDataAsset.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Runtime.h"

#include <string>

namespace Ruvadi::App
{

std::shared_ptr<const Animation::RigData> FixtureRigTypeData()
{
    auto rigs = std::make_shared<Animation::RigData>();
    // In the order of the rig types.
    rigs->_rigDefinitions = {{
        {0.35f, 0.55f, 0.70f}, // Child
        {0.60f, 0.90f, 1.20f}, // Large
        {0.50f, 0.80f, 1.00f}, // Medium
        {0.70f, 1.00f, 1.40f}, // Monster
        {0.42f, 0.66f, 0.85f}, // Small
        {0.55f, 0.96f, 1.10f}, // Tall
        {0.25f, 0.40f, 0.50f}, // Tiny
    }};
    return rigs;
}

void RegisterRigTypeData(Engine::Runtime& runtime)
{
    const std::string address(Animation::Playback::CharacterParamsLoader::RIG_DATA_PATH);
    runtime.Content().Register(address,
                               std::make_shared<Animation::Playback::RigDataAsset>(address, FixtureRigTypeData()));
}

void RegisterRigTypeDataOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        RegisterRigTypeData(*runtime);
}

} // namespace Ruvadi::App
