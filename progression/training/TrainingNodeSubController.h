#pragma once
// The node button of a training view: the icon of the node's tier 0 effect (an ability, an equipable, a shot item,
// or the first item of its reward box), its background in the selected or the not-selected colour, and a press that
// hands the node id to the view's selection action. The rank progress meter cell is beside it: one cell of a rank's
// progress, green when completed and black otherwise, with an optional divider. Made by their view; main thread.

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Training
{

class TrainingNodeSubController final : public UI::Framework::BaseSubController
{
public:
    using SelectAction = std::function<void(const std::string& nodeId)>;

    TrainingNodeSubController(std::string id, std::string controllerId, std::string characterId, std::string nodeId,
                              bool isCharacterUnlocked, SelectAction onSelected);
    ~TrainingNodeSubController() override;

    void UpdateData(const std::string& characterId, const std::string& nodeId, bool isCharacterUnlocked);
    void SetSelected(const std::string& nodeId);
    void Dispose() override { _onSelected = nullptr; }

    [[nodiscard]] UI::Framework::ImageElement& NodeBg() const { return *m_nodeBg; }
    [[nodiscard]] UI::Framework::ButtonElement& NodeButton() const { return *m_nodeButton; }

private:
    void ShowData();

    std::string _characterId;
    std::string m_nodeId;
    const std::string _controllerId;
    SelectAction _onSelected;
    bool _isCharacterUnlocked;
    std::string m_warnedFor;
    std::shared_ptr<UI::Framework::ImageElement> m_nodeBg;
    std::shared_ptr<UI::Framework::ButtonElement> m_nodeButton;
};

class RankProgressMeterCellSubController final : public UI::Framework::BaseSubController
{
public:
    RankProgressMeterCellSubController(std::string id, const std::string& controllerId, bool completed, bool divider);
    ~RankProgressMeterCellSubController() override;

    void UpdateData(bool completed, bool divider);
    void Dispose() override {}

    [[nodiscard]] UI::Framework::ImageElement& Cell() const { return *m_cell; }
    [[nodiscard]] UI::Framework::RectElement& Divider() const { return *m_divider; }

private:
    void ShowData();

    bool _completed;
    bool _dividerActive;
    std::shared_ptr<UI::Framework::ImageElement> m_cell;
    std::shared_ptr<UI::Framework::RectElement> m_divider;
};

} // namespace Ruvadi::Progression::Training
