/*
 * Puts one tutorial step at a time on screen and takes it down again. The ready event stores the
 * step and its id, then the display type leads either to the dialogue, which the next button
 * advances line by line, or straight to the highlighted targets. Both ways meet in the overload of
 * SetupUIInteraction that hands targets and arrow to the tutorial element. A dialogue that runs
 * out either asks the tutorial manager for completion or leaves the highlight waiting. The stored
 * id decides whether a new step is accepted, so Cleanup has to run between two steps.
 */
#include "progression/tutorial/TutorialController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIConst.h"
#include "progression/TemplateIds.h"
#include "progression/api/ITutorialManager.h"
#include "progression/tutorial/ITutorialRoadObserver.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>
#include <vector>

namespace Ruvadi::Progression::Tutorial
{
namespace
{

namespace Ui = UI::Framework;
using DisplayCase = Protos::Gmt::Tutorial2Proto::DisplayTypeOneofCase;
using ResolutionCase = Protos::Gmt::Tutorial2Proto::ResolutionCondOneofCase;

std::string Controller()
{
    return TutorialController::_controllerId;
}

// Wraps the character id as a list of one Character token, the form in which SetText and the
// speaker element take the values for their text.
Ui::TextReferenceList CharacterToken(std::string_view characterId)
{
    return std::make_shared<const std::vector<Ui::TextReference>>(
        std::vector<Ui::TextReference>{Ui::TextReference(Ui::TokenTypeEnum::Character, std::string(characterId))});
}

// The body's text key of a line: "TutorialProto", the step's name, "Dialogue" and the line index.
std::string BodyKey(std::string_view tutorialId, std::int32_t lineIndex)
{
    if (const auto* texts = Core::Singleton<Ui::ITextManager>::Get()) // none: the key is joined here alike
        return texts->GetTutorialTextValueKey(Ui::TutorialFieldEnum::Dialogue, tutorialId, lineIndex);
    std::string key = "TutorialProto.";
    key += RemoveIdPrefix(tutorialId, kTutorialIdPrefix);
    key += ".Dialogue.";
    key += std::to_string(lineIndex);
    return key;
}

} // namespace

const Core::LogGroup& TutorialController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("tut.tutorial_controller", Core::LogLevel::Error);
    return s_log;
}

TutorialController::TutorialController()
    : BaseController(_controllerId),
      _parentRect(Ui::MakeElement<Ui::RectElement>(std::string("tut_rect_parent"), Controller(), false)),
      _tutorialUIElement(Ui::MakeElement<TutorialElement>(std::string("tut_element"), Controller())),
      _inputBlocker(Ui::MakeElement<Ui::RectElement>(std::string("tut_input_blocker"), Controller(), false)),
      _inputBlockerButton(Ui::MakeElement<Ui::ButtonElement>(std::string("tut_input_blocker_btn"), Controller(),
                                                             std::string(), std::string(), std::function<void()>(),
                                                             Ui::TextReferenceList())),
      _dialogueRect(Ui::MakeElement<Ui::RectElement>(std::string("tut_rect_dialogue"), Controller(), false)),
      _portraitDialogueRect(
          Ui::MakeElement<Ui::RectElement>(std::string("tut_rect_portrait_dialogue"), Controller(), false)),
      _simpleDialogueRect(
          Ui::MakeElement<Ui::RectElement>(std::string("tut_rect_simple_dialogue"), Controller(), false)),
      _dialogueBox(
          Ui::MakeElement<Ui::ImageElement>(std::string("tut_img_dialoguebox"), Controller(), std::string(), 1.0F)),
      _dialoguePortrait(Ui::MakeElement<Ui::ImageElement>(std::string("tut_img_dialogue_portrait"), Controller(),
                                                          std::string(), 1.0F)),
      _dialogueSpeakerText(Ui::MakeElement<Ui::TextElement>(std::string("tut_txt_dialogue_speaker"), Controller(),
                                                            std::string(), CharacterToken(TEMP_REF_CI_SPEAKER))),
      _dialogueBodyText(Ui::MakeElement<Ui::TextElement>(std::string("tut_txt_dialogue_body"), Controller())),
      _dialogueNextButtonBG(Ui::MakeElement<Ui::ImageElement>(std::string("tut_btn_dialogue_next_bg"), Controller(),
                                                              std::string(), 1.0F)),
      _dialogueNextButton(Ui::MakeElement<Ui::ButtonElement>(std::string("tut_btn_dialogue_next"), Controller(),
                                                             std::string(), std::string(), std::function<void()>(),
                                                             Ui::TextReferenceList()))
{
    (void)Log();
    _dialogueNextButton->SetButtonEventOnClick([this] { NextDialogue(); });
    // The next button leads through the dialogue; it is no interaction a step waits for.
    _dialogueNextButton->EnableTutorialInteractionTrigger(false);
    // Subscribing comes last because the handler uses the elements built above. It captures this,
    // so the subscription must end before the controller does; the destructor sees to that through
    // Dispose.
    m_readyChannel =
        Core::StaticCh<EvtTutorialReady>::Subscribe([this](const EvtTutorialReady& evt) { OnTutorialReady(evt); });
}

TutorialController::~TutorialController()
{
    Dispose();
}

// Ends only the subscription: no further step arrives, while a step already shown stays until
// Cleanup.
void TutorialController::Dispose()
{
    m_readyChannel.Dispose();
}

UI::Framework::FieldElementList TutorialController::FieldElements() const
{
    return {_parentRect,           _tutorialUIElement,    _inputBlocker,      _inputBlockerButton, _dialogueRect,
            _portraitDialogueRect, _simpleDialogueRect,   _dialogueBox,       _dialoguePortrait,   _dialogueSpeakerText,
            _dialogueBodyText,     _dialogueNextButtonBG, _dialogueNextButton};
}

// --- Showing a step

void TutorialController::OnTutorialReady(const EvtTutorialReady& evt)
{
    // The earlier step stays until the manager cleans it up.
    if (IsStepOnScreen())
        return;
    // Both fields are set before SetUpTutorial, which reads them and not the event. An event with
    // an empty id does not count as a step on screen, so SetupDialogue refuses it and the parent
    // is not activated.
    _tutorialProto = evt.Proto;
    _tutorialId = evt.Id;
    SetUpTutorial();
}

void TutorialController::SetUpTutorial()
{
    if (!_tutorialProto)
        return;
    switch (_tutorialProto->DisplayTypeCase())
    {
    case DisplayCase::Dialogue:
        _dialogueIndex = 0;
        SetupDialogue();
        break;
    case DisplayCase::UiInteraction:
        SetupUIInteraction(&_tutorialProto->UiInteraction());
        break;
    default:
        return; // nothing to show; the parent keeps its state
    }
    // The dialogue may have completed the step at once (no lines) and been cleaned up meanwhile.
    if (IsStepOnScreen() && !_tutorialHidden)
        _parentRect->SetActive(true, false);
}

// Button and background are separate elements and must change together, or one would be left on
// screen alone.
void TutorialController::ShowNextButton(bool show)
{
    _dialogueNextButtonBG->SetActive(show);
    _dialogueNextButton->SetActive(show);
}

// Shows the line at _dialogueIndex, or ends the dialogue when the index lies past the last line.
// With three lines, indices 0 to 2 show text and the third click, making it 3, reaches the ending
// below. A dialogue without lines gets there at once from SetUpTutorial.
void TutorialController::SetupDialogue()
{
    // Both checks are needed, as the step and the id are dereferenced below. A click on next after
    // Cleanup also ends here, because NextDialogue does not check for a step.
    if (!_tutorialProto || !IsStepOnScreen())
    {
        Log().Error("Attempted to set up dialogue on a null tutorial!");
        return;
    }
    const auto& lines = _tutorialProto->Dialogue().Dialogue;
    if (_dialogueIndex >= 0 && static_cast<std::size_t>(_dialogueIndex) < lines.size())
    {
        // The reference points into _tutorialProto, so nothing before the return may lead to
        // Cleanup, which destroys the step.
        const Protos::Gmt::Dialogue& line = lines[static_cast<std::size_t>(_dialogueIndex)];
        const bool hasSpeaker = !line.RefCiCharacterInfo.empty();
        if (hasSpeaker)
        {
            std::string portrait(Core::Constants::UIConst::PortraitPrefix);
            portrait += line.RefCiCharacterInfo;
            _dialoguePortrait->SetImagePath(std::move(portrait), nullptr);
            _dialogueSpeakerText->SetText(std::string(DIALOGUE_SPEAKER_KEY), CharacterToken(line.RefCiCharacterInfo));
        }
        // Exactly one of the two layouts is active. Without a speaker the previous portrait and
        // name are not cleared, only hidden with their rect.
        _portraitDialogueRect->SetActive(hasSpeaker, false);
        _simpleDialogueRect->SetActive(!hasSpeaker, false);
        _dialogueBodyText->SetText(BodyKey(*_tutorialId, _dialogueIndex), nullptr);
        _dialogueBox->SetPosition(Engine::Vector2{static_cast<float>(line.XOffset), static_cast<float>(line.YOffset)});
        // This has to come before SetupUIInteraction, which hides the button again when the line
        // brings the step's arrow. In the reverse order the button would show beside the arrow.
        ShowNextButton(true);
        _inputBlocker->SetActive(line.ShowBgInputBlocker, false);
        SetupUIInteraction(line.UiElementsData, &line);
        _dialogueRect->SetActive(true, false);
        if (auto* road = TutorialRoad::Observer())
            road->OnDialogueLine(RemoveIdPrefix(*_tutorialId, kTutorialIdPrefix), _dialogueIndex,
                                 line.RefCiCharacterInfo);
        return;
    }
    // These two resolutions ask for no particular interaction, so reading to the end completes the
    // step. Any other one keeps it open.
    const ResolutionCase resolution = _tutorialProto->ResolutionCondCase();
    if (resolution == ResolutionCase::AnyUiInteraction || resolution == ResolutionCase::None)
    {
        // The dialogue is reset and hidden before the manager is called, since the completion may
        // run Cleanup and drop the step during that call. Nothing after the call may use the step.
        _dialogueIndex = 0;
        _dialogueRect->SetActive(false, false);
        if (auto* tutorials = Core::Singleton<ITutorialManager>::Get()) // none: nobody records the step
            tutorials->TryTutorialComplete("", nullptr, ITutorialManager::InteractionType::DEFAULT_INTERACTION, -1,
                                           true);
        return;
    }
    // The highlight stays and waits for its interaction.
    _inputBlocker->SetActive(false, false);
    // Only the dialogue's own parts go. The parent and the tutorial element are left alone, so
    // targets set by an earlier line remain.
    ShowNextButton(false);
    _dialogueRect->SetActive(false, false);
}

void TutorialController::NextDialogue()
{
    ++_dialogueIndex;
    SetupDialogue();
}

// Entry for a step without dialogue: it sets the blocker from the display and passes a null
// dialogue, so the next button is left untouched.
void TutorialController::SetupUIInteraction(const Protos::Gmt::UIInteractionDisplay* uiInteractionDisplay)
{
    if (uiInteractionDisplay == nullptr)
    {
        Log().Error("UI Interaction Display for tutorial with id {0} is null!", _tutorialId.value_or(std::string()));
        return;
    }
    _inputBlocker->SetActive(uiInteractionDisplay->ShowBgInputBlocker, false);
    SetupUIInteraction(uiInteractionDisplay->UiElementsData, nullptr);
}

void TutorialController::SetupUIInteraction(const TargetList& uiElementsData,
                                            const Protos::Gmt::Dialogue* dialogueProto)
{
    // An empty list returns before the tutorial element is touched; for a dialogue line the next
    // button therefore stays visible.
    if (uiElementsData.empty())
    {
        Log().Warning("There is no uiElementData for tutorial with id: {0}", _tutorialId.value_or(std::string()));
        return;
    }
    // The targets are copied because uiElementsData belongs to the stored step, which must stay
    // whole for the lines still to come.
    TargetList targets;
    targets.reserve(uiElementsData.size());
    for (const auto& target : uiElementsData)
    {
        targets.push_back(target);
        // The first target asking for an arrow gets it. Of A without and B and C with one, B is
        // pointed at, yet all three are passed on. The flag outlives this call, so arrows of later
        // lines are skipped until Cleanup.
        if (!target.ShowArrow || _arrowSet)
            continue;
        // The arrow shows where to tap: the next button would lead elsewhere.
        if (dialogueProto != nullptr)
            ShowNextButton(false);
        // A target that wants an arrow but describes none gets a default Arrow.
        _tutorialUIElement->SetArrow(target.Arrow.HasValue() ? *target.Arrow : Protos::Gmt::Arrow{}, target.Id,
                                     target.TargetType);
        _arrowSet = true;
    }
    _tutorialUIElement->SetUIInteractionElement(std::move(targets));
}

// --- Hiding and closing

void TutorialController::HideTutorialUI(bool hide)
{
    // The flag is kept for SetUpTutorial: a step arriving while hidden is built in full, but its
    // parent stays inactive until HideTutorialUI(false). Cleanup does not clear it, so hiding
    // lasts across steps.
    _tutorialHidden = hide;
    _parentRect->SetActive(!hide, false);
}

// Returns the overlay to its idle state, whichever display was shown and however far the dialogue
// had come.
void TutorialController::Cleanup()
{
    _dialogueRect->SetActive(false, false);
    _parentRect->SetActive(false, false);
    _inputBlocker->SetActive(false, false);
    _tutorialUIElement->ResetAllUIInteraction();
    _tutorialProto.reset();
    // From here IsStepOnScreen is false, which lets OnTutorialReady accept the next step.
    _tutorialId.reset();
    // Left set, this would deny the next step its arrow.
    _arrowSet = false;
    ShowNextButton(false);
    _dialogueIndex = 0;
}

} // namespace Ruvadi::Progression::Tutorial
