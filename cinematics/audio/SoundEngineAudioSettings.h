#pragma once
// The player's music and effects volumes: kept in the player preferences under their two keys and carried into the
// sound engine by its two global real-time parameters. Values are stored as given (the sliders pass fractions of
// their maximum, which need not be 1); a value that is not a finite number is refused with an error and the old value
// stays, so a damaged preference cannot silence every later run. No state of its own; main thread only.
//
//     SoundEngineAudioSettings::SetMusicVolume(prefs, 0.4f, setParameter);
//     const float music = SoundEngineAudioSettings::MusicVolume(prefs);

#include <functional>
#include <string_view>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}

namespace Ruvadi::Cinematics::Audio
{

class SoundEngineAudioSettings
{
public:
    // The sound engine's global real-time parameters that carry the volumes.
    static constexpr std::string_view KEY_MUSIC_RPC = "Music_Volume";
    static constexpr std::string_view KEY_SFX_RPC = "Sfxs_Volume";
    // The player-preference keys (floats, 1 when absent).
    static constexpr std::string_view KEY_MUSIC_SETTING = "Music_Volume.setting";
    static constexpr std::string_view KEY_SFX_SETTING = "Sfxs_Volume.setting";
    static constexpr float kDefaultVolume = 1.0f;

    // Sets one global real-time parameter of the sound engine.
    using ParameterSink = std::function<void(std::string_view parameter, float value)>;

    // The stored volume; 1 when never set. A stored value that is not a finite number (an edited or damaged file)
    // reads as 1.
    [[nodiscard]] static float MusicVolume(const Engine::PlayerPrefs& prefs);
    [[nodiscard]] static float SfxsVolume(const Engine::PlayerPrefs& prefs);
    // Stores the value, hands it to the parameter and saves the preferences at once. False (logged, nothing changed)
    // for a value that is not a finite number.
    static bool SetMusicVolume(Engine::PlayerPrefs& prefs, float volume, const ParameterSink& setParameter);
    static bool SetSfxsVolume(Engine::PlayerPrefs& prefs, float volume, const ParameterSink& setParameter);
    // Both parameters from the stored values, music first.
    static void ApplyAudioSettings(const Engine::PlayerPrefs& prefs, const ParameterSink& setParameter);

private:
    [[nodiscard]] static float Read(const Engine::PlayerPrefs& prefs, std::string_view key);
    static bool Write(Engine::PlayerPrefs& prefs, std::string_view key, std::string_view parameter, float volume,
                      const ParameterSink& setParameter);
};

} // namespace Ruvadi::Cinematics::Audio
