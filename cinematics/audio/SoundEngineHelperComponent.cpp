/*
 * Ties a list of sound banks to the life of a component: waking requests them, destruction
 * releases the same list, and two queries compare it with the bank manager's present state. No
 * load state is kept here, so answers can change between calls.
 */
#include "cinematics/audio/SoundEngineHelperComponent.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/sound/SoundEngine.h"

namespace Ruvadi::Cinematics::Audio
{

bool SoundEngineHelperComponent::AreBanksLoaded() const
{
    if (IsDestroyed())
        return false;
    const auto& banks = Engine::SoundEngine::Of(GetRuntime()).Banks();
    for (const auto& bank : _soundBanksToLoadOnAwake)
        if (!banks.IsLoaded(bank))
            return false;
    return true;
}

// A destroyed component gives an empty list here but false from AreBanksLoaded, so an empty list
// alone does not prove that the banks are loaded.
std::vector<std::string> SoundEngineHelperComponent::BanksNotLoaded() const
{
    std::vector<std::string> missing;
    if (IsDestroyed())
        return missing;
    const auto& banks = Engine::SoundEngine::Of(GetRuntime()).Banks();
    for (const auto& bank : _soundBanksToLoadOnAwake)
        if (const auto state = banks.State(bank); state != Engine::SoundBankLoadState::Loaded)
            missing.push_back(Core::Format("{0} ({1})", bank.Name, Engine::SoundBankLoadStateName(state)));
    return missing;
}

// Only the list is copied; the clone makes its own requests when it wakes.
std::shared_ptr<Engine::Component> SoundEngineHelperComponent::Clone() const
{
    return std::make_shared<SoundEngineHelperComponent>(_soundBanksToLoadOnAwake);
}

void SoundEngineHelperComponent::Awake()
{
    auto& banks = Engine::SoundEngine::Of(GetRuntime()).Banks();
    for (const auto& bank : _soundBanksToLoadOnAwake)
        banks.LoadBank(bank);
}

void SoundEngineHelperComponent::OnDestroy()
{
    auto& banks = Engine::SoundEngine::Of(GetRuntime()).Banks();
    for (const auto& bank : _soundBanksToLoadOnAwake)
        banks.UnloadBank(bank);
}

} // namespace Ruvadi::Cinematics::Audio
