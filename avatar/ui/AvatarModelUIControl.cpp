/*
 * Shows a player's avatar as a model inside the UI and plays a clip on it. Element data comes in
 * through OnNewElement or OnElementData, and ProcessNewData either unloads the model or passes the
 * data on to load or update it. Building and updating are asynchronous, and the clip is chosen
 * again after them because it can depend on the weapons shown. Their callbacks hold a weak pointer
 * to m_life, which Unload replaces, so a reply meant for an unloaded model does nothing.
 */
#include "avatar/ui/AvatarModelUIControl.h"

#include "animation/api/IAnimationComponents.h"
#include "animation/events/PropAttackInfo.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/AvatarInstance.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "boot/ISceneManager.h"
#include "boot/services/RuntimeTagAttachPointBinder.h"
#include "boot/services/RuntimeTagAttachPoints.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/api/IUIElementInteractable.h"

#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;
using Animation::Events::PropAttackCategory;

namespace
{

// Reads the category from the first mesh instance only; later ones are not looked at. Empty means
// that there is no instance or that it carries no PropAttackInfo, and the callers then fall back
// to another category.
std::optional<PropAttackCategory> CategoryOf(const std::vector<Avatar::Mesh::IMeshAssembler*>& instances)
{
    if (instances.empty() || instances.front() == nullptr)
        return std::nullopt;
    // The assembler interface gives no access to the game object, so this casts across to the
    // component side of the same object to reach its owner.
    const auto* assembler = dynamic_cast<const Engine::Component*>(instances.front());
    const auto* info =
        assembler != nullptr
            ? assembler->Owner().GetComponentInChildren<Animation::Events::PropAttackInfo>(Engine::IncludeInactive::Yes)
            : nullptr;
    return info != nullptr ? std::optional<PropAttackCategory>(info->PropAttackCategory) : std::nullopt;
}

} // namespace

const Core::LogGroup& AvatarModelUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.avatar_model_control", Core::LogLevel::Error);
    return s_log;
}

// A ranged category beats a melee one, and Brawler stands in when neither is given. The base clip
// is kept when no entry matches. With melee Brawler and ranged R, the entries (Brawler, A) and (R,
// B) give B; without the R entry the result is the base clip, not A.
std::shared_ptr<const Engine::AnimationClip> AvatarModelUIControl::ChooseClip(
    const std::shared_ptr<const Engine::AnimationClip>& baseClip, const std::vector<PropDependencyEntries>& entries,
    std::optional<PropAttackCategory> meleeCategory, std::optional<PropAttackCategory> rangedCategory)
{
    PropAttackCategory category = PropAttackCategory::Brawler;
    if (meleeCategory)
        category = *meleeCategory;
    if (rangedCategory)
        category = *rangedCategory;
    std::shared_ptr<const Engine::AnimationClip> chosen = baseClip;
    // The loop does not stop at a match, so the last entry for a category wins over earlier
    // duplicates.
    for (const auto& entry : entries)
        if (entry.PropAttackCategory == category)
            chosen = entry.AnimationClip;
    return chosen;
}

// An element may already hold data when it is attached, so that data is processed at once instead
// of waiting for the next change.
void AvatarModelUIControl::OnNewElement()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData());
}

void AvatarModelUIControl::OnElementData()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData());
}

void AvatarModelUIControl::ProcessNewData(const F::ModelElementData& data)
{
    // Model data for anything other than an avatar is ignored here, including its unload flag.
    if (!data._isAvatar)
        return;
    if (data._unloadModel)
    {
        Unload();
        return;
    }
    HandleDataUpdate(data);
}

void AvatarModelUIControl::HandleDataUpdate(const F::ModelElementData& data)
{
    // The data is captured by value because this may run long after the call, when the load
    // completes.
    const auto afterLoad = [this, update = data._updateAvatar, look = data._customData, reset = data._resetUpdateFlag]
    {
        if (!update)
            return;
        UpdateAvatar(look);
        // Runs as soon as the update has been requested, without waiting for it to finish.
        if (reset)
            reset();
    };
    if (_avatar == nullptr && !m_loading)
        LoadAvatar(data._customData, afterLoad);
    else if (!m_loading)
        afterLoad();
}

void AvatarModelUIControl::LoadAvatar(const std::shared_ptr<const Protos::Gmt::PlayerAvatar>& customLook,
                                      std::function<void()> then)
{
    auto& avatars = Core::Singleton<IAvatarManager>::Require();
    const auto playerId = Core::Singleton<State::IPlayerManager>::Require().PlayerId();
    // Returning before _avatar is set leaves the control in its unloaded state, so the next data
    // tries the load again. The same goes for a missing look.
    if (!playerId)
    {
        Log().Error("Avatar control {0}: no player", Id());
        return;
    }
    // A custom look takes precedence; the player's own look is used only when the data brings
    // none.
    std::optional<IAvatarManager::PlayerAvatar> look;
    if (customLook != nullptr)
        look = *customLook;
    else
        look = avatars.GetPlayerAvatar();
    if (!look)
    {
        Log().Error("Avatar control {0}: the player has no look to show", Id());
        return;
    }
    std::optional<int> layer;
    // A negative index means that the layer name is unknown; the layer then stays unset, as if no
    // override had been given.
    if (!_layerOverride.empty())
        if (const int named = Engine::LayerMask::NameToLayer(_layerOverride); named >= 0)
            layer = named;
    _avatar = avatars.CreateInstance(_modelParent != nullptr ? _modelParent : &Owner().GetTransform(), *playerId,
                                     AvatarBuildInfo{false, {}, _feature});
    if (_avatar == nullptr)
    {
        Log().Error("Avatar control {0}: the avatar system made no instance", Id());
        return;
    }
    m_loading = true;
    avatars.InitInstanceAsync(_avatar, *look, layer)
        .OnCompleted(
            [this, life = std::weak_ptr<int>(m_life), then = std::move(then)](const auto& done)
            {
                // This test must come before any member is touched. If Unload ran and a new load
                // has started, m_loading now belongs to the new load and an old reply must not
                // clear it.
                if (life.expired())
                    return;
                m_loading = false;
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                {
                    Log().Error("Avatar control {0}: the avatar did not build", Id());
                    return;
                }
                PlayAnimation();
                if (auto* interactable = dynamic_cast<F::IUIElementInteractable<>*>(Element()))
                    interactable->OnInteraction();
                if (OnCharacterLoaded && _avatar != nullptr && _avatar->Mesh() != nullptr)
                    OnCharacterLoaded(_avatar->Mesh()->GetTransform());
                Core::Singleton<Boot::ISceneManager>::Require().HideLoadingScreen();
                // Runs last, when the instance is built, so that a requested update has a finished
                // model to work on.
                then();
            });
}

void AvatarModelUIControl::UpdateAvatar(std::shared_ptr<const Protos::Gmt::PlayerAvatar> look)
{
    if (_avatar == nullptr)
        return;
    // Attach points are bound even when there is no look to apply, which is why this precedes the
    // null test.
    if (_runtimeTagAttachPoints != nullptr)
        Boot::Services::RuntimeTagAttachPointBinder::BindAttachPoints(_modelParent, _runtimeTagAttachPoints.get());
    if (look == nullptr)
        return;
    // This control's model only: the look may be an edit not saved yet, which the map's avatar must not wear.
    Core::Singleton<IAvatarManager>::Require()
        .UpdateInstance(_avatar, *look)
        .OnCompleted(
            [this, life = std::weak_ptr<int>(m_life)](const auto& done)
            {
                if (life.expired())
                    return;
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                    Log().Error("Avatar control {0}: the avatar update failed", Id());
                // The new look may show other weapons, so the clip is chosen and started again.
                // This also happens after a failed update.
                PlayAnimation();
            });
}

void AvatarModelUIControl::AssignPossibleOverridenAnimation()
{
    if (!_bePropDependent)
        return;
    const auto* instance = dynamic_cast<const AvatarInstance*>(_avatar.get());
    // A category is read only for a weapon that is being shown; a hidden one stays empty and has
    // no say in the choice.
    std::optional<PropAttackCategory> melee;
    std::optional<PropAttackCategory> ranged;
    if (instance != nullptr && instance->ShowingMeleeWeapon())
        melee = CategoryOf(instance->GetMeleeWeaponMeshInstances());
    if (instance != nullptr && instance->ShowingRangedWeapon())
        ranged = CategoryOf(instance->GetRangedWeaponMeshInstances());
    _overrideAnimationClip = ChooseClip(_animClip, _propDependencyEntries, melee, ranged);
    // Uses the same order as ChooseClip, ranged, then melee, then Brawler, so the stored category
    // agrees with the clip. Change both together.
    _propAttackCategory = ranged.value_or(melee.value_or(PropAttackCategory::Brawler));
}

void AvatarModelUIControl::PlayAnimation()
{
    AssignPossibleOverridenAnimation();
    const auto& clip = _bePropDependent ? _overrideAnimationClip : _animClip;
    const auto* instance = dynamic_cast<const AvatarInstance*>(_avatar.get());
    // Get: none in a boot without the animation library: nothing is played
    const auto* parts = Core::Singleton<Animation::IAnimationComponents>::Get();
    Engine::Animator* animator = instance != nullptr ? instance->Animator() : nullptr;
    // A null clip can also come from the matching entry itself, in which case nothing new is
    // started.
    if (clip == nullptr || animator == nullptr || parts == nullptr)
        return;
    auto* simple =
        dynamic_cast<Animation::Playback::SimpleAnimationComponent*>(&parts->AddSimpleAnimation(animator->Owner()));
    if (simple != nullptr)
        (void)simple->PlayAnimationClip(clip, nullptr, 0.0F,
                                        Animation::Playback::SimpleAnimationComponentLayer::Default);
}

// Can be called with nothing loaded or in the middle of a load. Clearing both _avatar and
// m_loading is what lets the next data start a fresh load.
void AvatarModelUIControl::Unload()
{
    if (_avatar != nullptr)
        _avatar->Dispose();
    _avatar.reset();
    m_loading = false;
    m_life = std::make_shared<int>(0); // loads under way report to nobody
}

} // namespace Ruvadi::Avatar::UI
