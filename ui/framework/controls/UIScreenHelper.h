#pragma once
// The contextual data handed to opened screens: the fixed sets that open the quest tracker, the reality select and
// the player profile on one of their pages, and builders of single values. The sets are constant, built on first
// use. Main thread only.
//
//     ui.Push(std::make_shared<UIScreenData>("map", UIScreenHelper::RealitySelectContextualData(), true, ...));

#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "protocol/world/Ui.msg.h"
#include "ui/framework/api/UIScreenData.h"

#include <cstdint>
#include <string>

namespace Ruvadi::UI::Framework
{

class UIScreenHelper
{
public:
    UIScreenHelper() = delete;

    // "mapoverlay" to "questtracker", "questtracker" to "missions".
    [[nodiscard]] static const UIScreenData::ContextMap& QuestTrackerMissionContextualData();
    // "mapoverlay" to "questtracker", "questtracker" to "campaignlist".
    [[nodiscard]] static const UIScreenData::ContextMap& QuestTrackerCampaignContextualData();
    // "mapoverlay" to "realities".
    [[nodiscard]] static const UIScreenData::ContextMap& RealitySelectContextualData();
    // "playerprofile" to "playerprofilescreenstate".
    [[nodiscard]] static const UIScreenData::ContextMap& HeroProfileContextualData();
    // "playerprofile" to "avatarcustomization".
    [[nodiscard]] static const UIScreenData::ContextMap& AvatarCustomizationContextualData();

    [[nodiscard]] static Protos::Gmt::ScreenUIContextualData GetStringScreenUIContextualData(std::string stringData);
    [[nodiscard]] static Protos::Gmt::ScreenUIContextualData GetIntScreenUIContextualData(std::int32_t intData);
    [[nodiscard]] static Protos::Gmt::ScreenUIContextualData
    GetStoreLocationScreenUIContextualData(Protos::Gmt::StoreLocationFeatureProto proto);
    // A faction-base store feature of that faction.
    [[nodiscard]] static Protos::Gmt::StoreLocationFeatureProto
    GetStoreLocationFeatureProtoFromFactionId(std::string factionId);
};

} // namespace Ruvadi::UI::Framework
