#pragma once
// Changes the playback speed of the whole cutscene: the engine's global time scale and the cutscene's own time
// scale together. With a duration below one frame at once; otherwise ramped from the speed it found to the authored
// one over one second of unscaled time (the frame clock itself runs at the cutscene's speed). Never below 0.1. The
// speed stays after the action; the player puts it back to 1 when the playback ends or is disposed. Main thread
// only.
//
//     auto& speed = cutsceneObject.AddComponent<PlaybackSpeedAction>();
//     speed._playbackSpeed = 2.0f;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class PlaybackSpeedAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "PlaybackSpeedAction";
    static constexpr float MIN_PLAYBACK_SPEED = 0.1f;

    float _playbackSpeed = 1.0f;
    std::int32_t _duration = 30;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class PlaybackSpeedAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const PlaybackSpeedAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then keeps the context.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    // The engine's time scale and the cutscene's together.
    void SetSpeed(float speed) const;

    const PlaybackSpeedAction& m_action;
    IPlaybackContext* m_ctx = nullptr;
    float m_startTimescale = 1.0f;
    float m_relTime = -1.0f;
    float m_prevFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics
