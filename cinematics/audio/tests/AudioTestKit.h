#pragma once
// A runtime on a manual clock with the sound engine's content of the audio tests: the init bank with the buses,
// a Music bank (a loop on the Music bus), a Combat bank (a hit of 300 ms on the Combat bus), and the built-in
// template SoundEngineInitializer (the initializer and a helper listing Music). The runtime sits in the locator, as
// the app's does. Test-only.

#include "cinematics/audio/SoundEngineHelperComponent.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/sound/SoundEngine.h"
#include "engine/sound/SoundInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio::Testing
{

inline constexpr const char* kInitBank = R"({"bank": "Init",
    "buses": [{"name": "Music", "scaledBy": "Music_Volume"}, {"name": "Combat", "scaledBy": "Sfxs_Volume"}],
    "events": []})";
inline constexpr const char* kMusicBank =
    R"({"bank": "Music", "events": [{"name": "Play_Music_Map", "bus": "Music", "loop": true}]})";
inline constexpr const char* kCombatBank =
    R"({"bank": "Combat", "events": [{"name": "Play_C_SFX_Hit", "bus": "Combat", "lengthMs": 300}]})";

class AudioRuntime : public testing::Test
{
protected:
    AudioRuntime()
    {
        Runtime.Content().Register("Init", std::make_shared<Engine::TextAsset>("Init", kInitBank));
        Runtime.Content().Register("Music", std::make_shared<Engine::TextAsset>("Music", kMusicBank));
        Runtime.Content().Register("Combat", std::make_shared<Engine::TextAsset>("Combat", kCombatBank));
        Runtime.RegisterResource(
            "SoundEngineInitializer",
            std::make_shared<Engine::ObjectTemplate>("SoundEngineInitializer",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& object = runtime.CreateObject("SoundEngineInitializer");
                                                         object.AddComponent<Engine::SoundInitializer>();
                                                         object.AddComponent<SoundEngineHelperComponent>(
                                                             std::vector<Engine::SoundBankReference>{{"Music", {}}});
                                                         return object;
                                                     }));
    }

    void Frame(double seconds = 0.05)
    {
        Clock->Advance(seconds);
        Runtime.Tick();
    }
    void Seconds(double seconds, double frame = 0.05)
    {
        for (double passed = 0; passed < seconds - 1e-9; passed += frame)
            Frame(frame);
    }

    // The journal's lines of the kinds given ("start", "level", ...), in order.
    [[nodiscard]] std::vector<std::string> Journal(const std::vector<std::string>& kinds) const
    {
        std::vector<std::string> lines;
        for (const auto& entry : Sound.Journal().Entries())
            for (const auto& kind : kinds)
                if (Engine::SoundJournalKindName(entry.Kind) == kind)
                    lines.push_back(std::string(kind) + " " + entry.Event + " on " + entry.Object);
        return lines;
    }

    Core::Testing::LogCapture Log;
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore RuntimeSlot = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Engine::SoundEngine& Sound = Engine::SoundEngine::Of(Runtime);
};

} // namespace Ruvadi::Cinematics::Audio::Testing
