#pragma once
// The cross-game social screens on the app's road: --crossgame ENTRY, once the game has landed, runs that entry as a
// host game would run the library's entry screen: the screen is made under the host's screen parent, `Initialize`d
// with the plug-in's RPC and device managers, the login's auth and token-provider services, the calling game's app
// key and callbacks that print, and then opened; a scripted player (the entry's own frame step) goes through it.
// Every entry ends with `crossgame: closed, blocker N` (the input blocker's count once its screen has closed).
//
// The road owns the host and the table of entries; each entry is one function, in its own file
// (app/CrossGame<Entry>Road.cpp), that starts the screen and hands the host its frame step:
//
//     void RunCrossGameOwn(CrossGameHost& host)
//     {
//         auto screen = ...; // made under host.ScreenParent(), Initialize(host.Services()..., host.Callbacks())
//         host.EachFrame([&host, screen] { if (closed) host.Closed(blockerCount); });
//     }
//
// Lines of the host: `crossgame: open`, `crossgame: open complete`, `crossgame: close`, `crossgame: close complete`
// (the four screen callbacks), `crossgame: error MESSAGE` (the error callback), `crossgame: ENTRY not built` (an entry
// whose screen is not in this build) and `crossgame: closed, blocker N`. A component on a persistent object, a step
// of the run's RoadSteps until its entry has closed. Main thread only.
//
//     CrossGameRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "platform/promises/Exceptions.h"
#include "roads/base/Road.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class CrossGameRoad;

// What an entry gets from the road: the host game's managers and callbacks, where its screen goes, its frame step
// and its end. Owned by the road; an entry keeps it only through the functions it hands to EachFrame.
class CrossGameHost
{
public:
    // The host game's app key, as the maker's social service and the catalogue know this game.
    static constexpr std::string_view kCallingAppKey = "ruvadi";

    // The callbacks a host hands an entry screen's Initialize; each prints its line.
    struct Callbacks
    {
        std::function<void()> OnOpen;
        std::function<void()> OnOpenComplete;
        std::function<void()> OnClose;
        std::function<void()> OnCloseComplete;
        std::function<void(const Corvane::Platform::Promises::ExceptionPtr&)> OnError;
    };

    CrossGameHost(CrossGameRoad& road, std::string entry);
    CrossGameHost(const CrossGameHost&) = delete;
    CrossGameHost& operator=(const CrossGameHost&) = delete;

    [[nodiscard]] std::string_view Entry() const { return m_entry; }
    [[nodiscard]] Engine::Runtime& Runtime() const;
    // The plug-in's RPC and device managers and the login's auth and token-provider services (each null when the run
    // has none). They outlive the entry.
    [[nodiscard]] const Corvane::Platform::CrossGameSocial::CrossGameHostServices& Services() const
    {
        return m_services;
    }
    [[nodiscard]] std::string CallingAppKey() const { return std::string(kCallingAppKey); }
    // Where the entry makes its screen: the host's canvas (a persistent object of the road's, reference 1080x2340).
    [[nodiscard]] Engine::Transform& ScreenParent() const;
    [[nodiscard]] Callbacks MakeCallbacks() const;

    // One road line, "crossgame: " and the text.
    static void Print(std::string_view text);

    // The entry's scripted player, called once a frame (after the components' updates) until the entry has ended.
    // A second call replaces the first.
    void EachFrame(std::function<void()> step);
    // The entry's screen has closed: prints `crossgame: closed, blocker N` and ends the entry. A failure (the screen
    // could not do what the entry asked of it) also fails the road's step with that reason.
    void Closed(int blockerCount, std::string_view failure = {});
    // The entry could not do its work: the line `crossgame: ENTRY failed (REASON)`, the road's step fails and the entry
    // ends.
    void Fail(std::string_view reason);
    // An entry whose screen is not in this build: `crossgame: ENTRY not built`; the entry ends (the step does not
    // fail: nothing was asked of a screen that is not there).
    void NotBuilt();
    [[nodiscard]] bool Ended() const { return m_ended; }

private:
    friend class CrossGameRoad;
    void Step();

    CrossGameRoad& m_road;
    std::string m_entry;
    Corvane::Platform::CrossGameSocial::CrossGameHostServices m_services;
    std::function<void()> m_step;
    bool m_ended = false;
};

// The entries, each in its own file (roads/contacts/CrossGameOwnRoad.cpp, ...). Each starts its screen, hands the host
// its frame step and ends through Closed, Fail or NotBuilt.
void RunCrossGameOwn(CrossGameHost& host);
void RunCrossGameSettings(CrossGameHost& host);
void RunCrossGameLocale(CrossGameHost& host);
void RunCrossGameFriend(CrossGameHost& host);
void RunCrossGameOnboarding(CrossGameHost& host);

struct CrossGameEntryRow
{
    std::string_view Name; // the --crossgame value
    void (*Run)(CrossGameHost&);
};
// In the order of AppOptions::kCrossGameEntries.
[[nodiscard]] const std::vector<CrossGameEntryRow>& CrossGameEntries();

class CrossGameRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "crossgame";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    CrossGameRoad();
    ~CrossGameRoad() override;

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    friend class CrossGameHost;
    enum class Phase
    {
        WaitingForLanding,
        Running,
    };
    void StartEntry();

    Phase m_phase = Phase::WaitingForLanding;
    std::string m_entry;
    std::unique_ptr<CrossGameHost> m_host;
    Engine::Transform* m_screenParent = nullptr;
};

} // namespace Ruvadi::App
