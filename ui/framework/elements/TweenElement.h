#pragma once
// The model side of a tween control: the requested state of its sequence and the values handed to the sequence.
// Feature code asks for a state and the bound control plays accordingly; when the animation is over the control
// reports it (OnInteraction), the state returns to INIT and the feature code's finish callback runs. A started
// sequence whose control never reports is released by a time-out watch. Made by MakeElement; main thread only.
//
//     auto reveal = MakeElement<TweenElement>("reward_reveal", controllerId, std::function<void()>{}, nullptr);
//     reveal->Setup();
//     reveal->StartSequence([this] { ShowNextReward(); });

#include "core/RepeatCall.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "ui/framework/api/IElementData.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

// One value handed to a sequence: exactly the types the sequences read. A reader takes the type it expects and
// treats any other as an error; nothing is converted.
using TweenContextualValue = std::variant<bool, std::int32_t, float, Engine::Vector2, Engine::Vector3, Engine::Color,
                                          std::string, std::vector<std::int32_t>, std::vector<std::pair<float, float>>>;

struct TweenElementData : IElementData
{
    enum class SequenceState : std::int32_t
    {
        INIT = 0,
        SETUP = 1,
        START = 2,
        STOP = 3,
        RESET = 4,
    };
    // Per-play values for the sequences, by key; a sequence reads the keys it knows. Shared by every copy of the
    // record, replaced as a whole; null = no values given.
    using ContextualData = std::map<std::string, TweenContextualValue, std::less<>>;

    TweenElementData() = default;
    TweenElementData(std::string elementId, std::shared_ptr<const ContextualData> contextualData)
        : _elementId(std::move(elementId)), _contextualData(std::move(contextualData))
    {
    }

    std::string _elementId;
    SequenceState _sequenceState = SequenceState::INIT;
    std::shared_ptr<const ContextualData> _contextualData;
};

class ITweenElement
{
public:
    virtual ~ITweenElement() = default;

    virtual void Setup() = 0;
    virtual void SetContextualData(std::shared_ptr<const TweenElementData::ContextualData> contextualData) = 0;
    virtual void StartSequence(std::function<void()> onSequenceFinished) = 0;
    virtual void StopSequence() = 0;
    virtual void ResetSequence() = 0;
    // Ends the element's part in its screen: no watch, no listing with the controller, no finish callback.
    virtual void Dispose() = 0;
};

class TweenElement final : public BaseElement<TweenElementData>, public ITweenElement, public IUIElementInteractable<>
{
public:
    // Whole seconds a started sequence may run before the watch releases the feature code waiting for its end.
    static constexpr std::uint64_t _callbackTimeoutS = 180;

    TweenElement(ElementKey key, std::string id, std::string controllerId, std::function<void()> onSequenceFinished,
                 std::shared_ptr<const TweenElementData::ContextualData> contextualData);
    // The watch goes with the element (a failure there is logged and the destruction goes on).
    ~TweenElement() override;

    // Every change of the state notifies the control at once, so that it acts on each request in turn.
    void Setup() override;
    void SetContextualData(std::shared_ptr<const TweenElementData::ContextualData> contextualData) override;
    // Records the start in whole UTC seconds of the clock manager and starts the watch.
    void StartSequence(std::function<void()> onSequenceFinished) override;
    void StopSequence() override;
    void ResetSequence() override;
    void Dispose() override;

    // The control reports that the sequence finished: back to INIT without a notification, then the finish
    // callback between the UI interaction triggers. No tutorial gate.
    void OnInteraction() override;

    // 0 when no sequence is being watched.
    [[nodiscard]] std::uint64_t SequenceStartTime() const { return _sequenceStartTime; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void SetState(TweenElementData::SequenceState state);
    void StopWatch();
    // The time-out watch, one step per frame while a started sequence has not reported its end.
    Core::RepeatCall WatchSequence(float frameTime);

    std::function<void()> _onSequenceFinished;
    std::uint64_t _sequenceStartTime = 0;
};

} // namespace Ruvadi::UI::Framework
