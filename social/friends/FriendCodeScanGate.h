#pragma once
// Which decoded texts of the add-friend screen's scanner become friend invites: a text that could be a friend code
// (social/api/ScannedCode.h) and was not tried since the screen opened. A code is tried once per opening, whether
// its search is still in flight, found nobody, failed or was answered, so the camera's frames (the same code
// decoded many times a second) never become more than one search each. Reset when the screen closes. Main thread
// only: the scanner hands its texts to the main thread first.
//
//     if (gate.Admit(text))
//         friends.SendFriendInviteCode(text);

#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::Social::Friends
{

class FriendCodeScanGate
{
public:
    // True once per opening for a usable code, which is then remembered; false for anything else.
    [[nodiscard]] bool Admit(std::string_view text);
    // The screen closed: every code may be tried again.
    void Reset() { m_tried.clear(); }
    [[nodiscard]] bool WasTried(std::string_view code) const { return m_tried.contains(std::string(code)); }

private:
    std::set<std::string> m_tried;
};

} // namespace Ruvadi::Social::Friends
