#pragma once
// The view of a model element that shows one hero or other character by its key: the character's animated actor
// under the model parent, on render layer 21, playing the control's animation state. A request for the character
// already shown removes it; a model with a rig sends EvtCharacterModelLoaded and takes the first matching rig
// offset. Once ready it tells its element (the requester's loaded callback) and OnCharacterLoaded. Lives on the
// model's object; main thread only.

#include "animation/api/AnimationRigType.h"
#include "animation/api/BAA_AnimCriteriaState.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/ModelElement.h"

#include <functional>
#include <memory>
#include <optional>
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

struct RigPositionSetting
{
    Animation::AnimationRigType rigType = Animation::AnimationRigType::Medium;
    Engine::Vector3 rigPosition;
};

struct CharacterModelLoadSettings
{
    std::vector<RigPositionSetting> rigOffsets;
};

class CharacterModelUIControl final
    : public Ruvadi::UI::Controls::WorldUIControl<Ruvadi::UI::Framework::ModelElementData>
{
public:
    static constexpr int CHARACTER_SECONDARY_LAYER = 21;

    Engine::Transform* _modelParent = nullptr;
    CharacterModelLoadSettings _loadSettings;
    std::string _layerOverride;
    Animation::BAA_AnimCriteriaState::AnimState _animState = Animation::BAA_AnimCriteriaState::AnimState::Roster_Idle;
    Animation::OnAnimationEndBehavior _animationEndBehavior = Animation::OnAnimationEndBehavior::Loop;
    std::shared_ptr<const Animation::BAA_IdleFidgetConfig> _idleFidgetConfig;
    std::function<void(Engine::Transform&)> OnCharacterLoaded;

    void ProcessNewData(const Ruvadi::UI::Framework::ModelElementData& data);
    void LoadCharacterModel(const std::string& charId);
    void OnActorReadyCallback();
    void UnloadVisuals();

    // The key shown (or loading); empty when nothing is.
    [[nodiscard]] const std::string& ShownKey() const { return m_shownKey; }
    [[nodiscard]] Animation::IBasicAnimatedActor* AnimatedActor() const;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override { UnloadVisuals(); }

private:
    std::string m_shownKey;
    Engine::WeakRef<Animation::IBasicAnimatedActor> _animatedActor;
    std::shared_ptr<const int> m_loadToken;
    bool m_readyWhileCreating = false;
};

} // namespace Ruvadi::Avatar::UI
