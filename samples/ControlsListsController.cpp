/*
 * Supplies the data behind the lists screen: three lists of rows, a requirements record and a
 * stability gauge. The constructor makes the rows and the elements, hands each list element its
 * rows and turns the snap and refresh actions into text for the tell function. The row lists are
 * shared between controller and elements and are not changed after they are made; the destructor
 * disposes the rows. ShowStability and FinishRefreshing are later steps that the sample calls
 * itself.
 */
#include "samples/ControlsListsController.h"

#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;

// The base is built first and takes over the id, so ElementId can already be used for the members;
// the id parameter itself must not be read after the move.
ControlsListsRow::ControlsListsRow(std::string id, const std::string& controllerId, const std::string& label)
    : BaseSubController(std::move(id)),
      m_image(Framework::MakeElement<Framework::ImageElement>(ElementId(ControlsListsController::kRowImage),
                                                              controllerId, std::string(), 1.0f)),
      m_label(Framework::MakeElement<Framework::TextElement>(ElementId(ControlsListsController::kRowLabel),
                                                             controllerId, label))
{
}

ControlsListsRequirements::ControlsListsRequirements(Framework::ElementKey key, std::string id,
                                                     std::string controllerId)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    // Uses Id() because the id parameter has been moved into the base. The record starts without
    // lines until SetLines is called.
    _data = Framework::CharacterRequirementsData(Id());
    TriggerUpdateDeferred();
}

void ControlsListsRequirements::SetLines(Framework::CharacterRequirementsData::RequirementList lines)
{
    // A new list replaces the old one instead of being edited in place, so whoever still holds the
    // earlier record keeps its lines unchanged.
    _data.Requirements =
        std::make_shared<const Framework::CharacterRequirementsData::RequirementList>(std::move(lines));
    TriggerUpdateDeferred();
}

std::string ControlsListsController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

ControlsListsController::ControlsListsController(Tell tell)
    : BaseController(kId), m_tell(std::move(tell)),
      m_rows(Framework::MakeElement<Framework::ListElement>(std::string(kRows), std::string(kId))),
      m_cards(Framework::MakeElement<Framework::ListElement>(std::string(kCards), std::string(kId))),
      m_news(Framework::MakeElement<Framework::ListElement>(std::string(kNews), std::string(kId))),
      m_requirements(Framework::MakeElement<ControlsListsRequirements>(std::string(kRequirements), std::string(kId))),
      m_stability(
          Framework::MakeElement<Framework::RiftRescueStabilityElement>(std::string(kStability), std::string(kId))),
      m_rowRows(MakeRows(kRows, kRowPrefix, "Row", kRowCount)),
      m_cardRows(MakeRows(kCards, kCardPrefix, "Card", kCardCount)),
      m_newsRows(MakeRows(kNews, kNewsPrefix, "News", kNewsCount))
{
    m_rows->SetListData(m_rowRows);
    m_cards->SetListData(m_cardRows);
    m_news->SetListData(m_newsRows);
    // The actions go through m_tell, since the tell parameter was moved from above. Snapping to
    // index 2 tells "Sample_Controller.Cards snapped card 2".
    m_cards->SetOnSnappedItemAction([this](int index)
                                    { m_tell(FullId(kCards) + " snapped card " + std::to_string(index)); });
    m_news->SetRefreshAction([this] { m_tell(FullId(kNews) + " refresh"); });
    using Requirement = Framework::CharacterRequirementsData::RequirementData;
    // The three lines differ in shape: one with a name and a value, one of type NotSet with an
    // empty name, and one with a name but no value.
    m_requirements->SetLines({Requirement(Framework::RequirementType::Skill, "Combat", std::string("3"), true),
                              Requirement(Framework::RequirementType::NotSet, "", std::nullopt, false),
                              Requirement(Framework::RequirementType::Trait, "Brave", std::nullopt, false)});
}

ControlsListsController::~ControlsListsController()
{
    // The loop runs over pointers to the members to avoid copying the shared pointers, hence the
    // double dereference below.
    for (const auto* rows : {&m_rowRows, &m_cardRows, &m_newsRows})
        for (const auto& row : **rows)
            row->Dispose();
}

// Row 3 of "Rows" gets the id "Rows.row_3" and the label "Row 3"; numbering starts at 0, so 25
// rows end at "Rows.row_24". It reads no members, which lets the constructor call it from its
// initializer list.
std::shared_ptr<const ControlsListsController::RowList>
ControlsListsController::MakeRows(const char* list, const char* prefix, const char* label, int count) const
{
    auto rows = std::make_shared<RowList>();
    for (int row = 0; row < count; ++row)
        rows->push_back(std::make_shared<ControlsListsRow>(std::string(list) + "." + prefix + std::to_string(row),
                                                           std::string(kId),
                                                           std::string(label) + " " + std::to_string(row)));
    return rows;
}

const ControlsListsController::RowList& ControlsListsController::RowsOf(const char* list) const
{
    // Made a std::string so that == compares the text and not the addresses. A name that is
    // neither the cards' nor the news' gets the plain rows.
    const std::string name(list);
    if (name == kCards)
        return *m_cardRows;
    if (name == kNews)
        return *m_newsRows;
    return *m_rowRows;
}

Framework::FieldElementList ControlsListsController::FieldElements() const
{
    return {m_rows, m_cards, m_news, m_requirements, m_stability};
}

void ControlsListsController::ShowStability()
{
    m_stability->SetMissesUntilLoss(kMissesUntilLoss);
    m_stability->SetStability(kStabilityShown);
}

// The refresh action set in the constructor only tells that a refresh began; in this class nothing
// but this call ends it.
void ControlsListsController::FinishRefreshing()
{
    m_news->FinishRefreshing();
}

} // namespace Ruvadi::App
