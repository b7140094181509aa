#pragma once
// The view of a model element that shows the player's avatar: an avatar instance built by the avatar system under
// the model parent from the element's look (the player's own when it carries none), playing the control's clip or,
// when the clip depends on the prop, the clip of the weapon style the avatar shows. Updates put the runtime tags of
// the control's attach points on the avatar's points and re-dress the shown instance; an unload removes it. Once built
// it tells its element (the requester's loaded callback) and OnCharacterLoaded, and hides the loading screen. A failed
// build or update is logged; nothing is retried and the instance made so far stays. Lives on the model's object; main
// thread only.

#include "animation/events/PropAttackCategory.h"
#include "state/api/FeatureState.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/ModelElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{
class IAvatarInstance;
}

namespace Ruvadi::Boot::Services
{
class RuntimeTagAttachPoints;
}

namespace Ruvadi::Avatar::UI
{

struct PropDependencyEntries
{
    Animation::Events::PropAttackCategory PropAttackCategory = Animation::Events::PropAttackCategory::None;
    std::shared_ptr<const Engine::AnimationClip> AnimationClip;
};

class AvatarModelUIControl final : public Ruvadi::UI::Controls::WorldUIControl<Ruvadi::UI::Framework::ModelElementData>
{
public:
    Engine::Transform* _modelParent = nullptr;
    std::shared_ptr<const Engine::AnimationClip> _animClip;
    // The tags the avatar's attach points get (below the model parent) at each update, so features find its hand or
    // head by tag; none binds nothing.
    std::shared_ptr<Boot::Services::RuntimeTagAttachPoints> _runtimeTagAttachPoints;
    std::string _layerOverride;
    State::FeatureState _feature = State::FeatureState::None;
    bool _bePropDependent = false;
    std::vector<PropDependencyEntries> _propDependencyEntries;
    std::function<void(Engine::Transform&)> OnCharacterLoaded;

    // The clip for the weapon style shown: Brawler without a shown weapon, the melee weapon's, then the ranged
    // weapon's (which wins); the base clip unless entries of that style replace it, the last one winning.
    [[nodiscard]] static std::shared_ptr<const Engine::AnimationClip>
    ChooseClip(const std::shared_ptr<const Engine::AnimationClip>& baseClip,
               const std::vector<PropDependencyEntries>& entries,
               std::optional<Animation::Events::PropAttackCategory> meleeCategory,
               std::optional<Animation::Events::PropAttackCategory> rangedCategory);

    void ProcessNewData(const Ruvadi::UI::Framework::ModelElementData& data);
    void Unload();
    void PlayAnimation();

    [[nodiscard]] const std::shared_ptr<IAvatarInstance>& Instance() const { return _avatar; }
    [[nodiscard]] const std::shared_ptr<const Engine::AnimationClip>& ChosenClip() const
    {
        return _overrideAnimationClip;
    }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override { Unload(); }

private:
    void HandleDataUpdate(const Ruvadi::UI::Framework::ModelElementData& data);
    void LoadAvatar(const std::shared_ptr<const Protos::Gmt::PlayerAvatar>& customLook, std::function<void()> then);
    void UpdateAvatar(std::shared_ptr<const Protos::Gmt::PlayerAvatar> look);
    void AssignPossibleOverridenAnimation();

    std::shared_ptr<IAvatarInstance> _avatar;
    bool m_loading = false;
    std::shared_ptr<const Engine::AnimationClip> _overrideAnimationClip;
    Animation::Events::PropAttackCategory _propAttackCategory = Animation::Events::PropAttackCategory::Brawler;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar::UI
