#include "ui/framework/controls/ControlBinding.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <memory>

namespace Ruvadi::UI::Framework
{

const std::string& ControlBinding::OriginalId()
{
    if (m_originalId.empty())
        m_originalId = m_id;
    return m_originalId;
}

bool ControlBinding::Begin(bool registerFromList, bool keepFlag)
{
    if (m_id.empty())
        return false;
    if (keepFlag)
        m_registeredFromList = registerFromList;
    (void)OriginalId();
    return true;
}

bool ControlBinding::ScopeId()
{
    if (m_id.empty())
        return false;
    if (!m_registeredFromList && m_type == UIControlType::Character)
        m_id = UIControlHelper::CharacterControlId(m_currentCharId, OriginalId());
    return true;
}

bool ControlBinding::TakeCharacter(const EvtCurrentCharacter& evt)
{
    if (m_type != UIControlType::Character || m_registeredFromList)
        return false;
    m_currentCharId = evt.CharacterId;
    return true;
}

bool ControlBinding::CacheWorldCamera(const Engine::GameObject& owner)
{
    if (m_worldCam.IsAlive())
        return true;
    const auto* canvas = owner.GetComponentInParent<Engine::Canvas>(Engine::IncludeInactive::Yes);
    if (canvas == nullptr)
        return false;
    m_worldCam = Engine::MakeWeakRef(canvas->WorldCamera());
    return true;
}

Core::Result<void> ControlBinding::RegisterWithManager(IUIControl& control) const
{
    // Absent in a tool scene: the control has no kill switch, and the element lookup reports the absence.
    if (auto* manager = Core::Singleton<IUIManager>::Get())
        return manager->RegisterUIControl(control, UIControlHelper::GetUIElementProto(m_id));
    return Core::Result<void>::Ok();
}

void ControlBinding::UnregisterFromManager(IUIControl& control)
{
    // Absent in a tool scene, where the control never registered.
    if (auto* manager = Core::Singleton<IUIManager>::Get())
        manager->UnregisterUIControl(control);
}

void ControlBinding::AnswerPosition(const EvtRequestElementPos& evt, const Engine::GameObject& owner) const
{
    if (evt.ElementId != m_id)
        return;
    Core::StaticCh<EvtOnRequestElementPos>::Send(EvtOnRequestElementPos(m_id, owner.GetTransform().Position()));
}

void ControlBinding::AnswerInfoFor(const EvtUIControlInfoRequest& evt, Engine::Component& component,
                                   IUIControl& control) const
{
    // Without a UI manager there is no delayed queue to answer through.
    if (Core::Singleton<IUIManager>::Get() == nullptr)
        return;
    // The control as its object shares it, so that the delayed answer holds it weakly.
    std::shared_ptr<IUIControl> shared;
    for (const auto& owned : component.Owner().Components())
        if (owned.get() == &component)
            shared = std::shared_ptr<IUIControl>(owned, &control);
    UIControlHelper::InvokeUIControlInfoCallback(evt, m_id, shared, component.Owner(), WorldCamera());
}

} // namespace Ruvadi::UI::Framework
