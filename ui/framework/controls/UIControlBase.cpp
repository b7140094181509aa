/*
 * Runs the life of a control: Register caches the camera, subscribes, registers with the manager,
 * runs Init and binds the element, and Unregister undoes this. Ids, subscriptions and answers to
 * requests are delegated to m_binding, while the virtual hooks do the typed element work.
 */
#include "ui/framework/controls/UIControlBase.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

namespace Ruvadi::UI::Framework
{

std::string UIControlBase::OriginalId()
{
    return m_binding.OriginalId();
}

Core::Result<void> UIControlBase::Register(bool registerFromList)
{
    // When Begin answers false the call ends as a success, without subscribing or running Init.
    if (!m_binding.Begin(registerFromList))
        return Core::Result<void>::Ok();
    // Comes before subscribing, because a stored character can bind at once and OnNewElement may
    // already want the camera.
    CacheWorldCamera();
    // The current character is a stored value: a Character control re-scopes and binds here already when one is set.
    m_binding.Subscribe(*this, ControlBinding::kAllChannels, &UIControlBase::OnCurrentCharacter,
                        &UIControlBase::OnRequestElementPos, &UIControlBase::OnUIControlInfoRequest);
    if (auto registered = m_binding.RegisterWithManager(*this); !registered)
        return registered;
    Init();
    UpdateIdAndElement();
    return Core::Result<void>::Ok();
}

void UIControlBase::Unregister()
{
    // Cleanup takes the callback off the element, so ClearElement has to come after it.
    ControlBinding::UnregisterFromManager(*this);
    Cleanup();
    ClearElement();
}

void UIControlBase::UpdateIdAndElement()
{
    if (!m_binding.ScopeId())
        return;
    if (!BindElement())
        Log().Warning("Could not find element with Id {0}", m_binding.Id());
    OnNewElement();
}

void UIControlBase::Cleanup()
{
    m_binding.DisposeSubscriptions();
    UnbindElement();
    OnCleanup();
}

void UIControlBase::OnCurrentCharacter(const EvtCurrentCharacter& evt)
{
    // Binds again only when the binding accepts the character.
    if (m_binding.TakeCharacter(evt))
        UpdateIdAndElement();
}

void UIControlBase::OnRequestElementPos(const EvtRequestElementPos& evt)
{
    m_binding.AnswerPosition(evt, Owner());
}

void UIControlBase::OnUIControlInfoRequest(const EvtUIControlInfoRequest& evt)
{
    m_binding.AnswerInfo(evt, *this);
}

void UIControlBase::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                       const std::string& /*message*/)
{
    if (!shouldOverride)
    {
        // Lifting the override only clears the flag; the control keeps its present state until
        // something applies a new one.
        _shouldOverrideEnabled = false;
        return;
    }
    // Flag and value are stored before SetEnabled, so a control that consults them there sees the
    // new override.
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
    if (!m_binding.CacheWorldCamera(Owner()))
        Log().Warning("There was no canvas component found in this element's [{0}] parent.", m_binding.Id());
}

} // namespace Ruvadi::UI::Framework
