#pragma once
// The lists sample's screen controller "Sample_Controller" (--controls-sample lists): the list elements its screen's
// list controls bind to (a recycled list of rows, a snapping strip of cards, a news list pulled down to refresh),
// each row a sub-controller of its own whose image and label the row's controls bind to, a requirements record and
// a stability gauge. The snapped card and the refresh are told to the sample's lines through the tell function it
// is made with. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/CharacterRequirementsElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RiftRescueStabilityElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

// One row of a sample list: the sub-controller "LIST.PREFIXN" with an image and the label "TEXT N".
class ControlsListsRow final : public UI::Framework::BaseSubController
{
public:
    ControlsListsRow(std::string id, const std::string& controllerId, const std::string& label);
    void Dispose() override {}

    [[nodiscard]] UI::Framework::TextElement& Label() const { return *m_label; }

private:
    std::shared_ptr<UI::Framework::ImageElement> m_image;
    std::shared_ptr<UI::Framework::TextElement> m_label;
};

// The requirement lines as the sample gives them, without a game-master condition behind them.
class ControlsListsRequirements final : public UI::Framework::BaseElement<UI::Framework::CharacterRequirementsData>
{
public:
    ControlsListsRequirements(UI::Framework::ElementKey key, std::string id, std::string controllerId);
    void SetLines(UI::Framework::CharacterRequirementsData::RequirementList lines);
};

class ControlsListsController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kRows = "Rows";
    static constexpr const char* kCards = "Cards";
    static constexpr const char* kNews = "News";
    static constexpr const char* kRequirements = "Requirements";
    static constexpr const char* kStability = "Stability";
    // The row controls' own ids, which the lists turn into list-item ids ("Sample_Controller.Rows.row_3.Label").
    static constexpr const char* kRowImage = "Image";
    static constexpr const char* kRowLabel = "Label";
    static constexpr const char* kRowPrefix = "row_";
    static constexpr const char* kCardPrefix = "card_";
    static constexpr const char* kNewsPrefix = "news_";
    static constexpr int kRowCount = 25;
    static constexpr int kCardCount = 5;
    static constexpr int kNewsCount = 8;
    static constexpr int kMissesUntilLoss = 4;
    static constexpr float kStabilityShown = 0.75f;

    // What the listeners say ("Sample_Controller.News refresh"); the sample prefixes the frame.
    using Tell = std::function<void(const std::string&)>;

    explicit ControlsListsController(Tell tell);
    ~ControlsListsController() override;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The steps of the sample's script that the feature side takes: the gauge's record (which its control takes from
    // the element's next update once bound) and the end of the news' refresh.
    void ShowStability();
    void FinishRefreshing();

    [[nodiscard]] UI::Framework::ListElement& Rows() const { return *m_rows; }
    [[nodiscard]] UI::Framework::ListElement& Cards() const { return *m_cards; }
    [[nodiscard]] UI::Framework::ListElement& News() const { return *m_news; }
    // The rows of a list, in row order.
    [[nodiscard]] const std::vector<std::shared_ptr<UI::Framework::ISubController>>& RowsOf(const char* list) const;

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);

private:
    using RowList = std::vector<std::shared_ptr<UI::Framework::ISubController>>;
    [[nodiscard]] std::shared_ptr<const RowList> MakeRows(const char* list, const char* prefix, const char* label,
                                                          int count) const;

    Tell m_tell;
    std::shared_ptr<UI::Framework::ListElement> m_rows;
    std::shared_ptr<UI::Framework::ListElement> m_cards;
    std::shared_ptr<UI::Framework::ListElement> m_news;
    std::shared_ptr<ControlsListsRequirements> m_requirements;
    std::shared_ptr<UI::Framework::RiftRescueStabilityElement> m_stability;
    std::shared_ptr<const RowList> m_rowRows;
    std::shared_ptr<const RowList> m_cardRows;
    std::shared_ptr<const RowList> m_newsRows;
};

} // namespace Ruvadi::App
