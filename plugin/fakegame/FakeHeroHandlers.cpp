#include "plugin/fakegame/FakeHeroHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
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
namespace Rpc = Protos::Rpc;

// A failing answer of code: the envelope and the typed reply both carry status, and nothing changes.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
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
    default:
        break;
    }
    return answer;
}

} // namespace

std::shared_ptr<FakeHeroHandlers> FakeHeroHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto heroes = std::make_shared<FakeHeroHandlers>();
    heroes->m_profile = server.SharedProfile();
    for (const auto& bytes : data.InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        if (!item)
            continue;
        if (item->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerCharacter)
            heroes->m_heroes[item->PlayerCharacter().RefCiCharacterInfo] = bytes;
    }
    for (const auto code : {kUpdateLoadout, kDevChangeInventory, kDevUnlock, kDevSetLevel})
        server.SetMutatingHandler(code, [heroes](std::int32_t asked, std::string_view request)
                                  { return heroes->Handle(asked, request); });
    return heroes;
}

MutatingAnswer FakeHeroHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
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
    if (!asked || !m_heroes.contains(asked->CharacterId))
        return Failing(kUpdateLoadout, StatusCode::ERR);
    auto profile = RuvadiInventoryItemProto::ParseFrom(*m_profile);
    RuvadiInventoryItemProto item = profile ? std::move(*profile) : RuvadiInventoryItemProto{};
    item.MutablePlayerProfile().CharacterLoadout.Mutable().SelectedCharacterLoadout[asked->SlotIndex] =
        asked->CharacterId;
    *m_profile = item.ToByteArray();
    MutatingAnswer answer;
    Rpc::UpdateCharacterLoadoutResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems.push_back(*m_profile);
    return answer;
}

MutatingAnswer FakeHeroHandlers::ChangeInventory(std::string_view request)
{
    const auto asked = Rpc::DevChangeInventoryItemsRequestProto::ParseFrom(request);
    if (!asked)
        return Failing(kDevChangeInventory, StatusCode::ERR);
    MutatingAnswer answer;
    for (const auto& item : asked->Items)
    {
        if (item.TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerCharacter)
            m_heroes[item.PlayerCharacter().RefCiCharacterInfo] = item.ToByteArray();
        answer.ChangedItems.push_back(item.ToByteArray());
    }
    for (const auto& key : asked->Deleted)
    {
        if (key.TypeCase() == Protos::Inventory::RuvadiInventoryKeyProto::TypeOneofCase::Character)
            m_heroes.erase(key.Character());
        answer.DeletedKeys.push_back(key.ToByteArray());
    }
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
    for (const auto& key : asked->RefCiCharacters)
    {
        if (key.empty() || m_heroes.contains(key))
            continue;
        RuvadiInventoryItemProto item;
        auto& hero = item.MutablePlayerCharacter();
        hero.RefCiCharacterInfo = key;
        hero.Level = 1;
        hero.Rank = 1;
        reply.Characters.push_back(hero);
        m_heroes[key] = item.ToByteArray();
        answer.ChangedItems.push_back(m_heroes[key]);
    }
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

MutatingAnswer FakeHeroHandlers::SetLevel(std::string_view request)
{
    const auto asked = Rpc::DevSetCharacterLevelRequestProto::ParseFrom(request);
    if (!asked || asked->Level < 1)
        return Failing(kDevSetLevel, StatusCode::ERR);
    MutatingAnswer answer;
    for (const auto& key : asked->RefCiCharacters)
    {
        const auto held = m_heroes.find(key);
        if (held == m_heroes.end())
            continue;
        auto item = RuvadiInventoryItemProto::ParseFrom(held->second);
        if (!item)
            continue;
        auto& hero = item->MutablePlayerCharacter();
        hero.Level = asked->Level;
        // The fake's heroes rank up every second level.
        if (asked->SetRank)
            hero.Rank = std::max(1, (asked->Level + 1) / 2);
        held->second = item->ToByteArray();
        answer.ChangedItems.push_back(held->second);
    }
    Rpc::DevSetCharacterLevelResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
