#pragma once
// Fakes for the map activities' tests beside the progression kit's (the deferred game RPC client, named
// conditions) and the map entity screens' (the element stage, the recording trigger bus): the server settings with a
// kill-switch map, the cinematic ends among the triggers. Test-only; main thread.

#include "protocol/core/RuvadiClientSettings.msg.h"
#include "protocol/core/Trigger.msg.h"
#include "state/api/ISettingsManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Activities::Testing
{

// Settings whose kill-switch map holds "heroic_choice" with the given value, or lacks it (none).
class KillSwitchSettings final : public State::ISettingsManager
{
public:
    explicit KillSwitchSettings(std::optional<bool> heroicChoice)
    {
        auto& map = m_settings.KillSwitchSettings.Mutable().SwitchesMap;
        map.Set("other", true);
        if (heroicChoice)
            map.Set("heroic_choice", *heroicChoice);
    }
    [[nodiscard]] const Protos::GlobalSettingsProto* GetSettings() const override { return &m_settings; }
    [[nodiscard]] const std::string& Sha1() const override { return m_sha1; }

private:
    Protos::GlobalSettingsProto m_settings;
    std::string m_sha1;
};

// The cinematic ids of the cinematic-complete triggers among these, in order.
inline std::vector<std::string> CinematicEnds(const std::vector<Protos::Common::TriggerProto>& activated)
{
    std::vector<std::string> ids;
    for (const auto& trigger : activated)
        if (trigger.TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::CinematicTrigger)
            ids.push_back(trigger.CinematicTrigger().OnCinematicComplete().U3DRefCineId);
    return ids;
}

} // namespace Ruvadi::Activities::Testing
