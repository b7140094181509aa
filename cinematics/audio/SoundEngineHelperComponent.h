#pragma once
// On the sound engine's initializer template: the banks the game needs from the start. When created it asks the
// bank manager for each, in order, without waiting; when destroyed it lets each go. Main thread only.

#include "engine/Component.h"
#include "engine/sound/SoundBankManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{

class SoundEngineHelperComponent final : public Engine::Component
{
public:
    SoundEngineHelperComponent() = default;
    explicit SoundEngineHelperComponent(std::vector<Engine::SoundBankReference> banks)
        : _soundBanksToLoadOnAwake(std::move(banks))
    {
    }

    // True when every listed bank is loaded (an empty list is).
    [[nodiscard]] bool AreBanksLoaded() const;
    // The listed banks that are not loaded, each as "Name (state)".
    [[nodiscard]] std::vector<std::string> BanksNotLoaded() const;
    [[nodiscard]] const std::vector<Engine::SoundBankReference>& Banks() const { return _soundBanksToLoadOnAwake; }

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::SoundBankReference> _soundBanksToLoadOnAwake;
};

} // namespace Ruvadi::Cinematics::Audio
