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
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class KeyPanelRoad final : public Engine::Component
{
public:
    static constexpr std::string_view kStep = "key panel";
    static constexpr int kGiveUpAfterFrames = 300;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    // The panel's line from the key manager's figures now.
    [[nodiscard]] static std::string Line();

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        WaitForCollection,
        Done,
    };

    bool m_collect = false;
    bool m_open = false;
    Step m_step = Step::WaitForLanding;
    std::string m_before;
    std::int64_t m_pressedAtFrame = 0;
};

} // namespace Ruvadi::App
