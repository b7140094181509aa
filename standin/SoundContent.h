#pragma once
// The app's sound content, until the content delivery brings the game's banks: the four banks as JSON text assets
// ("Init" with the buses: Music scaled by "Music_Volume", UI and Combat by "Sfxs_Volume"; "UI" with "Play_UI_Tap"
// and "Play_UI_Open"; "Music" with "Play_Music_Map", looping at 0 dB; "Combat" with "Play_C_SFX_Hit" and
// "Play_C_SFX_Whoosh") and the built-in template SoundEngineInitializer that the audio manager makes its object
// from (the sound engine's initializer, an empty context tag map and the helper listing "UI", "Music" and "Combat");
// and the interface audio hooks that screen documents place (the map screen's music, the buttons' tap, the settings
// sliders' volumes and drag sound). Registered by a boot method before the
// systems start. Main thread only.
//
//     RegisterSoundContent(runtime);

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

void RegisterSoundContent(Engine::Runtime& runtime);
// The interface audio hooks as component types of screen documents (cinematics/audio/ui/AudioComponentTypes.h),
// added once for the process; the documents read after it know the types.
bool AddSoundComponentTypes();
// The boot row: registers the content with the runtime of the service locator (none: a boot without an engine).
void RegisterSoundContentOnBoot();

} // namespace Ruvadi::App
