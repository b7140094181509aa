#pragma once
// One encounter on the app's road (--encounter ID): once the signed-in game has landed, starts encounter ID through
// IEncounterManager with a source-less wrapper, as a developer's start from nowhere on the map. Its step keeps the
// run going until the encounter has resolved; it fails when no encounter manager is installed, when the manager
// refused the encounter (through its refusal path, at once or once the server refused the fight: "encounter ID
// refused: WHY", an id the templates do not hold naming the encounters they do; a manager without that path leaves
// nothing active after the start), or when nothing resolved kGiveUpAfterFrames after the start. A component on a
// persistent object; main thread only.
//
//     EncounterStartRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class EncounterStartRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "encounter";
    static constexpr std::int64_t kGiveUpAfterFrames = 3'000;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    EncounterStartRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    std::string m_encounterId;
    std::int64_t m_startedAtFrame = -1; // none yet
    // Shared with the completion action and the refusal path, which may outlive the road.
    std::shared_ptr<bool> m_resolved = std::make_shared<bool>(false);
    std::shared_ptr<std::optional<std::string>> m_refusal = std::make_shared<std::optional<std::string>>();
};

} // namespace Ruvadi::App
