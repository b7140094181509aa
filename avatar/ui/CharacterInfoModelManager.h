#pragma once
// The three hero models of the character info screen: the previous, shown and next hero of the roster order,
// side by side at the scene's three slot positions. Each roster update loads what a slot does not already hold;
// a step slides the models one slot over (1 s) before the new keys arrive, so only the emptied slot loads. Once all
// three slots report ready it sends EvtCharacterInfoAllModelsLoaded; the centre model's rig goes out as
// EvtCharacterModelLoaded. A slot whose key is empty (an empty roster list) holds no model and counts as ready.
// Scene component; main thread only.

#include "animation/api/BAA_AnimCriteriaState.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "core/ChList.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation
{
class IBasicAnimatedActor;
}
namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Avatar::UI
{

struct EvtRosterScreenCharacterUpdated;
struct EvtRosterScreenCycle;

class CharacterInfoModelManager final : public Engine::Component
{
public:
    static constexpr int NUM_CHARS_LOADED = 3;
    // The staged models' render layer: the one the screen camera draws.
    static constexpr int kModelLayer = 21;

    // The world positions of the left (0), centre (1) and right (2) slots.
    std::vector<Engine::Transform*> CharacterPositions;
    Animation::BAA_AnimCriteriaState::AnimState AnimState = Animation::BAA_AnimCriteriaState::AnimState::Roster_Idle;
    std::shared_ptr<const Animation::BAA_IdleFidgetConfig> _idleFidgetConfig;

    void OnCharacterUpdated(const EvtRosterScreenCharacterUpdated& evt);
    void OnCycle(const EvtRosterScreenCycle& evt);
    void LoadCharacter(const std::string& key, int slot);
    void OnActorReadyCallback(int slot);
    void CheckAndSendAllCharsReady();

    [[nodiscard]] Animation::IBasicAnimatedActor* Actor(int slot) const;
    [[nodiscard]] const std::string& Key(int slot) const { return _charIds[static_cast<std::size_t>(slot)]; }
    [[nodiscard]] bool Ready(int slot) const { return _charReady[static_cast<std::size_t>(slot)]; }
    [[nodiscard]] bool AllReady() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DisposeSlot(int slot);
    void Slide(int slot);

    std::array<Engine::WeakRef<Animation::IBasicAnimatedActor>, NUM_CHARS_LOADED> _actors;
    std::array<std::string, NUM_CHARS_LOADED> _charIds;
    std::array<bool, NUM_CHARS_LOADED> _charReady{};
    std::array<std::shared_ptr<const int>, NUM_CHARS_LOADED> m_loadTokens;
    bool m_readyWhileCreating = false;
    Core::ChList _chList;
};

} // namespace Ruvadi::Avatar::UI
