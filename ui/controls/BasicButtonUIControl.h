#pragma once
// A button bound to a ButtonElement: the engine's button on the bound-control shape. It shows the element's record
// (image or atlas sprite, colour, grayscale, shadow, label, interactable, enabled and active) and reports its clicks
// to the element, dropping those that come while the scene manager is busy and a second one within a frame. Disabled
// with a message by the UI manager, it stays clickable and shows the message in the generic message popup instead.
// Main thread only.
//
//     auto& ok = object.AddComponent<BasicButtonUIControl>();   // with an image and a text on the object
//     ok.SetId("Sample_Controller.OkButton");
//     ok.SetTargetImages({&image});
//     ok.Register(/*registerFromList*/ false);

#include "engine/AsyncOperationHandle.h"
#include "engine/Color.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class CloneMap;
class Image;
class Sprite;
class SpriteAtlas;
class Text;
class UIEffect;
class UIShadow;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework::Text
{
class TextRider;
}

namespace Ruvadi::UI::Controls
{

inline constexpr BoundControlTraits kButtonTraits{.Channels = kPositionCharacterInfo,
                                                  .CharacterIds = true,
                                                  .WorldCamera = true,
                                                  .KeepsListFlag = true,
                                                  .Release = ReleaseOnDisable::CleanUp};

class BasicButtonUIControl : public BoundUIControl<Engine::Button, Framework::ButtonElementData, kButtonTraits>
{
public:
    // The frame number of "no click yet".
    static constexpr std::int64_t kNoFrame = -1;

    // Template settings.
    void SetAllowSameFramePresses(bool allow) { _allowSameFramePresses = allow; }
    [[nodiscard]] bool AllowsSameFramePresses() const { return _allowSameFramePresses; }
    // Images that turn grayscale; a null entry is warned about and skipped when the effects are built.
    void SetTargetImages(const std::vector<Engine::Image*>& images);
    [[nodiscard]] const std::vector<Engine::WeakRef<Engine::Image>>& TargetImages() const { return _targetImages; }
    void SetInteractionNeeded(float seconds) { _interactionNeeded = seconds; }
    [[nodiscard]] float InteractionNeeded() const { return _interactionNeeded; }
    [[nodiscard]] Framework::ButtonStateEnum ButtonState() const { return _buttonState; }

    // The click handler: the busy and same-frame checks, then the override or the element's click.
    void OnButtonPress();
    // Loads the sprite at the address into the button's image (the record's completion action is told).
    void SetImage(const std::string& id);
    void SetImageFromAtlas(const std::string& imageId, const std::string& atlasPath);
    void SetColor(Engine::Color color);
    void ClearColor();
    // A key with its references for a rider, else the literal text for the text display.
    void SetText(const std::string& str, const Framework::TextReferenceList& references);
    void SetGrayscale(bool enable);

    // Stores the pair and applies it, grays the button out when asked and it is disabled, then either keeps the
    // click action (no message, or enabled) or replaces it by the message popup.
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    // The click shows the message in the generic message popup; the button is enabled so that it can be clicked.
    virtual void OverrideButtonDisableWithMessage(const std::string& message);
    // Puts the saved click action back and drops the message override.
    virtual void ResetButtonAction();

    // A copy for a copy of the object: the button's selectable settings, the template's id, control type and release
    // flag, the same-frame setting, the images that turn grayscale (those in the copied tree become their copies)
    // and the interaction time. A kind built on this control is left out unless it copies itself.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

    [[nodiscard]] static const Core::LogGroup& ButtonLog();

protected:
    // What Clone gives a copy, for the kinds built on this control that copy themselves.
    void CopyButtonControlTo(BasicButtonUIControl& copy) const;
    void OnCloned(const Engine::CloneMap& copies) override;
    [[nodiscard]] const Core::LogGroup& Log() const override { return ButtonLog(); }
    void FindComponents() override;
    void Render(const Framework::ButtonElementData& record) override;
    void AfterBinding() override { _buttonState = Framework::ButtonStateEnum::NotPressed; }
    void OnCleanup() override;

    // The action that shows the message in the generic message popup.
    [[nodiscard]] std::function<void()> MessagePopupAction(const std::string& message) const;
    // Reports an interaction to the bound element (a failure of the element's action is logged here).
    void Interact(Framework::InteractionType interactionType);

    Framework::ButtonStateEnum _buttonState = Framework::ButtonStateEnum::NotPressed;
    float _interactionNeeded = 1.0f;

private:
    void LoadImage(const std::string& id, const std::function<void(const std::string&)>& loadComplete);
    [[nodiscard]] Engine::Image* ButtonImage() const;
    [[nodiscard]] std::string BoundElementId() const;
    void ReleaseImageLoads();

    bool _allowSameFramePresses = false;
    std::vector<Engine::WeakRef<Engine::Image>> _targetImages;
    std::vector<Engine::WeakRef<Engine::UIEffect>> _uiEffects;
    Engine::WeakRef<Engine::UIShadow> _uiShadow;
    Engine::WeakRef<Engine::Text> _text;
    Engine::WeakRef<Framework::Text::TextRider> _rider;
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> _imageLoadingHandle;
    std::optional<Engine::AsyncOperationHandle<Engine::SpriteAtlas>> _atlasLoadingHandle;
    std::function<void()> _origButtonAction;
    std::function<void()> _overrideButtonAction;
    std::int64_t _previousButtonPressFrame = kNoFrame;
    std::optional<std::uint64_t> m_clickListener;
};

} // namespace Ruvadi::UI::Controls
