/*
 * Answers the five avatar calls on a fake game server by changing the player's records in the
 * server's world. Install collects the collectable ids from the templates and registers one
 * handler for the five codes. Handle then takes the lock, counts the call, lets a scripted status
 * win, and otherwise passes the request to the method for its code. The four profile methods share
 * one pattern: parse the request, copy the profile record, change the copy, put it back and send
 * the stored record as a changed item. The unlock adds collectable records instead of touching the
 * profile.
 */
#include "plugin/fakegame/FakeAvatarHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

constexpr std::string_view kCollectablePrefix = "AVCO_";

// A failing answer of code: the envelope and the typed reply both carry status, and nothing changes.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    // Despite its name this also builds the start of good answers: called with SUCCESS it sets
    // both statuses the same way, and the caller then adds the changed records. Each code has its
    // own reply message, hence the switch.
    MutatingAnswer answer;
    answer.Status = status;
    switch (code)
    {
    case FakeAvatarHandlers::kUpdateAvatar:
    {
        Rpc::UpdatePlayerAvatarResponseProto reply;
        reply.Status = status;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    case FakeAvatarHandlers::kSetAlias:
    {
        Rpc::SetAvatarAliasResponseProto reply;
        reply.Status = status;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    case FakeAvatarHandlers::kSetPresetIndex:
    {
        Rpc::SetPlayerAvatarPresetIndexResponseProto reply;
        reply.Status = status;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    case FakeAvatarHandlers::kUpdatePreset:
    {
        Rpc::UpdatePlayerAvatarPresetResponseProto reply;
        reply.Status = status;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    case FakeAvatarHandlers::kDevUnlockAllCollectables:
    {
        Rpc::DevUnlockAllCollectablesResponseProto reply;
        reply.Status = status;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    // A code outside the five gets the envelope status alone, with its typed reply left as
    // MutatingAnswer starts it.
    default:
        break;
    }
    return answer;
}

// Brings both spellings of an id to one form, so they compare equal: "AVCO_Hat" gives "Hat", and
// "Hat" stays as it is. An id shorter than the prefix is handled too, since substr from 0 just
// returns what there is. Only one leading prefix is removed.
std::string ShortId(std::string_view id)
{
    if (id.substr(0, kCollectablePrefix.size()) == kCollectablePrefix)
        id.remove_prefix(kCollectablePrefix.size());
    return std::string(id);
}

} // namespace

std::shared_ptr<FakeAvatarHandlers> FakeAvatarHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto avatars = std::make_shared<FakeAvatarHandlers>(server);
    for (const auto& entry : data.Templates)
    {
        // The envelope is parsed only to learn the template's kind. An entry that does not parse
        // is passed over and does not stop the install.
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (envelope &&
            envelope->MessageTypeCase() == Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase::AvatarCollectable)
            avatars->m_collectables.push_back(ShortId(entry.TemplateId));
    }
    // Each registered handler holds its own shared pointer, so the object lives on even if the
    // caller drops the returned one. The object itself keeps only a reference to the server, so
    // there is no ownership cycle, but the server must outlive it. The ids are filled in before
    // the first registration, as that write takes no lock.
    for (const auto code : {kUpdateAvatar, kSetAlias, kSetPresetIndex, kUpdatePreset, kDevUnlockAllCollectables})
        server.SetMutatingHandler(code, [avatars](std::int32_t asked, std::string_view request)
                                  { return avatars->Handle(asked, request); });
    return avatars;
}

void FakeAvatarHandlers::ScriptStatus(std::int32_t code, StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

void FakeAvatarHandlers::SetUnanswered(std::int32_t code, bool unanswered)
{
    m_server.SetUnanswered(code, unanswered);
}

std::string FakeAvatarHandlers::Profile() const
{
    return m_server.World()->Profile().ToByteArray();
}

std::size_t FakeAvatarHandlers::PortraitBytes() const
{
    std::lock_guard lock(m_lock);
    return m_portraitBytes;
}

// Calls that reached Handle are counted whatever their outcome, so a scripted failure or an ERR
// counts as well.
std::int32_t FakeAvatarHandlers::Answered(std::int32_t code) const
{
    std::lock_guard lock(m_lock);
    return static_cast<std::int32_t>(std::count(m_answered.begin(), m_answered.end(), code));
}

MutatingAnswer FakeAvatarHandlers::Handle(std::int32_t code, std::string_view request)
{
    // Held for the whole call, including the method chosen below. Those methods therefore touch
    // m_portraitBytes without locking, and must not lock m_lock themselves: a std::mutex cannot be
    // taken twice by one thread.
    std::lock_guard lock(m_lock);
    m_answered.push_back(code);
    // Comes before the dispatch, so a scripted call leaves the world and the portrait count as
    // they were.
    if (const auto scripted = m_script.Take(code))
        return Failing(code, *scripted);
    switch (code)
    {
    case kUpdateAvatar:
        return UpdateAvatar(request);
    case kSetAlias:
        return SetAlias(request);
    case kSetPresetIndex:
        return SetPresetIndex(request);
    case kUpdatePreset:
        return UpdatePreset(request);
    case kDevUnlockAllCollectables:
        return UnlockAll();
    default:
        return Failing(code, StatusCode::ERR);
    }
}

MutatingAnswer FakeAvatarHandlers::UpdateAvatar(std::string_view request)
{
    const auto asked = Rpc::UpdatePlayerAvatarRequestProto::ParseFrom(request);
    // A local copy: edits to it reach the world only through Put below, so an early return leaves
    // the held record unchanged.
    std::optional<RuvadiInventoryItemProto> profile = m_server.World()->Profile();
    if (!asked || !profile)
        return Failing(kUpdateAvatar, StatusCode::ERR);
    // Replaces the whole look; the alias and the saved presets in the same profile stay.
    profile->MutablePlayerProfile().AvatarData.Mutable().Avatar = *asked->NewPlayerAvatar;
    // Only the size of the image is kept. It is set after the checks, so a rejected save leaves
    // the earlier count, while a save with an empty image sets it to 0.
    m_portraitBytes = asked->Image.size();
    MutatingAnswer answer = Failing(kUpdateAvatar, StatusCode::SUCCESS);
    answer.ChangedItems.push_back(m_server.World()->Put(*profile));
    return answer;
}

MutatingAnswer FakeAvatarHandlers::SetAlias(std::string_view request)
{
    const auto asked = Rpc::SetAvatarAliasRequestProto::ParseFrom(request);
    std::optional<RuvadiInventoryItemProto> profile = m_server.World()->Profile();
    if (!asked || !profile)
        return Failing(kSetAlias, StatusCode::ERR);
    profile->MutablePlayerProfile().AvatarData.Mutable().Alias = asked->DesiredAlias;
    MutatingAnswer answer = Failing(kSetAlias, StatusCode::SUCCESS);
    answer.ChangedItems.push_back(m_server.World()->Put(*profile));
    return answer;
}

MutatingAnswer FakeAvatarHandlers::SetPresetIndex(std::string_view request)
{
    const auto asked = Rpc::SetPlayerAvatarPresetIndexRequestProto::ParseFrom(request);
    std::optional<RuvadiInventoryItemProto> profile = m_server.World()->Profile();
    // Valid slots are 0 to 7 with kMaxPresets at 8; index 8 is the first to fail.
    if (!asked || !profile || asked->PresetIndex >= kMaxPresets)
        return Failing(kSetPresetIndex, StatusCode::ERR);
    auto& held = profile->MutablePlayerProfile();
    // A slot never saved is empty: the look stays, and the client stores its parts into the slot.
    const Protos::PresetData preset =
        asked->PresetIndex < held.PresetData.size() ? held.PresetData[asked->PresetIndex] : Protos::PresetData{};
    held.ActivePresetIndex = asked->PresetIndex;
    // The test is on the parts and not on the index, so a slot that exists only as filler from
    // UpdatePreset's resize also keeps the current look.
    if (!preset.BodyPart.empty())
        held.AvatarData.Mutable().Avatar.Mutable().BodyPart = preset.BodyPart;
    // Built by hand, not with Failing, because this reply must carry the preset next to the
    // status.
    MutatingAnswer answer;
    answer.Status = StatusCode::SUCCESS;
    Rpc::SetPlayerAvatarPresetIndexResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    reply.PresetData = preset;
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems.push_back(m_server.World()->Put(*profile));
    return answer;
}

MutatingAnswer FakeAvatarHandlers::UpdatePreset(std::string_view request)
{
    const auto asked = Rpc::UpdatePlayerAvatarPresetRequestProto::ParseFrom(request);
    std::optional<RuvadiInventoryItemProto> profile = m_server.World()->Profile();
    if (!asked || !profile || asked->PresetIndex >= kMaxPresets)
        return Failing(kUpdatePreset, StatusCode::ERR);
    auto& presets = profile->MutablePlayerProfile().PresetData;
    // Grows the list just far enough: with one slot stored, saving index 3 makes four, and slots 1
    // and 2 are empty ones. The list never shrinks here, and the kMaxPresets check above keeps
    // this growth to eight slots.
    if (presets.size() <= asked->PresetIndex)
        presets.resize(asked->PresetIndex + 1);
    presets[asked->PresetIndex] = *asked->PresetData;
    MutatingAnswer answer = Failing(kUpdatePreset, StatusCode::SUCCESS);
    answer.ChangedItems.push_back(m_server.World()->Put(*profile));
    return answer;
}

MutatingAnswer FakeAvatarHandlers::UnlockAll()
{
    MutatingAnswer answer = Failing(kDevUnlockAllCollectables, StatusCode::SUCCESS);
    // Starts with the ids already held, shortened like those in m_collectables, so a record stored
    // with the prefix still counts as owned.
    std::set<std::string> owned;
    for (const auto& held : m_server.World()->All(RuvadiInventoryItemProto::TypeOneofCase::PlayerAvatarCollectable))
        owned.insert(ShortId(held.PlayerAvatarCollectable().RefAvcoId));
    for (const std::string& id : m_collectables)
    {
        // The insert is both test and mark: it fails for an id the player owns and for one
        // repeated among the templates, so one call adds an id at most once. With everything owned
        // the answer is SUCCESS with no changed items.
        if (!owned.insert(id).second)
            continue;
        RuvadiInventoryItemProto record;
        record.MutablePlayerAvatarCollectable().RefAvcoId = id;
        answer.ChangedItems.push_back(m_server.World()->Put(record));
    }
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
