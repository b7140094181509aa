#pragma once
// The model side of a count-down: the end time it counts to (milliseconds of UTC time), whether it shows days, its
// colour and style, and the feature code's action for the end. The count-down control calls OnEndTimeReached when
// the time is up, or reports it as an interaction (tutorial gate, then the action between the UI interaction
// triggers). Main thread only.
//
//     auto timer = MakeElement<CountDownElement>("timer_offer", controllerId, offerEndMs, [this] { CloseOffer(); });
//     timer->SetDaysVisible(true);

#include "engine/Color.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct CountDownElementData : IElementData
{
    CountDownElementData() = default;
    CountDownElementData(std::string elementId, std::int64_t endTime, bool showDays, Engine::Color color,
                         Engine::FontStyles style)
        : _elementId(std::move(elementId)), _color(color), _style(style), _endTime(endTime), _showDays(showDays)
    {
    }

    [[nodiscard]] const std::string& ElementId() const { return _elementId; }

    std::string _elementId;
    bool _isActive = true;
    Engine::Color _color; // all zero: the control keeps its colour
    Engine::FontStyles _style = Engine::FontStyles::Normal;
    std::int64_t _endTime = 0; // milliseconds of UTC time
    bool _showDays = false;    // days in the remaining time
};

class ICountDownElement
{
public:
    virtual ~ICountDownElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    // Milliseconds of UTC time.
    virtual void SetEndTime(std::int64_t endTime) = 0;
    virtual void SetEndTimeAction(std::function<void()> action) = 0;
    virtual void SetDaysVisible(bool showDays) = 0;
    virtual void SetColor(Engine::Color color) = 0;
    virtual void SetStyle(Engine::FontStyles style) = 0;
};

// Every setter but SetEndTimeAction tells the control in the next update pass.
class CountDownElement final : public BaseElement<CountDownElementData>,
                               public ICountDownElement,
                               public IUIElementInteractable<>
{
public:
    // duration is the absolute end time in milliseconds of UTC time, not a length of time.
    CountDownElement(ElementKey key, std::string id, std::string controllerId, std::int64_t duration,
                     std::function<void()> endAction)
        : BaseElement(key, std::move(id), std::move(controllerId)), _onEndTimeReached(std::move(endAction))
    {
        _data = CountDownElementData(_id, duration, false, Engine::Color::Clear(), Engine::FontStyles::Normal);
        TriggerUpdateDeferred();
    }

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override { Write(_data._isActive, active); }
    void SetEndTime(std::int64_t endTime) override { Write(_data._endTime, endTime); }
    void SetEndTimeAction(std::function<void()> action) override { _onEndTimeReached = std::move(action); }
    void SetDaysVisible(bool showDays) override { Write(_data._showDays, showDays); }
    void SetColor(Engine::Color color) override { Write(_data._color, color); }
    void SetStyle(Engine::FontStyles style) override { Write(_data._style, style); }

    // From the control when the time is up: the end action alone, without the gate or the triggers.
    void OnEndTimeReached()
    {
        // A copy: the action may set the next one while it runs.
        const std::function<void()> action = _onEndTimeReached;
        if (action)
            action();
    }
    void OnInteraction() override
    {
        // The tutorial manager may keep the continuation until the server confirms the step, so it keeps the
        // element too.
        auto self = std::static_pointer_cast<CountDownElement>(shared_from_this());
        TutorialGate(_data._elementId, -1,
                     [self]
                     {
                         const std::function<void()> action = self->_onEndTimeReached;
                         self->RunInteraction(action);
                     });
    }

private:
    template <typename Field, typename Value> void Write(Field& field, Value value)
    {
        field = std::move(value);
        TriggerUpdateDeferred();
    }

    std::function<void()> _onEndTimeReached;
};

} // namespace Ruvadi::UI::Framework
