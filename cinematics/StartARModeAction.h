#pragma once
// Lets an AR cutscene wait for the camera permission: the running instance asks for it when the playback makes its
// actions, and the action runs until every permission asked for is granted (or no longer asked for: one the player
// answered leaves the queue, so a refusal does not hold the cutscene), at most TIME_OUT_TIME seconds of cutscene
// time (300 frames). It starts no AR session itself. In a simulation it finishes at once. Main thread only.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class StartARModeAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "StartARModeAction";
    static constexpr float TIME_OUT_TIME = 10.0f; // seconds of cutscene time

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class StartARModeAction::Instance final : public AbstractActionInstance
{
public:
    // Asks for the camera permission.
    explicit Instance(const StartARModeAction& action);

    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const StartARModeAction& m_action;
    IPlaybackContext* m_ctx = nullptr;
};

// Ends the AR session through the AR manager (nothing without one) and finishes.
class StopARModeAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "StopARModeAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class StopARModeAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const StopARModeAction& action) : AbstractActionInstance(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
};

} // namespace Ruvadi::Cinematics
