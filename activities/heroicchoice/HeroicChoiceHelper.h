#pragma once
// The heroic choice templates by id and the rewards of all of a choice's options together (the reward preview).
// Stateless; main thread only.
//
//     if (const auto* option = HeroicChoiceHelper::GetHeroicChoiceOptionProtoById(id)) ...

#include <string_view>
#include <vector>

namespace Ruvadi::Gmt
{
class HeroicChoiceProto;
class HeroicChoiceOptionProto;
} // namespace Ruvadi::Gmt

namespace Ruvadi::Protos::Inventory
{
class RuvadiInventoryItemProto;
}

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Activities::HeroicChoice
{

class HeroicChoiceHelper
{
public:
    HeroicChoiceHelper() = delete;

    // "helpers.heroic_choice_helper", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Null for an empty id (logged at Trace) or an id without a template.
    [[nodiscard]] static const Gmt::HeroicChoiceProto* GetHeroicChoiceProtoById(std::string_view id);
    [[nodiscard]] static const Gmt::HeroicChoiceOptionProto* GetHeroicChoiceOptionProtoById(std::string_view id);
    // The items of every option's reward box, nested boxes expanded, in option order; an option without its template
    // or its reward box adds nothing (logged at Warning). The items are borrowed from the templates.
    [[nodiscard]] static std::vector<const Protos::Inventory::RuvadiInventoryItemProto*>
    GetHeroicChoiceRewards(const Gmt::HeroicChoiceProto* heroicChoice);
};

} // namespace Ruvadi::Activities::HeroicChoice
