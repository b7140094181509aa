#pragma once
// The QR codes and the back key on the app's road. With --qr TEXT, once "qr_code_manager" is up (no login needed),
// writes the text as a code, hands the code's pixels turned a quarter and inverted (as a camera sees a code on a
// dark screen) to the service on a scan thread of its own and prints "QR round trip: "TEXT"" or "QR round trip
// failed" (the step then fails). With --back-key FRAME, presses the back key in that frame and prints
// "EvtSystemBackPressed at frame N" for each event the back key sends. A component on a persistent object, a step of
// the run's RoadSteps until its work is done. Main thread only, apart from the scan.
//
//     QrRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/Color32.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class QrRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "qr";
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --qr (the back key alone).
    explicit QrRoad(Asked asked) : Road(kStep, asked) {}

    // A square picture as a camera facing a dark screen shows it: a quarter turn clockwise, brightness inverted.
    [[nodiscard]] static std::vector<Engine::Color32> CameraView(const std::vector<Engine::Color32>& pixels, int side);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Step
    {
        WaitForService,
        Scanning,
    };

    void StartScan();

    std::string m_text;
    Step m_step = Step::WaitForService;
    std::future<std::optional<std::string>> m_scan;
    std::optional<std::int64_t> m_backKeyFrame;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
