#include "combat/presentation/ui/CombatVisualsUIControl.h"

#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Element = F::IUIElement<CombatVisualUIData>;

Engine::Vector3 Add(Engine::Vector3 a, Engine::Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

void SetLayerRecursively(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (Engine::Transform* child : object.GetTransform().Children())
        SetLayerRecursively(child->Owner(), layer);
}

} // namespace

const Ruvadi::Core::LogGroup& CombatVisualsUIControl::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.combatvisuals_enemy_ui", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

void CombatVisualsUIControl::SetTemplates(std::shared_ptr<const Engine::ObjectTemplate> enemyFloatingUI,
                                          std::shared_ptr<const Engine::ObjectTemplate> playerFloatingUI)
{
    _enemyFloatingUI = std::move(enemyFloatingUI);
    _playerFloatingUI = std::move(playerFloatingUI);
}

void CombatVisualsUIControl::SetOffsets(Engine::Vector3 enemyOffset, Engine::Vector3 playerOffset)
{
    _enemyUIOffSet = enemyOffset;
    _playerUIOffset = playerOffset;
}

std::string CombatVisualsUIControl::OriginalId()
{
    if (_originalId.empty())
        _originalId = _id;
    return _originalId;
}

Ruvadi::Core::Result<void> CombatVisualsUIControl::Register(bool registerFromList)
{
    (void)registerFromList;
    if (_id.empty())
        return Ruvadi::Core::Result<void>::Ok();
    (void)OriginalId();
    DetachFromElement();
    _element = F::UIManagerExtensions::GetElement<Element>(_id);
    // A second registration (the element's data said "no actor") keeps the kill switch of the first.
    if (!m_registeredWithManager)
    {
        // Get: absent in a tool scene, as for every control: the control has no kill switch
        if (auto* manager = Ruvadi::Core::Singleton<F::IUIManager>::Get())
        {
            auto registered = manager->RegisterUIControl(*this, F::UIControlHelper::GetUIElementProto(_id));
            if (!registered)
                return registered;
        }
        m_registeredWithManager = true;
    }
    if (_element == nullptr)
        return Ruvadi::Core::Result<void>::Ok();
    _element->RegisterCallback(F::ElementCallback::Of<&CombatVisualsUIControl::OnCombatActorSpawn>(*this));
    _data = _element->GetData();
    if (_data._actorId >= 0)
        ProcessNewData();
    return Ruvadi::Core::Result<void>::Ok();
}

void CombatVisualsUIControl::DetachFromElement()
{
    if (_element != nullptr)
        _element->UnRegisterCallback(F::ElementCallback::Of<&CombatVisualsUIControl::OnCombatActorSpawn>(*this));
}

void CombatVisualsUIControl::Unregister()
{
    DetachFromElement();
    if (m_registeredWithManager)
        // Get: absent in a tool scene, where the control never registered
        if (auto* manager = Ruvadi::Core::Singleton<F::IUIManager>::Get())
            manager->UnregisterUIControl(*this);
    m_registeredWithManager = false;
    _element = nullptr;
}

void CombatVisualsUIControl::Dispose()
{
    DetachFromElement();
}

void CombatVisualsUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale,
                                                const std::string& message)
{
    (void)addGrayscale;
    (void)message;
    _shouldOverrideEnabled = shouldOverride;
    _overrideEnableValue = enable;
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
}

void CombatVisualsUIControl::OverrideSetActive(bool shouldOverride, bool active)
{
    _shouldOverrideSetActive = shouldOverride;
    _overrideActiveValue = active;
    if (!IsDestroyed())
        Owner().SetActive(!_shouldOverrideSetActive || _overrideActiveValue);
}

void CombatVisualsUIControl::ApplyOverrides()
{
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(!_shouldOverrideSetActive || _overrideActiveValue);
}

void CombatVisualsUIControl::OnCombatActorSpawn()
{
    // The element still lists a control whose object the engine is taking down in this frame.
    if (IsDestroyed() || Owner().IsDestroyed())
    {
        if (auto element = F::UIManagerExtensions::GetElement<Element>(_id))
            element->UnRegisterCallback(F::ElementCallback::Of<&CombatVisualsUIControl::OnCombatActorSpawn>(*this));
        return;
    }
    if (_element == nullptr)
        return;
    const CombatVisualUIData data = _element->GetData();
    if (data._actorId < 0)
    {
        (void)Register(false);
        return;
    }
    _data = data;
    ProcessNewData();
}

void CombatVisualsUIControl::ProcessNewData()
{
    CharacterVisuals* anchor = _data._parentTransform;
    if (anchor == nullptr || anchor->IsDestroyed())
    {
        Log().Error("Actor {0} has no visual object to carry its floating interface", _data._actorId);
        return;
    }
    const bool friendly = anchor->Team == Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA;
    const auto& floatingTemplate = friendly ? _playerFloatingUI : _enemyFloatingUI;
    if (floatingTemplate == nullptr)
    {
        Log().Error("No {0} floating template for actor {1}", friendly ? "player" : "enemy", _data._actorId);
        return;
    }
    // The copy hangs below what the board moves, the drawn model: an avatar's model root stays where it was made
    // (the board's origin) while its drawn child walks the board, and bars on the root would stay behind.
    Engine::Transform& anchorTransform = anchor->MovedTransform();
    const Engine::Vector3 offset = friendly ? _playerUIOffset : _enemyUIOffSet;
    Engine::GameObject& copy = floatingTemplate->Instantiate(GetRuntime(), Add(anchorTransform.Position(), offset),
                                                             Engine::Quaternion::Identity(), &anchorTransform);
    SetLayerRecursively(copy, Engine::LayerMask::NameToLayer(kCopyLayer));
    copy.GetTransform().LocalScale = _scale;

    // The copy's controls take their actor's ids: this control's id, the actor id, then their own.
    std::string prefix = _id;
    prefix += '.';
    prefix += std::to_string(_data._actorId);
    prefix += '.';
    for (F::IUIControl* control : copy.GetComponentsInChildren<F::IUIControl>(Engine::IncludeInactive::Yes))
    {
        const std::string own = control->Id();
        if (own.empty())
            continue;
        control->SetId(prefix + own);
        if (auto registered = control->Register(false); !registered)
            Log().Error("Unable to register UIControl with ID [{0}]: {1}", control->Id(), registered.Error().Message);
    }
    ApplyOverrides();
    copy.GetTransform().SetRotation(Engine::Quaternion::Identity());
    // The template's root rect still holds the anchored position its canvas had where the template was built (the
    // screen's centre): it takes the place just given, or the next layout pass would move the copy there, off the
    // fighter.
    if (auto* rect = copy.GetComponent<Engine::RectTransform>())
        (void)rect->AdoptLocalPosition();
    ++m_copiesPlaced;
    if (m_onPlaced)
    {
        const CombatCharacter* character = anchor->Character();
        m_onPlaced(_data._actorId,
                   character != nullptr ? std::string_view(character->Name) : std::string_view(copy.Name()), copy);
    }
}

} // namespace Ruvadi::Combat::Presentation
