/*
 * The fixture puts its runtime and fake content into the singleton slots for the length of one
 * test, and Frame moves time forward by hand. Criteria are built by chaining With, which stores
 * states that tests can later change through State. States of different kinds are distinct
 * template instances, so a dynamic_cast is enough to keep them from matching each other.
 */
#pragma once
// What the criteria and event-loader tests share: a runtime on a manual clock installed in the locator, content of
// named objects whose lists load when the test says, and two criterion kinds over small integer states. Test-only.

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationCriteriaState.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/events/tests/FakeContent.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{

// A state kind holding one number; satisfied by a state of its kind with the same number.
template <int Tag> class NumberState final : public AnimationCriteriaState
{
public:
    // A bare state starts disabled, whereas one added through TestCriteria::With starts enabled.
    // The flag belongs to the base class, so it is set in the body.
    explicit NumberState(int value = 0, bool enabled = false) : Value(value) { StateEnabled = enabled; }
    // The cast gives null both for a null argument and for another kind, so MoveState(3) is not
    // satisfied by StanceState(3). The enabled flag plays no part.
    [[nodiscard]] bool IsStateValid(const AnimationCriteriaState* currentState) const override
    {
        const auto* current = dynamic_cast<const NumberState*>(currentState);
        return current != nullptr && current->Value == Value;
    }
    // Takes over the number only. Null or a state of another kind leaves this one unchanged, and
    // the enabled flag is not copied.
    void SetState(const AnimationCriteriaState* newState) override
    {
        if (const auto* state = dynamic_cast<const NumberState*>(newState))
            Value = state->Value;
    }
    [[nodiscard]] std::unique_ptr<AnimationCriteriaState> Clone() const override
    {
        return std::make_unique<NumberState>(*this);
    }
    [[nodiscard]] std::string ToString() const override
    {
        return std::string("Number") + std::to_string(Tag) + "=" + std::to_string(Value);
    }
    int Value;
};
using MoveState = NumberState<1>;
using StanceState = NumberState<2>;

// A criterion kind that owns its states (authored: enabled unless said otherwise).
template <int Kind> class TestCriteria final : public AbstractAnimationCriteria
{
public:
    explicit TestCriteria(std::string name) : AbstractAnimationCriteria(std::move(name)) {}
    // S needs a constructor taking the number and the flag. States keep call order:
    // With<MoveState>(1).With<StanceState>(2) puts the move state at index 0 and the stance state
    // at index 1.
    template <typename S> TestCriteria& With(int value, bool enabled = true)
    {
        m_owned.push_back(std::make_unique<S>(value, enabled));
        m_states.push_back(m_owned.back().get());
        return *this;
    }
    [[nodiscard]] const std::vector<const AnimationCriteriaState*>& GetAllCriteriaStates() const override
    {
        return m_states;
    }
    // Gives the same object that GetAllCriteriaStates points to, so a change here shows there at
    // once. An index past the end throws.
    [[nodiscard]] AnimationCriteriaState& State(std::size_t index) { return *m_owned.at(index); }

private:
    std::vector<std::unique_ptr<AnimationCriteriaState>> m_owned;
    // Plain pointers to the states owned above, in the same order. They stay valid when m_owned
    // grows, because only the unique_ptrs move, not the states.
    std::vector<const AnimationCriteriaState*> m_states;
};
using CritA = TestCriteria<1>;
using CritB = TestCriteria<2>;

class CriteriaTest : public testing::Test
{
protected:
    CriteriaTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_contentSwap(Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content))
    {
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    void Frame(double seconds = 0.1)
    {
        // The clock goes first so that the tick already sees the new time.
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Seed(std::uint64_t seed) { m_runtime->Extension<Engine::RandomSource>().Seed(seed); }

    // An animation set whose one clip plays on the given rigs.
    static std::shared_ptr<AnimationSet> Set(std::string name,
                                             std::vector<AnimationRigType> rigs = {AnimationRigType::Medium})
    {
        auto set = std::make_shared<AnimationSet>();
        set->Name = name;
        // The entry names one rig and also carries the whole list. Set("walk") gives the clip
        // "clip_walk" with Medium and {Medium}; an empty list falls back to Medium for the single
        // rig but stays empty itself.
        set->Entries.push_back(
            {std::string("clip_") + name, rigs.empty() ? AnimationRigType::Medium : rigs.front(), rigs});
        return set;
    }
    static std::shared_ptr<AnimationPrioritySetEntry> Prio(std::shared_ptr<const AnimationSet> set, float priority,
                                                           AnimationSetOperation op = AnimationSetOperation::Add)
    {
        auto entry = std::make_shared<AnimationPrioritySetEntry>();
        entry->Operation = op;
        entry->AnimationSet = std::move(set);
        entry->Priority = priority;
        return entry;
    }

    FakeContent Content;
    Core::Testing::LogCapture Log;

private:
    // The order of these members matters: the clock must exist before the runtime that takes it,
    // and the runtime before its swap. On teardown the swaps go first, while the runtime and
    // Content are still alive.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap;
};

} // namespace Ruvadi::Animation::Events::Testing
