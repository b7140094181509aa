#pragma once
// The tutorial overlay's controller "Tutorial_Controller": turns the step the tutorial manager announces
// (EvtTutorialReady) into element updates. A dialogue shows line by line (portrait and speaker, the body from the
// text tables, the next button); past its last line it asks for the completion (resolution Any or None) or leaves
// the highlight waiting for its interaction. An interaction display shows its targets with the input blocker as the
// template asks. The targets, with at most one arrow per step, go to the tutorial element. Log group
// "tut.tutorial_controller". The one instance is made by the UI manager from the app's controller table. Main
// thread only.

#include "core/ChList.h"
#include "progression/api/TutorialEvents.h"
#include "progression/tutorial/ITutorialScreen.h"
#include "progression/tutorial/TutorialElement.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Tutorial
{

class TutorialController final : public UI::Framework::BaseController, public ITutorialScreen
{
public:
    static constexpr const char* _controllerId = "Tutorial_Controller";
    static constexpr std::string_view TEMP_REF_CI_SPEAKER = "Mizzleback";
    static constexpr std::string_view DIALOGUE_SPEAKER_KEY =
        "UI.TutorialPrefab.Tutorial_Controller.tut_txt_dialogue_speaker";

    TutorialController();
    ~TutorialController() override;
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;
    void Dispose();

    void OnTutorialReady(const EvtTutorialReady& evt);
    void SetUpTutorial();
    void SetupDialogue();
    // The next button's action.
    void NextDialogue();
    void SetupUIInteraction(const Protos::Gmt::UIInteractionDisplay* uiInteractionDisplay);
    void SetupUIInteraction(const TargetList& uiElementsData, const Protos::Gmt::Dialogue* dialogueProto);

    // --- ITutorialScreen
    void HideTutorialUI(bool hide) override;
    void Cleanup() override;
    void ClearTutorialUI() { Cleanup(); }

    [[nodiscard]] bool IsStepOnScreen() const { return _tutorialId.has_value() && !_tutorialId->empty(); }
    [[nodiscard]] std::int32_t DialogueIndex() const { return _dialogueIndex; }
    [[nodiscard]] bool TutorialHidden() const { return _tutorialHidden; }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] TutorialElement& TutorialUIElement() const { return *_tutorialUIElement; }
    [[nodiscard]] UI::Framework::RectElement& InputBlocker() const { return *_inputBlocker; }
    [[nodiscard]] UI::Framework::ButtonElement& InputBlockerButton() const { return *_inputBlockerButton; }
    [[nodiscard]] UI::Framework::RectElement& DialogueRect() const { return *_dialogueRect; }
    [[nodiscard]] UI::Framework::RectElement& PortraitDialogueRect() const { return *_portraitDialogueRect; }
    [[nodiscard]] UI::Framework::RectElement& SimpleDialogueRect() const { return *_simpleDialogueRect; }
    [[nodiscard]] UI::Framework::ImageElement& DialogueBox() const { return *_dialogueBox; }
    [[nodiscard]] UI::Framework::ImageElement& DialoguePortrait() const { return *_dialoguePortrait; }
    [[nodiscard]] UI::Framework::TextElement& DialogueSpeakerText() const { return *_dialogueSpeakerText; }
    [[nodiscard]] UI::Framework::TextElement& DialogueBodyText() const { return *_dialogueBodyText; }
    [[nodiscard]] UI::Framework::ImageElement& DialogueNextButtonBG() const { return *_dialogueNextButtonBG; }
    [[nodiscard]] UI::Framework::ButtonElement& DialogueNextButton() const { return *_dialogueNextButton; }

private:
    void ShowNextButton(bool show);

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<TutorialElement> _tutorialUIElement;
    std::shared_ptr<UI::Framework::RectElement> _inputBlocker;
    std::shared_ptr<UI::Framework::ButtonElement> _inputBlockerButton;
    std::shared_ptr<UI::Framework::RectElement> _dialogueRect;
    std::shared_ptr<UI::Framework::RectElement> _portraitDialogueRect;
    std::shared_ptr<UI::Framework::RectElement> _simpleDialogueRect;
    std::shared_ptr<UI::Framework::ImageElement> _dialogueBox;
    std::shared_ptr<UI::Framework::ImageElement> _dialoguePortrait;
    std::shared_ptr<UI::Framework::TextElement> _dialogueSpeakerText;
    std::shared_ptr<UI::Framework::TextElement> _dialogueBodyText;
    std::shared_ptr<UI::Framework::ImageElement> _dialogueNextButtonBG;
    std::shared_ptr<UI::Framework::ButtonElement> _dialogueNextButton;

    std::optional<Protos::Gmt::Tutorial2Proto> _tutorialProto;
    // Empty at construction, nothing after a cleanup: a step is on screen while it is neither.
    std::optional<std::string> _tutorialId = std::string();
    bool _arrowSet = false;
    bool _tutorialHidden = false;
    std::int32_t _dialogueIndex = 0;
    Core::ChList m_readyChannel;
};

inline constexpr UI::Framework::ControllerRegistrar kTutorialControllerRow =
    UI::Framework::ControllerRegistrar::Of<TutorialController>("Ruvadi.Progression.Tutorial.TutorialController");

} // namespace Ruvadi::Progression::Tutorial
