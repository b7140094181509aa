/*
 * Answers which campaigns, chapters and missions a player can see, play and has finished, by
 * joining templates, the player's progress records and condition checks. Arriving templates fill
 * the campaign table, an arriving inventory picks a current mission for the visible campaigns, and
 * once both have come the ready event goes out. Queries about chapters and missions first turn the
 * campaign id into a CampaignView, which the private helpers then pass around instead of looking
 * the campaign up again. Selection events write positions into m_active, the record shared with
 * the mission flow, to which running nodes and trigger actions are handed on.
 */
#include "progression/campaign/CampaignManager.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "progression/TemplateIds.h"
#include "progression/api/CampaignEvents.h"
#include "progression/campaign/CampaignMissionFlow.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/inventory/CampaignProgress.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/StateChannels.h"
#include "state/rules/ConditionalHelper.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace Ruvadi::Progression::Campaign
{
namespace
{

using Protos::Gmt::CampaignChapter;
using Protos::Gmt::CampaignChaptersProto;
using Protos::Gmt::CampaignMissionProto;
using Protos::Gmt::CampaignProto;
using Protos::Inventory::MissionProgress;
using Protos::Inventory::PlayerCampaignProgress;
using NodeType = CampaignMissionProto::NodeTypeOneofCase;
using TriggerCase = Protos::Common::TriggerProto::TriggerTypeOneofCase;

const State::IGmtManager* Gmt()
{
    return Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none before boot: no template is known
}

const State::IInventoryManager* Inventory()
{
    return Ruvadi::Core::Singleton<State::IInventoryManager>::Get(); // none before boot: no record is held
}

// Null stands for a missing manager, an empty id and an unknown id alike; callers cannot tell
// these apart and only test for null. An unset reference field is an empty string, so it ends here
// without a lookup.
template <class T> const T* TryGetTemplate(std::string_view id)
{
    const auto* gmt = Gmt();
    return gmt != nullptr && !id.empty() ? gmt->TryGet<T>(id) : nullptr;
}

// Lets positions from callers be used on lists from the server without a check at each place. In a
// list of 3, index 2 gives the last element, while 3 and -1 give null. The pointer leads into the
// list, so it is good only while the list stays as it is.
template <class T> const T* At(const std::vector<T>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// One requirement field: empty passes; a condition template that does not exist gives whenInvalid, with the
// Warning that invalidWarning() words (made only then: the rules run these checks for every mission).
template <class Warning>
bool RequirementHolds(std::string_view requirementId, std::string_view emptyTrace, const Warning& invalidWarning,
                      bool whenInvalid)
{
    const auto& log = CampaignManager::Log();
    if (requirementId.empty())
    {
        log.Trace("{0}", emptyTrace);
        return true;
    }
    const auto* condition = TryGetTemplate<Protos::Gmt::ConditionalProto>(requirementId);
    // Also taken when no template manager is set, since no template is known then. The callers
    // differ in what they want here: chapter availability passes true for whenInvalid, the other
    // checks pass false.
    if (condition == nullptr)
    {
        log.Warning("{0}", invalidWarning());
        return whenInvalid;
    }
    // Reached for a known condition only. Without a conditional manager the answer is no, whatever
    // whenInvalid says, so even a chapter is locked then if it names a real condition.
    const auto* conditions = Ruvadi::Core::Singleton<State::IConditionalManager>::Get(); // none: nothing holds
    return conditions != nullptr && conditions->Holds(*condition, nullptr, requirementId);
}

// The availability requirement of the mission's node kind at difficulty d; none when the node has no element d.
std::optional<std::string_view> MissionRequirement(const CampaignMissionProto& mission, int d)
{
    // Two kinds of nothing leave this switch and must not be mixed up. No value means the node is
    // not played at this difficulty, and the caller refuses it; an empty text means there is no
    // requirement, and the check passes. The text is a view into the template, not a copy.
    switch (mission.NodeTypeCase())
    {
    // One requirement for the whole node: d is not looked at, so a cinematic gets an answer here
    // even at a difficulty where ExistsAtDifficulty says no.
    case NodeType::Cinematic:
        return std::string_view(mission.Cinematic().RefCondAvailabilityRequirement);
    case NodeType::Encounter:
        if (const auto* element = At(mission.Encounter().EncounterDifficulty, d))
            return std::string_view(element->RefCondAvailabilityRequirement);
        return std::nullopt;
    case NodeType::Reward:
        if (const auto* element = At(mission.Reward().RewardDifficulty, d))
            return std::string_view(element->RefCondAvailabilityRequirement);
        return std::nullopt;
    case NodeType::Task:
        if (const auto* element = At(mission.Task().TaskDifficulty, d))
            return std::string_view(element->RefCondAvailabilityRequirement);
        return std::nullopt;
    default:
        return std::string_view();
    }
}

// Whether the node exists at difficulty d: a cinematic at 0 only, the others where their list has an element d. A
// node without kind is not skipped: its completion test then answers.
bool ExistsAtDifficulty(const CampaignMissionProto& mission, int d)
{
    switch (mission.NodeTypeCase())
    {
    // A cinematic has no list by difficulty. Were it said to exist above 0 as well,
    // FindActiveMission would ask for its progress once more at each further difficulty.
    case NodeType::Cinematic:
        return d == 0;
    case NodeType::Encounter:
        return At(mission.Encounter().EncounterDifficulty, d) != nullptr;
    case NodeType::Reward:
        return At(mission.Reward().RewardDifficulty, d) != nullptr;
    case NodeType::Task:
        return At(mission.Task().TaskDifficulty, d) != nullptr;
    default:
        return true;
    }
}

// The rule for cinematics, rewards and encounters without a quest giver. The progress may be null,
// when the player has no record of the mission.
bool CompletedRule(const MissionProgress* progress)
{
    return Protos::Inventory::IsMissionComplete(progress, Protos::Inventory::NodeCompletion::ByCompletedFlag);
}

// The rule for task nodes and for encounters whose template names a quest giver.
bool TaskRule(const MissionProgress* progress)
{
    return Protos::Inventory::IsMissionComplete(progress, Protos::Inventory::NodeCompletion::ByTaskReward);
}

// A missing chapter lists nothing, which sends ParentsComplete one chapter back.
bool Lists(const CampaignChapter* chapter, std::string_view missionId)
{
    return chapter != nullptr && std::find(chapter->RefCamMission.begin(), chapter->RefCamMission.end(), missionId) !=
                                     chapter->RefCamMission.end();
}

// Gives the key of a text, not the text: the caller still has to resolve it. The name and
// description getters differ only in the table and field they pass.
std::string TextKey(UI::Framework::TableEnum table, UI::Framework::GeneralFieldEnum field, std::string_view key)
{
    const auto* texts = Ruvadi::Core::Singleton<UI::Framework::ITextManager>::Get(); // none: no tables to key
    return texts != nullptr ? texts->GetGeneralTableTextValueKey(table, field, key) : std::string();
}

} // namespace

// Static, so the free helpers above can write to the same group without holding a manager.
const Ruvadi::Core::LogGroup& CampaignManager::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("manager.campaign_manager", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// The flow gets this manager and m_active themselves, so what it writes as nodes run is what the
// queries here read. Subscribing comes in the body, when the flow and the tables exist, because a
// callback or a trigger action may use them.
CampaignManager::CampaignManager() : m_flow(std::make_unique<CampaignMissionFlow>(*this, m_active))
{
    Subscribe();
}

// The delegated constructor runs first, so the manager is already subscribed when it is registered
// as a system. A manager made with the plain constructor works the same way but is not registered.
CampaignManager::CampaignManager(RegisterAsSystem) : CampaignManager()
{
    Ruvadi::Core::SystemHelper::Register(*this, kSystemName);
    Ruvadi::Core::SystemHelper::AddDependency(*this, kDependency);
}

CampaignManager::~CampaignManager()
{
    // The trigger manager was handed this object itself and must forget it before the members go.
    // The flag keeps a manager that was not registered from being unregistered.
    if (m_registeredForTriggers)
        if (auto* triggers = Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Get()) // gone first at exit
            triggers->UnregisterTriggerAction(*this);
    // The channel callbacks capture this, so they are ended here, ahead of the destruction of the
    // tables they write to.
    m_channels.Dispose();
}

void CampaignManager::Create()
{
    // The constructor runs before Set, so nothing it calls can find the new manager through the
    // singleton yet. No other owner is kept here.
    Ruvadi::Core::Singleton<ICampaignManager>::Set(std::make_shared<CampaignManager>(RegisterAsSystem{}));
    Log().Trace("Campaign Manager created");
}

void CampaignManager::Subscribe()
{
    using Ruvadi::Core::StaticCh;
    // Each subscription is moved into m_channels, which holds it until the destructor disposes of
    // them together.
    m_channels.Move(
        StaticCh<State::EvtGmtReceived>::Subscribe([this](const State::EvtGmtReceived&) { SyncTemplates(); }));
    // The inventory as a whole works out the current mission of each visible campaign again; the
    // next subscription, for a single record, does so for that record's campaign only.
    m_channels.Move(StaticCh<State::EvtInventoryReceived>::Subscribe([this](const State::EvtInventoryReceived&)
                                                                     { RebuildActiveMissions(); }));
    m_channels.Move(State::StateChannels::SubscribeRecords<PlayerCampaignProgress>(
        [this](const PlayerCampaignProgress& record) { UpdateActiveMission(record); }));
    // Only the position is stored. The campaign id stays as it was, so the new chapter is read as
    // one of the campaign already in m_active.
    m_channels.Move(StaticCh<EvtCampaignChapterSelected>::Subscribe([this](const EvtCampaignChapterSelected& e)
                                                                    { m_active.ChapterIdx = e.ChapterIdx; }));
    m_channels.Move(StaticCh<EvtCampaignDifficultyChanged>::Subscribe([this](const EvtCampaignDifficultyChanged& e)
                                                                      { m_active.DifficultyIdx = e.DifficultyIdx; }));
    // Start switches the campaign screens' interaction off and end switches it on again. No state
    // is kept here, which is why these two callbacks capture nothing.
    m_channels.Move(StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe(
        [](const Cinematics::EvtOnCinematicStart&)
        { StaticCh<EvtCampaignInteractabilityChanged>::Send(EvtCampaignInteractabilityChanged{.Enabled = false}); }));
    m_channels.Move(StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [](const Cinematics::EvtOnCinematicEnd&)
        { StaticCh<EvtCampaignInteractabilityChanged>::Send(EvtCampaignInteractabilityChanged{.Enabled = true}); }));

    // The trigger cinematics of an encounter node wait for these kinds.
    if (auto* triggers = Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Get()) // none in bare tests
    {
        triggers->RegisterTriggerAction(TriggerCase::CampaignTrigger, *this);
        triggers->RegisterTriggerAction(TriggerCase::ScreenOpenTrigger, *this);
        triggers->RegisterTriggerAction(TriggerCase::RiftRescueTrigger, *this);
        // Kept because the trigger manager may be missing now and present when this object is
        // destroyed; the destructor goes by the flag, not by what it finds then.
        m_registeredForTriggers = true;
    }
}

// --- The system

Ruvadi::Core::RepeatCall CampaignManager::Startup(float /*deltaTime*/)
{
    // There is nothing to wait for, as the data comes in through the channels, so one call
    // completes the startup.
    return Ruvadi::Core::RepeatCall::Done;
}

Ruvadi::Core::RepeatCall CampaignManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    Log().Trace("Campaign Manager shutdown");
    return Ruvadi::Core::RepeatCall::Done;
}

// Empties the data but not the subscriptions, which stay until the destructor. The flow is
// disposed of first, while the record it works on is still filled. With both flags back to false,
// the ready event needs a fresh arrival of templates and of inventory.
void CampaignManager::Dispose()
{
    m_flow->Dispose();
    m_campaigns.clear();
    m_campaignIndex.clear();
    m_activeMissions.clear();
    m_templatesReady = false;
    m_progressReady = false;
    // Assigned in place, so the flow goes on sharing the same object and sees the cleared values.
    m_active = ActiveCampaignData{};
}

// --- Arrivals

void CampaignManager::SyncTemplates()
{
    Log().Trace("Initializing.");
    if (const auto* gmt = Gmt())
        for (const auto& [templateId, campaign] : gmt->GetAll<CampaignProto>())
        {
            // Campaigns are kept under the id without its prefix, the form in which progress
            // records and the queries name them.
            std::string id = RemoveIdPrefix(templateId, kCampaignIdPrefix);
            // A campaign seen before gets its new template in its old place, so the positions in
            // m_campaignIndex stay right and the order of the list does not change.
            if (const auto found = m_campaignIndex.find(id); found != m_campaignIndex.end())
                m_campaigns[found->second].Proto = campaign;
            else
            {
                // The size before the push is the new entry's position: with two campaigns held,
                // the third is indexed as 2. This line copies the id and the next one moves it, so
                // the two cannot be swapped.
                m_campaignIndex.emplace(id, m_campaigns.size());
                m_campaigns.push_back(CampaignEntry{std::move(id), campaign});
            }
        }
    m_templatesReady = true;
    CheckReadiness();
}

void CampaignManager::RebuildActiveMissions()
{
    for (const auto& id : GetVisibleCampaigns())
        SetActiveMission(id, FindActiveMission(id));
    // Raised after the loop, so whoever hears the ready event already finds the current missions
    // worked out.
    m_progressReady = true;
    CheckReadiness();
}

// Parents and progress are looked up within one campaign, so a changed record cannot move another
// campaign's current mission. An unknown or hidden campaign is passed over.
void CampaignManager::UpdateActiveMission(const PlayerCampaignProgress& record)
{
    if (IsCampaignVisible(record.Id))
        SetActiveMission(record.Id, FindActiveMission(record.Id));
}

// Templates and inventory may come in either order; the second to arrive sends the event. A later
// arrival of either sends it again, so listeners must be able to take it more than once.
void CampaignManager::CheckReadiness() const
{
    if (m_templatesReady && m_progressReady)
        Ruvadi::Core::StaticCh<EvtCampaignDataReadyToUse>::Send(EvtCampaignDataReadyToUse{});
}

// A campaign whose missions are all played has no current mission, so the tracker never shows a finished one.
void CampaignManager::SetActiveMission(std::string_view campaignId, std::optional<CampaignReference> mission)
{
    // The list holds at most one entry per campaign, and this search keeps it so: a new mission
    // replaces the campaign's entry where it stands, and is appended only when there is none.
    const auto found = std::find_if(m_activeMissions.begin(), m_activeMissions.end(),
                                    [&](const CampaignReference& entry) { return entry.CampaignId() == campaignId; });
    if (!mission)
    {
        if (found != m_activeMissions.end())
            m_activeMissions.erase(found);
        return;
    }
    if (found != m_activeMissions.end())
        *found = std::move(*mission);
    else
        m_activeMissions.push_back(std::move(*mission));
}

// Returns the first unfinished mission whose required parents are done, or none when the campaign
// is unknown, has no chapters or has no such mission.
std::optional<CampaignReference> CampaignManager::FindActiveMission(std::string_view campaignId) const
{
    const auto view = View(campaignId);
    if (view.Chapters == nullptr)
        return std::nullopt;
    for (int chapterIdx = 0; chapterIdx < static_cast<int>(view.Chapters->Chapter.size()); ++chapterIdx)
    {
        const auto& chapter = view.Chapters->Chapter[static_cast<std::size_t>(chapterIdx)];
        // The order of the loops decides the result: a chapter is tried at each difficulty before
        // the next chapter is looked at. If chapter 0 is finished at difficulty 0 but still has an
        // open mission at difficulty 1, that mission is found ahead of those in chapter 1.
        for (int d = 0; d < kDifficultyCount; ++d)
            for (int missionIdx = 0; missionIdx < static_cast<int>(chapter.RefCamMission.size()); ++missionIdx)
            {
                const auto* mission =
                    TryGetTemplate<CampaignMissionProto>(chapter.RefCamMission[static_cast<std::size_t>(missionIdx)]);
                // A node that is not played at d has no completion to reach there; taken as a
                // candidate, it could look unfinished and stop the search at a mission nobody can
                // play.
                if (mission == nullptr || !ExistsAtDifficulty(*mission, d))
                    continue;
                // Only parents and completion count. Availability requirements are not asked, so
                // the current mission may still be locked, for instance behind a player level.
                if (ParentsComplete(view, chapterIdx, *mission, d) &&
                    !IsCampaignMissionComplete(ProgressAt(view, chapterIdx, missionIdx, d), *mission, d))
                    return CampaignReference(std::string(campaignId), chapterIdx, missionIdx, d);
            }
    }
    return std::nullopt;
}

// --- Lookups

CampaignManager::CampaignView CampaignManager::View(std::string_view campaignId) const
{
    // The parts can be null independently: no template for an unknown id, no chapters without the
    // template, no progress while the player has no record. A view is made for one question and
    // not stored, since the next arrival may replace the data its pointers lead to.
    CampaignView view;
    view.Id = campaignId;
    view.Proto = GetCampaignProtoById(campaignId);
    if (view.Proto != nullptr)
        view.Chapters = TryGetTemplate<CampaignChaptersProto>(view.Proto->RefCacChapters);
    if (const auto* inventory = Inventory())
        view.Progress = inventory->Get<PlayerCampaignProgress>(campaignId);
    return view;
}

// The silent form, for callers to whom a missing chapter is an ordinary case; ChapterOrLog gives
// the same result and leaves a Trace line.
const CampaignChapter* CampaignManager::Chapter(const CampaignView& view, int chapterIdx)
{
    return view.Chapters != nullptr ? At(view.Chapters->Chapter, chapterIdx) : nullptr;
}

const CampaignChapter* CampaignManager::ChapterOrLog(const CampaignView& view, int chapterIdx) const
{
    const auto* chapter = Chapter(view, chapterIdx);
    if (chapter == nullptr)
        Log().Trace("Failed to get campaign chapter data for campaignId: {0}, chapterIdx:{1}", view.Id, chapterIdx);
    return chapter;
}

// The pointer leads to the id inside the chapters template. A missing chapter leaves two Trace
// lines, one from ChapterOrLog and one from here.
const std::string* CampaignManager::MissionIdOrLog(const CampaignView& view, int chapterIdx, int missionIdx) const
{
    const auto* chapter = ChapterOrLog(view, chapterIdx);
    const auto* id = chapter != nullptr ? At(chapter->RefCamMission, missionIdx) : nullptr;
    if (id == nullptr)
        Log().Trace("Failed to get campaign mission data for campaignId: {0}, chapterIdx:{1}, missionIdx:{2}", view.Id,
                    chapterIdx, missionIdx);
    return id;
}

const Protos::Inventory::ChapterProgress* CampaignManager::ChapterProgress(const CampaignView& view, int chapterIdx,
                                                                           int difficultyIdx)
{
    // The protocol helpers take the difficulty before the chapter, the reverse of the order used
    // in this class. Both are plain ints, so swapped arguments would compile and read the wrong
    // record.
    return Protos::Inventory::FindChapter(view.Progress, difficultyIdx, chapterIdx);
}

// Looks by position and logs a miss as Trace. FindActiveMission comes through here for each
// mission it tests, including those the player has no record of yet.
const MissionProgress* CampaignManager::ProgressAt(const CampaignView& view, int chapterIdx, int missionIdx,
                                                   int difficultyIdx) const
{
    const auto* progress = Protos::Inventory::FindMission(view.Progress, difficultyIdx, chapterIdx, missionIdx);
    if (progress == nullptr)
        Log().Trace("Failed to get mission progress data for campaignId: {0}, chapterIdx:{1}, missionIdx:{2}, "
                    "difficultyIdx:{3}",
                    view.Id, chapterIdx, missionIdx, difficultyIdx);
    return progress;
}

// Looks by mission id, the form in which parents are named, after finding the chapter by position.
// The two misses are logged apart, and as Warning, unlike the lookup by position.
const MissionProgress* CampaignManager::ProgressById(const CampaignView& view, int chapterIdx,
                                                     std::string_view missionId, int difficultyIdx) const
{
    const auto* chapter = ChapterProgress(view, chapterIdx, difficultyIdx);
    if (chapter == nullptr)
    {
        Log().Warning("Failed to get chapter progress data for campaignId: {0}, chapterIdx:{1}, difficultyIdx:{2}",
                      view.Id, chapterIdx, difficultyIdx);
        return nullptr;
    }
    const auto* found = Protos::Inventory::FindMissionByName(*chapter, missionId);
    if (found == nullptr)
    {
        Log().Warning("Failed to get mission progress data for campaignId: {0}, chapterIdx:{1}, missionId:{2}, "
                      "difficultyIdx:{3}",
                      view.Id, chapterIdx, missionId, difficultyIdx);
        return nullptr;
    }
    return found;
}

// Difficulty, mission position, mission template and trigger cinematics keep their values; only
// the campaign and chapter change.
void CampaignManager::SetActiveCampaign(std::string_view campaignId, int chapterIdx)
{
    m_active.CampaignId = std::string(campaignId);
    m_active.ChapterIdx = chapterIdx;
}

ICampaignManager::CampaignTable CampaignManager::GetCampaignData(Protos::Gmt::CampaignType campaignType) const
{
    CampaignTable result;
    // Entries come out as copies, in the order in which their templates were first synced. Hidden
    // campaigns are left out even when the type fits.
    for (const auto& entry : m_campaigns)
        if (entry.Proto.CampaignType == campaignType && IsCampaignVisible(entry.Id))
            result.push_back(entry);
    return result;
}

// Splits the active chapter's missions, in list order, into the rows of a tree and returns the
// size of each row. Take A, then B and C with parent A, then D with parents B and C. A opens the
// first row; B finds A in it and opens the second; C does not find A there and joins B; D finds B
// and opens the third. The result is 1, 2, 1.
std::vector<int> CampaignManager::GetActiveMissionTreePositions() const
{
    std::vector<int> rows;
    if (m_active.CampaignId.empty())
        return rows;
    // The view is a temporary, but the chapter pointer leads into the template and outlives it.
    const auto* chapter = Chapter(View(m_active.CampaignId), m_active.ChapterIdx);
    if (chapter == nullptr)
        return rows;
    std::vector<std::string_view> currentRow;
    for (const auto& missionId : chapter->RefCamMission)
    {
        const auto* mission = TryGetTemplate<CampaignMissionProto>(missionId);
        // The first mission opens a row whatever its parents, so rows.back() below has a row to
        // count in. A later mission without a known template joins the current row. Whether a
        // parent is required plays no part here.
        const bool opensRow =
            rows.empty() ||
            (mission != nullptr && std::any_of(mission->ParentMission.begin(), mission->ParentMission.end(),
                                               [&](const Protos::Gmt::ParentMission& parent) {
                                                   return std::find(currentRow.begin(), currentRow.end(),
                                                                    parent.RefCamParent) != currentRow.end();
                                               }));
        if (opensRow)
        {
            // Only the row being filled may be compared. If A were still listed here in the
            // example, C would open a row of its own and the result would be 1, 1, 1, 1.
            currentRow.clear();
            rows.push_back(0);
        }
        currentRow.push_back(missionId);
        ++rows.back();
    }
    return rows;
}

std::vector<std::string> CampaignManager::GetAvailableCampaigns() const
{
    std::vector<std::string> ids;
    // Both tests are needed, because IsCampaignAvailable does not ask about visibility: a hidden
    // campaign can have its availability requirement met.
    for (const auto& entry : m_campaigns)
        if (IsCampaignVisible(entry.Id) && IsCampaignAvailable(entry.Id))
            ids.push_back(entry.Id);
    return ids;
}

std::vector<std::string> CampaignManager::GetVisibleCampaigns() const
{
    std::vector<std::string> ids;
    for (const auto& entry : m_campaigns)
        if (IsCampaignVisible(entry.Id))
            ids.push_back(entry.Id);
    return ids;
}

const CampaignProto* CampaignManager::GetCampaignProtoById(std::string_view campaignId) const
{
    const auto found = m_campaignIndex.find(std::string(campaignId));
    if (found == m_campaignIndex.end())
    {
        Log().Trace("Failed to get campaign data for {0}", campaignId);
        return nullptr;
    }
    // Points into m_campaigns. SyncTemplates can add entries, which may move the whole vector, so
    // the pointer must not be kept past the next arrival of templates.
    return &m_campaigns[found->second].Proto;
}

const CampaignChaptersProto* CampaignManager::GetCampaignChaptersById(std::string_view campaignId) const
{
    return View(campaignId).Chapters;
}

int CampaignManager::GetCampaignChapterCount(std::string_view campaignId) const
{
    const auto* chapters = GetCampaignChaptersById(campaignId);
    return chapters != nullptr ? static_cast<int>(chapters->Chapter.size()) : 0;
}

std::vector<CampaignReference> CampaignManager::GetAllActiveCampaignMissions() const
{
    return m_activeMissions;
}

std::optional<CampaignReference> CampaignManager::GetActiveCampaignMission(std::string_view campaignId) const
{
    // No entry means the campaign is hidden, unknown, played through or not worked out yet; the
    // caller cannot tell which.
    for (const auto& entry : m_activeMissions)
        if (entry.CampaignId() == campaignId)
            return entry;
    return std::nullopt;
}

const CampaignChapter* CampaignManager::GetCampaignChapterData(std::string_view campaignId, int chapterIdx) const
{
    return ChapterOrLog(View(campaignId), chapterIdx);
}

std::optional<std::string> CampaignManager::GetCampaignMissionId(std::string_view campaignId, int chapterIdx,
                                                                 int missionIdx) const
{
    const auto* id = MissionIdOrLog(View(campaignId), chapterIdx, missionIdx);
    return id != nullptr ? std::optional<std::string>(*id) : std::nullopt;
}

const CampaignMissionProto* CampaignManager::GetCampaignMissionData(std::string_view campaignId, int chapterIdx,
                                                                    int missionIdx) const
{
    const auto* id = MissionIdOrLog(View(campaignId), chapterIdx, missionIdx);
    return id != nullptr ? TryGetTemplate<CampaignMissionProto>(*id) : nullptr;
}

// Mission ids go to the template manager just as the chapter lists hold them, whereas campaign ids
// are looked up in the index without their prefix.
const CampaignMissionProto* CampaignManager::GetCampaignMissionData(std::string_view missionId) const
{
    return TryGetTemplate<CampaignMissionProto>(missionId);
}

std::optional<MissionProgress> CampaignManager::GetCampaignMissionProgress(std::string_view campaignId, int chapterIdx,
                                                                           int missionIdx, int difficultyIdx) const
{
    const auto* progress = ProgressAt(View(campaignId), chapterIdx, missionIdx, difficultyIdx);
    // Handed out as a copy, so the caller can keep it when the next inventory arrives. The
    // template getters above return pointers and do not give that.
    return progress != nullptr ? std::optional<MissionProgress>(*progress) : std::nullopt;
}

std::optional<MissionProgress> CampaignManager::GetCampaignMissionProgressById(std::string_view campaignId,
                                                                               int chapterIdx,
                                                                               std::string_view missionId,
                                                                               int difficultyIdx) const
{
    const auto* progress = ProgressById(View(campaignId), chapterIdx, missionId, difficultyIdx);
    return progress != nullptr ? std::optional<MissionProgress>(*progress) : std::nullopt;
}

// --- Completion

float CampaignManager::GetFractionCampaignMissionsComplete(std::string_view campaignId, int difficultyIdx) const
{
    const auto* difficulty = Protos::Inventory::FindDifficulty(View(campaignId).Progress, difficultyIdx);
    // No progress at this difficulty counts as nothing done, 0.0, not as nothing to do.
    if (difficulty == nullptr)
    {
        Log().Trace("Campaign with id : {0} had no progress found for difficulty: {1}", campaignId, difficultyIdx);
        return 0.0f;
    }
    if (difficulty->ChapterProgress.empty())
    {
        Log().Trace("Campaign with id : {0} had no chapter progress for difficulty: {1}", campaignId, difficultyIdx);
        return 0.0f;
    }
    std::size_t total = 0;
    std::size_t done = 0;
    // Both sums come from the progress record, so a chapter missing from it is missing from the
    // total too. With one completed chapter of 4 missions and another of 4 with 1 mission done,
    // the result is (4 + 1) / 8 = 0.625.
    for (const auto& chapter : difficulty->ChapterProgress)
    {
        total += chapter.MissionProgress.size();
        // The chapter's flag settles it: its missions count as done without being tested one by
        // one.
        if (chapter.Completed)
        {
            done += chapter.MissionProgress.size();
            continue;
        }
        // An entry whose template is unknown stays in the total but cannot count as done, since
        // its node kind, and with it the rule, is not known.
        for (const auto& entry : chapter.MissionProgress)
            if (const auto* mission = TryGetTemplate<CampaignMissionProto>(entry.Id))
                done += IsCampaignMissionComplete(&entry, *mission, difficultyIdx) ? 1 : 0;
    }
    // Chapters that hold no missions leave nothing to do, so the fraction is 1.0; dividing would
    // give 0 / 0.
    return total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

bool CampaignManager::IsCampaignComplete(std::string_view campaignId, int difficultyIdx) const
{
    const auto view = View(campaignId);
    // The number of chapters comes from the template, not from the record, and is 0 when the
    // campaign has no chapters template.
    return Protos::Inventory::IsCampaignComplete(view.Progress, difficultyIdx,
                                                 view.Chapters != nullptr ? view.Chapters->Chapter.size() : 0);
}

// Reads the flag in the chapter's record and does not test the missions. Without a record the
// chapter is not complete.
bool CampaignManager::ChapterComplete(const CampaignView& view, int chapterIdx, int difficultyIdx) const
{
    const auto* chapter = ChapterProgress(view, chapterIdx, difficultyIdx);
    return chapter != nullptr && chapter->Completed;
}

bool CampaignManager::IsCampaignChapterComplete(std::string_view campaignId, int chapterIdx, int difficultyIdx) const
{
    return ChapterComplete(View(campaignId), chapterIdx, difficultyIdx);
}

bool CampaignManager::MissionComplete(const CampaignView& view, int chapterIdx, int missionIdx, int difficultyIdx) const
{
    // The record alone is not enough: the template's node kind chooses the completion rule, so a
    // mission without a template is not complete whatever its record says.
    const auto* id = MissionIdOrLog(view, chapterIdx, missionIdx);
    const auto* mission = id != nullptr ? TryGetTemplate<CampaignMissionProto>(*id) : nullptr;
    return mission != nullptr &&
           IsCampaignMissionComplete(ProgressAt(view, chapterIdx, missionIdx, difficultyIdx), *mission, difficultyIdx);
}

bool CampaignManager::IsCampaignMissionComplete(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                int difficultyIdx) const
{
    return MissionComplete(View(campaignId), chapterIdx, missionIdx, difficultyIdx);
}

bool CampaignManager::MissionCompleteById(const CampaignView& view, int chapterIdx, std::string_view missionId,
                                          int difficultyIdx) const
{
    // The same test as MissionComplete, but by id and without checking that the chapter lists the
    // mission; ParentsComplete settles the chapter before it calls this.
    const auto* mission = TryGetTemplate<CampaignMissionProto>(missionId);
    return mission != nullptr &&
           IsCampaignMissionComplete(ProgressById(view, chapterIdx, missionId, difficultyIdx), *mission, difficultyIdx);
}

bool CampaignManager::IsCampaignMissionCompleteById(std::string_view campaignId, int chapterIdx,
                                                    std::string_view missionId, int difficultyIdx) const
{
    return MissionCompleteById(View(campaignId), chapterIdx, missionId, difficultyIdx);
}

bool CampaignManager::IsCampaignMissionComplete(const MissionProgress* missionProgress,
                                                const CampaignMissionProto& missionProto, int difficultyIdx) const
{
    switch (missionProto.NodeTypeCase())
    {
    case NodeType::Cinematic:
    case NodeType::Reward:
        return CompletedRule(missionProgress);
    case NodeType::Encounter:
    {
        const auto* element = At(missionProto.Encounter().EncounterDifficulty, difficultyIdx);
        // An encounter that leads to a quest giver is finished the way a task is. If the
        // difficulty has no element or the encounter template is unknown, the completed flag
        // decides instead.
        const auto* encounter =
            element != nullptr ? TryGetTemplate<Protos::Gmt::EncounterProto>(element->RefEncEncounter) : nullptr;
        if (encounter != nullptr &&
            encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver)
            return TaskRule(missionProgress);
        return CompletedRule(missionProgress);
    }
    case NodeType::Task:
        return TaskRule(missionProgress);
    default:
        // A template the server sent without node kind: not complete, and the callers (a whole rebuild among them)
        // go on with the next mission.
        Log().Error("mission type is invalid: node kind {0}", static_cast<int>(missionProto.NodeTypeCase()));
        return false;
    }
}

// --- Visibility and availability

bool CampaignManager::IsCampaignVisible(std::string_view campaignId) const
{
    const auto* campaign = GetCampaignProtoById(campaignId);
    if (campaign == nullptr)
    {
        Log().Warning("Campaign {0} could not be found", campaignId);
        return false;
    }
    // An empty requirement shows the campaign; one that names an unknown condition hides it, and
    // with it the campaign's current mission is no longer searched for.
    return RequirementHolds(
        campaign->RefCondVisibilityRequirement, "No visibility requirements for this campaign",
        [&] { return Ruvadi::Core::Format("Campaign with id : {0} has invalid visibility requirement", campaignId); },
        false);
}

// Asks about the campaign's own requirement only, not about its visibility, and says no for an
// unknown campaign.
bool CampaignManager::CampaignAvailable(const CampaignView& view) const
{
    if (view.Proto == nullptr)
        return false;
    return RequirementHolds(
        view.Proto->RefCondAvailabilityRequirement, "No availability requirements for this campaign",
        [&] { return Ruvadi::Core::Format("Campaign with id : {0} has invalid availability requirement", view.Id); },
        false);
}

bool CampaignManager::IsCampaignAvailable(std::string_view campaignId) const
{
    return CampaignAvailable(View(campaignId));
}

bool CampaignManager::IsCampaignChapterVisible(std::string_view campaignId, int chapterIdx) const
{
    const auto* chapter = ChapterOrLog(View(campaignId), chapterIdx);
    if (chapter == nullptr)
        return false;
    return RequirementHolds(
        chapter->RefCondVisibilityRequirement, "No visibility requirements for this chapter",
        [&]
        {
            return Ruvadi::Core::Format(
                "Chapter with campaign id : {0}, chapterIdx : {1} has invalid visibility requirement", campaignId,
                chapterIdx);
        },
        false);
}

bool CampaignManager::ChapterAvailable(const CampaignView& view, int chapterIdx) const
{
    const auto* chapter = ChapterOrLog(view, chapterIdx);
    if (chapter == nullptr)
        return false;
    // Unlike the other checks, an invalid requirement leaves the chapter open.
    return RequirementHolds(
        chapter->RefCondAvailabilityRequirement, "No availability requirements for this chapter",
        [&]
        {
            return Ruvadi::Core::Format(
                "Chapter with campaign id : {0}, chapterIdx : {1} has invalid availability requirement", view.Id,
                chapterIdx);
        },
        true);
}

// The difficulty is taken but not used, as a chapter has one requirement for all difficulties.
bool CampaignManager::IsCampaignChapterAvailable(std::string_view campaignId, int chapterIdx,
                                                 int /*difficultyIdx*/) const
{
    return ChapterAvailable(View(campaignId), chapterIdx);
}

bool CampaignManager::IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                 int difficultyIdx) const
{
    const auto view = View(campaignId);
    const auto* id = MissionIdOrLog(view, chapterIdx, missionIdx);
    const auto* mission = id != nullptr ? TryGetTemplate<CampaignMissionProto>(*id) : nullptr;
    // Goes from the widest test to the narrowest and stops at the first no: campaign, chapter,
    // parents, then the mission's own requirement. Whether the mission is already finished is not
    // asked, so a played mission stays available.
    return mission != nullptr && CampaignAvailable(view) && ChapterAvailable(view, chapterIdx) &&
           ParentsComplete(view, chapterIdx, *mission, difficultyIdx) &&
           MissionRequirementHolds(*mission, difficultyIdx);
}

bool CampaignManager::IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx,
                                                 const CampaignMissionProto& missionProto, int difficultyIdx) const
{
    // Leaves out the campaign and chapter tests of the overload above, so a yes here means less.
    // The chapter position is still needed, because parents are searched for from it.
    return ParentsComplete(View(campaignId), chapterIdx, missionProto, difficultyIdx) &&
           MissionRequirementHolds(missionProto, difficultyIdx);
}

bool CampaignManager::MissionRequirementHolds(const CampaignMissionProto& missionProto, int difficultyIdx) const
{
    const auto requirement = MissionRequirement(missionProto, difficultyIdx);
    // No value means the node is not played at this difficulty, so the answer is no. An empty
    // requirement goes on to RequirementHolds and passes there.
    if (!requirement)
    {
        Log().Trace("Mission has no element at difficulty {0}", difficultyIdx);
        return false;
    }
    return RequirementHolds(
        *requirement, "No availability requirements for this mission",
        [&]
        { return Ruvadi::Core::Format("Mission {0} has invalid availability requirement", missionProto.ToString()); },
        false);
}

bool CampaignManager::IsCampaignMissionParentCompleted(std::string_view campaignId, int chapterIdx,
                                                       const CampaignMissionProto& missionProto,
                                                       int difficultyIdx) const
{
    return ParentsComplete(View(campaignId), chapterIdx, missionProto, difficultyIdx);
}

// Each parent is looked for from the mission's own chapter: one its chapter does not list belongs to the chapter
// before it.
bool CampaignManager::ParentsComplete(const CampaignView& view, int chapterIdx,
                                      const CampaignMissionProto& missionProto, int difficultyIdx) const
{
    for (const auto& parent : missionProto.ParentMission)
    {
        // At most one step back is taken: for a mission of chapter 2, a parent in that chapter's
        // list is looked for there, and one outside it in chapter 1.
        int parentChapter = chapterIdx;
        if (!Lists(Chapter(view, parentChapter), parent.RefCamParent))
            --parentChapter;
        // Required is tested first, so an optional parent cannot block the mission and costs no
        // progress lookup, nor the Warning a miss would log. A mission without parents passes.
        if (parent.Required && !MissionCompleteById(view, parentChapter, parent.RefCamParent, difficultyIdx))
            return false;
    }
    return true;
}

// --- Texts and levels

std::string CampaignManager::GetCampaignName(std::string_view campaignId) const
{
    return TextKey(UI::Framework::TableEnum::Campaign, UI::Framework::GeneralFieldEnum::Name, campaignId);
}

std::string CampaignManager::GetCampaignDescription(std::string_view campaignId) const
{
    return TextKey(UI::Framework::TableEnum::Campaign, UI::Framework::GeneralFieldEnum::Description, campaignId);
}

std::string CampaignManager::GetMissionName(std::string_view missionId) const
{
    return TextKey(UI::Framework::TableEnum::CampaignMission, UI::Framework::GeneralFieldEnum::Name, missionId);
}

std::string CampaignManager::GetMissionDescription(std::string_view missionId) const
{
    return TextKey(UI::Framework::TableEnum::CampaignMission, UI::Framework::GeneralFieldEnum::Description, missionId);
}

std::pair<int, int> CampaignManager::GetMissionConditionalData(const CampaignMissionProto& missionProto) const
{
    // Goes by the difficulty in m_active, the one chosen last, not by an argument, so the answer
    // changes with EvtCampaignDifficultyChanged.
    const auto requirement = MissionRequirement(missionProto, m_active.DifficultyIdx);
    // The pair -1, -1 stands for no level test. It is also given when the node has no element at
    // the active difficulty.
    if (!requirement || requirement->empty())
        return {-1, -1};
    try
    {
        return State::Rules::ConditionalHelper::GetPlayerLevelConditionalData(*requirement);
    }
    catch (const std::exception& e)
    {
        // A level test whose operator has no level (the server's data): read as no level test.
        Log().Warning("mission requirement {0} has no player level: {1}", *requirement, e.what());
        return {-1, -1};
    }
}

// A completed chapter gives its last mission, 4 for a chapter of 5; otherwise the first unfinished
// one in list order, available or not. An unknown chapter has a count of 0 and gives -1 on either
// path, so callers must check before they use the result as an index.
int CampaignManager::GetPlayerNextMissionIdx(std::string_view campaignId, int chapterIdx, int difficultyIdx) const
{
    const auto view = View(campaignId);
    const auto* chapter = ChapterOrLog(view, chapterIdx);
    const int missionCount = chapter != nullptr ? static_cast<int>(chapter->RefCamMission.size()) : 0;
    if (ChapterComplete(view, chapterIdx, difficultyIdx))
        return missionCount - 1;
    for (int missionIdx = 0; missionIdx < missionCount; ++missionIdx)
        if (!MissionComplete(view, chapterIdx, missionIdx, difficultyIdx))
            return missionIdx;
    // Reached when each mission passes its own test while the chapter's record is not marked
    // complete, or when there are no missions to test.
    Log().Warning("should not be seeing this, something is wrong with campaign progression inventory data");
    return -1;
}

std::optional<ICampaignManager::MissionIndex>
CampaignManager::GetCampaignDataFromCampaignAndMission(std::string_view campaignId, std::string_view missionId) const
{
    const auto* chapters = GetCampaignChaptersById(campaignId);
    if (chapters == nullptr)
        return std::nullopt;
    for (std::size_t chapterIdx = 0; chapterIdx < chapters->Chapter.size(); ++chapterIdx)
    {
        const auto& missions = chapters->Chapter[chapterIdx].RefCamMission;
        // The first chapter that lists the mission wins. Both positions count from 0, so the third
        // mission of the second chapter gives 1 and 2.
        const auto found = std::find(missions.begin(), missions.end(), missionId);
        if (found != missions.end())
            return MissionIndex{static_cast<int>(chapterIdx), static_cast<int>(found - missions.begin())};
    }
    return std::nullopt;
}

// --- The mission flow

void CampaignManager::ResolveTaskNode(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                                      OnTaskResolved onSuccess, Action onFailure)
{
    // Handed on without an availability check, so a caller who needs one has to ask first. Both
    // callbacks are moved into the flow and are no longer held here.
    m_flow->ResolveTaskNode(campaignId, chapterIdx, missionIdx, difficultyIdx, std::move(onSuccess),
                            std::move(onFailure));
}

void CampaignManager::WatchMissionIntroCinematic(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                 int difficultyIdx, const CampaignMissionProto& missionProto,
                                                 Action onSuccess, Action onFailure, bool isFirstTime,
                                                 bool isPlayerExperienceQueue)
{
    m_flow->WatchMissionIntroCinematic(campaignId, chapterIdx, missionIdx, difficultyIdx, missionProto,
                                       std::move(onSuccess), std::move(onFailure), isFirstTime,
                                       isPlayerExperienceQueue);
}

// The entry point for the three trigger kinds registered in Subscribe. Triggers go on unfiltered,
// whether or not an encounter node is running.
void CampaignManager::TriggerAction(const Protos::Common::TriggerProto& triggerProto)
{
    m_flow->TriggerAction(triggerProto);
}

} // namespace Ruvadi::Progression::Campaign
