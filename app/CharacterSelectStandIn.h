#pragma once
// Character selection until the loadout screen exists: on EvtStartCombatCharacterSelect it keeps the callback, and
// the frame after EvtCombatCharacterSelectSceneLoaded it confirms as the screen's go button will: the player's whole
// line-up (CharacterDataHelper::GetAllCharacterData(true)) goes to ICombatVisualsManager::SetSelectedCharacters,
// then the callback runs. A cancel (EvtCombatCharacterSelectCanceled) drops the kept callback. Installed by a boot
// method as a component on a persistent object. Main thread only.

#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Ruvadi::App
{

class CharacterSelectStandIn final : public Engine::Component
{
public:
    // The boot method: attaches the stand-in to the locator's runtime (none in a boot without an engine).
    static void Create();

    // Subscribes; the component's start calls it, a test may call it itself.
    void Listen();
    // Confirms once the frame after the scene loaded has come.
    void Step(std::int64_t frame);

    void Start() override { Listen(); }
    void Update() override;

    [[nodiscard]] bool Waiting() const { return static_cast<bool>(m_onSelected); }

protected:
    void OnDestroy() override;

private:
    std::function<void()> m_onSelected;
    std::optional<std::int64_t> m_loadedAtFrame; // the frame the scene reported loaded in
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
