#pragma once
// One option button of a heroic choice, shown by the choice cinematic while it waits at its choice: the option's
// title, its four cost boxes, and a press that picks it (EvtChoicesPressed with its index). An option the player
// cannot pay for shows its disabled background, no shine, and cannot be pressed; every cost item counts, the ones
// past the fourth box too. Its elements are "{id}.img_disabled_bg", ".img_bg_shine", ".btn_choice" and the cost
// boxes' under the heroic choice screen. Made once by the screen, reused for every heroic choice; main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::HeroicChoice
{

class HeroicChoiceCostSubController;

class HeroicChoiceOptionSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr int kMaxCostBoxes = 4;
    static constexpr const char* COST_SUB_CONTROLLER_FORMAT = ".cost_{0}";

    // What the option asks of the player.
    enum class CostState
    {
        Free,         // no cost box, or one without items
        Affordable,   // the player holds every cost item
        Unaffordable, // some cost item is not held
    };

    HeroicChoiceOptionSubController(std::string id, std::string parentControllerId, int choiceIdx);
    ~HeroicChoiceOptionSubController() override;

    // Makes the four cost boxes.
    void InitCostElements();
    // Sets the option up from its template and shows it with the cost boxes it uses.
    void InitData(std::string_view optionId);
    void SetVisibility(bool visible);
    void Dispose() override;

    [[nodiscard]] int ChoiceIdx() const { return m_choiceIdx; }
    [[nodiscard]] CostState State() const { return _state; }
    [[nodiscard]] bool Visible() const;
    [[nodiscard]] UI::Framework::ButtonElement& ChoiceButton() const { return *m_choiceButton; }
    [[nodiscard]] UI::Framework::ImageElement& DisabledBackground() const { return *m_disabledBackground; }
    [[nodiscard]] UI::Framework::ImageElement& Shine() const { return *m_shine; }
    // Null after Dispose.
    [[nodiscard]] HeroicChoiceCostSubController* CostBox(int index) const;

    [[nodiscard]] static std::string_view Name(CostState state);

private:
    void OnChoicePressed() const;

    std::string _parentControllerId;
    int m_choiceIdx;
    CostState _state = CostState::Free;
    std::shared_ptr<UI::Framework::ImageElement> m_disabledBackground;
    std::shared_ptr<UI::Framework::ImageElement> m_shine;
    std::shared_ptr<UI::Framework::ButtonElement> m_choiceButton;
    std::array<std::unique_ptr<HeroicChoiceCostSubController>, kMaxCostBoxes> m_costBoxes;
};

} // namespace Ruvadi::Activities::HeroicChoice
