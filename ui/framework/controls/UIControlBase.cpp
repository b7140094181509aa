#include "ui/framework/controls/UIControlBase.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controls/SharedWithOwner.h"
#include "ui/framework/controls/UIControlHelper.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <memory>
#include <utility>

namespace Ruvadi::UI::Framework
{

std::string UIControlBase::OriginalId()
{
    if (_originalId.empty())
        _originalId = _id;
    return _originalId;
}

Core::Result<void> UIControlBase::Register(bool registerFromList)
{
    if (_id.empty())
        return Core::Result<void>::Ok();
    if (_originalId.empty())
        _originalId = _id;
    _registeredFromList = registerFromList;
    CacheWorldCamera();

    _chList.Dispose();
    // The listeners hold a weak handle: a delivery after the control has gone reaches nothing.
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    const auto on = [self]<typename E>(void (UIControlBase::*handler)(const E&))
    {
        return [self, handler](const E& evt)
        {
            if (auto* control = static_cast<UIControlBase*>(self.Get()))
                (control->*handler)(evt);
        };
    };
    // The current character is a stored value: a Character control re-scopes and binds here already when one is set.
    _chList.Move(Core::StaticCh<EvtCurrentCharacter>::Subscribe(on(&UIControlBase::OnCurrentCharacter)));
    _chList.Move(Core::StaticCh<EvtRequestElementPos>::Subscribe(on(&UIControlBase::OnRequestElementPos)));
    _chList.Move(Core::StaticCh<EvtUIControlInfoRequest>::Subscribe(on(&UIControlBase::OnUIControlInfoRequest)));

    // Without a UI manager (a tool scene) the control has no kill switch; the element lookup reports the absence.
    if (auto* manager = Core::Singleton<IUIManager>::Get())
    {
        auto registered = manager->RegisterUIControl(*this, UIControlHelper::GetUIElementProto(_id));
        if (!registered)
            return registered;
    }
    Init();
    UpdateIdAndElement();
    return Core::Result<void>::Ok();
}

void UIControlBase::Unregister()
{
    if (auto* manager = Core::Singleton<IUIManager>::Get())
        manager->UnregisterUIControl(*this);
    Cleanup();
    ClearElement();
}

void UIControlBase::UpdateIdAndElement()
{
    if (_id.empty())
        return;
    if (!_registeredFromList && uiControlType == UIControlType::Character)
        _id = UIControlHelper::CharacterControlId(_currentCharId, _originalId);
    if (!BindElement())
        Log().Warning("Could not find element with Id {0}", _id);
    OnNewElement();
}

void UIControlBase::Cleanup()
{
    _chList.Dispose();
    UnbindElement();
    OnCleanup();
}

void UIControlBase::OnCurrentCharacter(const EvtCurrentCharacter& evt)
{
    if (uiControlType != UIControlType::Character || _registeredFromList)
        return;
    _currentCharId = evt.CharacterId;
    UpdateIdAndElement();
}

void UIControlBase::OnRequestElementPos(const EvtRequestElementPos& evt)
{
    if (evt.ElementId != _id)
        return;
    Core::StaticCh<EvtOnRequestElementPos>::Send(EvtOnRequestElementPos(_id, Owner().GetTransform().Position()));
}

void UIControlBase::OnUIControlInfoRequest(const EvtUIControlInfoRequest& evt)
{
    if (evt.ElementId() != _id)
        return;
    // Without a UI manager there is no delayed queue to answer through.
    if (Core::Singleton<IUIManager>::Get() == nullptr)
        return;
    UIControlHelper::InvokeUIControlInfoCallback(evt, _id, SharedWithOwner<IUIControl>(*this), Owner(), WorldCamera());
}

void UIControlBase::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                       const std::string& /*message*/)
{
    if (!shouldOverride)
    {
        _shouldOverrideEnabled = false;
        return;
    }
    _shouldOverrideEnabled = true;
    _overrideEnableValue = enable;
    SetEnabled(enable);
}

void UIControlBase::OverrideSetActive(bool shouldOverride, bool active)
{
    if (!shouldOverride)
    {
        _shouldOverrideSetActive = false;
        return;
    }
    _shouldOverrideSetActive = true;
    _overrideActiveValue = active;
    Owner().SetActive(active);
}

void UIControlBase::CacheWorldCamera()
{
    if (_worldCam.IsAlive())
        return;
    const auto* canvas = Owner().GetComponentInParent<Engine::Canvas>(Engine::IncludeInactive::Yes);
    if (canvas == nullptr)
    {
        Log().Warning("There was no canvas component found in this element's [{0}] parent.", _id);
        return;
    }
    _worldCam = Engine::MakeWeakRef(canvas->WorldCamera());
}

} // namespace Ruvadi::UI::Framework
