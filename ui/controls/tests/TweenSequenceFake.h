#pragma once
// A tween sequence for the tween control tests: it notes every operation in a shared journal ("a Play"), reads
// "fade_in" as a bool, finishes when the test says so (or at once, or when stopped, as a sequence that completes
// its timeline with its callbacks does), and can fail or throw in any operation. Test-only.

#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/controls/tweens/IDynamicTweenSequence.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens::Testing
{

using Journal = std::vector<std::string>;

// What one fake does besides noting its calls.
struct FakeBehaviour
{
    bool FinishOnPlay = false;                                // an instant effect
    bool FinishOnStop = false;                                // the stop completes the timeline with its callbacks
    std::map<std::string, SequenceResult, std::less<>> Fails; // operation name -> its failed result
    std::vector<std::string> Throws;                          // operations that throw
};

// The operations, shared by the plain and the dynamic fakes.
class FakeOperations
{
public:
    FakeOperations(std::string name, Journal& journal) : Name(std::move(name)), m_journal(&journal) {}

    SequenceResult Note(const std::string& operation)
    {
        m_journal->push_back(Name + " " + operation);
        for (const auto& thrown : Behaviour.Throws)
            if (thrown == operation)
                throw std::runtime_error(Name + " " + operation + " broke");
        if (const auto fail = Behaviour.Fails.find(operation); fail != Behaviour.Fails.end())
            return fail->second;
        return SequenceResult::Ok();
    }
    SequenceResult SetContextualData(const ContextualData& data)
    {
        auto noted = Note("SetContextualData");
        if (!noted)
            return noted;
        return ReadContextualValue(data, ContextKeys::FADE_IN_KEY, FadeIn);
    }
    SequenceResult Play(SequenceFinished onFinished)
    {
        Finished = std::move(onFinished);
        auto noted = Note("Play");
        if (noted && Behaviour.FinishOnPlay)
            Finish();
        return noted;
    }
    SequenceResult Stop()
    {
        auto noted = Note("Stop");
        if (noted && Behaviour.FinishOnStop)
            Finish();
        return noted;
    }
    // The timeline reaches its end.
    void Finish()
    {
        if (const SequenceFinished finished = Finished)
            finished();
    }

    std::string Name;
    FakeBehaviour Behaviour;
    SequenceFinished Finished;
    bool FadeIn = false;

private:
    Journal* m_journal;
};

class FakeSequence final : public AbstractTweenSequence, public FakeOperations
{
public:
    FakeSequence(std::string name, Journal& journal) : FakeOperations(std::move(name), journal) {}

    SequenceResult Setup() override { return Note("Setup"); }
    SequenceResult SetContextualData(const ContextualData& data) override
    {
        return FakeOperations::SetContextualData(data);
    }
    SequenceResult Play(SequenceFinished onFinished) override { return FakeOperations::Play(std::move(onFinished)); }
    SequenceResult Stop() override { return FakeOperations::Stop(); }
    SequenceResult Reset() override { return Note("Reset"); }

protected:
    // Its timelines go with it, without completing.
    void OnDestroy() override
    {
        (void)Note("killed");
        Finished = nullptr;
    }
};

// A sequence that is no component: its owner keeps it, and whatever callback it was given, past the control.
class PlainSequence final : public ITweenSequence, public FakeOperations
{
public:
    PlainSequence(std::string name, Journal& journal) : FakeOperations(std::move(name), journal) {}

    SequenceResult Setup() override { return Note("Setup"); }
    SequenceResult SetContextualData(const ContextualData& data) override
    {
        return FakeOperations::SetContextualData(data);
    }
    SequenceResult Play(SequenceFinished onFinished) override { return FakeOperations::Play(std::move(onFinished)); }
    SequenceResult Stop() override { return FakeOperations::Stop(); }
    SequenceResult Reset() override { return Note("Reset"); }
};

class FakeDynamicSequence final : public Engine::Component, public IDynamicTweenSequence, public FakeOperations
{
public:
    FakeDynamicSequence(std::string name, Journal& journal) : FakeOperations(std::move(name), journal) {}

    SequenceResult Setup() override { return Note("Setup"); }
    SequenceResult SetContextualData(const ContextualData& data) override
    {
        return FakeOperations::SetContextualData(data);
    }
    SequenceResult Play(SequenceFinished onFinished) override { return FakeOperations::Play(std::move(onFinished)); }
    SequenceResult Stop() override { return FakeOperations::Stop(); }
    SequenceResult Reset() override { return Note("Reset"); }

    Core::Result<Engine::SequenceHandle> BuildSequence() override { return NotImplemented("BuildSequence").Error(); }
    const std::vector<Engine::Transform*>& TargetList() const override { return m_targets; }
    void SetTargetList(std::vector<Engine::Transform*> targets) override { m_targets = std::move(targets); }
    std::int32_t SelectedIndex() const override { return m_selected; }
    void SetSelectedIndex(std::int32_t index) override
    {
        m_selected = index;
        (void)Note("SelectedIndex " + std::to_string(index));
    }

private:
    std::vector<Engine::Transform*> m_targets;
    std::int32_t m_selected = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens::Testing
