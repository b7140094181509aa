#pragma once
// The encounter template lookups until the combat presentation exists, answered from the game-master templates
// the client holds. Installed by a boot method under IEncounterHelper. Main thread only.

#include "combat/presentation/api/IEncounterHelper.h"

namespace Ruvadi::App
{

class EncounterHelperStandIn final : public Combat::Presentation::IEncounterHelper
{
public:
    // The boot method: installs the stand-in.
    static void Create();

    // Without the template manager (a tool that loads no templates) no encounter exists.
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override;
};

} // namespace Ruvadi::App
