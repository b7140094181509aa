/*
 * Checks how the music and effects volumes are stored in the player preferences, read back and
 * handed on to their sound parameters. The functions are called on the settings type itself with
 * the preferences and a sink passed in, so neither a manager nor a sound engine is needed. Into
 * records what the sink receives, and a refused volume must leave both that record and the stored
 * value as they were.
 */
#include "cinematics/audio/SoundEngineAudioSettings.h"

#include "core/tests/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

using Settings = SoundEngineAudioSettings;
using Parameters = std::vector<std::pair<std::string, float>>;

// The sink holds a reference, so the vector must outlive it. Each hand-over is appended, which
// keeps order and repeats visible.
Settings::ParameterSink Into(Parameters& parameters)
{
    return [&parameters](std::string_view parameter, float value)
    {
        parameters.emplace_back(parameter, value);
    };
}

TEST(SoundEngineAudioSettings, AVolumeNeverSetReadsFull)
{
    const Engine::PlayerPrefs prefs;
    EXPECT_EQ(Settings::MusicVolume(prefs), 1.0f);
    EXPECT_EQ(Settings::SfxsVolume(prefs), 1.0f);
}

TEST(SoundEngineAudioSettings, ASetVolumeIsStoredUnclampedSavedAtOnceAndHandedToItsParameter)
{
    const Engine::Testing::ScratchFolder folder("audio-volumes-");
    const auto file = folder.Path() / Engine::PlayerPrefs::kFileName;
    Parameters parameters;
    {
        // The block ends this object before a second one reads the file, so the values checked
        // below come from disk.
        Engine::PlayerPrefs prefs(file);
        EXPECT_TRUE(Settings::SetMusicVolume(prefs, 0.4f, Into(parameters)));
        EXPECT_TRUE(Settings::SetSfxsVolume(prefs, 1.5f, Into(parameters))); // a slider whose maximum is not 1
        EXPECT_FALSE(prefs.IsDirty());                                       // saved, not waiting for a later save
    }
    Engine::PlayerPrefs reread(file);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(Settings::MusicVolume(reread), 0.4f);
    EXPECT_EQ(Settings::SfxsVolume(reread), 1.5f);
    EXPECT_EQ(parameters, (Parameters{{"Music_Volume", 0.4f}, {"Sfxs_Volume", 1.5f}}));
}

TEST(SoundEngineAudioSettings, AValueThatIsNoFiniteNumberIsRefusedAndTheOldValueStays)
{
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values)
    {
        Engine::PlayerPrefs prefs;
        Parameters parameters;
        // A valid volume first: 0.3 is what a refusal must leave in place. The effects volume
        // stays unset, so its refusal must leave no key at all.
        ASSERT_TRUE(Settings::SetMusicVolume(prefs, 0.3f, Into(parameters)));
        Core::Testing::LogCapture capture;

        EXPECT_FALSE(Settings::SetMusicVolume(prefs, value, Into(parameters))) << value;
        EXPECT_FALSE(Settings::SetSfxsVolume(prefs, value, Into(parameters))) << value;

        EXPECT_EQ(Settings::MusicVolume(prefs), 0.3f) << value;
        EXPECT_FALSE(prefs.HasKey(Settings::KEY_SFX_SETTING)) << value;
        EXPECT_EQ(parameters, (Parameters{{"Music_Volume", 0.3f}})) << value;
        EXPECT_EQ(capture.Containing("Refused volume").size(), 2u) << value;
    }
}

TEST(SoundEngineAudioSettings, AStoredValueThatIsNoNumberOrOfAnotherKindReadsFull)
{
    Engine::PlayerPrefs prefs;
    // Written past the setters, which refuse NaN, to test reading on its own against bad stored
    // data.
    prefs.SetFloat(Settings::KEY_MUSIC_SETTING, std::numeric_limits<float>::quiet_NaN());
    prefs.SetString(Settings::KEY_SFX_SETTING, "loud");
    EXPECT_EQ(Settings::MusicVolume(prefs), 1.0f);
    EXPECT_EQ(Settings::SfxsVolume(prefs), 1.0f);
}

TEST(SoundEngineAudioSettings, ApplyingHandsBothStoredVolumesOverMusicFirst)
{
    Engine::PlayerPrefs prefs;
    // Music is left unset and is still handed over, as the full 1.0.
    prefs.SetFloat(Settings::KEY_SFX_SETTING, 0.2f);
    Parameters parameters;
    Settings::ApplyAudioSettings(prefs, Into(parameters));
    EXPECT_EQ(parameters, (Parameters{{"Music_Volume", 1.0f}, {"Sfxs_Volume", 0.2f}}));
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
