#pragma once
// The developer panels and the post-processing on the app's road. With --dev-panels it makes the debug window host
// once every system of the game is up (after the landing; without a login once the systems are up) and prints one
// GUI pass of each panel, one line per element ("gui [hierarchy] button: DontDestroyOnLoad"), then puts the audio
// layer's debug window (its frame counter) on the screen and prints its label once drawn ("audio debug window: 1.5
// Frames"). With --dump-post-fx W H
// it makes a camera of W x H pixels with the post-processing and every switch on, runs its first frame and prints
// each command buffer's commands and the global shader values set ("global _RUVADIWhitePoint = 2"); it needs no
// login. In a build with the watermark on, it lays the watermark over the screen after the landing and prints how
// long its text is, never the text. A component on a persistent object, a step of the run's RoadSteps until its work
// is done. Main thread only.
//
//     DevPanelsRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "boot/services/Watermark.h"
#include "engine/WeakRef.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot::Services
{
class SceneLUTCommandBufferManager;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::Cinematics::Audio
{
class AudioDebugUI;
}

namespace Ruvadi::App
{

class DevPanelsRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "dev panels";
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    DevPanelsRoad() : Road(kStep) {}

    // The lines of one pass of every panel of the host, in the host's order.
    [[nodiscard]] static std::vector<std::string> PanelLines(Engine::Runtime& runtime);
    // The lines of the post-processing's command buffers (with their camera events) and of the global values.
    [[nodiscard]] static std::vector<std::string> PostFxLines(Engine::Runtime& runtime,
                                                              const Boot::Services::SceneLUTCommandBufferManager& post);

protected:
    void LateUpdate() override;

private:
    [[nodiscard]] bool SystemsUp() const;
    // The frame's work of the parts still pending (the post-processing's dump, the panels, the watermark).
    void PlayParts();
    void StartPostFx(int width, int height);

    bool m_panelsPending = false;
    bool m_postFxPending = false;
    bool m_watermarkPending = false;
    bool m_needsLanding = true;
    Boot::Services::SceneLUTCommandBufferManager* m_post = nullptr; // on the dump's camera, which stays for the run
    std::int64_t m_postFxFrame = 0;
    // On its own persistent object, which goes at a logout.
    Engine::WeakRef<Boot::Services::Watermark> m_watermark;
    bool m_watermarkMade = false;
    Engine::WeakRef<Cinematics::Audio::AudioDebugUI> m_audioDebug;
    bool m_audioDebugPending = false;
};

} // namespace Ruvadi::App
