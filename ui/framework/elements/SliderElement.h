#pragma once
// The model side of a slider: its range, a value the code sets, and the feature code's listener of the values the
// player chooses, which the slider control reports through OnInteraction (tutorial gate, then the listener between
// the UI interaction triggers). Main thread only.
//
//     auto volume = MakeElement<SliderElement>("slider_volume", controllerId, 0.0f, 1.0f,
//                                              [this](float value) { SetVolume(value); });

#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct SliderElementData : IElementData
{
    SliderElementData() = default;
    SliderElementData(std::string elementId, float min, float max, std::function<void(float)> onValueChanged)
        : _elementId(std::move(elementId)), _min(min), _max(max), _onValueChanged(std::move(onValueChanged))
    {
    }

    std::string _elementId;
    float _min = 0.0f;
    float _max = 0.0f;
    float _overridenValue = -1.0f;              // the value the code set; -1: none
    std::function<void(float)> _onValueChanged; // told of a value the player chose
};

class ISliderElement
{
public:
    virtual ~ISliderElement() = default;

    // Ignored, without a message, unless min <= max.
    virtual void SetMinAndMax(float min, float max) = 0;
    virtual void SetOnValueChanged(std::function<void(float)> onValueChanged) = 0;
    virtual void SetValue(float value) = 0;
};

class SliderElement final : public BaseElement<SliderElementData>,
                            public ISliderElement,
                            public IUIElementInteractable<float>
{
public:
    SliderElement(ElementKey key, std::string id, std::string controllerId, float min, float max,
                  std::function<void(float)> onValueChanged)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = SliderElementData(_id, min, max, std::move(onValueChanged));
        TriggerUpdateDeferred();
    }

    void SetMinAndMax(float min, float max) override
    {
        if (!(min <= max)) // also refuses a NaN bound
            return;
        _data._min = min;
        _data._max = max;
        TriggerUpdateDeferred();
    }
    // The control reads the listener when the player moves the slider: it need not be told.
    void SetOnValueChanged(std::function<void(float)> onValueChanged) override
    {
        _data._onValueChanged = std::move(onValueChanged);
    }
    void SetValue(float value) override
    {
        _data._overridenValue = value;
        TriggerUpdateDeferred();
    }

    void OnInteraction(float value) override
    {
        // The tutorial manager may keep the continuation until the server confirms the step, so it keeps the
        // element too.
        auto self = std::static_pointer_cast<SliderElement>(shared_from_this());
        TutorialGate(_data._elementId, -1,
                     [self, value]
                     {
                         // A copy: the listener may set the next one while it runs.
                         const std::function<void(float)> listener = self->_data._onValueChanged;
                         self->RunInteraction(
                             [&]
                             {
                                 if (listener)
                                     listener(value);
                             });
                     });
    }
};

} // namespace Ruvadi::UI::Framework
