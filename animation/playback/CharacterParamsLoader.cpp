/*
 * Requests the rig data asset once at startup and hands its data to the runtime's CharacterParams
 * when the load succeeds. Startup does not wait for the result, and the callbacks check a shared
 * flag before they act, since the loader may be gone by then.
 */
#include "animation/playback/CharacterParamsLoader.h"

#include "animation/api/CharacterParams.h"
#include "animation/playback/RigDataAsset.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/Runtime.h"

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log =
        Core::LogGroup::Create("animation.character_params_loader", Core::LogLevel::Error);
    return log;
}

} // namespace

CharacterParamsLoader::CharacterParamsLoader()
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, kDependency);
}

// Lowering the flag also covers a callback that has already locked the pointer and so keeps the
// flag itself alive.
CharacterParamsLoader::~CharacterParamsLoader()
{
    *m_alive = false;
}

void CharacterParamsLoader::Create()
{
    // It offers no service: no slot holds it, the system manager keeps it.
    Core::SystemHelper::Keep(std::make_shared<CharacterParamsLoader>());
}

Core::RepeatCall CharacterParamsLoader::Startup(float /*deltaTime*/)
{
    // Once a request is held, a repeated Startup does not begin a second load.
    if (m_load.has_value())
        return Core::RepeatCall::Done;
    const auto failed = [alive = std::weak_ptr<bool>(m_alive)]
    {
        if (const auto held = alive.lock(); held != nullptr && *held)
            Log().Error("Failed to load RigData from addressable {0}", RIG_DATA_PATH);
    };
    m_load = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<RigDataAsset>(
        RIG_DATA_PATH,
        [alive = std::weak_ptr<bool>(m_alive), failed](RigDataAsset& asset)
        {
            const auto held = alive.lock();
            if (held == nullptr || !*held)
                return;
            // An asset that loads without data counts as a failure: the error is logged and
            // RigTypeParams keeps its value.
            if (asset.Data == nullptr)
            {
                failed();
                return;
            }
            Core::Singleton<Engine::Runtime>::Require().Extension<CharacterParams>().RigTypeParams = asset.Data;
        },
        [failed](const std::string& /*error*/) { failed(); });
    // Done means only that the load was requested, so RigTypeParams may still be unset after this
    // step.
    return Core::RepeatCall::Done;
}

Core::RepeatCall CharacterParamsLoader::Shutdown(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Animation::Playback
