#pragma once
// A scene switcher (built and tested, placed in no scene): when it starts it loads the scenes of its setting
// through the scene manager, without a loading screen, and logs "--- loaded" when they are up. Main thread only.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace Ruvadi::Boot::Login
{

class TempSwitchScene final : public Engine::Component
{
public:
    std::vector<std::string> m_sceneToLoad;

protected:
    void Start() override;
};

} // namespace Ruvadi::Boot::Login
