/*
 * Resolves heroic choices from lookup maps that Install builds once out of the game's templates.
 * Resolve follows the names from encounter to heroic choice to option, then to the option's cost
 * and reward box, and finishes every check before it touches the vault. Answer writes the call
 * line and builds the status-only reply for refusals and for success alike; on success Resolve
 * then swaps in a typed reply that lists the rewards. The lock is held across checks and changes,
 * so two calls cannot both resolve the same encounter.
 */
#include "plugin/fakegame/FakeHeroicChoiceHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/RewardBoxItems.h"
#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
namespace Rpc = Protos::Rpc;
using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;

constexpr std::string_view kMethod = "RESOLVE_HEROIC_ENCOUNTER";

// A template's name: its id after the kind's prefix and "_".
std::string NameOf(const std::string& templateId)
{
    // Cuts at the first underscore only, so "Kind_Some_Name" gives "Some_Name"; an id without one
    // is returned whole.
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

} // namespace

// The world is fetched once and shared from then on, so the server's world must exist before the
// handlers are made.
FakeHeroicChoiceHandlers::FakeHeroicChoiceHandlers(FakeGameServer& server) : m_server(server), m_world(server.World())
{
}

std::shared_ptr<FakeHeroicChoiceHandlers> FakeHeroicChoiceHandlers::Install(FakeGameServer& server,
                                                                            const FakeGameData& data)
{
    auto handlers = std::make_shared<FakeHeroicChoiceHandlers>(server);
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Kind::Encounter:
            // Encounters of another type get no entry, which makes a resolve of them fail at the
            // first lookup.
            if (envelope->Encounter().TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefHchHeroicChoice)
                handlers->m_encounterChoices[name] = envelope->Encounter().RefHchHeroicChoice();
            break;
        case Kind::HeroicChoice:
            handlers->m_choiceOptions[name] = envelope->HeroicChoice().RefHcoChoices;
            break;
        case Kind::HeroicChoiceOption:
            handlers->m_options[name].RewardBox = envelope->HeroicChoiceOption().RefRbRewardBox;
            // The box's name is parked as the single Cost entry because its template may come
            // later in the list than the option's.
            handlers->m_options[name].Cost = {{envelope->HeroicChoiceOption().RefCbpCostBox, 0}}; // resolved below
            break;
        case Kind::CostBox:
            for (const auto& item : envelope->CostBox().Items)
                handlers->m_costs[name].emplace_back(item.RefViItem, item.Count);
            break;
        case Kind::RewardBox:
            handlers->m_boxes[name] = VaultItemsOf(envelope->RewardBox());
            break;
        default:
            break;
        }
    }
    // Each option's cost box, by name, becomes its items (none: free).
    for (auto& [name, option] : handlers->m_options)
    {
        // Every option got exactly one entry in the loop above, so front() is valid; this pass
        // must run after all templates are read, and only once.
        const auto box = option.Cost.front().first;
        const auto items = handlers->m_costs.find(box);
        option.Cost =
            items != handlers->m_costs.end() ? items->second : std::vector<std::pair<std::string, std::int32_t>>{};
    }
    // Registered last, when the maps are complete; the closure shares ownership and so keeps the
    // handlers alive.
    server.SetMutatingHandler(kResolveHeroicEncounter, [handlers](std::int32_t, std::string_view request)
                              { return handlers->Resolve(request); });
    return handlers;
}

// Adds one call line per use, so a resolve must go through here exactly once, on success too.
MutatingAnswer FakeHeroicChoiceHandlers::Answer(const std::string& encounterId, StatusCode status)
{
    m_server.AddCallLine(kMethod, encounterId, Protocol::EnumNameOrNumber(status));
    MutatingAnswer answer;
    answer.Status = status;
    Rpc::ResolveHeroicChoiceResponseProto reply;
    reply.Status = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

MutatingAnswer FakeHeroicChoiceHandlers::Resolve(std::string_view request)
{
    std::lock_guard lock(m_lock);
    const auto asked = Rpc::ResolveHeroicChoiceRequestProto::ParseFrom(request);
    // An unreadable request still leaves a call line, with "?" in the encounter's place.
    const std::string encounterId = asked ? asked->EncounterId : std::string("?");
    // Both scripted outcomes are taken before the request is judged, the transport failure first;
    // if both are set, the status waits for the following call.
    if (TakeTransportFailure(kResolveHeroicEncounter))
    {
        m_server.AddCallLine(kMethod, encounterId, "transport failure");
        return TransportFailure();
    }
    if (const auto scripted = TakeStatus(kResolveHeroicEncounter))
        return Answer(encounterId, *scripted);
    if (!asked)
        return Answer(encounterId, StatusCode::ERR);
    // A missing encounter and a missing choice both end as m_choiceOptions.end(), so the one test
    // below covers the two.
    const auto choice = m_encounterChoices.find(encounterId);
    const auto options =
        choice != m_encounterChoices.end() ? m_choiceOptions.find(choice->second) : m_choiceOptions.end();
    // The index is the client's: one outside the options is refused.
    if (options == m_choiceOptions.end() || asked->Choice >= options->second.size())
        return Answer(encounterId, StatusCode::ERR);
    // The index is in range by now: with three options, 0 to 2 get here and 3 was refused. An
    // option name that no template defined is refused as well.
    const auto option = m_options.find(options->second[asked->Choice]);
    if (option == m_options.end())
        return Answer(encounterId, StatusCode::ERR);
    // Without a spawn as its source, an encounter is keyed by its template alone, so all such
    // sources share one resolve.
    const std::string spawn = asked->EncounterSource && asked->EncounterSource->SourceTypeCase() ==
                                                            Protos::Common::EncounterSource::SourceTypeOneofCase::Spawn
                                  ? asked->EncounterSource->Spawn().SpawnId
                                  : std::string();
    // Refusals never enter the set, so a call turned down for its cost can be repeated once the
    // items are held.
    if (m_resolved.contains({encounterId, spawn}))
        return Answer(encounterId, StatusCode::ERR);
    // All or nothing: every cost item must be held in its count.
    for (const auto& [item, count] : option->second.Cost)
        if (m_world->Held(item) < count)
            return Answer(encounterId, StatusCode::ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX);

    // Nothing refuses the call after this point, so the SUCCESS line matches what follows.
    MutatingAnswer answer = Answer(encounterId, StatusCode::SUCCESS);
    for (const auto& [item, count] : option->second.Cost)
        answer.ChangedItems.push_back(m_world->AddToVault(item, -count));
    Rpc::ResolveHeroicChoiceResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    auto& result = reply.RewardResults.emplace_back();
    result.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    result.RefRbRewardBox = option->second.RewardBox;
    // With an unknown reward box the result still names the box but lists no items, and the cost
    // stays debited.
    if (const auto box = m_boxes.find(option->second.RewardBox); box != m_boxes.end())
        for (const auto& [item, quantity] : box->second)
        {
            // Each item is both added to the vault and listed in the reply, so the records and the
            // shown rewards agree.
            answer.ChangedItems.push_back(m_world->AddToVault(item, quantity));
            auto& awarded = result.Reward.emplace_back();
            auto& vaultItem = awarded.Item.Mutable().MutablePlayerVaultItem();
            vaultItem.RefViId = item;
            vaultItem.Quantity = quantity;
        }
    m_resolved.insert({encounterId, spawn});
    // Replaces the status-only reply that Answer had put there.
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
