#pragma once
// The audio layer: runs authored audio action lists on the sound engine and holds the player's music and effects
// volumes. Installed at boot as Singleton<IAudioManager> (a recording stand-in until the sound engine is in);
// main thread.
//
//     Singleton<IAudioManager>::Require().ExecuteActions(list, &handler);
//     Singleton<IAudioManager>::Require().SetMusicVolume(0.4f);   // stored, and saved at once

#include "cinematics/api/AudioActionList.h"
#include "cinematics/api/IAudioActionHandler.h"
#include "engine/PlayerPrefs.h"

#include <cmath>
#include <string>
#include <string_view>

namespace Ruvadi::Cinematics
{

class IAudioManager
{
public:
    virtual ~IAudioManager() = default;

    // Runs the nodes in order, skipping those without a context; the handler may be null (no Self target).
    virtual void ExecuteActions(const AudioActionList& list, const IAudioActionHandler* handler) = 0;

    // 0 (silent) to 1 (full); setting one stores and saves it and hands it to the sound engine's parameter.
    [[nodiscard]] virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float SfxsVolume() const = 0;
    virtual void SetSfxsVolume(float volume) = 0;
};

// The two volumes as kept in the player's preferences. The file is the player's own and may have been edited or
// damaged, so a stored value that is not a number reads as full volume and one out of range is brought into 0..1;
// a value set is brought into range the same way before it is stored.
class AudioVolumeSettings
{
public:
    static constexpr std::string_view kMusicKey = "Music_Volume.setting";
    static constexpr std::string_view kSfxsKey = "Sfxs_Volume.setting";
    // The sound engine's real-time parameters that the volumes drive.
    static constexpr std::string_view kMusicParameter = "Music_Volume";
    static constexpr std::string_view kSfxsParameter = "Sfxs_Volume";
    static constexpr float kDefaultVolume = 1.0f;

    explicit AudioVolumeSettings(Engine::PlayerPrefs& prefs) : m_prefs(prefs) {}

    [[nodiscard]] float Music() const { return Read(kMusicKey); }
    [[nodiscard]] float Sfxs() const { return Read(kSfxsKey); }
    // The value stored, after bringing it into range. Saves the preferences at once.
    float SetMusic(float volume) { return Write(kMusicKey, volume); }
    float SetSfxs(float volume) { return Write(kSfxsKey, volume); }

    [[nodiscard]] static float Sanitize(float volume)
    {
        if (std::isnan(volume))
            return kDefaultVolume;
        return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }

private:
    [[nodiscard]] float Read(std::string_view key) const { return Sanitize(m_prefs.GetFloat(key, kDefaultVolume)); }
    float Write(std::string_view key, float volume)
    {
        const float stored = Sanitize(volume);
        m_prefs.SetFloat(key, stored);
        (void)m_prefs.Save(); // a failed save keeps the value for this run; the store logs it
        return stored;
    }

    Engine::PlayerPrefs& m_prefs;
};

} // namespace Ruvadi::Cinematics
