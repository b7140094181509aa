#include "app/EncounterHelperStandIn.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "state/api/IGmtManager.h"

#include <memory>

namespace Ruvadi::App
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("combat.encounter_helper", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void EncounterHelperStandIn::Create()
{
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Set(std::make_shared<EncounterHelperStandIn>());
}

std::optional<Protos::Gmt::EncounterProto> EncounterHelperStandIn::GetEncounterProtoById(std::string_view id) const
{
    if (id.empty())
    {
        Log().Trace("Failed to get encounter proto with id: {0}", id);
        return std::nullopt;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return std::nullopt;
    const auto* encounter = templates->TryGet<Protos::Gmt::EncounterProto>(id);
    if (encounter == nullptr)
        return std::nullopt;
    return *encounter;
}

} // namespace Ruvadi::App
