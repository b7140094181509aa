#pragma once
// What every view control bound to a data element shares, whatever its record type: the control's id and the id the
// screen template gave it, its registration with the UI manager's kill switches, its three channel subscriptions
// (the current character, the position request, the information request), the active and enabled overrides, and the
// camera of the canvas it is drawn on. AbstractUIControl<T> adds the element binding typed by the record. A control
// lives on a scene object; its subscriptions and its element callback hold only a weak handle to it. Main thread only.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/UIControlType.h"
#include "ui/framework/controls/ControlBinding.h"

#include <string>
#include <utility>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

class EvtUIControlInfoRequest;
struct EvtCurrentCharacter;
struct EvtRequestElementPos;

class UIControlBase : public Engine::Component, public IUIControl
{
public:
    // Clean-up only: the control keeps its kill-switch entry and its element, so IsRegistered() stays true.
    void Dispose() override { Cleanup(); }

    // Fixes the template's id on the first read (or the first Register), so that later rewrites never change it.
    [[nodiscard]] std::string OriginalId() override;
    [[nodiscard]] std::string Id() const override { return m_binding.Id(); }
    void SetId(std::string id) override { m_binding.SetId(std::move(id)); }
    [[nodiscard]] UIControlType UIType() const override { return m_binding.Type(); }
    // Set with the id by the screen template, before the control registers.
    void SetUIType(UIControlType type) { m_binding.SetType(type); }

    // Subscribes, registers with the UI manager, runs Init and binds; a control without an id stays unknown. A
    // refusal by the UI manager (a second registration of a control with a record) ends the registration before
    // Init and is returned, for the caller to log.
    Core::Result<void> Register(bool registerFromList) override;
    void Unregister() override;

    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    void OverrideSetActive(bool shouldOverride, bool active) override;

protected:
    UIControlBase() = default;

    [[nodiscard]] virtual const Core::LogGroup& Log() const = 0;
    // Runs in every Register, after the UI manager's registration and before the binding.
    virtual void Init() = 0;
    // Runs after every binding attempt, whether or not an element was found.
    virtual void OnNewElement() = 0;
    // Runs on every change of the bound element.
    virtual void OnElementData() = 0;
    // The last step of every clean-up.
    virtual void OnCleanup() = 0;
    // Keeps the camera of the nearest canvas above the control (inactive ones included); warns when there is none.
    virtual void CacheWorldCamera();

    [[nodiscard]] Engine::Camera* WorldCamera() const { return m_binding.WorldCamera(); }
    [[nodiscard]] bool RegisteredFromList() const { return m_binding.RegisteredFromList(); }

    // The control leaves the UI manager and its element when its scene object goes.
    void OnDestroy() override { Unregister(); }

    // The kill switches' overrides, which a concrete control lets win over its data when it applies it.
    bool _shouldOverrideEnabled = false;
    bool _overrideEnableValue = false;
    bool _shouldOverrideSetActive = false;
    bool _overrideActiveValue = false;

private:
    // Looks the element up under the current id and puts the update callback on it; false when none is found.
    virtual bool BindElement() = 0;
    // Takes the update callback off the bound element, if any.
    virtual void UnbindElement() = 0;
    virtual void ClearElement() = 0;

    // Re-scopes a Character control's id to the current character, then binds.
    void UpdateIdAndElement();
    void Cleanup();
    void OnCurrentCharacter(const EvtCurrentCharacter& evt);
    void OnRequestElementPos(const EvtRequestElementPos& evt);
    void OnUIControlInfoRequest(const EvtUIControlInfoRequest& evt);

    // The ids, the canvas camera, the subscriptions and the requests' answers.
    ControlBinding m_binding;
};

} // namespace Ruvadi::UI::Framework
