#pragma once
// The game server's answers behind our plug-in stand-in: settings download, get-or-create player, code names,
// the paged template download, the inventory, player location, a generic answer for every other
// inventory-changing call (unwraps MutatingRPCRequest, answers MutatingRPCResponse), and pushes of SAS_UPDATE
// batches. Installed through the stand-in's control export. The stand-in calls the answers on the thread that sends
// the RPC (the client's main thread), while pushes and tests may come from others, so the player state is locked.
// Like a real server it reads requests strictly: a request in the wrong envelope for its method is refused with
// an action error. The player's records are the world's (FakeWorld), which every handler family reads and changes:
// the changes an answer or a push carries to the client are applied to the world as they go out, so what the client
// holds and what the world holds are the same records, and a whole inventory is the world's.
//
//     auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
//     FakeGameServer game(control, std::move(*data));      // or with a world opened on the data folder
//     game.Install();

#include "core/Result.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/platform/Inventory.msg.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeAllowanceHandlers;
class FakeAvatarHandlers;
class FakeCampaignHandlers;
class FakeExperienceQueueHandlers;
class FakeChoiceHandlers;
class FakeHeroicChoiceHandlers;
class FakeIncidentHandlers;
class FakeRiftRescueHandlers;
class FakeCinematicHandlers;
class FakeCombatHandlers;
class FakeCraftHandlers;
class FakeEconomyHandlers;
class FakeVaultHandlers;
class FakeStoreSlotHandlers;
class FakeHeroHandlers;
class FakeLocalMapHandlers;
class FakeMessageHandlers;
class FakeMissionHandlers;
class FakePlayerSettingsHandlers;
class FakeTeamUpHandlers;
class FakeTutorialHandlers;
class FakeWorld;

// The fixture data of the fake: templates and a new player's records, read from encoded files.
struct FakeGameData
{
    struct Template
    {
        std::string TemplateId;
        std::string Data; // a serialized RuvadiGMTProto
    };
    std::vector<Template> Templates;
    std::vector<std::string> InventoryItems; // serialized RuvadiInventoryItemProto records

    // The folder the build encodes the fixtures into.
    [[nodiscard]] static std::string DefaultFolder();
    // Reads "Templates.bin" and "Inventory.bin" from the folder; a missing or corrupt file is an error.
    [[nodiscard]] static Core::Result<FakeGameData> Load(const std::string& folder);
};

// What the generic handler answers for one inventory-changing call.
struct MutatingAnswer
{
    Protos::StatusCode Status = Protos::StatusCode::SUCCESS;
    std::vector<std::string> ChangedItems; // serialized RuvadiInventoryItemProto records
    std::string TypedReply;                // the serialized typed response
    // A success whose reply carries no delta bytes at all (not even an empty delta).
    bool OmitDelta = false;
    std::vector<std::string> DeletedKeys; // serialized RuvadiInventoryKeyProto keys, deleted after the changes
    // The call fails in transport (a server error for the RPC): the client gets no reply and nothing changes.
    bool FailInTransport = false;
};

// How much of the template download one page holds: at most MaxTemplates templates and at most MaxBytes of template
// ids and data together, whichever comes first, as a real server bounds its pages by count and by size. A template
// larger than MaxBytes still goes, alone on its page, so every download ends.
struct TemplatePageSize
{
    std::int32_t MaxTemplates = 100;
    std::size_t MaxBytes = 512 * 1024;
};

// A later template batch the server publishes: what changed since the batch before it.
struct TemplateBatch
{
    std::int64_t BatchId = 0;
    std::vector<FakeGameData::Template> Changed; // replaced or added
    std::vector<std::string> Deleted;            // template ids
    std::vector<std::int32_t> Experiments;
};

class FakeGameServer
{
public:
    // A feature's answer: the code and the unwrapped request bytes to the answer.
    using MutatingHandler = std::function<MutatingAnswer(std::int32_t code, std::string_view request)>;

    static constexpr const char* kSettingsSha1 = "fake-settings-1";
    // The portrait fields of the global settings. The CDN base is the fake web side's once the backend knows it.
    static constexpr const char* kDefaultPortraitCdnUrlBase = "https://cdn.localhost/";
    static constexpr const char* kPortraitBucket = "portraits";
    static constexpr const char* kPortraitSuffix = ".png";

    // Serves world, or a world in memory grown from data's records when none is given.
    FakeGameServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeGameData data,
                   std::shared_ptr<FakeWorld> world = nullptr);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Registers the answers for the main road's calls and the generic answer for every inventory-changing method.
    void Install();
    // The methods whose requests this server expects in the mutating envelope: its own statement, kept apart from
    // the client's request table so a wrong client row shows as a refused call.
    [[nodiscard]] static std::span<const Protos::Method> MutatingMethods();
    // The answers to the hero calls (set by Install).
    [[nodiscard]] FakeHeroHandlers& Heroes() { return *m_heroes; }
    // The answers to the message calls (set by Install).
    [[nodiscard]] FakeMessageHandlers& Messages() { return *m_messages; }
    // The answers to the player's choices: quests, realities, consumables, ability loadouts (set by Install).
    [[nodiscard]] FakeChoiceHandlers& Choices() { return *m_choices; }
    // The answer to the heroic choices' resolve (set by Install).
    [[nodiscard]] FakeHeroicChoiceHandlers& HeroicChoices() { return *m_heroicChoices; }
    [[nodiscard]] FakeIncidentHandlers& Incidents() { return *m_incidents; }
    [[nodiscard]] FakeRiftRescueHandlers& RiftRescues() { return *m_riftRescues; }
    // The answer to the cinematic completion report (set by Install).
    [[nodiscard]] FakeCinematicHandlers& Cinematics() { return *m_cinematics; }
    // The answers to the free-key allowance calls (set by Install).
    [[nodiscard]] FakeAllowanceHandlers& Allowances() { return *m_allowances; }
    // The answer to the player settings call (set by Install).
    [[nodiscard]] FakePlayerSettingsHandlers& PlayerSettings() { return *m_playerSettings; }
    // The team-up calls (450 to 454) and their broadcasts.
    [[nodiscard]] FakeTeamUpHandlers& TeamUp() { return *m_teamUp; }
    // The answer to the device-side map entities' poll (set by Install).
    [[nodiscard]] FakeLocalMapHandlers& LocalMap() { return *m_localMap; }
    // The answers to the fight calls and the faction-base reports (set by Install).
    [[nodiscard]] FakeCombatHandlers& Combat() { return *m_combat; }
    // The answers to the briefcase and beacon openings (set by Install).
    [[nodiscard]] FakeEconomyHandlers& Economy() { return *m_economy; }
    // The answers to the vault screens' discards and expansions (set by Install).
    [[nodiscard]] FakeVaultHandlers& VaultScreens() { return *m_vaultScreens; }
    // The answers to the slot store's refresh and purchase (set by Install).
    [[nodiscard]] FakeStoreSlotHandlers& StoreSlots() { return *m_storeSlots; }
    // The player's records and the server's own records of the player, which every handler reads and changes.
    [[nodiscard]] const std::shared_ptr<FakeWorld>& World() const { return m_world; }
    // The answers to the avatar calls (set by Install).
    [[nodiscard]] FakeAvatarHandlers& Avatars() { return *m_avatars; }
    // The answers to the avatar collectable crafts: training tiers and blueprints (set by Install).
    [[nodiscard]] FakeCraftHandlers& Crafts() { return *m_crafts; }
    // The answer to the tutorial completion (set by Install).
    [[nodiscard]] FakeTutorialHandlers& Tutorials() { return *m_tutorials; }
    // The answers to the campaign mission calls (set by Install).
    [[nodiscard]] FakeCampaignHandlers& Campaigns() { return *m_campaigns; }
    // The answer to the resolve of a player experience queue (set by Install).
    [[nodiscard]] FakeExperienceQueueHandlers& ExperienceQueues() { return *m_experienceQueues; }
    // The answers to the daily missions and the consumption that shortens an away mission (set by Install).
    [[nodiscard]] FakeMissionHandlers& Missions() { return *m_missions; }
    // The lines the feature handlers leave for each call they answered, "fake game: {METHOD} {id} -> {status}", for
    // the app to print in order; any thread.
    void AddCallLine(std::string_view method, std::string_view id, std::string_view status);
    [[nodiscard]] std::vector<std::string> TakeCallLines();
    // The base the settings give for portraits ("https://127.0.0.1:{port}/" for the fake web side); any thread.
    void SetPortraitCdnUrlBase(std::string base);
    [[nodiscard]] std::string PortraitCdnUrlBase() const;
    // While unanswered, every call holding code times out on each attempt the plug-in makes (the server never sees
    // it), so the client's call ends without a reply; false answers again. Any thread.
    void SetUnanswered(std::int32_t code, bool unanswered);
    // Replaces the generic answer of one inventory-changing code.
    void SetMutatingHandler(std::int32_t code, MutatingHandler handler);
    // The answer installed for code (empty for the generic one), for a handler that takes over some of its calls.
    [[nodiscard]] MutatingHandler Handler(std::int32_t code) const;
    // The player the fake makes, and the one team-mate of its fixture team-up (the inventory's ActiveTeamUpProto).
    // The team-mates of the player's team-up now (FakeTeamUpHandlers::TeamMateIds) send location broadcasts that
    // follow each reported player position, 15 m east of it for the first, 15 m more for each next; the second
    // report also brings one broadcast that names the player.
    static constexpr const char* kFakePlayerId = "fake-player-1";
    static constexpr const char* kTeamMateId = "fake-mate-1";
    static constexpr double kTeamMateEastM = 15.0;
    static constexpr int kOwnIdBroadcastAt = 2;

    // Sends one batch of pushes (method 520); each update's delta is stamped with the server's inventory time.
    void Push(const std::vector<Protos::MutatingSasUpdate>& updates);
    // Pushes one update whose delta holds the changed records and deleted keys (serialized), on the server's next
    // inventory time after the last one it sent, as the server does when the player's state changes on its side;
    // the update may carry a push message of its own, which arrives with the delta.
    void PushRecords(const std::vector<std::string>& items, const std::vector<std::string>& deletedKeys,
                     Protos::MutatingSasUpdate update = {});
    // Makes batch the current one: a download from the batch before gets only its changes (deletions on the last
    // page), one from 0 the whole new set, one from the current batch COMPLETE with nothing, any other basis
    // INVALID_BASIS_BATCH_ID.
    void PublishTemplateBatch(TemplateBatch batch);
    [[nodiscard]] std::int64_t TemplateBatchId() const;
    // The batch follows the templates this build serves, as the world keeps them: the world remembers the batch and
    // a digest of its templates (server record kTemplateBatchRecord), and templates that differ from the remembered
    // ones are the next batch, with no changes from the one before, so a client whose cache holds older templates
    // downloads them all again rather than keeping them for the same batch id. A world without the record starts at
    // kFirstTemplateBatchId, or at the batch after it when an earlier world stood in its place (its client's cache
    // may hold any templates). Call once, before the first download is answered.
    void FollowTemplatesInWorld(bool earlierWorldExisted);
    static constexpr std::int64_t kFirstTemplateBatchId = 7001;
    static constexpr std::string_view kTemplateBatchRecord = "template-batch";
    // The statuses the next code-name calls answer, in order, whatever they ask for; then the usual rules.
    void ScriptCodenameStatuses(std::vector<Protos::Rpc::SetCodenameResponseProto_Status> statuses);

    // The page size of the template download from now on; a count below 1 counts as 1. Any thread.
    void SetTemplatePageSize(TemplatePageSize size);
    [[nodiscard]] TemplatePageSize PageSize() const;
    // The end of the page that starts at offset (within list): past offset, the templates that fit the size.
    [[nodiscard]] static std::size_t TemplatePageEnd(std::span<const FakeGameData::Template> list, std::size_t offset,
                                                     TemplatePageSize size);
    // The pages a whole download of list takes at that size (1 for an empty list: its COMPLETE).
    [[nodiscard]] static std::size_t TemplatePageCount(std::span<const FakeGameData::Template> list,
                                                       TemplatePageSize size);

    // The templates the server hands out now and the fixture's records (the player's are the world's); any thread.
    [[nodiscard]] FakeGameData Data() const;
    [[nodiscard]] std::int64_t InventoryTime() const;
    [[nodiscard]] std::string Codename() const;
    [[nodiscard]] std::int32_t LocationUpdates() const;
    // Calls refused because their request did not have the form the method takes.
    [[nodiscard]] std::int32_t RefusedCalls() const;

private:
    void PushTeamMateLocations(const Protos::Rpc::UpdatePlayerLocationRequestProto& player, int updateNumber);

    static std::int32_t Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::int32_t Answer(std::int32_t method, std::string_view body, std::string& reply);
    // Counts a refused call and returns the status that refuses it.
    [[nodiscard]] std::int32_t Refuse();
    [[nodiscard]] std::string AnswerSettings(std::string_view body) const;
    [[nodiscard]] std::string AnswerPlayer(std::string_view body);
    [[nodiscard]] std::string AnswerCodename(std::string_view body);
    [[nodiscard]] std::string AnswerTemplates(std::string_view body) const;
    [[nodiscard]] std::string AnswerInventory() const;
    // Writes the envelope of the answer to reply and returns the RPC's status.
    [[nodiscard]] std::int32_t AnswerMutating(std::int32_t code, std::string_view body, std::string& reply);
    // Applies the changed records and deleted keys to the world and answers them as one delta on the server's next
    // inventory time (the same one when nothing changed): against the client's time stamp sinceMillis, or, when it
    // is 0 (the client holds nothing yet), the whole inventory of the world. Under the lock.
    [[nodiscard]] std::string Delta(std::int64_t sinceMillis, const std::vector<std::string>& items,
                                    const std::vector<std::string>& deletedKeys = {});
    // The player the server keeps in the world; none before the player was made.
    [[nodiscard]] std::optional<Protos::ClientPlayerProto> PlayerLocked() const;

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeGameData m_data;
    std::shared_ptr<FakeWorld> m_world;
    mutable std::mutex m_lock;
    std::map<std::int32_t, MutatingHandler> m_handlers;
    std::shared_ptr<FakeHeroHandlers> m_heroes;
    std::shared_ptr<FakeMessageHandlers> m_messages;
    std::shared_ptr<FakeChoiceHandlers> m_choices;
    std::shared_ptr<FakeHeroicChoiceHandlers> m_heroicChoices;
    std::shared_ptr<FakeIncidentHandlers> m_incidents;
    std::shared_ptr<FakeRiftRescueHandlers> m_riftRescues;
    std::shared_ptr<FakeCinematicHandlers> m_cinematics;
    std::shared_ptr<FakeTutorialHandlers> m_tutorials;
    std::shared_ptr<FakeAllowanceHandlers> m_allowances;
    std::shared_ptr<FakePlayerSettingsHandlers> m_playerSettings;
    std::shared_ptr<FakeTeamUpHandlers> m_teamUp;
    std::shared_ptr<FakeLocalMapHandlers> m_localMap;
    std::shared_ptr<FakeCombatHandlers> m_combat;
    std::shared_ptr<FakeAvatarHandlers> m_avatars;
    std::shared_ptr<FakeCraftHandlers> m_crafts;
    std::shared_ptr<FakeCampaignHandlers> m_campaigns;
    std::shared_ptr<FakeExperienceQueueHandlers> m_experienceQueues;
    std::shared_ptr<FakeMissionHandlers> m_missions;
    std::mutex m_callLinesLock; // apart from m_lock: handlers add lines while they hold their own locks
    std::vector<std::string> m_callLines;
    std::shared_ptr<FakeEconomyHandlers> m_economy;
    std::shared_ptr<FakeVaultHandlers> m_vaultScreens;
    std::shared_ptr<FakeStoreSlotHandlers> m_storeSlots;
    std::vector<std::int32_t> m_installed;
    std::set<std::int32_t> m_unanswered; // codes whose calls time out (under the lock)
    std::int64_t m_templateBatchId = kFirstTemplateBatchId;
    std::int64_t m_previousTemplateBatchId = -1; // none
    std::vector<FakeGameData::Template> m_batchChanged;
    std::vector<std::string> m_batchDeleted;
    TemplatePageSize m_pageSize;
    std::vector<std::int32_t> m_experiments;
    std::vector<Protos::Rpc::SetCodenameResponseProto_Status> m_codenameScript;
    std::string m_unmadeCodename; // a scripted name given before the player is made, which it is made with
    std::int32_t m_locationUpdates = 0;
    std::int32_t m_refused = 0;
    std::string m_portraitCdnUrlBase = kDefaultPortraitCdnUrlBase;
};

} // namespace Ruvadi::Plugin::FakeGame
