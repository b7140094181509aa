#include "social/friends/FriendCodeScanGate.h"

#include "social/api/ScannedCode.h"

namespace Ruvadi::Social::Friends
{

bool FriendCodeScanGate::Admit(std::string_view text)
{
    if (!IsUsableScannedCode(text))
        return false;
    return m_tried.emplace(text).second;
}

} // namespace Ruvadi::Social::Friends
