/*
 * Answers the campaign mission calls from two sources: template maps that Install fills once, and
 * progress records fetched from the world anew for each call. Handle and SettleEncounter are the
 * two ways in. Both take m_lock, call ReadProgress and validate the position with Check before
 * Entry or Record changes m_progress. KeepProgress then writes the record back to the world, and a
 * change that skips it is lost at the next ReadProgress. The helpers take no lock of their own,
 * and several dereference lookups that only a passed Check makes valid.
 */
#include "plugin/fakegame/FakeCampaignHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/CampaignProgress.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Gmt::CampaignMissionProto;
using Protos::Inventory::MissionProgress;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;
using NodeKind = CampaignMissionProto::NodeTypeOneofCase;

constexpr std::string_view kCampaignPrefix = "CA_";
constexpr std::string_view kChaptersPrefix = "CAC_";
constexpr std::string_view kMissionPrefix = "CAM_";
constexpr std::string_view kRewardBoxPrefix = "RB_";

// Gives null for a negative or too large index, so indices from a request can be passed in
// untested. With a list of 3, index 2 gives the last element, while 3 and -1 give null. The
// pointer points into the list and lasts only while the list is unchanged.
template <class T> const T* At(const std::vector<T>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// Whether the node has an element at difficulty d (a cinematic exists at Normal only).
bool ExistsAt(const CampaignMissionProto& mission, int d)
{
    // Encounter, reward and task nodes exist at as many difficulties as their list has entries:
    // with two entries, 0 and 1 pass and 2 does not. A negative d fails in every branch, which
    // lets later code cast the difficulty to an index.
    switch (mission.NodeTypeCase())
    {
    case NodeKind::Cinematic:
        return d == 0;
    case NodeKind::Encounter:
        return At(mission.Encounter().EncounterDifficulty, d) != nullptr;
    case NodeKind::Reward:
        return At(mission.Reward().RewardDifficulty, d) != nullptr;
    case NodeKind::Task:
        return At(mission.Task().TaskDifficulty, d) != nullptr;
    default:
        return false;
    }
}

// The reward box the completion grants; empty for an encounter node, whose fight gives its own rewards.
std::string RewardBoxOf(const CampaignMissionProto& mission, int d)
{
    // Indexes the difficulty lists without a bounds check, so ExistsAt must have passed for the
    // same mission and d. Record meets this because its callers run Check first.
    switch (mission.NodeTypeCase())
    {
    case NodeKind::Cinematic:
        return mission.Cinematic().RefRbRewardBox;
    case NodeKind::Reward:
        return mission.Reward().RewardDifficulty[static_cast<std::size_t>(d)].RefRbRewardBox;
    case NodeKind::Task:
        return mission.Task().TaskDifficulty[static_cast<std::size_t>(d)].RefRbRewardBox;
    default:
        return {};
    }
}

// The node's kind is not known here, so either mark counts: Record claims the task reward on a
// task node and sets the completed flag on the others.
bool IsDone(const MissionProgress* entry)
{
    using Protos::Inventory::NodeCompletion;
    return Protos::Inventory::IsMissionComplete(entry, NodeCompletion::ByCompletedFlag) ||
           Protos::Inventory::IsMissionComplete(entry, NodeCompletion::ByTaskReward);
}

template <class Reply> MutatingAnswer Answering(StatusCode status)
{
    // The typed reply repeats the envelope's status. No changed items are attached, so a caller
    // with records to report adds them afterwards.
    MutatingAnswer answer;
    answer.Status = status;
    Reply reply;
    reply.ErrorStatus = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace

// Sorts the templates into maps keyed by the id without its prefix, so "CAM_Intro" is stored as
// "Intro", the form the later lookups use.
std::shared_ptr<FakeCampaignHandlers> FakeCampaignHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto handlers = std::make_shared<FakeCampaignHandlers>(server);
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const std::string_view id = entry.TemplateId;
        using Case = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
        // Message type and prefix must both fit, or the template is left out. Of a reward box only
        // the vault items are kept, so a box without them gets no map entry and grants nothing in
        // Record.
        if (envelope->MessageTypeCase() == Case::Campaign && id.starts_with(kCampaignPrefix))
            handlers->m_chaptersOf[std::string(id.substr(kCampaignPrefix.size()))] =
                envelope->Campaign().RefCacChapters;
        else if (envelope->MessageTypeCase() == Case::CampaignChapters && id.starts_with(kChaptersPrefix))
            handlers->m_chapters[std::string(id.substr(kChaptersPrefix.size()))] = envelope->CampaignChapters();
        else if (envelope->MessageTypeCase() == Case::CampaignMission && id.starts_with(kMissionPrefix))
            handlers->m_missions[std::string(id.substr(kMissionPrefix.size()))] = envelope->CampaignMission();
        else if (envelope->MessageTypeCase() == Case::RewardBox && id.starts_with(kRewardBoxPrefix))
            for (const auto& item : envelope->RewardBox().Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
                    item.Item().TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                    handlers->m_boxes[std::string(id.substr(kRewardBoxPrefix.size()))].emplace_back(
                        item.Item().PlayerVaultItem().RefViId, item.Item().PlayerVaultItem().Quantity);
    }
    // Each lambda holds a shared_ptr, so the handlers live as long as the server keeps one of
    // them, even when the caller drops the returned pointer.
    for (const auto code : {kResolveCampaignMission, kActivateCampaignMission})
        server.SetMutatingHandler(code, [handlers](std::int32_t asked, std::string_view request)
                                  { return handlers->Handle(asked, request); });
    return handlers;
}

std::optional<Protos::Inventory::PlayerCampaignProgress>
FakeCampaignHandlers::Progress(std::string_view campaignId) const
{
    // Asks the world and not m_progress, which is a working copy and stays as the last call left
    // it.
    const auto held =
        m_server.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::PlayerCampaignProgress, campaignId);
    if (!held)
        return std::nullopt;
    return held->PlayerCampaignProgress();
}

void FakeCampaignHandlers::ReadProgress()
{
    // Emptying first drops what the last call left behind, including records the world no longer
    // holds.
    m_progress.clear();
    for (const auto& held : m_server.World()->All(RuvadiInventoryItemProto::TypeOneofCase::PlayerCampaignProgress))
        m_progress[held.PlayerCampaignProgress().Id] = held.PlayerCampaignProgress();
}

// Needs the campaign to be in m_progress already, since operator[] would otherwise insert an empty
// record and store that. Both callers go through Entry first.
std::string FakeCampaignHandlers::KeepProgress(const std::string& campaignId)
{
    RuvadiInventoryItemProto record;
    record.SetPlayerCampaignProgress(m_progress[campaignId]);
    return m_server.World()->Put(record);
}

// Walks from campaign to chapters template to chapter to mission name and gives null as soon as
// one step finds nothing. Chapter 1, mission 2 is the third name of the second chapter. The result
// points into m_chapters, which is not written after Install.
const std::string* FakeCampaignHandlers::MissionId(const Position& at) const
{
    const auto chaptersOf = m_chaptersOf.find(at.CampaignId);
    if (chaptersOf == m_chaptersOf.end())
        return nullptr;
    const auto chapters = m_chapters.find(chaptersOf->second);
    if (chapters == m_chapters.end())
        return nullptr;
    const auto* chapter = At(chapters->second.Chapter, at.ChapterIdx);
    return chapter != nullptr ? At(chapter->RefCamMission, at.MissionIdx) : nullptr;
}

const CampaignMissionProto* FakeCampaignHandlers::Mission(const Position& at) const
{
    const auto* id = MissionId(at);
    if (id == nullptr)
        return nullptr;
    // A chapter can list a mission that has no template. The position then has an id but no
    // mission, and Check refuses it.
    const auto found = m_missions.find(*id);
    return found != m_missions.end() ? &found->second : nullptr;
}

// Takes campaign and difficulty from at, but the chapter and mission from the other arguments, so
// that Check can ask about a parent in another chapter. A campaign without a record counts as not
// complete.
bool FakeCampaignHandlers::Complete(const Position& at, std::string_view missionId, int chapterIdx) const
{
    const auto record = m_progress.find(at.CampaignId);
    const auto* chapter = record != m_progress.end()
                              ? Protos::Inventory::FindChapter(&record->second, at.DifficultyIdx, chapterIdx)
                              : nullptr;
    return chapter != nullptr && IsDone(Protos::Inventory::FindMissionByName(*chapter, missionId));
}

// An empty result means the node is open, so testing it for true means refused. A node already
// complete passes here; Handle tests for that separately.
std::optional<StatusCode> FakeCampaignHandlers::Check(const Position& at) const
{
    const auto* mission = Mission(at);
    if (mission == nullptr || !ExistsAt(*mission, at.DifficultyIdx))
        return StatusCode::ERR_INVALID_CAMPAIGN;
    // These lookups and the chapter index need no tests, because a non-null Mission has already
    // gone through the same steps.
    const auto chapters = m_chapters.find(m_chaptersOf.find(at.CampaignId)->second);
    const auto& own = chapters->second.Chapter[static_cast<std::size_t>(at.ChapterIdx)].RefCamMission;
    for (const auto& parent : mission->ParentMission)
    {
        const bool inOwnChapter = std::find(own.begin(), own.end(), parent.RefCamParent) != own.end();
        if (parent.Required && !Complete(at, parent.RefCamParent, inOwnChapter ? at.ChapterIdx : at.ChapterIdx - 1))
            return StatusCode::ERR_INVALID_CAMPAIGN;
    }
    return std::nullopt;
}

// Grows each list up to the index asked, so that places in the record match places in the
// template: mission 2 in an empty chapter makes entries 0, 1 and 2, and only entry 2 gets an id.
// The position must have passed Check, as a negative index would skip the loops and still be used.
// The reference holds until the mission list grows again.
MissionProgress& FakeCampaignHandlers::Entry(const Position& at)
{
    auto& record = m_progress[at.CampaignId];
    record.Id = at.CampaignId;
    while (static_cast<int>(record.CampaignProgress.size()) <= at.DifficultyIdx)
        record.CampaignProgress.emplace_back().Difficulty =
            static_cast<Protos::Inventory::Difficulty>(record.CampaignProgress.size() - 1);
    auto& difficulty = record.CampaignProgress[static_cast<std::size_t>(at.DifficultyIdx)];
    while (static_cast<int>(difficulty.ChapterProgress.size()) <= at.ChapterIdx)
        difficulty.ChapterProgress.emplace_back();
    auto& chapter = difficulty.ChapterProgress[static_cast<std::size_t>(at.ChapterIdx)];
    while (static_cast<int>(chapter.MissionProgress.size()) <= at.MissionIdx)
        chapter.MissionProgress.emplace_back();
    auto& entry = chapter.MissionProgress[static_cast<std::size_t>(at.MissionIdx)];
    entry.Id = *MissionId(at);
    return entry;
}

// A null rewards skips the reward box altogether, as SettleEncounter wants. The returned list has
// the vault records first and the campaign record last.
std::vector<std::string> FakeCampaignHandlers::Record(const Position& at,
                                                      std::vector<Rpc::RewardBoxResultsProto>* rewards)
{
    const auto& mission = *Mission(at);
    const bool claimsTask = mission.NodeTypeCase() == NodeKind::Task;
    auto& entry = Entry(at);
    if (claimsTask)
    {
        auto& task = entry.MutableTaskProgress();
        // Raises the progress to at least 1 without lowering it: 0 becomes 1 and 3 stays 3.
        task.Progress = std::max(task.Progress, 1);
        task.RewardClaimed = true;
    }
    else
        entry.SetCompleted(true);

    std::vector<std::string> changed;
    auto& chapter = m_progress[at.CampaignId]
                        .CampaignProgress[static_cast<std::size_t>(at.DifficultyIdx)]
                        .ChapterProgress[static_cast<std::size_t>(at.ChapterIdx)];
    const auto chapters = m_chapters.find(m_chaptersOf.find(at.CampaignId)->second);
    const auto& ids = chapters->second.Chapter[static_cast<std::size_t>(at.ChapterIdx)].RefCamMission;
    // Computed after the node is marked, so the node itself counts. Nodes without a template or
    // absent at this difficulty count as done, or they would keep the chapter open for good: at
    // difficulty 1, a chapter of one cinematic and one task completes with the task alone.
    chapter.Completed = std::all_of(ids.begin(), ids.end(),
                                    [&](const std::string& id)
                                    {
                                        const auto found = m_missions.find(id);
                                        return found == m_missions.end() ||
                                               !ExistsAt(found->second, at.DifficultyIdx) ||
                                               Complete(at, id, at.ChapterIdx);
                                    });

    if (rewards != nullptr)
    {
        const std::string box = RewardBoxOf(mission, at.DifficultyIdx);
        // At most one result is added, which is why Handle reads only the first.
        if (const auto items = m_boxes.find(box); !box.empty() && items != m_boxes.end())
        {
            auto& result = rewards->emplace_back();
            result.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
            // The keys of m_boxes have no prefix, so it is put back here: "Small" is reported as
            // "RB_Small".
            result.RefRbRewardBox = std::string(kRewardBoxPrefix) + box;
            for (const auto& [itemId, quantity] : items->second)
            {
                RuvadiInventoryItemProto awarded;
                awarded.MutablePlayerVaultItem().RefViId = itemId;
                awarded.MutablePlayerVaultItem().Quantity = quantity;
                result.Reward.emplace_back().Item = std::move(awarded);
                changed.push_back(m_server.World()->AddToVault(itemId, quantity));
            }
        }
    }
    changed.push_back(KeepProgress(at.CampaignId));
    return changed;
}

// Winning again at a completed node is not refused: it is recorded once more and the campaign
// record is returned again.
std::vector<std::string> FakeCampaignHandlers::SettleEncounter(const Protos::Common::EncounterSource& source,
                                                               Rpc::SuccessLevel level)
{
    if (source.SourceTypeCase() != Protos::Common::EncounterSource::SourceTypeOneofCase::Campaign ||
        level == Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE || level == Rpc::SuccessLevel::SUCCESSLEVEL_UNSET)
        return {};
    const auto& campaign = source.Campaign();
    const Position at{campaign.CampaignId, campaign.ChapterIdx, campaign.MissionIdx, campaign.DifficultyIdx};
    std::lock_guard lock(m_lock);
    ReadProgress();
    const auto* mission = Mission(at);
    // The kind test keeps a fight from completing a cinematic, reward or task node that its source
    // names.
    if (mission == nullptr || mission->NodeTypeCase() != NodeKind::Encounter || Check(at))
        return {};
    return Record(at, nullptr);
}

// A scripted transport failure comes first, then a scripted status, then the real checks. A
// scripted answer is thus given even to a request that does not parse, and it changes no progress.
MutatingAnswer FakeCampaignHandlers::Handle(std::int32_t code, std::string_view request)
{
    const bool resolving = code == kResolveCampaignMission;
    const std::string_view method = resolving ? "RESOLVE_CAMPAIGN_MISSION" : "ACTIVATE_CAMPAIGN_MISSION";
    std::lock_guard lock(m_lock);
    ReadProgress();
    // Writes the call line as well as building the reply, so each path may use it only once. A
    // successful resolve builds its own reply because that also carries rewards.
    const auto answering = [&](StatusCode status, const std::string& id)
    {
        m_server.AddCallLine(method, id, Protocol::EnumNameOrNumber(status));
        return resolving ? Answering<Rpc::CompleteCampaignMissionNodeResponseProto>(status)
                         : Answering<Rpc::ActivateCampaignMissionNodeResponseProto>(status);
    };
    // Both requests carry the same four fields.
    const auto asked = Rpc::CompleteCampaignMissionNodeRequestProto::ParseFrom(request);
    Position at;
    if (asked)
        at = {asked->CampaignId, asked->ChapterIdx, asked->MissionIdx, asked->DifficultyIdx};
    const auto* missionId = asked ? MissionId(at) : nullptr;
    const std::string id = missionId != nullptr ? *missionId : std::string("(unknown)");
    if (TakeTransportFailure(code))
    {
        m_server.AddCallLine(method, id, "transport failure");
        return TransportFailure();
    }
    if (const auto scripted = TakeStatus(code))
        return answering(*scripted, id);
    // Tested before Check, which would otherwise judge the default position.
    if (!asked)
        return answering(StatusCode::ERR, id);
    if (const auto refused = Check(at))
        return answering(*refused, id);

    if (!resolving)
    {
        // Activation can be repeated and is accepted on a completed node too, since only resolving
        // tests Complete.
        Entry(at).Activated = true;
        auto answer = answering(StatusCode::SUCCESS, id);
        answer.ChangedItems.push_back(KeepProgress(at.CampaignId));
        return answer;
    }
    // Check has passed, so id is the mission's real name here and not "(unknown)". Refusing before
    // Record keeps the box from being granted twice.
    if (Complete(at, id, at.ChapterIdx))
        return answering(StatusCode::ERR_CAMPAIGN_MISSION_REWARD_ALREADY_CLAIMED, id);
    std::vector<Rpc::RewardBoxResultsProto> rewards;
    auto changed = Record(at, &rewards);
    m_server.AddCallLine(method, id, Protocol::EnumNameOrNumber(StatusCode::SUCCESS));
    MutatingAnswer answer;
    Rpc::CompleteCampaignMissionNodeResponseProto reply;
    reply.ErrorStatus = StatusCode::SUCCESS;
    if (!rewards.empty())
        reply.Rewards.Mutable() = std::move(rewards.front());
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems = std::move(changed);
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
