/*
 * Reads and writes two volume preferences through one shared pair of helpers, so music and effects
 * follow the same checks. A set passes validation, then goes to the preference store, the engine
 * parameter and the save, in that order. Single reads and the bulk apply both go through the
 * finiteness check.
 */
#include "cinematics/audio/SoundEngineAudioSettings.h"

#include "core/LogGroup.h"
#include "engine/PlayerPrefs.h"

#include <cmath>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("audio", Core::LogLevel::Error);
    return s_log;
}

} // namespace

float SoundEngineAudioSettings::MusicVolume(const Engine::PlayerPrefs& prefs)
{
    return Read(prefs, KEY_MUSIC_SETTING);
}

float SoundEngineAudioSettings::SfxsVolume(const Engine::PlayerPrefs& prefs)
{
    return Read(prefs, KEY_SFX_SETTING);
}

bool SoundEngineAudioSettings::SetMusicVolume(Engine::PlayerPrefs& prefs, float volume,
                                              const ParameterSink& setParameter)
{
    return Write(prefs, KEY_MUSIC_SETTING, KEY_MUSIC_RPC, volume, setParameter);
}

bool SoundEngineAudioSettings::SetSfxsVolume(Engine::PlayerPrefs& prefs, float volume,
                                             const ParameterSink& setParameter)
{
    return Write(prefs, KEY_SFX_SETTING, KEY_SFX_RPC, volume, setParameter);
}

// Goes through the reading methods, so a damaged stored value reaches the engine as 1. Without a
// sink, nothing is read either.
void SoundEngineAudioSettings::ApplyAudioSettings(const Engine::PlayerPrefs& prefs, const ParameterSink& setParameter)
{
    if (!setParameter)
        return;
    setParameter(KEY_MUSIC_RPC, MusicVolume(prefs));
    setParameter(KEY_SFX_RPC, SfxsVolume(prefs));
}

float SoundEngineAudioSettings::Read(const Engine::PlayerPrefs& prefs, std::string_view key)
{
    const float stored = prefs.GetFloat(key, kDefaultVolume);
    if (!std::isfinite(stored))
    {
        // The bad value stays in the store, so a later read warns again until a finite volume is
        // set.
        Log().Warning("The stored volume {0} is not a number; it reads as {1}", key, kDefaultVolume);
        return kDefaultVolume;
    }
    return stored;
}

bool SoundEngineAudioSettings::Write(Engine::PlayerPrefs& prefs, std::string_view key, std::string_view parameter,
                                     float volume, const ParameterSink& setParameter)
{
    // Checked before anything is touched, so a NaN changes neither store nor engine. There is no
    // range limit: 1.5 is stored and sent as 1.5.
    if (!std::isfinite(volume))
    {
        Log().Error("Refused volume {0} for {1}: not a finite number; it stays {2}", volume, key, Read(prefs, key));
        return false;
    }
    prefs.SetFloat(key, volume);
    // Calling an empty std::function throws; without a sink the value is still stored and saved.
    if (setParameter)
        setParameter(parameter, volume);
    (void)prefs.Save(); // a failed save keeps the value for this run; the store logs it
    return true;
}

} // namespace Ruvadi::Cinematics::Audio
