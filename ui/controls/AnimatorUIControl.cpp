/*
 * Applies an element's data to an Animator: one parameter, chosen by hash and type, then the
 * control's enabled and active states. Data that arrives while the animator's object is inactive
 * waits in _data until OnEnable. Notifications go the other way, to the callback the data holds
 * under their id.
 */
#include "ui/controls/AnimatorUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& AnimatorUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void AnimatorUIControl::Init()
{
    // Looks the component up only while the weak reference yields nothing, so a repeated Init
    // keeps a live animator.
    if (_animator.Get() == nullptr)
        _animator = Engine::MakeWeakRef(Owner().GetComponent<Engine::Animator>());
}

void AnimatorUIControl::OnNewElement()
{
    // Without an element the last data stays in place.
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    ProcessNewData();
}

void AnimatorUIControl::OnElementData()
{
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    ProcessNewData();
}

void AnimatorUIControl::ProcessNewData()
{
    // Data without a hash stops here, so the enabled and active states are left as they are too.
    if (!_data._animatorParamHash.has_value())
        return;
    Engine::Animator* animator = _animator.Get();
    if (animator == nullptr)
    {
        Log().Error("Animator UI Control exists, but has no type Animator");
        return;
    }
    if (!animator->Owner().ActiveInHierarchy())
    {
        // Only the flag is set, and the values stay in _data: of several updates during
        // inactivity, the last one is applied.
        setParamOnNextActive = true;
        return;
    }
    // Cleared before SetEnabled and SetActive below, so that an OnEnable they cause does not apply
    // the same data again.
    setParamOnNextActive = false;
    const int hash = *_data._animatorParamHash;
    switch (_data.ParameterType())
    {
    case Framework::AnimatorControllerParameterType::Float:
        // A missing value is logged and the parameter left alone, but the states below are still
        // applied.
        if (_data._paramFloatValue.has_value())
            SetFloat(hash, *_data._paramFloatValue);
        else
            Log().Error("Animator UI Control attempting to set invalid float");
        break;
    case Framework::AnimatorControllerParameterType::Int:
        if (_data._paramIntValue.has_value())
            SetInt(hash, *_data._paramIntValue);
        else
            Log().Error("Animator UI Control attempting to set invalid int");
        break;
    case Framework::AnimatorControllerParameterType::Bool:
        if (_data._paramBoolValue.has_value())
            SetBool(hash, *_data._paramBoolValue);
        else
            Log().Error("Animator UI Control attempting to set invalid bool");
        break;
    case Framework::AnimatorControllerParameterType::Trigger:
        SetTrigger(hash);
        break;
    }
    // Without an override the result is true, so new data enables and activates the control again;
    // with one, the stored value decides.
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(!_shouldOverrideSetActive || _overrideActiveValue);
}

void AnimatorUIControl::OnEnable()
{
    // Postponed data goes in first, so subscribers to the event find the parameter already set.
    if (setParamOnNextActive)
        ProcessNewData();
    if (_data.EnabledEvent != nullptr)
        _data.EnabledEvent->Invoke();
}

void AnimatorUIControl::OnDisable()
{
    if (_data.DisabledEvent != nullptr)
        _data.DisabledEvent->Invoke();
}

void AnimatorUIControl::SetBool(int hash, bool value)
{
    // An animator that is gone makes this a silent no-op, as in the other setters.
    if (Engine::Animator* animator = _animator.Get())
        (void)animator->SetBool(hash, value);
}

void AnimatorUIControl::SetFloat(int hash, float value)
{
    if (Engine::Animator* animator = _animator.Get())
        (void)animator->SetFloat(hash, value);
}

void AnimatorUIControl::SetInt(int hash, int value)
{
    if (Engine::Animator* animator = _animator.Get())
        (void)animator->SetInteger(hash, value);
}

void AnimatorUIControl::SetTrigger(int hash)
{
    if (Engine::Animator* animator = _animator.Get())
        (void)animator->SetTrigger(hash);
}

void AnimatorUIControl::SendNotification(const std::string& id)
{
    SendNotification(Framework::AnimatorUIControlNotification(id, {}, Engine::AnimatorStateInfo{}));
}

void AnimatorUIControl::SendNotification(const Framework::AnimatorUIControlNotification& notification)
{
    if (_data.notificationDictionary == nullptr)
        return;
    const auto found = _data.notificationDictionary->find(notification.Id);
    // An id may be present with an empty callback, and calling that would throw.
    if (found == _data.notificationDictionary->end() || !found->second)
        return;
    // A copy: the subscriber may put another one under its own id while it runs.
    const Framework::AnimatorElementData::NotificationAction action = found->second;
    action(notification);
}

void AnimatorUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                           const std::string& /*message*/)
{
    // Stored as well as applied, so that ProcessNewData repeats the same choice for later data.
    _shouldOverrideEnabled = shouldOverride;
    _overrideEnableValue = enable;
    SetEnabled(!shouldOverride || enable);
}

void AnimatorUIControl::OverrideSetActive(bool shouldOverride, bool active)
{
    _shouldOverrideSetActive = shouldOverride;
    _overrideActiveValue = active;
    // Ending the override activates the object whatever the second argument says: (false, false)
    // gives true.
    Owner().SetActive(!shouldOverride || active);
}

} // namespace Ruvadi::UI::Controls
