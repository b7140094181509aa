#pragma once
// The camera actions that set one thing at once and finish on their first running tick: a camera's clear mode,
// its freeze frame and its draw order, written as attributes of the action's own actor, and which camera of the
// cutscene is on (SetActiveCameraAction: switch to this actor's camera, or only switch it on or off). An action on
// an actor that is no camera writes attributes that the actor ignores. Main thread only.
//
//     auto& freeze = actionObject.AddComponent<FreezeCameraAction>();
//     freeze._shouldFreezeCamera = true;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class CameraClearSettingAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "CameraClearSettingAction";
    enum class RuvadiCameraClearFlags : std::int32_t
    {
        Skybox = 1,
        SolidColor = 2,
        Depth = 3,
        Nothing = 4,
    };

    RuvadiCameraClearFlags _clearFlags = RuvadiCameraClearFlags::Nothing;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
};

class FreezeCameraAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "FreezeCameraAction";

    bool _shouldFreezeCamera = true;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
};

class SetCameraDepthAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetCameraDepthAction";

    std::int32_t _cameraDepth = 0;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
};

// SwitchTo: every camera actor of the cutscene off but this one, which goes on (other kinds of camera, such as the
// AR camera, are left alone). Activate and Deactivate: this actor's camera on or off.
class SetActiveCameraAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetActiveCameraAction";
    enum class Mode : std::int32_t
    {
        SwitchTo = 0,
        Activate = 1,
        Deactivate = 2,
    };

    Mode _mode = Mode::SwitchTo;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class SetActiveCameraAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SetActiveCameraAction& action) : AbstractActionInstance(action), m_action(action) {}
    // The base's, then keeps the context.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SetActiveCameraAction& m_action;
    IPlaybackContext* _ctx = nullptr;
};

} // namespace Ruvadi::Cinematics
