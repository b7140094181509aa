#pragma once
// The part of a view control's binding that does not depend on its record type or on the engine component it sits
// on: its ids (the template's id, the id as first registered, the current character's id and the Character form of
// the id), the flag of the latest registration, the camera of the canvas it is drawn on, its channel subscriptions
// with their answers to the position and information requests, and its registration with the UI manager. Held as a
// member by UIControlBase and by the bound-control shape of the controls library, so that both run the same steps.
// Main thread only.
//
//     m_binding.Subscribe(*this, ControlBinding::kPosition | ControlBinding::kInfo, &MyControl::OnCharacter,
//                         &MyControl::OnPosition, &MyControl::OnInfo);
//     if (!m_binding.CacheWorldCamera(Owner())) Log().Error("no canvas for {0}", m_binding.Id());

#include "core/ChList.h"
#include "core/Result.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/api/UIControlType.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <concepts>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Framework
{

class IUIControl;

class ControlBinding
{
public:
    // The channels a control listens to, as a mask.
    enum Channel : unsigned
    {
        kNone = 0,
        kPosition = 1U << 0U,  // EvtRequestElementPos, answered with EvtOnRequestElementPos
        kCharacter = 1U << 1U, // EvtCurrentCharacter (a stored value: a late subscriber hears the current one)
        kInfo = 1U << 2U,      // EvtUIControlInfoRequest
        kAllChannels = kPosition | kCharacter | kInfo,
    };

    // Fixes the id as first given on the first call.
    [[nodiscard]] const std::string& OriginalId();
    [[nodiscard]] const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    [[nodiscard]] UIControlType Type() const { return m_type; }
    void SetType(UIControlType type) { m_type = type; }
    [[nodiscard]] const std::string& CurrentCharId() const { return m_currentCharId; }
    [[nodiscard]] bool RegisteredFromList() const { return m_registeredFromList; }

    // The first steps of a registration: the flag of this call (unless keepFlag is false: the control keeps none)
    // and the original id. False for an empty id, where the registration stops.
    [[nodiscard]] bool Begin(bool registerFromList, bool keepFlag = true);
    // Rewrites the id of a Character control that no list registered into the current character's form. False for
    // an empty id, where the binding stops.
    [[nodiscard]] bool ScopeId();
    // Takes the character of a character event for a Character control that no list registered; true when the
    // control must bind again.
    [[nodiscard]] bool TakeCharacter(const EvtCurrentCharacter& evt);

    // Keeps the world camera of the nearest canvas above the object (inactive ones included) unless one is kept
    // already; false when there is no canvas (a canvas drawn over the screen has none and counts as found).
    [[nodiscard]] bool CacheWorldCamera(const Engine::GameObject& owner);
    [[nodiscard]] Engine::Camera* WorldCamera() const { return m_worldCam.Get(); }

    // Disposes the previous subscriptions and subscribes to the channels of the mask. The listeners hold a weak
    // handle on the control: a delivery after it has gone reaches nothing.
    template <std::derived_from<Engine::Component> C>
    void Subscribe(C& control, unsigned channels, void (C::*onCharacter)(const EvtCurrentCharacter&),
                   void (C::*onPosition)(const EvtRequestElementPos&),
                   void (C::*onInfo)(const EvtUIControlInfoRequest&))
    {
        m_chList.Dispose();
        const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(&control);
        const auto on = [self]<typename E>(void (C::*handler)(const E&))
        {
            return [self, handler](const E& evt)
            {
                if (auto* live = static_cast<C*>(self.Get()))
                    (live->*handler)(evt);
            };
        };
        if ((channels & kCharacter) != 0U)
            m_chList.Move(Core::StaticCh<EvtCurrentCharacter>::Subscribe(on(onCharacter)));
        if ((channels & kPosition) != 0U)
            m_chList.Move(Core::StaticCh<EvtRequestElementPos>::Subscribe(on(onPosition)));
        if ((channels & kInfo) != 0U)
            m_chList.Move(Core::StaticCh<EvtUIControlInfoRequest>::Subscribe(on(onInfo)));
    }
    void DisposeSubscriptions() { m_chList.Dispose(); }

    // Registers the control with the UI manager, with the UI element record of its id; a refusal comes back. Without
    // a UI manager (a tool scene) the control has no kill switch and nothing happens.
    [[nodiscard]] Core::Result<void> RegisterWithManager(IUIControl& control) const;
    static void UnregisterFromManager(IUIControl& control);

    // A position request for the control's id is answered with the object's world position.
    void AnswerPosition(const EvtRequestElementPos& evt, const Engine::GameObject& owner) const;
    // An information request for the control's id is answered through the UI manager's delayed queue, holding the
    // control weakly; without a UI manager there is no queue to answer through.
    template <typename C>
    requires std::derived_from<C, Engine::Component> && std::derived_from<C, IUIControl>
    void AnswerInfo(const EvtUIControlInfoRequest& evt, C& control) const
    {
        if (evt.ElementId() == m_id)
            AnswerInfoFor(evt, control, static_cast<IUIControl&>(control));
    }

private:
    void AnswerInfoFor(const EvtUIControlInfoRequest& evt, Engine::Component& component, IUIControl& control) const;

    UIControlType m_type = UIControlType::Default;
    std::string m_id;
    std::string m_originalId;
    std::string m_currentCharId;
    bool m_registeredFromList = false;
    Engine::WeakRef<Engine::Camera> m_worldCam;
    Core::ChList m_chList;
};

} // namespace Ruvadi::UI::Framework
