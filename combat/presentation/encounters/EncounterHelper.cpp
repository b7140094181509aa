#include "combat/presentation/encounters/EncounterHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

template <class T> const T* TemplateById(std::string_view id)
{
    const auto* templates = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: a tool without templates
    if (templates == nullptr)
        return nullptr;
    return templates->TryGet<T>(id);
}

} // namespace

const Ruvadi::Core::LogGroup& EncounterHelper::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("helper.encounter", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

const Protos::Gmt::EncounterProto* EncounterHelper::GetEncounterProtoById(std::string_view id)
{
    if (id.empty())
    {
        Log().Trace("Failed to get encounter proto with id: {0}", id);
        return nullptr;
    }
    return TemplateById<Protos::Gmt::EncounterProto>(id);
}

const Protos::Gmt::EncounterCombatProto* EncounterHelper::GetEncounterCombatProtoById(std::string_view id)
{
    if (id.empty())
    {
        Log().Trace("Failed to get encounter combat proto with id: {0}", id);
        return nullptr;
    }
    return TemplateById<Protos::Gmt::EncounterCombatProto>(id);
}

} // namespace Ruvadi::Combat::Presentation
