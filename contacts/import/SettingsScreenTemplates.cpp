/*
 * Builds the object templates of the settings screen in code, on top of a layout document. Each
 * template is given a setup function that adds widget components to nodes found by path, fills
 * their fields and wires their buttons. Settings does this for the name, discoverability and phone
 * rows, then hands the collected references to the screen controller in one SetFields call. A row
 * whose node is absent is skipped and its field keeps its default. The phone row also carries the
 * template from PhoneVerificationFlowSetting, which it opens on a click.
 */
#include "contacts/import/SettingsScreenTemplates.h"

#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/AbiSettingsWidgets.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/MultiBackgroundToggle.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/PhoneScreenTemplates.h"
#include "contacts/import/ScreenTemplateKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/Scheduler.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::MakeWeakRef;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// The switch's background: grey while off, green while on.
constexpr Ruvadi::Engine::Color kSwitchOff{0.36f, 0.39f, 0.43f, 1.0f};
constexpr Ruvadi::Engine::Color kSwitchOn{0.16f, 0.56f, 0.34f, 1.0f};

// A height controller on the object, sizing its rect to its own layout group.
Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> HeightOf(GameObject* object)
{
    // Adds a component on each call, so call it once per object.
    return MakeWeakRef(GuiFrameworkCommon::DynamicHeightController::AddSizedToOwnLayout(object));
}

} // namespace

TemplatePtr SettingsScreenTemplates::PhoneVerificationFlowSetting()
{
    // The flow sits on the root object, while the screens it opens are parented to the content
    // transform passed in beside it.
    return ContainerStepTemplate<PhoneVerificationFlowSettingGuiController>(
        "AbiPhoneVerificationFlowSetting",
        [](PhoneVerificationFlowSettingGuiController& host, GameObject& root, Ruvadi::Engine::Transform& content)
        {
            auto& flow = root.AddComponent<PhoneNumberVerificationFlow>();
            flow.SetFields(PhoneScreenTemplates::VerificationFlowFields());
            // The host gets a weak reference because the flow component belongs to the root
            // object, not to the host.
            host.SetFields({.GuiParent = &content, .NumberVerificationFlow = MakeWeakRef(&flow)});
        });
}

TemplatePtr SettingsScreenTemplates::Settings()
{
    using S = AbiSettingsGuiController;
    // The node paths used below must match the layout document; renaming a node there means
    // changing its path here too.
    return ScreenTemplate<S>(
        "AbiSettings", kSettingsLayout,
        [](Nodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Header/Title", "abi_settings_title");
            // The handler is the base class's Close, so the template argument names GuiController
            // rather than this screen's type.
            fields.CloseButtonText = node.Button<GuiFrameworkCommon::GuiController>(
                "Panel/Header/Close", "abi_generic_close", screen, &GuiFrameworkCommon::GuiController::Close);
            auto* panel = node.Object("Panel");
            // Without a panel the canvas group reference stays empty.
            if (panel != nullptr)
                fields.CanvasGroup = MakeWeakRef(panel->GetComponent<Ruvadi::Engine::CanvasGroup>());

            // The widget is added here rather than in the layout, and its labels are looked up by
            // full path from the root, not relative to the row.
            if (auto* nameRow = node.Object("Panel/Name"))
            {
                auto& name = nameRow->AddComponent<EditNameWidget>();
                // Label, placeholder and tip are fetched with a text key. The value is fetched by
                // path alone, as it shows the player's own name and has no fixed text.
                name.SetFields(
                    {.FullNameInputGui = ContactListTemplates::FullNameInput(),
                     .NameLabel = node.Text("Panel/Name/Label", "abi_settings_name_label"),
                     .NamePlaceholderText = node.Text("Panel/Name/Placeholder", "abi_settings_name_placeholder"),
                     .NameTip = node.Text("Panel/Name/Tip", "abi_settings_name_tip"),
                     .NameText = MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Panel/Name/Value")),
                     .DynamicHeightController = HeightOf(nameRow)});
                // The whole row acts as the button, and a row without a Button component simply
                // does not react to clicks.
                if (auto* button = nameRow->GetComponent<Ruvadi::Engine::Button>())
                    button->OnClick().AddListener(
                        [row = MakeWeakRef(&name)]
                        {
                            // The listener holds a weak reference, so a click after the widget has
                            // gone does nothing instead of using a dead object.
                            if (auto* live = row.Get())
                                live->OpenFullNameInputModal();
                        });
                fields.EditNameSettingWidget = MakeWeakRef(&name);
            }

            if (auto* discoverabilityRow = node.Object("Panel/Discoverability"))
            {
                auto* switchObject = node.Object("Panel/Discoverability/ToggleRow/Switch");
                auto* toggle = node.Find<Ruvadi::Engine::Toggle>("Panel/Discoverability/ToggleRow/Switch");
                // Both the switch object and its Toggle are needed. If either is missing, no part
                // of the discoverability widget is added and the field stays at its default,
                // although the row itself exists.
                if (switchObject != nullptr && toggle != nullptr)
                {
                    auto& background = switchObject->AddComponent<MultiBackgroundToggle>();
                    // With both background pictures null, the two states differ by colour alone:
                    // the same Image is tinted kSwitchOff or kSwitchOn.
                    background.SetFields(
                        {.Toggle = MakeWeakRef(toggle),
                         .ToggleBackground = MakeWeakRef(switchObject->GetComponent<Ruvadi::Engine::Image>()),
                         .OffToggleBackground = nullptr,
                         .OnToggleBackground = nullptr,
                         .OffColor = kSwitchOff,
                         .OnColor = kSwitchOn});
                    // Three layers are built from the inside out, because each one refers to the
                    // one before: the background toggle, then the switch with its description,
                    // then the discoverability setting that goes on the row object.
                    auto& switchRow = switchObject->AddComponent<ToggleSettingWidget>();
                    switchRow.SetFields({.Toggle = MakeWeakRef(toggle),
                                         .BackgroundToggleControl = MakeWeakRef(&background),
                                         .SettingDescription = node.Text("Panel/Discoverability/ToggleRow/Description",
                                                                         "abi_settings_discoverability_description")});
                    auto& discoverability = discoverabilityRow->AddComponent<DiscoverabilitySettingWidget>();
                    discoverability.SetFields({.DiscoverabilityLabel = node.Text("Panel/Discoverability/Label",
                                                                                 "abi_settings_discoverability_label"),
                                               .DiscoverabilityTip = node.Text("Panel/Discoverability/Tip",
                                                                               "abi_settings_discoverability_tip"),
                                               .DiscoverabilityToggle = MakeWeakRef(&switchRow),
                                               .DynamicHeightController = HeightOf(discoverabilityRow)});
                    fields.DiscoverabilitySettingWidget = MakeWeakRef(&discoverability);
                }
            }

            if (auto* phoneRow = node.Object("Panel/Phone"))
            {
                auto& phone = phoneRow->AddComponent<EditPhoneNumberWidget>();
                // The flow template is built together with the screen, so opening the flow later
                // needs no further template building.
                phone.SetFields({.PhoneVerificationFlowSettingGui = PhoneVerificationFlowSetting(),
                                 .NumberLabel = node.Text("Panel/Phone/Label", "abi_settings_number_label"),
                                 .NumberTip = node.Text("Panel/Phone/Tip", "abi_settings_number_tip"),
                                 .NumberText = MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Panel/Phone/Value")),
                                 .DynamicHeightController = HeightOf(phoneRow)});
                if (auto* button = phoneRow->GetComponent<Ruvadi::Engine::Button>())
                    button->OnClick().AddListener(
                        [row = MakeWeakRef(&phone)]
                        {
                            // Same weak capture as in the name row: a click on a widget that has
                            // gone is ignored.
                            if (auto* live = row.Get())
                                live->OpenPhoneNumberFlow();
                        });
                fields.EditPhoneNumberWidget = MakeWeakRef(&phone);
            }
            // Comes after the rows have been given their own height controllers; this one sizes
            // the panel that contains them.
            fields.DynamicHeightController = HeightOf(panel);
            // Moves the collected fields, so everything must be assigned to them before this call.
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Close);
        });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
