// A laid-out game screen drawn whole by the software renderer against a memcpy of the frame's bytes (goal: under 4
// times it; ScreenRenderPaired reports the ratio). The screen is the player profile (ui/scenes/PlayerProfile.layout of
// the app's content folder), the largest and busiest of the game's scene documents: a backdrop, the header with the
// player's names and the back button, the picture row with the level and its bar, the combat grid of figures, the
// collection's rows and the buttons, each an image or a text (images of the content folder's pictures among them). It
// is built as a run builds it (the content folder registered, the document instantiated, two frames so that its
// layouts settle and its pictures load), on the phone screen the game draws by default, 1080 x 2340, filled with the
// longest texts its controllers write. Each turn draws the frame anew, clear to last text, as after any change.
// With RUVADI_SCREEN_PICTURES set to a folder, the picture drawn is written there once as PlayerProfile-1080x2340.png.

#include "bench/FrameCopy.h"
#include "bench/TakingTurns.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr const char* kDocument = "ui/scenes/PlayerProfile.layout";

struct ProfileScreen
{
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    std::unique_ptr<Runtime> Run;
    std::string Error;

    ProfileScreen()
    {
        AppInfo app;
        app.FirstScene.clear();
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        Run = std::make_unique<Runtime>(Clock, app, DeviceInfo{});
        ScreenInfo screen;
        screen.Width = kWidth;
        screen.Height = kHeight;
        (void)Run->SetScreen(screen);
        if (DefaultFonts::Install(*Run) == nullptr)
        {
            Error = "the default fonts do not load";
            return;
        }
        // The pictures the document names are files of the content folder, loaded by key as a run loads them.
        (void)LayoutContent::RegisterFolder(Run->Content(), RUVADI_APP_CONTENT_DIR, &Error,
                                            ContentFolder::Keys::AlsoWithoutExtension);
        if (!Error.empty())
            return;
        const auto document = LayoutContent::Load(*Run, kDocument, &Error);
        if (document == nullptr)
            return;
        GameObject& root = document->Instantiate(*Run);
        // The longest texts the profile's controllers write.
        const std::pair<const char*, const char*> texts[] = {
            {"HeroProfile/Header/Names/player_alias_text", "Wwwwwwwwwwwwwwww"},
            {"HeroProfile/Header/Names/player_codename_text", "Hero1864771272"},
            {"HeroProfile/PictureRow/LevelColumn/player_level_text", "100"},
            {"HeroProfile/PictureRow/LevelColumn/player_xp_text", "1234567/2500000"},
            {"HeroProfile/CombatGrid/Health/player_hp_text", "1234567"},
            {"HeroProfile/CombatGrid/Coins/player_coins_text", "2147483647"},
        };
        for (const auto& [path, text] : texts)
        {
            auto* shown = LayoutPaths::Find<Text>(root, std::string("PlayerProfile/") + path);
            if (shown == nullptr)
            {
                Error = std::string("no text at ") + path;
                return;
            }
            shown->SetText(text);
        }
        Frame();
        Frame();
    }
    void Frame()
    {
        Clock->Advance(1.0 / 30);
        Run->Tick();
    }
};

void KeepPicture(const RenderSurface& picture)
{
    const char* folder = std::getenv("RUVADI_SCREEN_PICTURES");
    if (folder == nullptr || *folder == '\0')
        return;
    const auto path = std::filesystem::path(folder) /
                      ("PlayerProfile-" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ".png");
    (void)Screenshot::Write(path.string(), picture);
}

// The profile's frame and a memcpy of its bytes in turns: ratio is the frame's time over the copy's (goal: under 4).
void ScreenRenderPaired(benchmark::State& state)
{
    ProfileScreen scene;
    if (!scene.Error.empty())
    {
        state.SkipWithError(scene.Error.c_str());
        return;
    }
    Renderer& renderer = scene.Run->Extension<Renderer>();
    KeepPicture(renderer.RenderScreen());
    Ruvadi::Bench::FrameCopy copy(kWidth, kHeight);
    const auto draw = [&renderer]
    {
        RenderSurface surface = renderer.RenderScreen();
        benchmark::DoNotOptimize(surface);
    };
    Ruvadi::Bench::TakeTurns(state, "picture_ms", draw, "memcpy_ms", copy);
    state.counters["pixels"] = static_cast<double>(renderer.LastStats().Pixels);
}
BENCHMARK(ScreenRenderPaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
