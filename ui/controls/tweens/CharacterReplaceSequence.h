#pragma once
// A dynamic sequence that is not built yet: it holds a target list and a selected index, and every sequence
// operation and BuildSequence fail as not implemented (logged) and change nothing.

#include "ui/controls/tweens/IDynamicTweenSequence.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{

class CharacterReplaceSequence final : public IDynamicTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.tween_sequences";

    SequenceResult Setup() override { return Unsupported("Setup"); }
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override
    {
        return Unsupported("SetContextualData");
    }
    SequenceResult Play(SequenceFinished /*onSequenceFinished*/) override { return Unsupported("Play"); }
    SequenceResult Stop() override { return Unsupported("Stop"); }
    SequenceResult Reset() override { return Unsupported("Reset"); }
    Core::Result<Engine::SequenceHandle> BuildSequence() override;

    [[nodiscard]] const std::vector<Engine::Transform*>& TargetList() const override { return m_targetList; }
    void SetTargetList(std::vector<Engine::Transform*> targets) override { m_targetList = std::move(targets); }
    [[nodiscard]] std::int32_t SelectedIndex() const override { return m_selectedIndex; }
    void SetSelectedIndex(std::int32_t index) override { m_selectedIndex = index; }

private:
    static SequenceResult Unsupported(const char* operation);

    std::vector<Engine::Transform*> m_targetList;
    std::int32_t m_selectedIndex = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens
