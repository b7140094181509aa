#pragma once
// The audio manager's stand-in until the sound engine is in: it plays nothing, records the actions it would run
// (their text form, in order, nodes without an action skipped) and the real-time parameters it would set, and keeps
// the two volumes in the engine's player preferences as the real manager does (in memory when no engine runs, as in
// a boot test). Installed by a boot method under IAudioManager. Main thread only.

#include "cinematics/api/IAudioManager.h"
#include "engine/PlayerPrefs.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

class AudioManagerStandIn final : public Cinematics::IAudioManager
{
public:
    // The boot method: installs the stand-in.
    static void Create();

    // Preferences to keep the volumes in; the engine's own when null and an engine runs.
    explicit AudioManagerStandIn(Engine::PlayerPrefs* prefs = nullptr);

    void ExecuteActions(const Cinematics::AudioActionList& list,
                        const Cinematics::IAudioActionHandler* handler) override;
    [[nodiscard]] float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    [[nodiscard]] float SfxsVolume() const override;
    void SetSfxsVolume(float volume) override;

    // "Executing <action>", with " on <handler>" when a handler ran the list.
    [[nodiscard]] const std::vector<std::string>& Executed() const { return m_executed; }
    [[nodiscard]] const std::vector<std::pair<std::string, float>>& Parameters() const { return m_parameters; }

private:
    Engine::PlayerPrefs m_ownPrefs;
    Cinematics::AudioVolumeSettings m_volumes;
    std::vector<std::string> m_executed;
    std::vector<std::pair<std::string, float>> m_parameters;
};

} // namespace Ruvadi::App
