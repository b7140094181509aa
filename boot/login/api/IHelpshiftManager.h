#pragma once
// The customer-support desk: logs the player into the desk (code name, desk user id, read through the player
// manager) and opens its FAQ screen. Installed as Singleton<IHelpshiftManager> once the support desk exists; until
// then callers find no instance and skip it. Main thread only.

#include <string_view>

namespace Ruvadi::Boot::Login
{

class IHelpshiftManager
{
public:
    virtual ~IHelpshiftManager() = default;
    virtual void Login() = 0;
    virtual void ShowFaqs(std::string_view entrypoint) = 0;
};

} // namespace Ruvadi::Boot::Login
