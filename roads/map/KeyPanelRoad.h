#pragma once
// The map's key panel on the app's road. Once landed (and "key_manager" is up) it prints the panel's figures:
//
//     key panel: H held of C, W waiting, next key in hh:mm:ss
//
// and with --collect-keys it opens the panel (EvtOpenKeyCollect), presses its collect button as the button's control
// would, and prints the line again once the collection's reply has changed the figures; with --open-keys it opens
// the panel and leaves it open, for the run's screenshot. A component on a persistent
// object, a step of the run's RoadSteps until its lines are printed (or 300 frames after the press). Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class KeyPanelRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "key panel";
    static constexpr int kGiveUpAfterFrames = 300;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::OnceLanded unless --collect-keys or --open-keys asks for the panel from the start.
    explicit KeyPanelRoad(Asked asked) : Road(kStep, asked) {}

    // The panel's figures as the key manager gives them.
    struct Figures
    {
        std::int32_t Held = 0;
        std::int32_t Capacity = 0;
        std::int32_t Waiting = 0;
        std::string NextKey; // hh:mm:ss
        bool operator==(const Figures&) const = default;
    };
    [[nodiscard]] static Figures Now();
    [[nodiscard]] static std::string Line(const Figures& figures);

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        WaitForCollection,
    };

    bool m_collect = false;
    bool m_open = false;
    Step m_step = Step::WaitForLanding;
    Figures m_before;
    std::int64_t m_pressedAtFrame = 0;
};

} // namespace Ruvadi::App
