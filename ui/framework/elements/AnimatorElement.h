#pragma once
// The model side of an animator control: the one animator parameter to set next, the events the control raises
// when it is enabled or disabled, and the subscribers of the animator's named notifications ("chinfo-hide",
// "poi-opened"), ids that a screen and its animator states agree on. Made by MakeElement; main thread only.
//
//     animator->SubscribeToNotification("chinfo-hide", [this](const AnimatorUIControlNotification&) { Hide(); });
//     animator->SetTrigger(Engine::Animator::StringToHash("hide"));

#include "engine/WeakRef.h"
#include "engine/tween/IStateBehaviour.h"
#include "engine/ui/UiEvent.h"
#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Animator;
}

namespace Ruvadi::UI::Framework
{

// What the animator control hands a subscriber of a named notification.
class AnimatorUIControlNotification
{
public:
    AnimatorUIControlNotification(std::string id, Engine::WeakRef<Engine::Animator> animator,
                                  Engine::AnimatorStateInfo stateInfo)
        : Id(std::move(id)), Animator(std::move(animator)), StateInfo(stateInfo)
    {
    }

    std::string Id;                             // the notification id the subscriber registered
    Engine::WeakRef<Engine::Animator> Animator; // the sender; empty for a plain named notification
    Engine::AnimatorStateInfo StateInfo;        // the layer's state when it was sent
};

// The kind of the pending parameter, in the animator's own numbering of parameter types.
enum class AnimatorControllerParameterType : std::int32_t
{
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

struct AnimatorElementData : IElementData
{
    using NotificationAction = std::function<void(const AnimatorUIControlNotification&)>;
    using NotificationDictionary = std::map<std::string, NotificationAction, std::less<>>;

    AnimatorElementData() = default;
    explicit AnimatorElementData(std::string elementId) : _elementId(std::move(elementId)) {}

    [[nodiscard]] const std::string& ElementId() const { return _elementId; }
    // Stores the action under id, replacing an earlier one. The dictionary is one object for the element and every
    // copy of its record, so a control holding an older copy finds the new subscriber. A control calls a copy of the
    // action it finds, since the action may subscribe another one under its own id.
    void AddNotificationAction(const std::string& id, NotificationAction action)
    {
        (*notificationDictionary)[id] = std::move(action);
    }
    // Bool when a bool value is pending, else int, else float; with no value, the pending parameter is a trigger.
    [[nodiscard]] AnimatorControllerParameterType ParameterType() const
    {
        if (_paramBoolValue.has_value())
            return AnimatorControllerParameterType::Bool;
        if (_paramIntValue.has_value())
            return AnimatorControllerParameterType::Int;
        if (_paramFloatValue.has_value())
            return AnimatorControllerParameterType::Float;
        return AnimatorControllerParameterType::Trigger;
    }

    std::string _elementId;
    std::optional<std::int32_t> _animatorParamHash;
    std::optional<bool> _paramBoolValue;
    std::optional<std::int32_t> _paramIntValue;
    std::optional<float> _paramFloatValue;
    // Shared by every copy of the record: the control raises them, feature code listens to them.
    std::shared_ptr<Engine::UiEvent<>> EnabledEvent = std::make_shared<Engine::UiEvent<>>();
    std::shared_ptr<Engine::UiEvent<>> DisabledEvent = std::make_shared<Engine::UiEvent<>>();
    std::shared_ptr<NotificationDictionary> notificationDictionary = std::make_shared<NotificationDictionary>();
};

class IAnimatorElement
{
public:
    virtual ~IAnimatorElement() = default;

    virtual void SetBool(int paramHash, bool value) = 0;
    virtual void SetFloat(int paramHash, float value) = 0;
    virtual void SetInt(int paramHash, int value) = 0;
    virtual void SetTrigger(int paramHash) = 0;
    virtual void SubscribeToNotification(const std::string& id, AnimatorElementData::NotificationAction action) = 0;
    [[nodiscard]] virtual Engine::UiEvent<>& EnabledEvent() = 0;
    [[nodiscard]] virtual Engine::UiEvent<>& DisabledEvent() = 0;
};

class AnimatorElement final : public BaseElement<AnimatorElementData>, public IAnimatorElement
{
public:
    AnimatorElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = AnimatorElementData(Id());
    }

    // Each setter names one parameter and its value, empties the other values and tells the control at once, so
    // that every request reaches the animator even when several come in one frame.
    void SetBool(int paramHash, bool value) override { SetParameter(paramHash, value, std::nullopt, std::nullopt); }
    void SetFloat(int paramHash, float value) override { SetParameter(paramHash, std::nullopt, std::nullopt, value); }
    void SetInt(int paramHash, int value) override { SetParameter(paramHash, std::nullopt, value, std::nullopt); }
    void SetTrigger(int paramHash) override { SetParameter(paramHash, std::nullopt, std::nullopt, std::nullopt); }
    // No notification: the control looks subscribers up when the animator sends.
    void SubscribeToNotification(const std::string& id, AnimatorElementData::NotificationAction action) override
    {
        _data.AddNotificationAction(id, std::move(action));
    }
    [[nodiscard]] Engine::UiEvent<>& EnabledEvent() override { return *_data.EnabledEvent; }
    [[nodiscard]] Engine::UiEvent<>& DisabledEvent() override { return *_data.DisabledEvent; }

private:
    void SetParameter(int paramHash, std::optional<bool> boolValue, std::optional<std::int32_t> intValue,
                      std::optional<float> floatValue)
    {
        _data._animatorParamHash = paramHash;
        _data._paramBoolValue = boolValue;
        _data._paramIntValue = intValue;
        _data._paramFloatValue = floatValue;
        TriggerUpdateImmediate();
    }
};

} // namespace Ruvadi::UI::Framework
