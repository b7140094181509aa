/*
 * Turns layout documents into working phone-number screens. Each factory only returns a template;
 * its document is loaded when the template's function runs with a Runtime. For a screen, the
 * shared kit then adds the fades and the controller, and the lambda given here looks up nodes,
 * checks that they were found, adds further components and ends by handing the collected fields to
 * the controller. The number screens slide in and the code screen slides out, both through one
 * helper. The flow's fields gather the four screen templates, and the onboarding step carries a
 * flow built from them.
 */
#include "contacts/import/PhoneScreenTemplates.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/import/CountryPhoneCodePicker.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/PhoneNumberOnboardingStep.h"
#include "contacts/import/ScreenTemplateKit.h"
#include "contacts/import/SelectCountryPhoneCodeCell.h"
#include "contacts/import/VerificationCodeBox.h"
#include "contacts/import/VerificationConfirmationGuiController.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "login/gui/GuiTransitionType.h"
#include "login/gui/RelativeSlideTransition.h"

#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::Runtime;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// How far a screen slides in or out, in reference-resolution units (the canvas scales it), and for how long.
constexpr float kSlideDistance = 1080.0f;
constexpr float kSlideSeconds = 0.25f;
// The rest of the resend button after each press, seconds of game time.
constexpr float kSecondsBetweenResend = 30.0f;

// Adds one more slide component on each call, so a screen can carry two that differ only in their
// positions. The reference is returned so that the caller can keep a weak one in its fields.
GuiFrameworkCommon::GuiTransition& AddSlide(GameObject& root, GuiFrameworkCommon::GuiTransitionType type,
                                            Ruvadi::Engine::Vector2 from, Ruvadi::Engine::Vector2 to)
{
    auto& slide = root.AddComponent<GuiFrameworkCommon::RelativeSlideTransition>();
    // The slide moves the root's own rect, so the panel and everything else under the root travel
    // together.
    slide.SetTargetTransform(root.GetComponent<Ruvadi::Engine::RectTransform>());
    slide.SetType(type);
    slide.SetDuration(kSlideSeconds);
    slide.SetStartPosition(from);
    slide.SetEndPosition(to);
    return slide;
}

// The number screen and the existing-number screen: one layout each, the same bindings.
TemplatePtr NumberScreen(const char* name, std::string_view layout, const char* titleKey, const char* confirmKey,
                         const char* declineKey)
{
    using S = InputPhoneNumberGuiController;
    // The lambda's [=] copies the key pointers, not their characters, and runs long after this
    // function has returned. Keys and name must therefore outlive the template, as the string
    // literals passed below do. The layout path is copied into a string by ScreenTemplate.
    return ScreenTemplate<S>(
        name, layout,
        [=](Nodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", titleKey);
            fields.DescriptionText = node.Text("Panel/Description", "");
            fields.TipText = node.Text("Panel/Tip", "mobile_number_input_tip");
            fields.PlaceholderText =
                node.Text("Panel/PhoneRow/Number/Area/Placeholder", "mobile_number_input_placeholder");
            // Button() wires the click but returns the label's localized text, not the button.
            // That is why the confirm button is looked up a second time below for its own field.
            fields.ConfirmButtonText = node.Button("Panel/Confirm", confirmKey, screen, &S::OnSubmitWithInfo);
            fields.DeclineButtonText = node.Button("Panel/Decline", declineKey, screen, &S::OnSubmitWithoutInfo);
            fields.ConfirmButton = Ruvadi::Engine::MakeWeakRef<Ruvadi::Engine::Selectable>(
                node.Find<Ruvadi::Engine::Button>("Panel/Confirm"));
            fields.PhoneNumberInput =
                Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::InputField>("Panel/PhoneRow/Number"));
            // These plain pointers can be null until Complete() has been asked, so they are only
            // collected here and first dereferenced after the check.
            auto* pickerButton = node.Find<Ruvadi::Engine::Button>("Panel/PhoneRow/Picker");
            auto* code = node.Find<Ruvadi::Engine::Text>("Panel/PhoneRow/Picker/Code");
            auto* icon = node.Object("Panel/PhoneRow/Picker/Icon");
            auto* list = node.Object("Panel/Countries");
            auto* cells = node.Object("Panel/Countries/Cells");
            auto* dismiss = node.Find<Ruvadi::Engine::Button>("DismissArea");
            if (!node.Complete())
                return;
            // The picker lives on its button's object, while its scheduler goes on the screen's
            // root.
            auto& picker = pickerButton->Owner().AddComponent<CountryPhoneCodePicker>();
            CountryPhoneCodePicker::Fields pickerFields;
            // Complete() answers for nodes found by path, not for components fetched from them
            // directly. The layout has to put a CanvasGroup on "Panel/Countries" and a ToggleGroup
            // on "Panel/Countries/Cells".
            pickerFields.CountryPhoneCodePickerCanvasGroup =
                Ruvadi::Engine::MakeWeakRef(list->GetComponent<Ruvadi::Engine::CanvasGroup>());
            pickerFields.CountryPhoneCodeText = Ruvadi::Engine::MakeWeakRef(code);
            pickerFields.CellParent = &cells->GetTransform();
            pickerFields.ToggleGroup = Ruvadi::Engine::MakeWeakRef(cells->GetComponent<Ruvadi::Engine::ToggleGroup>());
            pickerFields.PickerIcon = &icon->GetTransform();
            pickerFields.HideTapTargets = {&dismiss->Owner()};
            // A new row template is made for each number screen built; the row's document is read
            // when a row is made from it, not here.
            pickerFields.CellTemplate = PhoneScreenTemplates::CountryPhoneCodeCell();
            pickerFields.Scheduler = Ruvadi::Engine::MakeWeakRef(&root.AddComponent<AbiScheduler>());
            picker.SetFields(std::move(pickerFields));
            // Both click listeners capture this weak reference by value, so a click that arrives
            // after the picker is gone does nothing.
            const auto live = Ruvadi::Engine::MakeWeakRef(&picker);
            pickerButton->OnClick().AddListener(
                [live]
                {
                    if (auto* p = live.Get())
                        p->ShowCountryPhoneCodePicker();
                });
            // The dismiss area is a node beside the panel, not inside it, and its click closes the
            // country list.
            dismiss->OnClick().AddListener(
                [live]
                {
                    if (auto* p = live.Get())
                        p->HideCountryPhoneCodePicker();
                });
            fields.CountryPhoneCodePicker = live;
            using Type = GuiFrameworkCommon::GuiTransitionType;
            // A slide from the right starts at x = 1080 and ends at 0; the one from the left
            // starts at x = -1080. Both end at the resting position, so the layout's place for the
            // screen is the same whichever one plays.
            fields.TransitionInFromRight =
                Ruvadi::Engine::MakeWeakRef(&AddSlide(root, Type::IN, {kSlideDistance, 0.0f}, {0.0f, 0.0f}));
            fields.TransitionInFromLeft =
                Ruvadi::Engine::MakeWeakRef(&AddSlide(root, Type::IN, {-kSlideDistance, 0.0f}, {0.0f, 0.0f}));
            // The fields are moved away here, so this stays the last step; anything assigned to
            // them afterwards would not reach the controller.
            screen.SetFields(std::move(fields));
        });
}

} // namespace

TemplatePtr PhoneScreenTemplates::InputPhoneNumber()
{
    return NumberScreen("AbiInputPhoneNumber", kInputPhoneNumberLayout, "mobile_number_input_title",
                        "mobile_number_input_send_code", "abi_onboarding_generic_not_now");
}

TemplatePtr PhoneScreenTemplates::ExistingPhoneNumber()
{
    // Differs from InputPhoneNumber in name, layout and the decline label only. That label reads
    // as keeping the number, yet the button still calls OnSubmitWithoutInfo, so the controller
    // gets the same call from both screens.
    return NumberScreen("AbiExistingPhoneNumber", kExistingPhoneNumberLayout, "mobile_number_input_title",
                        "mobile_number_input_send_code", "existing_mobile_number_keep");
}

// Binds the code screen: a row of boxes that shows the digits, and one input field that is
// separate from them. The boxes are found by walking the layout's children, so their number is set
// by the document and not by this code.
TemplatePtr PhoneScreenTemplates::InputVerificationCode()
{
    using S = InputVerificationCodeGuiController;
    return ScreenTemplate<S>(
        "AbiInputVerificationCode", kInputVerificationCodeLayout,
        [](Nodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", "verification_code_input_title");
            fields.DescriptionText = node.Text("Panel/Description", "verification_code_input_desc");
            fields.ResendButtonText = node.Button("Panel/Resend", "verification_code_resend", screen, &S::OnResend);
            fields.BackButtonText = node.Button("Panel/Back", "verification_code_back", screen, &S::OnBack);
            fields.ResendButton = Ruvadi::Engine::MakeWeakRef<Ruvadi::Engine::Selectable>(
                node.Find<Ruvadi::Engine::Button>("Panel/Resend"));
            fields.InvisibleInputField =
                Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::InputField>("Panel/HiddenInput"));
            auto* boxes = node.Find<Ruvadi::Engine::Button>("Panel/Boxes");
            if (!node.Complete())
                return;
            // The whole row of boxes is one button, so a tap on any part of it makes the same
            // call, with no box index passed on.
            boxes->OnClick().AddListener(
                [self = Ruvadi::Engine::MakeWeakRef(&screen)]
                {
                    if (auto* live = self.Get())
                        live->SelectVerificationBox();
                });
            // Children are taken in their order in the layout, and the boxes are stored in that
            // order. A layout with six children gives six entries, the first child at index 0. A
            // decorative child placed here would become a box too.
            for (auto* child : boxes->Owner().GetTransform().Children())
            {
                auto& box = child->Owner().AddComponent<VerificationCodeBox>();
                auto* background = child->Owner().GetComponent<Ruvadi::Engine::Image>();
                // The unlit colour is whatever the layout gave the box's image, read before
                // anything changes it. A child without an Image gets a default-constructed colour
                // and an empty background reference.
                const auto offColor = background != nullptr ? background->Color() : Ruvadi::Engine::Color{};
                // "Digit" is searched from the child and not through the node lookup, so a box
                // without it leaves its text reference empty and does not fail the screen.
                auto* digit = child->Find("Digit");
                box.SetFields({.CodeText = Ruvadi::Engine::MakeWeakRef(
                                   digit != nullptr ? digit->Owner().GetComponent<Ruvadi::Engine::Text>() : nullptr),
                               .BoxBackground = Ruvadi::Engine::MakeWeakRef<Ruvadi::Engine::Graphic>(background),
                               .OffColor = offColor,
                               .OnColor = {0.55f, 0.78f, 1.0f, 1.0f}});
                fields.VerificationCodeBoxes.push_back(Ruvadi::Engine::MakeWeakRef(&box));
            }
            using Type = GuiFrameworkCommon::GuiTransitionType;
            // The mirror of the number screen's slides: these start at rest and leave, one to x =
            // 1080 and the other to x = -1080.
            fields.TransitionOutToRight =
                Ruvadi::Engine::MakeWeakRef(&AddSlide(root, Type::OUT, {0.0f, 0.0f}, {kSlideDistance, 0.0f}));
            fields.TransitionOutToLeft =
                Ruvadi::Engine::MakeWeakRef(&AddSlide(root, Type::OUT, {0.0f, 0.0f}, {-kSlideDistance, 0.0f}));
            fields.Scheduler = Ruvadi::Engine::MakeWeakRef(&root.AddComponent<AbiScheduler>());
            fields.SecondsBetweenResend = kSecondsBetweenResend;
            screen.SetFields(std::move(fields));
        });
}

TemplatePtr PhoneScreenTemplates::VerificationConfirmation()
{
    using S = VerificationConfirmationGuiController;
    return ScreenTemplate<S>("AbiVerificationConfirmation", kVerificationConfirmationLayout,
                             [](Nodes& node, S& screen, GameObject& root)
                             {
                                 S::Fields fields;
                                 fields.TitleText = node.Text("Panel/Title", "verification_confirmation_title");
                                 auto* star = node.Object("Panel/Star");
                                 // The star is dereferenced next, so a document without it has to
                                 // stop here.
                                 if (!node.Complete())
                                     return;
                                 // The animator and its one state are made in code. The state's
                                 // length is the default of AnimSeconds in the controller's
                                 // fields, since nothing sets it before this; the same value then
                                 // goes to the controller, which keeps the two equal.
                                 auto& animator = star->AddComponent<Ruvadi::Engine::Animator>();
                                 (void)animator.AddState(S::kSuccessStarState, fields.AnimSeconds, false);
                                 fields.StarAnimator = Ruvadi::Engine::MakeWeakRef(&animator);
                                 fields.Scheduler = Ruvadi::Engine::MakeWeakRef(&root.AddComponent<AbiScheduler>());
                                 screen.SetFields(std::move(fields));
                             });
}

TemplatePtr PhoneScreenTemplates::CountryPhoneCodeCell()
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        "AbiCountryPhoneCodeCell",
        [](Runtime& runtime) -> GameObject&
        {
            std::string error;
            const auto document = Ruvadi::Engine::LayoutContent::Load(runtime, kCountryPhoneCodeCellLayout, &error);
            if (document == nullptr)
            {
                AbiLog::Error("The country row is not shown: {0}", error);
                return NotShown(runtime, "AbiCountryPhoneCodeCell");
            }
            auto& root = document->Instantiate(runtime);
            Nodes node(root);
            auto* name = node.Find<Ruvadi::Engine::Text>("Name");
            auto* code = node.Find<Ruvadi::Engine::Text>("Code");
            auto* separator = node.Object("Separator");
            // The toggle has to sit on the row's root. It is fetched from the root directly, so
            // Complete() knows nothing of it and the condition below tests it separately.
            auto* toggle = root.GetComponent<Ruvadi::Engine::Toggle>();
            if (!node.Complete() || toggle == nullptr)
            {
                runtime.Destroy(root);
                return NotShown(runtime, "AbiCountryPhoneCodeCell");
            }
            // The selected row in the name's colour and bold, the others in the code's muted colour.
            SelectCountryPhoneCodeCell::Fields fields;
            fields.CountryNameText = Ruvadi::Engine::MakeWeakRef(name);
            fields.CountryPhoneCodeText = Ruvadi::Engine::MakeWeakRef(code);
            fields.Toggle = Ruvadi::Engine::MakeWeakRef(toggle);
            fields.BottomSeparator = separator;
            // Both colours come from the row's layout, so restyling the two texts there also
            // changes how rows look when selected or not.
            fields.SelectedColor = name->Color();
            fields.DeselectedColor = code->Color();
            root.AddComponent<SelectCountryPhoneCodeCell>().SetFields(std::move(fields));
            return root;
        });
}

// Inside this class the plain name PhoneNumberOnboardingStep means this method, so the component
// type has to be written with Internal:: in front.
TemplatePtr PhoneScreenTemplates::PhoneNumberOnboardingStep()
{
    // The step shows nothing of its own: its flow's screens go into its content, and fade with it.
    return ContainerStepTemplate<Internal::PhoneNumberOnboardingStep>(
        "AbiPhoneNumberOnboardingStep",
        [](Internal::PhoneNumberOnboardingStep& step, GameObject& root, Ruvadi::Engine::Transform& content)
        {
            // The flow sits on the step's root and gets its fields before the step receives a
            // reference to it, so the step never holds a flow without templates.
            auto& flow = root.AddComponent<PhoneNumberVerificationFlow>();
            flow.SetFields(VerificationFlowFields());
            // The canvas group is already there: AddScreen finds or adds it on the root before
            // this lambda runs.
            step.SetFields(
                {.GuiParent = &content,
                 .NumberVerificationFlow = Ruvadi::Engine::MakeWeakRef(&flow),
                 .CanvasGroup = Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>())});
        });
}

// Each call makes four new templates and reads no document, so a broken layout shows up only when
// its screen is built. The designated initializers must keep the order in which Fields declares
// its members.
PhoneNumberVerificationFlow::Fields PhoneScreenTemplates::VerificationFlowFields()
{
    return {.InputPhoneNumberGui = InputPhoneNumber(),
            .ExistingPhoneNumberGui = ExistingPhoneNumber(),
            .InputVerificationCodeGui = InputVerificationCode(),
            .VerificationConfirmationGui = VerificationConfirmation(),
            .CanvasGroup = {}};
}

} // namespace Corvane::Platform::AddressBookImport::Internal
