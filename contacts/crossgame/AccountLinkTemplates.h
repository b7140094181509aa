#pragma once
// The account links' templates, each from its layout document under "ui/crossgame/" in the content: the link
// widget (title, tip, the rows' parent, its account-link manager with the offline twin beside it, its height
// controller) and one row per provider in display order (Google, Facebook, Apple) from one row document. A document
// that cannot be read or bound gives one error and no widget (MakeFrom gives null). Main thread.
//
//     auto* links = MakeFrom<LinkAccountWidget>(runtime, AccountLinkTemplates::LinkAccountWidget().get(), &content);

#include "contacts/crossgame/ProviderInfoHelper.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

struct AccountLinkTemplates
{
    AccountLinkTemplates() = delete;

    static constexpr std::string_view kLinkAccountWidgetLayout = "ui/crossgame/CvxLinkAccountWidget.layout";
    static constexpr std::string_view kLinkAccountItemLayout = "ui/crossgame/CvxLinkAccountItem.layout";

    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> LinkAccountWidget();
    // The row of one provider: its name's key, its linked and not-linked keys, its switch colours.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> LinkAccountItem(ProviderType providerType);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
