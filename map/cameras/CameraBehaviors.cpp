/*
 * Works out where rule-driven virtual cameras stand and which way they look. Instantiate turns a
 * template into an Instance, and the two looking behaviours copy their tags and offset into it, so
 * an event can retarget a running camera while the template stays unchanged. On Update they look
 * up the tagged transforms, place the camera and hand a direction to LookOrHold. The animation
 * behaviour instead reacts to an event and leaves the movement to a clip player. Event handlers
 * drop events whose tag is not their own.
 */
#include "map/cameras/CameraBehaviors.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/AnimationClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/cameras/CameraTargets.h"

#include <memory>

namespace Ruvadi::Map::Cameras
{
namespace
{

// The behaviours' own group, at warning level: a view that cannot face its target is worth a line in any build.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("camera.behavior", Core::LogLevel::Warning);
    return s_log;
}

// Turns the camera to look along direction; a direction of zero length (the target on the camera) or one that is
// not a number leaves the rotation as it was and warns once per behaviour.
void LookOrHold(Engine::Transform& transform, Engine::Vector3 direction, bool& warned)
{
    if (const auto rotation = LookAlong(direction))
    {
        transform.SetRotation(*rotation);
        return;
    }
    if (!warned)
        Log().Warning("Camera {0} cannot look at its target (on the camera or not a number): "
                      "it keeps its rotation",
                      transform.Owner().Name());
    // Stays set even after a later look succeeds, so a target that keeps crossing the camera does
    // not fill the log.
    warned = true;
}

} // namespace

// --- Keep in frame

std::unique_ptr<ICameraScriptInstance> KeepInFrameBehavior::Instantiate(Engine::Transform& parent) const
{
    return std::make_unique<Instance>(*this, parent);
}

KeepInFrameBehavior::Instance::Instance(const KeepInFrameBehavior& data, Engine::Transform& parent)
    : AbstractCameraBehaviorInstance(data, parent, 60.0f), _followPosition(data._followPosition),
      _lookAtTargets(data._lookAtTargets), _lookAtTargetOffset(data._lookAtTargetOffset)
{
}

// The camera is moved first and the direction is taken from its new position. In the reverse order
// the view would lag one update behind a moving follow object.
void KeepInFrameBehavior::Instance::Update(float /*deltaTime*/)
{
    VirtualCamera* own = GetCameraState();
    if (own == nullptr)
        return;
    Engine::Transform& transform = own->Owner().GetTransform();
    // A missing follow object, or one whose position is not finite, leaves the camera where it
    // stands, and it still turns towards its targets.
    if (const Engine::Transform* follow = FindTagged(_followPosition))
        if (IsFinite(follow->Position()))
            transform.SetPositionAndRotation(follow->Position(), transform.Rotation());
    Engine::Vector3 centre;
    const std::vector<Engine::Transform*> targets = FindAllTagged(_lookAtTargets);
    // Sums the positions and then takes their mean: targets at x 0, 4 and 8 give 12 / 3 = 4. One
    // target that is not a number spoils the whole sum, and LookOrHold then keeps the rotation.
    for (const Engine::Transform* target : targets)
        centre += target->Position();
    if (!targets.empty())
        centre = centre / static_cast<float>(targets.size());
    LookOrHold(transform, centre + _lookAtTargetOffset - transform.Position(), m_warned);
}

// --- Look at

std::unique_ptr<ICameraScriptInstance> LookatCameraBehavior::Instantiate(Engine::Transform& parent) const
{
    return std::make_unique<Instance>(*this, parent);
}

LookatCameraBehavior::Instance::Instance(const LookatCameraBehavior& data, Engine::Transform& parent)
    : AbstractCameraBehaviorInstance(data, parent, 60.0f), _followTag(data._followPosition),
      _targetTag(data._lookAtTarget), _lookAtTargetOffset(data._lookAtTargetOffset)
{
    // The lambda captures this, so the subscription is handed to the instance's own holder and
    // must not outlive the instance.
    Subscriptions().Move(Core::StaticCh<EvtCameraLookAtUpdate>::Subscribe([this](const EvtCameraLookAtUpdate& update)
                                                                          { OnLookAtUpdate(update); }));
}

void LookatCameraBehavior::Instance::OnLookAtUpdate(const EvtCameraLookAtUpdate& update)
{
    if (!HasTag(update.Tag))
        return;
    // Both tags change together and take effect at the next Update. The offset from the template
    // stays in force.
    _followTag = update.Follow;
    _targetTag = update.Target;
}

void LookatCameraBehavior::Instance::Update(float /*deltaTime*/)
{
    VirtualCamera* own = GetCameraState();
    // Without a follow object the whole update is skipped, unlike in KeepInFrameBehavior, which
    // still turns the camera.
    const Engine::Transform* follow = FindTagged(_followTag);
    if (own == nullptr || follow == nullptr)
        return;
    const Engine::Vector3 position = follow->Position();
    Engine::Transform& transform = own->Owner().GetTransform();
    if (!IsFinite(position))
    {
        // The bad position itself is passed as the direction, which reuses the single warning and
        // its flag.
        LookOrHold(transform, position, m_warned); // warns; the pose holds
        return;
    }
    // The move comes before the target lookup, so a camera whose target is missing still follows
    // and just keeps its rotation.
    transform.SetPositionAndRotation(position, transform.Rotation());
    const Engine::Transform* target = FindTagged(_targetTag);
    if (target == nullptr)
        return;
    LookOrHold(transform, target->Position() + _lookAtTargetOffset - position, m_warned);
}

// --- Play an animation

std::unique_ptr<ICameraScriptInstance> PlayAnimationBehavior::Instantiate(Engine::Transform& parent) const
{
    return std::make_unique<Instance>(*this, parent);
}

PlayAnimationBehavior::Instance::Instance(const PlayAnimationBehavior& data, Engine::Transform& parent)
    : AbstractCameraBehaviorInstance(data, parent, 60.0f)
{
    // If there is no object, the component pointer stays null and OnAnimationUpdate returns early.
    if (Engine::GameObject* object = Object())
        _animationComponent = &object->AddComponent<Engine::AnimationClipPlayer>();
    Subscriptions().Move(Core::StaticCh<EvtCameraAnimationUpdate>::Subscribe(
        [this](const EvtCameraAnimationUpdate& update) { OnAnimationUpdate(update); }));
}

void PlayAnimationBehavior::Instance::OnAnimationUpdate(const EvtCameraAnimationUpdate& update)
{
    if (!HasTag(update.Tag))
        return;
    Engine::GameObject* object = Object();
    if (object == nullptr || _animationComponent == nullptr)
        return;
    // Holding the shared pointer keeps the clip alive after the event is gone.
    _clip = update.Clip;
    if (Engine::GameObject* relative = update.RelativeTransform.Get())
    {
        Engine::Transform& transform = object->GetTransform();
        // Must be read before SetParent. An object at the top level records null, and a second
        // event with a relative object records the first event's relative object.
        _lastParent = transform.Parent() != nullptr ? &transform.Parent()->Owner() : nullptr;
        // The pose is read before the change of parent and written back after it, so that the
        // change alone does not make the camera jump.
        const Engine::Vector3 position = transform.Position();
        const Engine::Quaternion rotation = transform.Rotation();
        transform.SetParent(&relative->GetTransform());
        transform.SetPositionAndRotation(position, rotation);
    }
    _animationComponent->Play(_clip, 0.0f);
}

void PlayAnimationBehavior::Instance::Update(float /*deltaTime*/) {}

} // namespace Ruvadi::Map::Cameras
