#pragma once
// Sound on the app's road. Once at boot it prints what the vibration service says of the device:
//
//     haptics: HasVibrations false
//
// with --sound-log, every entry of the sound engine's journal as it is written (time and level with two decimals)
// and, before the run's last line, a summary:
//
//     sound 3.52s: start Play_Music_Map on SoundEngineInitializer (Music 1.00)
//     sound: 2 voices played, 1 playing, banks [Init, UI, Music, Combat]
//
// and with --music-volume V, once landed on the map with its prompts closed for kSettleFrames frames, it presses the
// map's settings button (unless --screens opens the screens; the map's own line `map screen: map_btn_settings
// pressed` tells of it), and once the settings screen shows its music slider
// and has settled, it presses the slider, moves it to V of its maximum and releases it, as a player's drag does,
// then prints
//
//     settings: music slider at 0.40
//
// A component on a persistent object, a step of the run's RoadSteps while the drag is pending. Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class SoundRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "music-volume";
    static constexpr const char* kMusicSlider = "settings_sldr_music";
    // The map's button that opens the settings screen.
    static constexpr const char* kSettingsButton = "map_btn_settings";
    // Frames the settings screen shows before the drag, as a player waits for it to settle.
    static constexpr std::int64_t kSettleFrames = 10;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --music-volume; the sound's lines alone.
    explicit SoundRoad(Asked asked) : Road(kStep, asked) {}

    // The summary line of the run's sound; empty without a sound engine.
    [[nodiscard]] static std::optional<std::string> SummaryNow();
    [[nodiscard]] static std::string HapticsLine(bool hasVibrations);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // True once the button is pressed (or was not to be).
    bool PressSettingsButton();
    void DragMusicSlider();

    std::optional<float> m_musicVolume;
    bool m_soundLog = false;
    std::optional<std::int64_t> m_sliderShownAt;
    bool m_pressSettings = false;
    std::int64_t m_mapSettledFrames = 0;
};

} // namespace Ruvadi::App
