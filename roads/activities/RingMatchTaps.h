#pragma once
// The scripted player of the ring match on the app's road (--ring-taps): each frame it taps the live display when
// the moving ring's radius reaches the target ring ("exact"), 30 units before it ("early"), or never ("none"),
// and it prints each scored ring as "ring match {id}: ring {k} {band} +{points}, total {total}" (the game's
// running total). The ids are the incident's ring matches in play order; each game's configure event takes the
// next one. Main thread only.
//
//     RingMatchTaps taps(*RingMatchTaps::ParseMode("exact"), {"RM_Fixture"});
//     ... every frame: taps.Step(runtime);

#include "core/ChList.h"

#include <cstddef>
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

class RingMatchTaps
{
public:
    enum class Mode
    {
        Exact,
        Early,
        None,
    };
    // Template units before the target ring at which an early tap comes.
    static constexpr float kEarlyUnits = 30.0f;

    // "exact", "early" or "none"; nothing for any other text.
    [[nodiscard]] static std::optional<Mode> ParseMode(std::string_view text);

    RingMatchTaps(Mode mode, std::vector<std::string> ringMatchIds);
    RingMatchTaps(const RingMatchTaps&) = delete;
    RingMatchTaps& operator=(const RingMatchTaps&) = delete;

    // Taps the live display when the mode says so; true when it tapped.
    bool Step(Engine::Runtime& runtime);
    [[nodiscard]] int Taps() const { return m_taps; }

private:
    Mode m_mode;
    std::vector<std::string> m_ids;
    std::size_t m_game = 0; // games configured so far
    int m_ring = 0;         // rings scored in the game in play
    int m_total = 0;        // the game's running total
    int m_taps = 0;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
