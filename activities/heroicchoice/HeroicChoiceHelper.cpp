/*
 * Looks up heroic choice templates by id and gathers the rewards of a choice's options into one
 * flat list. Both id lookups share one template function that answers null when nothing can be
 * found. The reward walk goes from choice to option to reward box to items, and a broken link
 * costs only that option's rewards, with a warning.
 */
#include "activities/heroicchoice/HeroicChoiceHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardBoxExpansion.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "protocol/heroes/HeroicChoiceOption.msg.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Activities::HeroicChoice
{

const Core::LogGroup& HeroicChoiceHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("helpers.heroic_choice_helper", Core::LogLevel::Error);
    return s_log;
}

namespace
{

// Null has three causes here: an empty id, no template manager, or an id the manager does not
// find. Only the empty id is logged, so callers must check the result and report the rest
// themselves.
template <class T> const T* Lookup(std::string_view id, const char* emptyMessage)
{
    if (id.empty())
    {
        HeroicChoiceHelper::Log().Trace(emptyMessage);
        return nullptr;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none in a boot without the game's managers
    return templates != nullptr ? templates->TryGet<T>(id) : nullptr;
}

} // namespace

const Gmt::HeroicChoiceProto* HeroicChoiceHelper::GetHeroicChoiceProtoById(std::string_view id)
{
    return Lookup<Gmt::HeroicChoiceProto>(id,
                                          "Failed to get heroic choice proto. Requested id is either null or empty");
}

const Gmt::HeroicChoiceOptionProto* HeroicChoiceHelper::GetHeroicChoiceOptionProtoById(std::string_view id)
{
    return Lookup<Gmt::HeroicChoiceOptionProto>(
        id, "Failed to get heroic choice option proto. Requested id is either null or empty");
}

std::vector<const Protos::Inventory::RuvadiInventoryItemProto*>
HeroicChoiceHelper::GetHeroicChoiceRewards(const Gmt::HeroicChoiceProto* heroicChoice)
{
    std::vector<const Protos::Inventory::RuvadiInventoryItemProto*> rewards;
    // Returning before the manager is required lets a null or empty choice yield an empty list
    // even when no manager exists.
    if (heroicChoice == nullptr || heroicChoice->RefHcoChoices.empty())
    {
        Log().Warning("Heroic choice proto or choices are null");
        return rewards;
    }
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    // Also handed to ExpandRewardBox, so the expansion can look up boxes by name through the same
    // manager.
    const Protos::Gmt::RewardBoxLookup find = [&templates](std::string_view name)
    {
        return templates.TryGet<Protos::Gmt::RewardBoxProto>(name);
    };
    for (const auto& optionId : heroicChoice->RefHcoChoices)
    {
        const auto* option = GetHeroicChoiceOptionProtoById(optionId);
        if (option == nullptr)
        {
            Log().Warning("Could not get HeroicChoiceOptionProto with id: {0}", optionId);
            continue;
        }
        // An option whose reward box is missing shows no rewards; the others still do.
        const auto* box = find(option->RefRbRewardBox);
        if (box == nullptr)
        {
            Log().Warning("Could not get the reward box {0} of HeroicChoiceOptionProto with id: {1}",
                          option->RefRbRewardBox, optionId);
            continue;
        }
        auto items = Protos::Gmt::ExpandRewardBox(*box, find);
        if (!items)
        {
            Log().Warning("The reward box {0} of option {1} cannot be previewed: {2}", option->RefRbRewardBox, optionId,
                          items.Message());
            continue;
        }
        // Items are appended in option order without merging duplicates. If three options give 2
        // items, a missing box and 3 items, the list has 5 entries, and nothing in it tells which
        // option an entry came from.
        rewards.insert(rewards.end(), items.Value().begin(), items.Value().end());
    }
    return rewards;
}

} // namespace Ruvadi::Activities::HeroicChoice
