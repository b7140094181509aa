/*
 * Builds the deletion's screens and the manager object that owns their templates. Each screen's
 * function supplies a layout and a bind step to ScreenTemplate, which loads the document, adds the
 * fades and the screen component, and lets a Binding fill the screen's fields. The Binding
 * remembers the first failed lookup, and that one flag decides whether the built root is returned
 * or replaced by an inactive placeholder. Manager puts the shared services on one root object and
 * wires them together before it hands them and the screen templates to the manager component.
 */
#include "login/deleteaccount/DeleteAccountTemplates.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/deleteaccount/ConfirmDeleteGuiController.h"
#include "login/deleteaccount/DeleteAccountErrorGuiController.h"
#include "login/deleteaccount/DeleteAccountIntroGuiController.h"
#include "login/deleteaccount/DeleteAccountManager.h"
#include "login/deleteaccount/HelpshiftConfirmationGuiController.h"
#include "login/deleteaccount/PhoneAuthGuiController.h"
#include "login/deleteaccount/ScheduledDeleteGuiController.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/DeleteAccountLog.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

#include <string>

namespace Corvane::Platform::DeleteAccount
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::LayoutPaths;
using Ruvadi::Engine::Runtime;
using Ruvadi::Engine::WeakRef;
namespace Gui = GuiFrameworkCommon;

// The languages the deletion's table has files for.
const std::vector<std::string> kLanguages = {"English", "Thai", "Dutch"};

// The screens' documents are laid out in units of this screen, which the manager's canvas scales to the device's,
// keeping the whole of it on screen.
constexpr Ruvadi::Engine::Vector2 kReferenceResolution{1080, 2340};

// Makes a named object under the parent that covers the parent's whole rectangle: the anchors span
// it from corner to corner, and a zero size delta adds no margin.
GameObject& Child(Runtime& runtime, GameObject& parent, const std::string& name)
{
    auto& object = runtime.CreateObject(name);
    (void)object.GetTransform().SetParent(&parent.GetTransform());
    auto& rect = object.AddComponent<Ruvadi::Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    return object;
}

// Gives a screen its fields from the nodes of its built document, by path from the screen's root. The first node or
// component that is missing fails the binding; LayoutPaths logs it (the screen and the path), and nothing more is
// looked up, so a damaged document gives one error.
class Binding
{
public:
    explicit Binding(GameObject& root) : m_root(root) {}

    // Starts true and can only turn false: Object and Find return before they touch the flag once
    // a lookup has failed, so a later success cannot hide an earlier miss. ScreenTemplate reads it
    // after the bind step has ended.
    [[nodiscard]] bool Complete() const { return m_complete; }

    GameObject* Object(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        // The flag is taken from the result itself, so a null from here means either that this
        // node is missing or that an earlier one was.
        GameObject* found = LayoutPaths::FindObject(m_root, path);
        m_complete = found != nullptr;
        return found;
    }

    template <typename T> T* Find(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        // Fails in the same way whether the node is absent or lacks a component of type T, so a
        // document needs both the right path and the right kind of node.
        T* found = LayoutPaths::Find<T>(m_root, path);
        m_complete = found != nullptr;
        return found;
    }

    // The text at the path shows the key's localized text.
    WeakRef<Gui::LocalizedText> Localized(std::string_view path, const char* key)
    {
        auto* text = Find<Ruvadi::Engine::Text>(path);
        // An empty reference tells the caller that nothing was bound; the flag in Find has already
        // been lowered, so callers need not report it.
        if (text == nullptr)
            return {};
        // The localizing component goes on the text's own object, so the two share an owner. It
        // gets its text and key here, while the localization manager and the arguments come later,
        // when the screen initialises its texts.
        auto& localized = text->Owner().AddComponent<Gui::LocalizedText>();
        localized.SetTextObject(text);
        localized.SetTemplateKey(key);
        return Ruvadi::Engine::MakeWeakRef(&localized);
    }

    // The button at the path: a press calls the handler on the screen while it lives; its label ("PATH/Label")
    // shows the key's localized text.
    template <typename TScreen>
    Ruvadi::Engine::Button* ButtonOf(std::string_view path, const char* key, WeakRef<Gui::LocalizedText>& label,
                                     TScreen& screen, void (TScreen::*handler)())
    {
        auto* button = Find<Ruvadi::Engine::Button>(path);
        if (button == nullptr)
            return nullptr;
        // The label is a required node too: "Panel/Ok" also looks up "Panel/Ok/Label". If only the
        // label is missing, the button is still returned, but the binding has failed and the
        // screen is not used.
        label = Localized(std::string(path) + "/Label", key);
        // The listener holds the screen weakly because the button stores it and may be pressed
        // when the screen is gone; the press then does nothing. The handler is a member pointer,
        // so it must belong to the screen's own type.
        button->OnClick().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(&screen), handler]
            {
                if (auto* live = self.Get())
                    (live->*handler)();
            });
        return button;
    }

private:
    GameObject& m_root;
    bool m_complete = true;
};

// The screen on a built document's root: a group that fades in and out, then the screen component (which gathers
// the fades when it is created).
template <typename TScreen> TScreen& AddScreen(GameObject& root)
{
    // The group comes first because both fades point at it, and the screen comes last because it
    // collects the fades as it is created. A fade added after the screen would be missed.
    auto& group = root.AddComponent<Ruvadi::Engine::CanvasGroup>();
    // Gives two fades on the same group: IN runs alpha from 0 to 1 and OUT from 1 to 0, each over
    // kFadeSeconds.
    for (const auto type : {Gui::GuiTransitionType::IN, Gui::GuiTransitionType::OUT})
    {
        auto& fade = root.AddComponent<Gui::AlphaTransition>();
        fade.SetTargetCanvasGroup(&group);
        fade.SetType(type);
        fade.SetDuration(DeleteAccountTemplates::kFadeSeconds);
        fade.SetStartAlpha(type == Gui::GuiTransitionType::IN ? 0.0f : 1.0f);
        fade.SetEndAlpha(type == Gui::GuiTransitionType::IN ? 1.0f : 0.0f);
    }
    return root.AddComponent<TScreen>();
}

// What a screen's template makes when its document cannot be used: an empty object without the screen, which the
// manager does not show.
GameObject& NotShown(Runtime& runtime, const char* name)
{
    // Template callbacks return a reference, so a failure still has to produce an object. This one
    // carries the screen's name and a rectangle but no screen component, and is inactive.
    auto& object = runtime.CreateObject(name);
    object.AddComponent<Ruvadi::Engine::RectTransform>();
    object.SetActive(false);
    return object;
}

// Wraps the steps common to the screens; TScreen gives the component type and the name used in the
// log, and bind does the lookups that differ. The callback keeps name and layout as plain
// pointers, so both must outlive the template, as the string literals and static constants passed
// below do.
template <typename TScreen, typename Bind>
std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ScreenTemplate(const char* name, const char* layout, Bind bind)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        name,
        [name, layout, bind](Runtime& runtime) -> GameObject&
        {
            std::string error;
            // The document is loaded on each use of the template, so a failed load affects that
            // one object and the next use tries again.
            const auto document = Ruvadi::Engine::LayoutContent::Load(runtime, layout, &error);
            if (document == nullptr)
            {
                Gui::DeleteAccountLog::Error(
                    Ruvadi::Core::Format("The {0} screen is not shown: {1}", TScreen::kName, error));
                return NotShown(runtime, name);
            }
            auto& root = document->Instantiate(runtime);
            // The screen has to exist before the bind step, which writes into its fields and makes
            // button listeners that refer to it.
            auto& screen = AddScreen<TScreen>(root);
            Binding binding(root);
            bind(binding, screen);
            if (binding.Complete())
                return root;
            // A partly bound screen is never returned: its root is destroyed, with the fades and
            // listeners already added, and the placeholder takes its place.
            runtime.Destroy(root);
            return NotShown(runtime, name);
        });
}

} // namespace

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::Intro()
{
    using S = DeleteAccountIntroGuiController;
    return ScreenTemplate<S>(
        "DeleteAccountIntro", kIntroLayout,
        [](Binding& node, S& screen)
        {
            screen.deleteAccountIntroTitle = node.Localized("Panel/Title", "delete_account_intro_title");
            screen.deleteAccountIntroDescription = node.Localized("Panel/Description", "delete_account_intro_desc");
            // Lookups run in the order written. If "Panel/Logo" is missing, for instance, the two
            // texts above are already bound, this field becomes null, and the codename and both
            // buttons are skipped without another lookup.
            screen.appLogoParent = node.Object("Panel/Logo");
            screen.codename = Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Panel/Codename"));
            node.ButtonOf("Panel/Continue", "delete_account_button_continue", screen.deleteAccountIntroButtonContinue,
                          screen, &S::OnContinue);
            node.ButtonOf("Panel/Back", "delete_account_button_back", screen.deleteAccountIntroButtonBack, screen,
                          &S::OnBack);
        });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::HelpshiftConfirmation()
{
    using S = HelpshiftConfirmationGuiController;
    return ScreenTemplate<S>(
        "HelpshiftConfirmation", kHelpshiftConfirmationLayout,
        [](Binding& node, S& screen)
        {
            screen.helpshiftConfirmationTitle = node.Localized("Panel/Title", "delete_account_helpshift_verify_title");
            screen.helpshiftConfirmationDescription =
                node.Localized("Panel/Description", "delete_account_helpshift_verify_desc");
            screen.helpshiftConfirmationNote = node.Localized("Panel/Note", "delete_account_helpshift_verify_note");
            node.ButtonOf("Panel/Ok", "delete_account_button_ok", screen.helpshiftConfirmationButtonOk, screen,
                          &S::OnContinue);
            // The button is kept as well as its label because the screen hides the whole button
            // when the player has no Apple provider.
            screen.helpshiftAppleRevokeButtonObject = Ruvadi::Engine::MakeWeakRef(
                node.ButtonOf("Panel/AppleRevoke", "delete_account_apple_revoke_help",
                              screen.helpshiftConfirmationRevokeButton, screen, &S::OnAppleRevokeClicked));
        });
}

// Needs six nodes in its document: the title, the description, the two buttons and a "Label" text
// under each button.
std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::Error()
{
    using S = DeleteAccountErrorGuiController;
    return ScreenTemplate<S>("DeleteAccountError", kErrorLayout,
                             [](Binding& node, S& screen)
                             {
                                 screen.deleteAccountErrorTitle =
                                     node.Localized("Panel/Title", "delete_account_error_generic_title");
                                 screen.deleteAccountErrorDescription =
                                     node.Localized("Panel/Description", "delete_account_error_generic_desc");
                                 node.ButtonOf("Panel/Contact", "delete_account_button_contact_corvane",
                                               screen.deleteAccountErrorButtonContact, screen, &S::OnContactSupport);
                                 node.ButtonOf("Panel/TryAgain", "delete_account_button_try_again",
                                               screen.deleteAccountErrorButtonTryAgain, screen, &S::OnTryAgainLater);
                             });
}

// Needs four nodes: "Panel/Title", "Panel/Description", "Panel/Ok" and "Panel/Ok/Label".
std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::ScheduledDelete()
{
    using S = ScheduledDeleteGuiController;
    return ScreenTemplate<S>(
        "ScheduledDelete", kScheduledDeleteLayout,
        [](Binding& node, S& screen)
        {
            screen.scheduledDeleteTitle = node.Localized("Panel/Title", "delete_account_scheduled_title");
            screen.scheduledDeleteDescription = node.Localized("Panel/Description", "delete_account_scheduled_desc");
            node.ButtonOf("Panel/Ok", "delete_account_button_ok", screen.scheduledDeleteButtonOk, screen, &S::OnOK);
        });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::PhoneAuth()
{
    using S = PhoneAuthGuiController;
    return ScreenTemplate<S>("PhoneAuth", kPhoneAuthLayout,
                             [](Binding& node, S& screen)
                             {
                                 screen.phoneAuthTitle =
                                     node.Localized("Panel/Title", "delete_account_device_lock_title");
                                 screen.phoneAuthDescription =
                                     node.Localized("Panel/Description", "delete_account_device_lock_desc");
                                 // The help link is bound as a button like the two below it, so
                                 // the document must give it a Button component and a "Label"
                                 // text.
                                 node.ButtonOf("Panel/WhyWeAsk", "delete_account_device_lock_help",
                                               screen.phoneAuthLink, screen, &S::OnWhyWeAskThis);
                                 node.ButtonOf("Panel/Continue", "delete_account_button_continue",
                                               screen.phoneAuthButtonContinue, screen, &S::OnContinue);
                                 node.ButtonOf("Panel/Cancel", "delete_account_button_cancel",
                                               screen.phoneAuthButtonCancel, screen, &S::OnCancel);
                             });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::ConfirmDelete()
{
    using S = ConfirmDeleteGuiController;
    return ScreenTemplate<S>(
        "ConfirmDelete", kConfirmDeleteLayout,
        [](Binding& node, S& screen)
        {
            screen.confirmDeleteTitle = node.Localized("Panel/Title", "delete_account_confirm_account_deletion_title");
            screen.confirmDeletePrompt =
                node.Localized("Panel/Prompt", "delete_account_confirm_account_deletion_prompt");
            screen.confirmDeleteTypeName =
                node.Localized("Panel/TypeName", "delete_account_confirm_account_deletion_username");
            screen.confirmDeleteIncorrect =
                node.Localized("Panel/Incorrect", "delete_account_confirm_account_deletion_error");
            // The plain text is reached through the localized one just bound, which saves a second
            // lookup of the same path. The check is needed because Localized gives an empty
            // reference once the binding has failed.
            if (auto* typeName = screen.confirmDeleteTypeName.Get())
                screen.confirmDeleteTypeNameTextObject = Ruvadi::Engine::MakeWeakRef(typeName->GetText());
            if (auto* incorrect = screen.confirmDeleteIncorrect.Get())
                screen.confirmDeleteIncorrectTextObject = Ruvadi::Engine::MakeWeakRef(incorrect->GetText());
            screen.nameInputObject =
                Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::InputField>("Panel/NameInput"));
            // The screen gets both the button and its label, while for Cancel it gets only the
            // label.
            screen.deleteButtonObject = Ruvadi::Engine::MakeWeakRef(
                node.ButtonOf("Panel/Delete", "delete_account_confirm_account_delete_button",
                              screen.confirmDeleteButtonDelete, screen, &S::OnDelete));
            node.ButtonOf("Panel/Cancel", "delete_account_button_cancel", screen.confirmDeleteButtonCancel, screen,
                          &S::OnCancel);
        });
}

// Searches depth first and tests an object before its children, so a match deep under the first
// child wins over a direct second child. Names may repeat: "Label" occurs under each bound button,
// and a search for it from a screen's root gives just the first one met. Gives null when nothing
// matches.
Ruvadi::Engine::GameObject* DeleteAccountTemplates::Find(GameObject& root, std::string_view name)
{
    if (root.Name() == name)
        return &root;
    for (auto* child : root.GetTransform().Children())
        if (auto* found = Find(child->Owner(), name))
            return found;
    return nullptr;
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::Manager()
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        kAddress,
        [](Runtime& runtime) -> GameObject&
        {
            // The root's name is the same constant as the template's name and the content address,
            // so a change to kAddress changes all three.
            auto& root = runtime.CreateObject(kAddress);
            root.AddComponent<Ruvadi::Engine::RectTransform>();
            root.AddComponent<Ruvadi::Engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
            auto& scaler = root.AddComponent<Ruvadi::Engine::CanvasScaler>();
            scaler.SetScaleMode(Ruvadi::Engine::ScaleMode::ScaleWithScreenSize);
            (void)scaler.SetReferenceResolution(kReferenceResolution);
            // Fits the layout by its tighter side. On a 1080 by 1920 screen the height is the
            // limit: the scale can be at most 1920 / 2340, about 0.82, for the whole reference
            // height to fit.
            scaler.SetScreenMatchMode(Ruvadi::Engine::ScreenMatchMode::Expand);
            auto& texts = root.AddComponent<Gui::LocalizationManager>();
            texts.SetTableId(kTableId);
            texts.SetSupportedLanguages(kLanguages);
            auto& blocking = root.AddComponent<Gui::InputBlockingManager>();
            auto& input = root.AddComponent<Gui::InputEventService>();
            // The input service gets its blocking manager before Initialize is called on it below.
            input.SetInputBlockingManager(&blocking);
            // Screens and input blockers get separate full-size parents under the root, so the
            // objects of one are not mixed with the children of the other.
            auto& modals = Child(runtime, root, "Modals");
            auto& blockers = Child(runtime, root, "Blockers");
            input.Initialize(&blockers.GetTransform(), nullptr);
            // The fields are filled after AddComponent has returned, so code that runs while the
            // manager is being created cannot rely on them.
            auto& manager = root.AddComponent<DeleteAccountManager>();
            manager.localizationManager = Ruvadi::Engine::MakeWeakRef(&texts);
            manager.inputEventService = Ruvadi::Engine::MakeWeakRef(&input);
            manager.modalParent = &modals;
            // These calls only make templates and load no document, so a damaged layout does not
            // stop the manager from being built; it shows up when that screen is made. Each
            // manager gets its own set of six.
            manager.introPrefab = Intro();
            manager.helpshiftConfirmationPrefab = HelpshiftConfirmation();
            manager.errorPrefab = Error();
            manager.scheduledDeletePrefab = ScheduledDelete();
            manager.phoneAuthPrefab = PhoneAuth();
            manager.confirmDeletePrefab = ConfirmDelete();
            return root;
        });
}

} // namespace Corvane::Platform::DeleteAccount
