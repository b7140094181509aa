#pragma once
// The faction base's room panels on the road (--faction-rooms attacking|defending): once the landing screen holds a
// POI object (EvtCurrentPoiObject), that panel is shown (FactionBaseRoomController::Show, the only way it shows), for
// its picture. Its step keeps the run going until the panel is shown; it fails when no object came
// kGiveUpAfterFrames after the landing or the UI manager holds no such panel. A component on a persistent object;
// main thread only.
//
//     FactionRoomsRoad::Attach(runtime, options);

#include "app/AppOptions.h"
#include "core/ChList.h"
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

class FactionRoomsRoad final : public Engine::Component
{
public:
    static constexpr std::string_view kStep = "faction rooms";
    static constexpr std::int64_t kGiveUpAfterFrames = 900;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // The panel's controller id for the option's word; empty for another word.
    [[nodiscard]] static std::string_view ControllerId(std::string_view floor);

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    std::string m_floor;
    bool m_objectHeld = false;
    bool m_done = false;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
