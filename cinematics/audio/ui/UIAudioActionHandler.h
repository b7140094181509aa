#pragma once
// An interface object's audio handler: runs its list at the moment its condition names, and, when asked to ignore
// events before the screen is up, only once the screen's control is registered. A handler told to wait for a control
// that is missing or is no control never plays (after its two logged checks at creation). Main thread only.
//
//     auto& sound = panel.AddComponent<UIAudioActionHandler>();
//     sound.SetUIController(&control, true);   // plays on enabling only once control is registered

#include "cinematics/audio/api/BasicAudioActionHandler.h"

#include <memory>

namespace Ruvadi::Engine
{
class Component;
}
namespace Ruvadi::UI::Framework
{
class IUIControl;
}

namespace Ruvadi::Cinematics::Audio
{

class UIAudioActionHandler final : public BasicAudioActionHandler
{
public:
    // controller: the authored component expected to be the screen's control (none: missing).
    void SetUIController(Engine::Component* controller, bool ignoreEventsBeforeUIIsInitialized)
    {
        _UIController = controller;
        _ignoreEventsBeforeUIIsInitialized = ignoreEventsBeforeUIIsInitialized;
    }
    // The authored component as a control; none when it is missing or is none.
    [[nodiscard]] UI::Framework::IUIControl* UIController() const;
    [[nodiscard]] bool CanTriggerAudioAction() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The authored condition, list and waiting flag; the control is the copy's own, set after copying (none until
    // then: a waiting copy plays nothing).
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::Component* _UIController = nullptr;
    bool _ignoreEventsBeforeUIIsInitialized = false;
};

} // namespace Ruvadi::Cinematics::Audio
