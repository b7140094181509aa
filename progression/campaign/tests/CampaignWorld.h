/*
 * Puts a campaign manager on top of a stage of real managers and feeds it test data as templates
 * and inventory records. A test describes campaigns, chapters and missions with the short shape
 * types, turns them into template envelopes with the free builders and passes those to
 * SetTemplates. ProgressRecord does the same for the player's progress, which goes in through
 * SetProgress. Both setters first change the stage and then tell the campaign manager to read it
 * again, so a test that changes the stage directly has to make that second call itself.
 */
#pragma once
// The campaign tests' world: the real template and inventory managers and the condition evaluator in the locator,
// a campaign manager made after them, and builders for campaign, chapter and mission templates and progress
// records. "COND_Yes" holds and "COND_No" does not. Main thread.

#include "core/Singleton.h"
#include "progression/campaign/CampaignManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/rules/ConditionalManager.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Campaign::Testing
{

using Protos::Gmt::CampaignMissionProto;
using Protos::Gmt::RuvadiGMTProto;
using Protos::Inventory::MissionProgress;
using Protos::Inventory::PlayerCampaignProgress;
using NodeKind = CampaignMissionProto::NodeTypeOneofCase;

// A mission template: its kind, parents (id, required) and how many difficulties it has (cinematics have one).
struct MissionShape
{
    // Given without prefix: MissionTemplate adds "CAM_", so "M1" becomes the template id "CAM_M1".
    std::string Id;
    NodeKind Kind = NodeKind::Encounter;
    std::vector<std::pair<std::string, bool>> Parents;
    // Read for encounter, reward and task nodes and ignored for a cinematic. A value of 0 still
    // creates the node, with an empty difficulty list.
    int Difficulties = 1;
    std::string Requirement;    // the availability requirement of every element
    std::string EncounterId;    // an encounter node's encounter template
    std::string IntroCinematic; // the mission's intro cutscene
};

// Makes a condition with a fixed outcome, so a requirement in a test does not depend on player
// state. The prefix is added here: "Yes" becomes "COND_Yes".
inline RuvadiGMTProto ConditionTemplate(const std::string& id, bool holds)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = "COND_" + id;
    if (holds)
        envelope.MutableConditional().MutableTrueValue();
    else
        envelope.MutableConditional().MutableFalseValue();
    return envelope;
}

// Takes the template id as it is, unlike the condition, chapters and mission builders, which add
// their own prefix. The chapters argument is stored as the reference to the chapters template, and
// the two requirements stay empty unless given.
inline RuvadiGMTProto CampaignTemplate(const std::string& templateId, const std::string& chapters,
                                       std::string visibility = {}, std::string availability = {},
                                       Protos::Gmt::CampaignType type = Protos::Gmt::CampaignType::PLAYER_STORY)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = templateId;
    auto& campaign = envelope.MutableCampaign();
    campaign.CampaignType = type;
    campaign.RefCondVisibilityRequirement = std::move(visibility);
    campaign.RefCondAvailabilityRequirement = std::move(availability);
    campaign.RefCacChapters = chapters;
    return envelope;
}

// The converting constructor lets a chapter be written as just its list of mission ids. Declaring
// it removes the implicit default constructor, so that one is declared too, for a chapter without
// missions.
struct ChapterShape
{
    ChapterShape() = default;
    ChapterShape(std::vector<std::string> missions, std::string visibility = {}, std::string availability = {})
        : Missions(std::move(missions)), Visibility(std::move(visibility)), Availability(std::move(availability))
    {
    }

    std::vector<std::string> Missions;
    std::string Visibility;
    std::string Availability;
};

// Keeps the order of the shapes, so a chapter's index in the argument is its index in the
// template.
inline RuvadiGMTProto ChaptersTemplate(const std::string& id, const std::vector<ChapterShape>& chapters)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = "CAC_" + id;
    auto& all = envelope.MutableCampaignChapters();
    for (const auto& shape : chapters)
    {
        auto& chapter = all.Chapter.emplace_back();
        chapter.RefCamMission = shape.Missions;
        chapter.RefCondVisibilityRequirement = shape.Visibility;
        chapter.RefCondAvailabilityRequirement = shape.Availability;
    }
    return envelope;
}

inline RuvadiGMTProto MissionTemplate(const MissionShape& shape)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = "CAM_" + shape.Id;
    auto& mission = envelope.MutableCampaignMission();
    for (const auto& [parent, required] : shape.Parents)
    {
        auto& entry = mission.ParentMission.emplace_back();
        entry.RefCamParent = parent;
        entry.Required = required;
    }
    // Touched just when an id is given, so a mission without an intro keeps the reference as it
    // was created.
    if (!shape.IntroCinematic.empty())
        mission.IntroCinematicRef.Mutable().U3DRefCinematic = shape.IntroCinematic;
    switch (shape.Kind)
    {
    case NodeKind::Cinematic:
    {
        // A cinematic node holds one requirement on the node itself instead of a list of
        // difficulties; its cutscene id is "cine_" plus the mission id.
        auto& node = mission.MutableCinematic();
        node.CinematicRef.Mutable().U3DRefCinematic = "cine_" + shape.Id;
        node.RefCondAvailabilityRequirement = shape.Requirement;
        break;
    }
    case NodeKind::Encounter:
    {
        auto& node = mission.MutableEncounter();
        // The position in the list is also the enum value: 3 difficulties give the values 0, 1 and
        // 2.
        for (int d = 0; d < shape.Difficulties; ++d)
        {
            auto& element = node.EncounterDifficulty.emplace_back();
            element.Difficulty = static_cast<Protos::Inventory::Difficulty>(d);
            element.RefEncEncounter = shape.EncounterId.empty() ? "fight" : shape.EncounterId;
            element.RefCondAvailabilityRequirement = shape.Requirement;
        }
        break;
    }
    case NodeKind::Reward:
    {
        auto& node = mission.MutableReward();
        // No difficulty value is set on reward and task elements, so their position alone tells
        // them apart.
        for (int d = 0; d < shape.Difficulties; ++d)
            node.RewardDifficulty.emplace_back().RefCondAvailabilityRequirement = shape.Requirement;
        break;
    }
    case NodeKind::Task:
    {
        auto& node = mission.MutableTask();
        for (int d = 0; d < shape.Difficulties; ++d)
            node.TaskDifficulty.emplace_back().RefCondAvailabilityRequirement = shape.Requirement;
        break;
    }
    default:
        break; // a template without node kind
    }
    return envelope;
}

// What the server recorded for one mission.
enum class Mark
{
    Open,        // an entry without completion
    Done,        // Completed true
    Stars,       // StarsEarned 3
    TaskOpen,    // task progress, reward not claimed
    TaskClaimed, // task progress, reward claimed
};

struct ChapterMarks
{
    std::vector<std::pair<std::string, Mark>> Missions;
    bool Completed = false;
};

// One PlayerCampaignProgress record: per difficulty, per chapter, the missions' marks.
inline Protos::Inventory::RuvadiInventoryItemProto
ProgressRecord(const std::string& campaignId, const std::vector<std::vector<ChapterMarks>>& difficulties)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    auto& record = item.MutablePlayerCampaignProgress();
    record.Id = campaignId;
    // The outer position is the difficulty: the first entry is stored as enum value 0, the second
    // as 1. An empty entry still makes a progress record for its difficulty, without chapters.
    for (std::size_t d = 0; d < difficulties.size(); ++d)
    {
        auto& difficulty = record.CampaignProgress.emplace_back();
        difficulty.Difficulty = static_cast<Protos::Inventory::Difficulty>(d);
        for (const auto& marks : difficulties[d])
        {
            auto& chapter = difficulty.ChapterProgress.emplace_back();
            chapter.Completed = marks.Completed;
            for (const auto& [id, mark] : marks.Missions)
            {
                auto& mission = chapter.MissionProgress.emplace_back();
                mission.Id = id;
                switch (mark)
                {
                case Mark::Open:
                    break;
                case Mark::Done:
                    mission.SetCompleted(true);
                    break;
                case Mark::Stars:
                    mission.SetStarsEarned(3);
                    break;
                case Mark::TaskOpen:
                    mission.MutableTaskProgress().Progress = 1;
                    break;
                case Mark::TaskClaimed:
                    mission.MutableTaskProgress().RewardClaimed = true;
                    break;
                }
            }
        }
    }
    return item;
}

class CampaignWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        m_conditionsSwap = Ruvadi::Core::Singleton<State::IConditionalManager>::Temp(m_conditions);
        Campaigns = std::make_unique<CampaignManager>();
    }

    // Replaces the template set (with the two conditions) and lets the manager read it.
    void SetTemplates(std::vector<RuvadiGMTProto> templates)
    {
        // Added on each call, because the stage's set is replaced as a whole and requirements
        // naming these two conditions would otherwise point at nothing.
        templates.push_back(ConditionTemplate("Yes", true));
        templates.push_back(ConditionTemplate("No", false));
        Stage.SetTemplates(std::move(templates));
        Campaigns->SyncTemplates();
    }

    // Applies the records as one delta, then rebuilds as a full inventory does.
    void SetProgress(const std::vector<Protos::Inventory::RuvadiInventoryItemProto>& records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(State::Testing::Entry(record));
        // A failed assertion leaves just this helper: the rebuild is skipped, but the calling test
        // body runs on.
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
        Campaigns->RebuildActiveMissions();
    }

    State::Testing::ManagerStage Stage;
    // Members are destroyed in reverse order, so the manager goes before the stage it was built
    // on.
    std::unique_ptr<CampaignManager> Campaigns;

private:
    State::Rules::ConditionalManager m_conditions;
    // Placed after m_conditions so that it is destroyed first, while the evaluator it refers to
    // still exists.
    Ruvadi::Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap;
};

} // namespace Ruvadi::Progression::Campaign::Testing
