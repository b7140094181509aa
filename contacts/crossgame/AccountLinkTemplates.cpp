/*
 * Builds the templates for the linked-accounts widget and for its provider rows. Each function
 * gives ScreenTemplate a layout and a callback that adds the components to the root object, finds
 * the layout's nodes by path and stores weak references to them in the components' fields. The
 * widget template creates one row template per entry of a shared provider table. Node paths used
 * here must match the layout texts, which are defined elsewhere.
 */
#include "contacts/crossgame/AccountLinkTemplates.h"

#include "contacts/crossgame/AccountInfoDisplay.h"
#include "contacts/crossgame/AccountLinkManager.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/LinkAccountItem.h"
#include "contacts/crossgame/LinkAccountToggle.h"
#include "contacts/crossgame/LinkAccountWidget.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MockAccountLinkService.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/gui/DynamicHeightController.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::MakeWeakRef;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// The switch and its status: green while linked, the muted text colour otherwise (both legible on the row).
constexpr Ruvadi::Engine::Color kLinkedColor{0.27f, 0.78f, 0.35f, 1.0f};
constexpr Ruvadi::Engine::Color kNotLinkedColor{0.72f, 0.76f, 0.84f, 1.0f};

struct ProviderKeys
{
    ProviderType Type;
    const char* NameKey;
};
// Drives both the rows of the widget and the name lookup, so a new provider needs just one entry
// here. The order is the order in which the row templates are added: Google, Facebook, Apple.
constexpr ProviderKeys kRows[] = {
    {ProviderType::GOOGLE, "corvane_profile_provider_google"},
    {ProviderType::FACEBOOK, "corvane_profile_provider_facebook"},
    {ProviderType::APPLE, "corvane_profile_provider_apple"},
};

// A type without an entry in the table gives an empty key, not null, so the result can be passed
// on without a check.
const char* NameKeyOf(ProviderType type)
{
    for (const auto& row : kRows)
        if (row.Type == type)
            return row.NameKey;
    return "";
}

} // namespace

// The provider type is captured by value, so the callback does not depend on this call's parameter
// still existing.
TemplatePtr AccountLinkTemplates::LinkAccountItem(ProviderType providerType)
{
    using S = Internal::LinkAccountItem;
    return ScreenTemplate<S>(
        "CvxLinkAccountItem", std::string(kLinkAccountItemLayout),
        [providerType](ScreenNodes& node, S& item, GameObject& root)
        {
            // Added to the row's root, so the toggle and the account display share the lifetime of
            // the item that refers to them.
            auto& toggle = root.AddComponent<LinkAccountToggle>();
            // The switch node serves twice, as the Toggle and as the Image used for its
            // background. The status text starts with the not-linked key, the same one the fields
            // carry for the off state.
            toggle.SetFields(
                {.Toggle = MakeWeakRef(node.Find<Ruvadi::Engine::Toggle>("Toggle/Switch")),
                 .OnColor = kLinkedColor,
                 .OffColor = kNotLinkedColor,
                 .LinkStatus = MakeWeakRef(node.Text("Toggle/Status", "corvane_profile_account_not_linked")),
                 .LinkedKey = "corvane_profile_account_linked",
                 .NotLinkedKey = "corvane_profile_account_not_linked",
                 .ToggleBackground = MakeWeakRef(node.Find<Ruvadi::Engine::Image>("Toggle/Switch")),
                 .Checkmark = MakeWeakRef(node.Find<Ruvadi::Engine::Image>("Toggle/Switch/Track/Mark"))});
            auto& account = root.AddComponent<AccountInfoDisplay>();
            // The provider's name is looked up with a text key, while the e-mail node is fetched
            // as a plain Text because its content is an address and not a key.
            account.SetFields({.AccountProvider = MakeWeakRef(node.Text("Account/Provider", NameKeyOf(providerType))),
                               .AccountText = MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Account/Email"))});
            // Comes last because it needs the two components created above.
            item.SetFields(
                {.ProviderType = providerType, .Toggle = MakeWeakRef(&toggle), .AccountInfo = MakeWeakRef(&account)});
        });
}

TemplatePtr AccountLinkTemplates::LinkAccountWidget()
{
    using S = Internal::LinkAccountWidget;
    return ScreenTemplate<S>("CvxLinkAccountWidget", std::string(kLinkAccountWidgetLayout),
                             [](ScreenNodes& node, S& widget, GameObject& root)
                             {
                                 S::Fields fields;
                                 // Each row gets a template of its own, since the provider type is
                                 // fixed when the template is made.
                                 for (const auto& row : kRows)
                                     fields.LinkAccountItemTemplates.push_back(LinkAccountItem(row.Type));
                                 auto* items = node.Object("Items");
                                 // A layout without an "Items" node leaves the parent null instead
                                 // of failing here.
                                 fields.ItemParent = items != nullptr ? &items->GetTransform() : nullptr;
                                 fields.ConfirmModalTemplate = CrossGameScreenTemplates::ConfirmModal();
                                 fields.Title =
                                     MakeWeakRef(node.Text("Title", "corvane_profile_linked_accounts_title"));
                                 fields.LinkAccountTip =
                                     MakeWeakRef(node.Text("Tip", "corvane_profile_linked_accounts_tip"));
                                 // The offline twin answers only when the host gives no RPC manager.
                                 auto& offline = root.AddComponent<MockAccountLinkService>();
                                 // The twin and the manager sit on the same root object. The
                                 // manager is only given its twin here; Initialize is not called,
                                 // so it holds no host services yet.
                                 auto& manager = root.AddComponent<AccountLinkManager>();
                                 manager.SetOfflineAccountLinkService(&offline);
                                 fields.AccountLinkManager = MakeWeakRef(&manager);
                                 auto& height = root.AddComponent<GuiFrameworkCommon::DynamicHeightController>();
                                 // The controller works on the widget's own rectangle and layout
                                 // group, so both belong on the layout's root node.
                                 height.SetParent(root.GetComponent<Ruvadi::Engine::RectTransform>());
                                 height.SetLayoutGroup(root.GetComponent<Ruvadi::Engine::LayoutGroup>());
                                 fields.DynamicHeightController = MakeWeakRef(&height);
                                 // Moves the fields away, so they must be completely filled before
                                 // this call.
                                 widget.SetFields(std::move(fields));
                             });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
