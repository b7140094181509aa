#pragma once
// The encounters' template lookups that the map makes before it acts on a tapped spawn. Installed under
// Core::Singleton<IEncounterHelper> (by app/ until the combat presentation exists); main thread only.
//
//     const auto* encounters = Core::Singleton<IEncounterHelper>::Get();
//     if (const auto encounter = encounters->GetEncounterProtoById(spawn.RefEncEncounterId))
//         ...  // encounter->TypeCase() names its kind

#include "protocol/world/Encounter.msg.h"

#include <optional>
#include <string_view>

namespace Ruvadi::Combat::Presentation
{

class IEncounterHelper
{
public:
    virtual ~IEncounterHelper() = default;
    // The encounter template of that bare name ("ENC_" and the name); none for an empty or unknown name.
    [[nodiscard]] virtual std::optional<Protos::Gmt::EncounterProto>
    GetEncounterProtoById(std::string_view id) const = 0;
};

} // namespace Ruvadi::Combat::Presentation
