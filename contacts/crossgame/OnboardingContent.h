#pragma once
// The social introductions' two info assets, content documents of this client:
// - "crossgame/InitialOnboardingInfo.json": {"InfoList": [{"OnboardingType": "PROFILE", "FeatureType":
//   "CORVANE_PROFILE", "AvailableToMinors": true, "TitleKey": "...", "DescriptionKey": "...", "Picture":
//   "ui/crossgame/P.layout"}]} (AvailableToMinors true and Picture none when absent);
// - "crossgame/OnlineOnboardingInfo.json": {"Features": ["ONLINE_STATUS"], "OnboardingTypes":
//   ["ONLINE_STATUS_OVERVIEW", "ONLINE_STATUS_TOGGLE"]} (both lists empty when absent).
// Both are read strictly: an unknown member, a member of the wrong type, an unknown or UNSET enumeration name, a row
// without its title key, or too many rows is an error naming the document and the place, and nothing of it is used.
// Main thread.
//
//     std::string error;
//     auto info = OnboardingContent::ReadInitialOnboardingInfo(runtime, &error);

#include "contacts/crossgame/OnboardingInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class OnboardingContent
{
public:
    OnboardingContent() = delete;

    static constexpr std::string_view kInitialOnboardingInfoKey = "crossgame/InitialOnboardingInfo";
    static constexpr std::string_view kOnlineOnboardingInfoKey = "crossgame/OnlineOnboardingInfo";

    // From the runtime's content; none, with the reason in `error`, when it is missing or malformed.
    [[nodiscard]] static std::optional<InitialOnboardingInfo>
    ReadInitialOnboardingInfo(Ruvadi::Engine::Runtime& runtime, std::string* error);
    [[nodiscard]] static std::optional<GenericOnboardingInfo> ReadOnlineOnboardingInfo(Ruvadi::Engine::Runtime& runtime,
                                                                                       std::string* error);

    // The same from a document's text; `file` names it in errors.
    [[nodiscard]] static std::optional<InitialOnboardingInfo>
    ParseInitialOnboardingInfo(std::string_view text, std::string_view file, std::string* error);
    [[nodiscard]] static std::optional<GenericOnboardingInfo>
    ParseGenericOnboardingInfo(std::string_view text, std::string_view file, std::string* error);

    // The enumerations' names as the documents write them; none for an unknown name.
    [[nodiscard]] static std::optional<OnboardingType> OnboardingTypeNamed(std::string_view name);
    [[nodiscard]] static std::optional<SocialClientApis::FeatureType> FeatureTypeNamed(std::string_view name);
    [[nodiscard]] static std::string_view NameOf(OnboardingType type);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
