#pragma once
// The behaviours a camera template can hold: virtual cameras that place themselves by a rule. KeepInFrameBehavior
// stands at one tagged object and looks at the centre of several, LookatCameraBehavior stands at one and looks at
// another, PlayAnimationBehavior moves along an animation clip on the game clock. A look direction of zero length
// (the target on the camera) or a pose that is not finite keeps the last rotation and logs one warning. Main
// thread only.

#include "engine/AnimationClip.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"
#include "map/api/CameraEvents.h"
#include "map/cameras/CameraScripts.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClipPlayer;
}

namespace Ruvadi::Map::Cameras
{

class KeepInFrameBehavior final : public AbstractCameraBehavior
{
public:
    std::string _followPosition;
    std::vector<std::string> _lookAtTargets;
    Engine::Vector3 _lookAtTargetOffset;

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override;

    class Instance final : public AbstractCameraBehaviorInstance
    {
    public:
        Instance(const KeepInFrameBehavior& data, Engine::Transform& parent);
        void Update(float deltaTime) override;

    private:
        std::string _followPosition;
        std::vector<std::string> _lookAtTargets;
        Engine::Vector3 _lookAtTargetOffset;
        bool m_warned = false;
    };
};

class LookatCameraBehavior final : public AbstractCameraBehavior
{
public:
    std::string _followPosition;
    std::string _lookAtTarget;
    Engine::Vector3 _lookAtTargetOffset;

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override;

    class Instance final : public AbstractCameraBehaviorInstance
    {
    public:
        Instance(const LookatCameraBehavior& data, Engine::Transform& parent);
        void Update(float deltaTime) override;

    private:
        void OnLookAtUpdate(const EvtCameraLookAtUpdate& update);

        std::string _followTag;
        std::string _targetTag;
        Engine::Vector3 _lookAtTargetOffset;
        bool m_warned = false;
    };
};

class PlayAnimationBehavior final : public AbstractCameraBehavior
{
public:
    std::shared_ptr<const Engine::AnimationClip> _clip;

    [[nodiscard]] std::unique_ptr<ICameraScriptInstance> Instantiate(Engine::Transform& parent) const override;

    class Instance final : public AbstractCameraBehaviorInstance
    {
    public:
        Instance(const PlayAnimationBehavior& data, Engine::Transform& parent);
        // The clip player moves the camera's object on the game clock; nothing to do here.
        void Update(float deltaTime) override;

        [[nodiscard]] const Engine::AnimationClip* Clip() const { return _clip.get(); }
        // The parent before the last event moved the camera's object under a relative object.
        [[nodiscard]] Engine::GameObject* LastParent() const { return _lastParent.Get(); }

    private:
        void OnAnimationUpdate(const EvtCameraAnimationUpdate& update);

        std::shared_ptr<const Engine::AnimationClip> _clip;
        Engine::AnimationClipPlayer* _animationComponent = nullptr;
        Engine::ObjectRef _lastParent;
    };
};

} // namespace Ruvadi::Map::Cameras
