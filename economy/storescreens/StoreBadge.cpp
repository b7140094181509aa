/*
 * Turns an item's banner text and banner type into what its badge shows. Apply gets the wording
 * from Text, which looks the key up in the text manager, then sets visibility and colours from the
 * type. Nothing is kept between calls.
 */
#include "economy/storescreens/StoreBadge.h"

#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreViewParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

namespace Corvane::Store
{

std::string StoreBadge::Text(const Ruvadi::UI::Framework::ITextManager& texts, const std::string& banner)
{
    const auto first = banner.find(':');
    if (first == std::string::npos)
        return texts.GetString(banner);
    // The argument ends at a second ':' or, without one, at the end of the banner. "SAVE:20:x" has
    // its colons at 4 and 7, so the argument is the 2 characters from 5, "20".
    const auto second = banner.find(':', first + 1);
    const std::string argument =
        banner.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return texts.GetStringFormatted(banner.substr(0, first), {argument});
}

void StoreBadge::Apply(const IapItem& item, const Ruvadi::UI::Framework::ITextManager& texts,
                       Ruvadi::Engine::GameObject* badge, Ruvadi::Engine::Image* badgeImage,
                       Ruvadi::Engine::Text* badgeText)
{
    const std::string banner = item.BannerText();
    if (!banner.empty())
        StoreViewParts::SetText(badgeText, Text(texts, banner));
    const auto type = static_cast<StoreItemBadgeType>(item.BannerType());
    StoreViewParts::SetActive(badge, type != StoreItemBadgeType::None);
    // Set before the switch so that a badge reused after MOST_POPULAR, the one kind with dark
    // text, turns light again.
    StoreViewParts::SetColor(badgeText, kLightText);
    switch (type)
    {
    case StoreItemBadgeType::BEST_DEAL:
        StoreViewParts::SetColor(badgeImage, kBestDeal);
        break;
    case StoreItemBadgeType::DOUBLE_VALUE:
        StoreViewParts::SetColor(badgeImage, kDoubleValue);
        break;
    case StoreItemBadgeType::MOST_POPULAR:
        StoreViewParts::SetColor(badgeImage, kMostPopularBackground);
        StoreViewParts::SetColor(badgeText, kDarkText);
        break;
    case StoreItemBadgeType::None:
        break;
    }
}

} // namespace Corvane::Store
