#pragma once
// The friends screens on the app's road (--friends [list|add]): once the game has landed, the map screen is current and
// its prompts and the popup sequence have stayed closed for kPromptsSettleFrames, pushes "friendslist" as the screen
// configuration would, accepts the first incoming invite from its row, presses "add_friend_btn", shows the camera the
// QR code of a fixture player's friend code (kScannedCode), closes the answer's prompt and goes back to the list, then
// removes the first friend through its row's prompt (its confirm pressed on the prompt screen). Lines: "friends list:
// [KIND:NAME, ...] cap "N/C"" after each row rebuild, "add friend: scanned "CODE"", "add friend: invite CODE ->
// RESULT", "prompt: HEADER_KEY / DESCRIPTION_KEY" for each prompt opened; a guest login prints "friends: refused (guest
// login)" and opens nothing. With list the road stops on the list after the accept, with add once the add-friend
// screen shows (their pictures: closing a prompt lets the popup sequence go on over the screens). A screen that does
// not open, a missing row or an unanswered call within kAnswerFrames fails the step. A component on a persistent
// object, a step of the run's RoadSteps until its work is done. Main thread only.
//
//     FriendsRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Screens
{
struct GenericPromptData;
}

namespace Ruvadi::App
{

class FriendsRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "friends";
    // The fixture player whose code the camera is shown (no friend, no invite either way).
    static constexpr const char* kScannedCode = "TAMSIN104";
    static constexpr int kPromptsSettleFrames = 30;
    static constexpr int kAnswerFrames = 600;
    static constexpr int kCameraWidth = 480;
    static constexpr int kCameraHeight = 640;
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --friends, nothing to do.
    explicit FriendsRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForMap,
        WaitForRows,      // the list's first rebuild after it opened
        WaitForAccept,    // a rebuild with one friend more
        WaitForAddScreen, // "addfriend" current
        WaitForInvite,    // the invite's answer
        WaitForListAgain, // back on "friendslist", rebuilt
        WaitForConfirm,   // the remove's prompt, until its confirm button can be pressed
        WaitForRemove,    // a rebuild with one friend fewer
    };

    void Open();
    void OnRebuilt(const std::string& line);
    void Advance();
    void Wait(Step step);

    std::optional<Step> m_stopAt; // the step the road ends at, before its work (list, add: their pictures)
    Step m_step = Step::WaitForMap;
    int m_frames = 0;
    bool m_rebuilt = false; // a rebuild since the step began
    bool m_answered = false;
    std::size_t m_friendsBefore = 0;
    std::shared_ptr<const UI::Screens::GenericPromptData> m_lastPrompt; // the last prompt opened
    Core::ChList m_events;
};

} // namespace Ruvadi::App
