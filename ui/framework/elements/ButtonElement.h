#pragma once
// The model side of a button: label, image, colour, effects and the click and finger callbacks of the feature code.
// The button control reports its clicks and finger presses back through OnInteraction, which runs the callback
// through the tutorial gate (clicks only) between the UI interaction triggers. Main thread only.
//
//     auto buy = MakeElement<ButtonElement>("btn_buy", controllerId, std::string("store-buy"), std::string(),
//                                           [this] { Buy(); }, TextReferenceList{});
//     buy->SetInteractable(false);

#include "engine/Color.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

// What the button control reports.
enum class InteractionType : std::int32_t
{
    Click = 0,
    FingerDown = 1,
    FingerUp = 2,
};
// The name of a listed value, else its number.
[[nodiscard]] std::string ToString(InteractionType type);

// The state of a press-and-hold button control.
enum class ButtonStateEnum : std::int32_t
{
    NotPressed = 0,
    Pressed = 1,
};

enum class ButtonTypeEnum : std::int32_t
{
    Click = 0,
    Hold = 1,
    Tap = 2,
};

struct ButtonElementData : IElementData
{
    ButtonElementData() = default;
    ButtonElementData(std::string elementId, std::string text, std::string imagePath, std::function<void()> actionClick,
                      TextReferenceList references, std::function<void(const std::string&)> loadCompleteAction)
        : _elementId(std::move(elementId)), _actionClick(std::move(actionClick)), _text(std::move(text)),
          _imagePath(std::move(imagePath)), _references(std::move(references)),
          _loadCompleteAction(std::move(loadCompleteAction))
    {
    }

    std::string _elementId;
    std::function<void()> _actionClick;
    std::function<void()> _actionFingerDown;
    std::function<void()> _actionFingerUp;
    std::string _text;      // the label or its text key
    std::string _imagePath; // an image address, or the image's id inside _atlasPath
    std::string _atlasPath;
    bool _isActive = true;
    bool _isEnabled = true;
    bool _isInteractable = true;
    Engine::Color _color; // all zero: the control keeps its colour
    TextReferenceList _references;
    bool _grayscaleEnabled = false;
    bool _shadowEnabled = false;
    std::function<void(const std::string&)> _loadCompleteAction; // told the image's path once it has loaded
    float _interactionFactor = 0.0f;                             // how long a press-and-hold button must be held
};

class IButtonElement
{
public:
    virtual ~IButtonElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    [[nodiscard]] virtual ButtonElementData Data() const = 0;
    virtual void SetText(std::string str, TextReferenceList references) = 0;
    virtual void SetButtonEventOnClick(std::function<void()> action) = 0;
    virtual void SetButtonEventOnFingerDown(std::function<void()> action) = 0;
    virtual void SetButtonEventOnFingerUp(std::function<void()> action) = 0;
    // The atlas path keeps its value.
    virtual void SetImage(std::string path) = 0;
    virtual void SetImageFromAtlas(std::string imageId, std::string atlasPath) = 0;
    virtual void SetColor(Engine::Color color) = 0;
    virtual void ClearColor() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void SetInteractionNeeded(float interactionFactor) = 0;
    virtual void EnableGrayscale(bool enable) = 0;
    virtual void EnableShadow(bool enable) = 0;
    // Whether the button's interactions are reported as UI interaction triggers (the tutorials follow them).
    virtual void EnableTutorialInteractionTrigger(bool enable) = 0;
};

class ButtonElement final : public BaseElement<ButtonElementData>,
                            public IButtonElement,
                            public IUIElementInteractable<std::string, InteractionType>
{
public:
    ButtonElement(ElementKey key, std::string id, std::string controllerId, std::string text, std::string imagePath,
                  std::function<void()> actionClick, TextReferenceList textReferenceList);

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override { Write(_data._isActive, active); }
    [[nodiscard]] ButtonElementData Data() const override { return GetData(); }
    void SetText(std::string str, TextReferenceList references) override
    {
        _data._references = std::move(references);
        Write(_data._text, std::move(str));
    }
    void SetButtonEventOnClick(std::function<void()> action) override { Write(_data._actionClick, std::move(action)); }
    void SetButtonEventOnFingerDown(std::function<void()> action) override
    {
        Write(_data._actionFingerDown, std::move(action));
    }
    void SetButtonEventOnFingerUp(std::function<void()> action) override
    {
        Write(_data._actionFingerUp, std::move(action));
    }
    void SetImage(std::string path) override { Write(_data._imagePath, std::move(path)); }
    void SetImageFromAtlas(std::string imageId, std::string atlasPath) override
    {
        _data._atlasPath = std::move(atlasPath);
        Write(_data._imagePath, std::move(imageId));
    }
    void SetColor(Engine::Color color) override { Write(_data._color, color); }
    void ClearColor() override { Write(_data._color, Engine::Color::Clear()); }
    void SetEnabled(bool enabled) override { Write(_data._isEnabled, enabled); }
    void SetInteractable(bool interactable) override { Write(_data._isInteractable, interactable); }
    void SetInteractionNeeded(float interactionFactor) override { Write(_data._interactionFactor, interactionFactor); }
    void EnableGrayscale(bool enable) override { Write(_data._grayscaleEnabled, enable); }
    void EnableShadow(bool enable) override { Write(_data._shadowEnabled, enable); }
    void EnableTutorialInteractionTrigger(bool enable) override { _enableUIInteractionTrigger = enable; }

    // From the button control, with the id of the control as it reported it. A click goes through the tutorial gate
    // on that id and runs the click callback that was set when it arrived; finger presses run theirs at once.
    void OnInteraction(std::string uiControlId, InteractionType interactionType) override;

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    template <typename Field, typename Value> void Write(Field& field, Value value)
    {
        field = std::move(value);
        TriggerUpdateDeferred();
    }
    // The action between the triggers, or alone when the triggers are off. A copy, as the action may set the
    // element's next one while it runs.
    void Run(std::function<void()> action);

    bool _enableUIInteractionTrigger = true;
};

} // namespace Ruvadi::UI::Framework
