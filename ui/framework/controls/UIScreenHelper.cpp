/*
 * Builds the contextual data that goes with an opened screen, as maps from a string key to a
 * protocol message holding one value. The fixed sets pass their key and value pairs through one
 * local function, which wraps the values with the same string builder that callers can use
 * directly. Each set lives in a function-local static, so callers share one object by reference,
 * while the single-value builders return a fresh message per call.
 */
#include "ui/framework/controls/UIScreenHelper.h"

#include "core/constants/UIScreenConst.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace Ruvadi::UI::Framework
{

namespace
{

using Core::Constants::UIScreenConst;

// Takes views so that the constants can be listed without copies; keys and values are copied into
// owned strings before the call returns, so the map doesn't depend on the views.
UIScreenData::ContextMap Strings(std::initializer_list<std::pair<std::string_view, std::string_view>> entries)
{
    UIScreenData::ContextMap map;
    for (const auto& [key, value] : entries)
        map.emplace(std::string(key), UIScreenHelper::GetStringScreenUIContextualData(std::string(value)));
    return map;
}

} // namespace

const UIScreenData::ContextMap& UIScreenHelper::QuestTrackerMissionContextualData()
{
    // The value of the first entry is the key of the second: "mapoverlay" gives "questtracker",
    // and "questtracker" in turn gives "missions". The static keeps the returned reference valid
    // after the call.
    static const UIScreenData::ContextMap s_data = Strings({{UIScreenConst::MapOverlay, UIScreenConst::QuestTracker},
                                                            {UIScreenConst::QuestTracker, UIScreenConst::MissionsId}});
    return s_data;
}

const UIScreenData::ContextMap& UIScreenHelper::QuestTrackerCampaignContextualData()
{
    static const UIScreenData::ContextMap s_data =
        Strings({{UIScreenConst::MapOverlay, UIScreenConst::QuestTracker},
                 {UIScreenConst::QuestTracker, UIScreenConst::CampaignListId}});
    return s_data;
}

const UIScreenData::ContextMap& UIScreenHelper::RealitySelectContextualData()
{
    static const UIScreenData::ContextMap s_data = Strings({{UIScreenConst::MapOverlay, UIScreenConst::RealitySelect}});
    return s_data;
}

const UIScreenData::ContextMap& UIScreenHelper::HeroProfileContextualData()
{
    static const UIScreenData::ContextMap s_data =
        Strings({{UIScreenConst::PlayerProfileId, UIScreenConst::PlayerProfileState}});
    return s_data;
}

const UIScreenData::ContextMap& UIScreenHelper::AvatarCustomizationContextualData()
{
    // Uses the same key as the hero profile set with a different value, so the value alone tells
    // the two pages apart.
    static const UIScreenData::ContextMap s_data =
        Strings({{UIScreenConst::PlayerProfileId, UIScreenConst::AvatarCustomizationState}});
    return s_data;
}

Protos::Gmt::ScreenUIContextualData UIScreenHelper::GetStringScreenUIContextualData(std::string stringData)
{
    Protos::Gmt::ScreenUIContextualData data;
    data.SetStringData(std::move(stringData));
    return data;
}

Protos::Gmt::ScreenUIContextualData UIScreenHelper::GetIntScreenUIContextualData(std::int32_t intData)
{
    Protos::Gmt::ScreenUIContextualData data;
    data.SetIntData(intData);
    return data;
}

Protos::Gmt::ScreenUIContextualData
UIScreenHelper::GetStoreLocationScreenUIContextualData(Protos::Gmt::StoreLocationFeatureProto proto)
{
    Protos::Gmt::ScreenUIContextualData data;
    data.SetStoreLocationFeatureProtoData(std::move(proto));
    return data;
}

// Fills in just the faction id; the result can be handed to GetStoreLocationScreenUIContextualData
// to become a contextual value.
Protos::Gmt::StoreLocationFeatureProto UIScreenHelper::GetStoreLocationFeatureProtoFromFactionId(std::string factionId)
{
    Protos::Gmt::StoreLocationFeatureProto proto;
    proto.MutableFactionBaseStore().RefFacFactionId = std::move(factionId);
    return proto;
}

} // namespace Ruvadi::UI::Framework
