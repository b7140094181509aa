#pragma once
// An authored cutscene action: a component on a cutscene's object, listed by its actor. It starts StartFrame frames
// after the actions it follows end and makes its runtime instance once per playback. Main thread only.
//
//     auto instance = action.InstantiateAction();

#include "cinematics/api/AbstractActionInstance.h"
#include "engine/Component.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class AbstractAction : public Engine::Component
{
public:
    // Frames after the end of the actions it follows (the playback works out the absolute frame).
    int StartFrame = 0;

    // The runtime of one playback; the playback sets its absolute start frame.
    [[nodiscard]] virtual std::unique_ptr<AbstractActionInstance> InstantiateAction() const = 0;
    // What a playback's road line names the action by.
    [[nodiscard]] virtual std::string ActionName() const = 0;
};

} // namespace Ruvadi::Cinematics
