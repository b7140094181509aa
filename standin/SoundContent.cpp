/*
 * Puts the sound banks and the sound engine's object template into the runtime, so that later
 * loads find them by name. The bank table is turned into text assets, one for each row, and the
 * template's builder puts the sound components on a new object when it is run. The interface audio
 * component types are added first, in the same call. The boot entry does all this on the runtime
 * it finds in the service locator.
 */
#include "standin/SoundContent.h"

#include "cinematics/audio/AudioContextTagMap.h"
#include "cinematics/audio/SoundEngineAudioManager.h"
#include "cinematics/audio/SoundEngineHelperComponent.h"
#include "cinematics/audio/ui/AudioComponentTypes.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/sound/SoundInitializer.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Both pointers refer to string literals, which live as long as the program, so a row owns
// nothing.
struct Bank
{
    const char* Name;
    const char* Json;
};

// An event names its bus by text, and the buses are declared in "Init" alone, so a renamed bus
// must be changed in the other banks too. For example, "Play_Map_SpawnNear" sits in the bank "Map"
// but names the bus "UI", whose "scaledBy" is "Sfxs_Volume".
constexpr Bank kBanks[] = {
    {"Init", R"({"bank": "Init", "buses": [
        {"name": "Music", "gainDb": 0, "scaledBy": "Music_Volume"},
        {"name": "UI", "gainDb": 0, "scaledBy": "Sfxs_Volume"},
        {"name": "Combat", "gainDb": 0, "scaledBy": "Sfxs_Volume"}], "events": []})"},
    {"UI", R"({"bank": "UI", "events": [
        {"name": "Play_UI_Tap", "bus": "UI", "lengthMs": 150, "gainDb": -3},
        {"name": "Play_UI_Open", "bus": "UI", "lengthMs": 400, "gainDb": -3},
        {"name": "Play_UI_Slider", "bus": "UI", "loop": true, "lengthMs": 300, "gainDb": -9},
        {"name": "Play_Popup_PlayerLevelUp", "bus": "UI", "lengthMs": 1200, "gainDb": 0},
        {"name": "Play_Popup_CharacterLevelUp", "bus": "UI", "lengthMs": 1200, "gainDb": 0},
        {"name": "Play_Popup_CharacterUnlock", "bus": "UI", "lengthMs": 1500, "gainDb": 0},
        {"name": "Play_Popup_CharacterRankUp", "bus": "UI", "lengthMs": 1200, "gainDb": 0}]})"},
    {"Music", R"({"bank": "Music", "events": [
        {"name": "Play_Music_Map", "bus": "Music", "loop": true, "gainDb": 0}]})"},
    {"Map", R"({"bank": "Map", "events": [
        {"name": "Play_Map_SpawnNear", "bus": "UI", "lengthMs": 600, "gainDb": -6},
        {"name": "Play_Map_SpawnLeave", "bus": "UI", "lengthMs": 400, "gainDb": -9}]})"},
    {"Combat", R"({"bank": "Combat", "events": [
        {"name": "Play_C_SFX_Hit", "bus": "Combat", "lengthMs": 300, "gainDb": 0},
        {"name": "Play_C_SFX_Whoosh", "bus": "Combat", "lengthMs": 500, "gainDb": -6}]})"},
};

} // namespace

bool AddSoundComponentTypes()
{
    return Cinematics::Audio::AddAudioComponentTypes();
}

void RegisterSoundContent(Engine::Runtime& runtime)
{
    (void)AddSoundComponentTypes();
    // The bank's name serves as both the content key and the asset's own name.
    for (const auto& bank : kBanks)
        runtime.Content().Register(bank.Name, std::make_shared<Engine::TextAsset>(bank.Name, bank.Json));
    const std::string name = Cinematics::Audio::SoundEngineAudioManager::kSoundEngineInitializerName;
    // The builder can run after this function has returned, so it captures its own copy of the
    // name and takes the runtime as an argument.
    runtime.RegisterResource(
        name, std::make_shared<Engine::ObjectTemplate>(
                  name,
                  [name](Engine::Runtime& at) -> Engine::GameObject&
                  {
                      auto& object = at.CreateObject(name);
                      object.AddComponent<Engine::SoundInitializer>();
                      // No entity mappings yet: the tag queries of the animation events find nothing.
                      object.AddComponent<Cinematics::Audio::AudioContextTagMap>();
                      // These names repeat the content keys of kBanks and must change together
                      // with them.
                      object.AddComponent<Cinematics::Audio::SoundEngineHelperComponent>(
                          std::vector<Engine::SoundBankReference>{{"UI", {}}, {"Music", {}}, {"Combat", {}}});
                      return object;
                  }));
}

// Without a runtime the component types are not added here either, as that happens inside
// RegisterSoundContent.
void RegisterSoundContentOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        RegisterSoundContent(*runtime);
}

} // namespace Ruvadi::App
