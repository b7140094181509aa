#pragma once
// The marketing newsfeed on the app's road. Once "newsfeed_manager" is up it prints what the library did with the
// player: `newsfeed: Plexo disabled (minor)` for a minor; otherwise `newsfeed: N articles loaded from Articles.dat`
// when the local store had articles, then, once the first fetch's reply is handled, `newsfeed: N articles (news K,
// in-app M) from fetch` and `newsfeed: unread in-app ID` when the map would show one. With --newsfeed-read ID it then
// marks that article read through the facade, as the news popup does, and prints `newsfeed: mark read [ID] ->
// STATUS`; a step of the run's RoadSteps until that answer. A component on a persistent object; main thread only.
//
//     NewsfeedRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class NewsfeedRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "newsfeed-read";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --newsfeed-read; the newsfeed's lines alone.
    explicit NewsfeedRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForStart,
        WaitingForFetch,
        WaitingForMark,
    };

    void AfterFetch();

    Phase m_phase = Phase::WaitingForStart;
    std::optional<std::string> m_markRead;
};

} // namespace Ruvadi::App
