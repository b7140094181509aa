/*
 * Serves four hero request codes by reading and changing the server's world. Install registers one
 * shared handler object for the codes, and Handle is the single entry: it takes the lock, lets a
 * scripted status pre-empt the call and otherwise passes the request to the method for its code.
 * Each of those methods parses its request, turns a parse failure into a Failing answer, and
 * otherwise returns a typed reply with the changed records. Loadout, Unlock and SetLevel write
 * through the world's Put, while ChangeInventory only copies records from the request into the
 * answer.
 */
#include "plugin/fakegame/FakeHeroHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
using Kind = RuvadiInventoryItemProto::TypeOneofCase;
namespace Rpc = Protos::Rpc;

// A failing answer of code: the envelope and the typed reply both carry status, and nothing changes.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    // The reply type and the pointer to its status member are both deduced, so one lambda fills
    // replies that share no base class.
    const auto typed = [&answer, status](auto reply, auto field)
    {
        reply.*field = status;
        answer.TypedReply = reply.ToByteArray();
    };
    switch (code)
    {
    case FakeHeroHandlers::kUpdateLoadout:
        typed(Rpc::UpdateCharacterLoadoutResponseProto{}, &Rpc::UpdateCharacterLoadoutResponseProto::Status);
        break;
    case FakeHeroHandlers::kDevUnlock:
        typed(Rpc::DevUnlockCharacterResponseProto{}, &Rpc::DevUnlockCharacterResponseProto::Status);
        break;
    case FakeHeroHandlers::kDevSetLevel:
        typed(Rpc::DevSetCharacterLevelResponseProto{}, &Rpc::DevSetCharacterLevelResponseProto::Status);
        break;
    // The inventory change also lands here: its failure shows in the envelope's Status only, with
    // no typed reply built.
    default:
        break;
    }
    return answer;
}

} // namespace

std::shared_ptr<FakeHeroHandlers> FakeHeroHandlers::Install(FakeGameServer& server, const FakeGameData&)
{
    // Each registered closure copies this pointer, so the handlers live as long as the server
    // keeps one of the closures.
    auto heroes = std::make_shared<FakeHeroHandlers>(server);
    for (const auto code : {kUpdateLoadout, kDevChangeInventory, kDevUnlock, kDevSetLevel})
        server.SetMutatingHandler(code, [heroes](std::int32_t asked, std::string_view request)
                                  { return heroes->Handle(asked, request); });
    return heroes;
}

MutatingAnswer FakeHeroHandlers::Handle(std::int32_t code, std::string_view request)
{
    // Held for the whole call; the methods below rely on it and take no lock themselves.
    std::lock_guard lock(m_lock);
    // Comes before any parsing, so a scripted status answers even a request that could not be
    // read.
    if (auto scripted = TakeScripted(code, Failing))
        return std::move(*scripted);
    switch (code)
    {
    case kUpdateLoadout:
        return Loadout(request);
    case kDevChangeInventory:
        return ChangeInventory(request);
    case kDevUnlock:
        return Unlock(request);
    case kDevSetLevel:
        return SetLevel(request);
    default:
        return Failing(code, StatusCode::ERR);
    }
}

MutatingAnswer FakeHeroHandlers::Loadout(std::string_view request)
{
    const auto asked = Rpc::UpdateCharacterLoadoutRequestProto::ParseFrom(request);
    // Only an unlocked hero goes into a slot; the server answers the others with a failing status.
    auto& world = *m_server.World();
    if (!asked || !world.Find(Kind::PlayerCharacter, asked->CharacterId))
        return Failing(kUpdateLoadout, StatusCode::ERR);
    // The edit is made on a local copy of the profile; Put stores it and yields the record that
    // the answer carries.
    auto item = world.Profile();
    item.MutablePlayerProfile().CharacterLoadout.Mutable().SelectedCharacterLoadout[asked->SlotIndex] =
        asked->CharacterId;
    MutatingAnswer answer;
    Rpc::UpdateCharacterLoadoutResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems.push_back(world.Put(item));
    return answer;
}

MutatingAnswer FakeHeroHandlers::ChangeInventory(std::string_view request)
{
    const auto asked = Rpc::DevChangeInventoryItemsRequestProto::ParseFrom(request);
    if (!asked)
        return Failing(kDevChangeInventory, StatusCode::ERR);
    // The records reach the world with the answer's delta.
    MutatingAnswer answer;
    for (const auto& item : asked->Items)
        answer.ChangedItems.push_back(item.ToByteArray());
    // Deletions travel as serialized keys, apart from the changed records. Neither loop looks at
    // the world, so a key that the player does not hold is passed on as it is.
    for (const auto& key : asked->Deleted)
        answer.DeletedKeys.push_back(key.ToByteArray());
    answer.TypedReply = Rpc::DevChangeInventoryItemsReplyProto{}.ToByteArray();
    return answer;
}

MutatingAnswer FakeHeroHandlers::Unlock(std::string_view request)
{
    const auto asked = Rpc::DevUnlockCharacterRequestProto::ParseFrom(request);
    if (!asked)
        return Failing(kDevUnlock, StatusCode::ERR);
    MutatingAnswer answer;
    Rpc::DevUnlockCharacterResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    auto& world = *m_server.World();
    for (const auto& key : asked->RefCiCharacters)
    {
        // A hero already unlocked keeps its level and rank and is left out of the reply, so a
        // request that names no new hero still succeeds with an empty list.
        if (key.empty() || world.Find(Kind::PlayerCharacter, key))
            continue;
        RuvadiInventoryItemProto item;
        auto& hero = item.MutablePlayerCharacter();
        hero.RefCiCharacterInfo = key;
        hero.Level = 1;
        hero.Rank = 1;
        // The reply takes a copy of the hero, so its fields must be set before this line to reach
        // both the reply and the stored record.
        reply.Characters.push_back(hero);
        answer.ChangedItems.push_back(world.Put(item));
    }
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

MutatingAnswer FakeHeroHandlers::SetLevel(std::string_view request)
{
    const auto asked = Rpc::DevSetCharacterLevelRequestProto::ParseFrom(request);
    // Levels start at 1; a lower one refuses the whole request before a hero is touched.
    if (!asked || asked->Level < 1)
        return Failing(kDevSetLevel, StatusCode::ERR);
    MutatingAnswer answer;
    auto& world = *m_server.World();
    for (const auto& key : asked->RefCiCharacters)
    {
        auto item = world.Find(Kind::PlayerCharacter, key);
        // A hero that is not unlocked is skipped without failing the others; the answer is SUCCESS
        // even when no key matches.
        if (!item)
            continue;
        auto& hero = item->MutablePlayerCharacter();
        // The rank follows only when SetRank is asked, otherwise it stays as it was. Levels 1 and
        // 2 give rank 1, levels 3 and 4 rank 2, level 5 rank 3: (5 + 1) / 2.
        hero.Level = asked->Level;
        // The fake's heroes rank up every second level.
        if (asked->SetRank)
            hero.Rank = std::max(1, (asked->Level + 1) / 2);
        answer.ChangedItems.push_back(world.Put(*item));
    }
    Rpc::DevSetCharacterLevelResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
