/*
 * Builds the object templates of the settings screens and wires up what their layouts hold: a
 * callback finds nodes by path, adds widget components, points their fields at the nodes and hands
 * the result to the root component. Settings nests the other two templates, giving the row
 * template to the name selection and the full-name screen to the change-name row, while the
 * account links are instantiated at once. Paths and component types must match the layout
 * documents, because a section that is not found leaves its field empty. MakeSettings instantiates
 * the Settings template and initialises the controller it gets.
 */
#include "contacts/crossgame/ProfileSettingTemplates.h"

#include "contacts/crossgame/AccountLinkTemplates.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/GuiFramework.h"
#include "contacts/crossgame/LinkAccountWidget.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MyNameSelectionWidget.h"
#include "contacts/crossgame/MyProfileSettingGuiController.h"
#include "contacts/crossgame/PlayerSettingsWidget.h"
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"
#include "engine/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::MakeWeakRef;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// A switch's track and mark: grey while off, the library's blue while on.
constexpr Ruvadi::Engine::Color kSwitchOff{0.36f, 0.39f, 0.43f, 1.0f};
constexpr Ruvadi::Engine::Color kSwitchOn{0.16f, 0.38f, 0.83f, 1.0f};

// A height controller on the object, sizing its rect to its own layout group.
Ruvadi::Engine::WeakRef<DynamicHeightController> HeightOf(GameObject* object)
{
    // The reference does not own the controller, which is a component of the object.
    return MakeWeakRef(DynamicHeightController::AddSizedToOwnLayout(object));
}

// The switch row at the path: "Description" and "Switch" (its "Knob/Mark" the checkmark).
Ruvadi::Engine::WeakRef<ToggleSettingWidget> ToggleRow(ScreenNodes& nodes, const std::string& path, const char* key)
{
    auto* row = nodes.Object(path);
    auto* toggle = nodes.Find<Ruvadi::Engine::Toggle>(path + "/Switch");
    // The Switch node has to carry two components, the Toggle that holds the state and the Image
    // that is tinted as its track, hence two lookups with one path.
    auto* track = nodes.Find<Ruvadi::Engine::Image>(path + "/Switch");
    auto* mark = nodes.Find<Ruvadi::Engine::Image>(path + "/Switch/Knob/Mark");
    auto* description = nodes.Text(path + "/Description", key);
    // Checked before AddComponent, so a row lacking any of its nodes gets no widget at all and the
    // caller receives an empty reference instead of a half-bound one.
    if (row == nullptr || toggle == nullptr || track == nullptr || mark == nullptr || description == nullptr)
        return {};
    auto& widget = row->AddComponent<ToggleSettingWidget>();
    widget.SetFields({.SettingDescription = MakeWeakRef(description),
                      .Toggle = MakeWeakRef(toggle),
                      .Checkmark = MakeWeakRef(mark),
                      .ToggleBackground = MakeWeakRef(track),
                      .OffColor = kSwitchOff,
                      .OnColor = kSwitchOn});
    return MakeWeakRef(&widget);
}

// The target is the component the action works on, which need not sit on the button's own object.
// WhileAlive ties the listener to that component's lifetime, so the action takes it as a parameter
// and should not capture it. Without a button at the path no listener is added.
template <typename T, typename F> void OnClick(ScreenNodes& nodes, const std::string& path, T& target, F action)
{
    if (auto* button = nodes.Find<Ruvadi::Engine::Button>(path))
        button->OnClick().AddListener(WhileAlive(target, std::move(action)));
}

} // namespace

TemplatePtr ProfileSettingTemplates::NameSelectionItem()
{
    // The Internal:: qualifier is needed: inside this method the plain name NameSelectionItem
    // means the method itself, not the widget class.
    return ScreenTemplate<Internal::NameSelectionItem>(
        "CvxNameSelectionItem", std::string(kNameSelectionItemLayout),
        [](ScreenNodes& nodes, Internal::NameSelectionItem& item, GameObject&)
        {
            // The name is looked up without a text key, unlike the fixed captions of the other
            // templates, because it differs from row to row.
            item.SetFields({.AppImage = MakeWeakRef(nodes.Find<Ruvadi::Engine::Image>("Picture")),
                            .NameText = MakeWeakRef(nodes.Find<Ruvadi::Engine::Text>("Name")),
                            .Toggle = MakeWeakRef(nodes.Find<Ruvadi::Engine::Toggle>("Switch"))});
        });
}

TemplatePtr ProfileSettingTemplates::SettingsFullNameInput()
{
    using S = SettingsFullNameInputGuiController;
    return ScreenTemplate<S>(
        "CvxSettingsFullNameInput", std::string(kFullNameInputLayout),
        [](ScreenNodes& nodes, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = MakeWeakRef(nodes.Text("Panel/Title", "full_name_input_title"));
            // The full-name row in Settings uses the same key, so a change of this text shows in
            // both places.
            fields.DescriptionText = MakeWeakRef(nodes.Text("Panel/Description", S::DescriptionInSettingsKey));
            fields.PlaceholderText =
                MakeWeakRef(nodes.Text("Panel/Name/Area/Placeholder", "full_name_input_placeholder"));
            // Confirm is referenced twice: here through what nodes.Button returns, kept as its
            // label, and below as the Button itself in SubmitButton.
            fields.ConfirmButtonText =
                MakeWeakRef(nodes.Button("Panel/Confirm", "full_name_input_confirm", screen, &S::OnSubmit));
            fields.DeclineButtonText =
                MakeWeakRef(nodes.Button("Panel/Decline", "corvane_profile_cancel", screen, &S::Cancel));
            fields.SubmitButton = MakeWeakRef(nodes.Find<Ruvadi::Engine::Button>("Panel/Confirm"));
            fields.NameInputField = MakeWeakRef(nodes.Find<Ruvadi::Engine::InputField>("Panel/Name"));
            // The reference line is optional. Without its node FriendReferenceWidget stays empty
            // and the rest of the screen is still bound. The text starts out with the key for one
            // contact.
            if (auto* reference = nodes.Object("Panel/Reference"))
            {
                auto& widget = reference->AddComponent<SettingsFriendReferenceWidget>();
                widget.SetFields({.ConnectText = MakeWeakRef(nodes.Text(
                                      "Panel/Reference/Text", SettingsFriendReferenceWidget::OneContactReferenceKey)),
                                  .DynamicHeightController = HeightOf(reference)});
                fields.FriendReferenceWidget = MakeWeakRef(&widget);
            }
            fields.DynamicHeightController = HeightOf(nodes.Object("Panel"));
            // The fields are moved away here, so whatever the screen needs has to be assigned
            // above this line.
            screen.SetFields(std::move(fields));
        });
}

TemplatePtr ProfileSettingTemplates::Settings()
{
    using S = MyProfileSettingGuiController;
    return ScreenTemplate<S>(
        "CvxProfileSettings", std::string(kSettingsLayout),
        [](ScreenNodes& nodes, S& screen, GameObject& root)
        {
            const std::string content = "Panel/Scroll/Content";
            S::Fields fields;
            // Modals get the screen's root as their parent, not the panel or its scrolling
            // content.
            fields.ModalParent = &root.GetTransform();
            fields.SettingTitle = MakeWeakRef(nodes.Text("Panel/Header/Title", "corvane_profile_settings_title"));
            fields.CloseButtonText =
                MakeWeakRef(nodes.Text("Panel/Header/Close/Label", "corvane_profile_settings_done"));
            // The label above was bound as plain text, so the click is wired separately; in the
            // full-name screen nodes.Button takes key and handler together.
            OnClick(nodes, "Panel/Header/Close", screen, [](S& live) { live.Close(); });
            // The CanvasGroup is looked up, not added, so the layout has to provide it on the
            // panel.
            if (auto* panel = nodes.Object("Panel"))
                fields.CanvasGroup = MakeWeakRef(panel->GetComponent<Ruvadi::Engine::CanvasGroup>());

            if (auto* names = nodes.Object(content + "/Names"))
            {
                // Items may be missing: the widget is still created then, but with a null parent
                // for its rows.
                auto* items = nodes.Object(content + "/Names/Items");
                auto& group = names->AddComponent<Ruvadi::Engine::ToggleGroup>();
                auto& widget = names->AddComponent<MyNameSelectionWidget>();
                // The row template is passed as a shared pointer, so the widget can keep it and
                // make rows after this callback has returned. The toggle group sits on the Names
                // node, beside the widget.
                widget.SetFields(
                    {.ToggleGroup = MakeWeakRef(&group),
                     .Title = MakeWeakRef(nodes.Text(content + "/Names/Title", "corvane_profile_name_selection_title")),
                     .NameItemParent = items != nullptr ? &items->GetTransform() : nullptr,
                     .NameSelectionItem = ProfileSettingTemplates::NameSelectionItem(),
                     .DynamicHeightController = HeightOf(names)});
                fields.NameSelectionWidget = MakeWeakRef(&widget);
            }

            // Unlike the name rows, the links widget is made right here. The template is a
            // temporary shared pointer that lives until the end of the full expression, so the raw
            // pointer from get() serves the MakeFrom call but must not be stored.
            if (auto* links = nodes.Object(content + "/Links"))
                fields.LinkAccountWidget = MakeWeakRef(MakeFrom<LinkAccountWidget>(
                    root.GetRuntime(), AccountLinkTemplates::LinkAccountWidget().get(), &links->GetTransform()));

            if (auto* privacy = nodes.Object(content + "/Privacy"))
            {
                const std::string base = content + "/Privacy";
                // The rows are bound before the widget that groups them, so its fields can be set
                // in one call. A row with missing nodes arrives as an empty reference and does not
                // hold back the other two.
                auto lastPlayed = ToggleRow(nodes, base + "/LastPlayed", "corvane_profile_setting_last_played");
                auto codeName = ToggleRow(nodes, base + "/CodeName", "corvane_profile_setting_code_name");
                auto contactList = ToggleRow(nodes, base + "/ContactList", "corvane_profile_setting_contact_list");
                // Declared outside the branch because PlayerSettingsWidget takes it below; it
                // stays empty when the layout has no FullName node.
                Ruvadi::Engine::WeakRef<ChangeFullNameSettingWidget> changeName;
                if (auto* nameRow = nodes.Object(base + "/FullName"))
                {
                    auto& row = nameRow->AddComponent<ChangeFullNameSettingWidget>();
                    // The row keeps the template of the input screen, not an instance, so that
                    // screen does not exist until it is opened. The player's name is looked up
                    // without a key, as it is data and not a caption.
                    row.SetFields(
                        {.SettingsFullNameInput = ProfileSettingTemplates::SettingsFullNameInput(),
                         .Title = MakeWeakRef(nodes.Text(base + "/FullName/Title", "corvane_profile_full_name_title")),
                         .NameText = MakeWeakRef(nodes.Find<Ruvadi::Engine::Text>(base + "/FullName/Name")),
                         .ChangeNameButtonText = MakeWeakRef(
                             nodes.Text(base + "/FullName/Change/Label", "corvane_profile_full_name_change")),
                         .ChangeNameDescription =
                             MakeWeakRef(nodes.Text(base + "/FullName/Description",
                                                    SettingsFullNameInputGuiController::DescriptionInSettingsKey))});
                    // The target is the row, not the screen, because the row holds the template
                    // that this click opens.
                    OnClick(nodes, base + "/FullName/Change", row,
                            [](ChangeFullNameSettingWidget& live) { live.OpenFullNameInputModal(); });
                    changeName = MakeWeakRef(&row);
                }
                auto& widget = privacy->AddComponent<PlayerSettingsWidget>();
                widget.SetFields({.Title = MakeWeakRef(nodes.Text(base + "/Title", "corvane_profile_privacy_title")),
                                  .LastPlayedSetting = lastPlayed,
                                  .CodeNameSetting = codeName,
                                  .AbiVisibilitySetting = contactList,
                                  .ChangeNameWidget = changeName,
                                  .ToggleSettingsDynamicHeightController = HeightOf(privacy)});
                fields.PlayerSettingsWidget = MakeWeakRef(&widget);
            }

            // Optional like the sections above: without the node neither the widget nor its click
            // listener is made.
            if (auto* help = nodes.Object("Panel/Header/Help"))
            {
                auto& widget = help->AddComponent<HelpLinkWidget>();
                widget.SetFields(
                    {.LinkText = MakeWeakRef(nodes.Text("Panel/Header/Help/Label", "corvane_profile_help_link")),
                     .Link = "https://help.corvanelabs.example/profile"});
                OnClick(nodes, "Panel/Header/Help", widget, [](HelpLinkWidget& live) { live.OnClick(); });
                fields.HelpLinkWidget = MakeWeakRef(&widget);
            }
            // Names and Privacy have height controllers of their own; this one sizes the content
            // column that holds them.
            fields.DynamicHeightController = HeightOf(nodes.Object(content));
            screen.SetFields(std::move(fields));
            // Gives the back button the Close response, matching the header button, which calls
            // Close() itself.
            screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
        });
}

MyProfileSettingGuiController*
ProfileSettingTemplates::MakeSettings(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform& modalParent,
                                      const std::string& callingAppKey, std::function<void()> onClose,
                                      std::function<void()> onCloseComplete, std::function<void()> onUpdateComplete,
                                      std::function<void()> onUpdateFailed)
{
    // The modal parent serves twice, its owner supplying the runtime and the transform becoming
    // the screen's parent. The temporary template outlives the MakeFrom call, as above.
    auto* settings =
        MakeFrom<MyProfileSettingGuiController>(modalParent.Owner().GetRuntime(), Settings().get(), &modalParent);
    // On this path the four callbacks are dropped without being called, so a caller that waits for
    // onClose or onUpdateFailed has to react to the null result itself.
    if (settings == nullptr)
        return nullptr;
    // Runs before the pointer is handed out, so the caller receives a screen that already has its
    // services and callbacks and still has to be opened.
    settings->Initialize(serviceLocator, callingAppKey, std::move(onClose), std::move(onCloseComplete),
                         std::move(onUpdateComplete), std::move(onUpdateFailed));
    return settings;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
