/*
 * Fills three list elements (cards, roster and functions) with labelled rows and offers them as
 * the controller's field elements. The constructor builds each row list, keeps it in m_rows and
 * hands it to its list, and the destructor disposes the rows.
 */
#include "samples/ControlsGesturesController.h"

#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;

// Joins the controller's id and a name with a dot, the separator that row ids use too.
std::string ControlsGesturesController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

std::shared_ptr<const ControlsGesturesController::RowList>
ControlsGesturesController::MakeRows(const char* list, const char* prefix, const std::vector<std::string>& labels)
{
    // Row ids are the list name, a dot, the prefix and the index from 0, so with four heroes the
    // roster's ids end in 0 to 3. An empty label list gives an empty row list, not null.
    auto rows = std::make_shared<RowList>();
    for (std::size_t row = 0; row < labels.size(); ++row)
        rows->push_back(std::make_shared<ControlsListsRow>(std::string(list) + "." + prefix + std::to_string(row),
                                                           std::string(kId), labels[row]));
    return rows;
}

ControlsGesturesController::ControlsGesturesController()
    : BaseController(kId),
      m_cards(Framework::MakeElement<Framework::ListElement>(std::string(kCards), std::string(kId))),
      m_roster(Framework::MakeElement<Framework::ListElement>(std::string(kRoster), std::string(kId))),
      m_functions(Framework::MakeElement<Framework::ListElement>(std::string(kFunctions), std::string(kId)))
{
    std::vector<std::string> cards;
    for (int card = 0; card < kCardCount; ++card)
        cards.push_back("Card " + std::to_string(card));
    // The push order matters: the indices 0, 1 and 2 below pick cards, roster and functions by
    // position.
    m_rows.push_back(MakeRows(kCards, kCardPrefix, cards));
    m_rows.push_back(MakeRows(kRoster, kHeroPrefix, {"Mirel", "Vexa", "Oren", "Talis"}));
    m_rows.push_back(MakeRows(kFunctions, kFunctionPrefix, {"Shop", "Train", "Rest"}));
    m_cards->SetListData(m_rows[0]);
    m_roster->SetListData(m_rows[1]);
    m_functions->SetListData(m_rows[2]);
}

ControlsGesturesController::~ControlsGesturesController()
{
    // Runs before the members are released, so the row lists are still whole while each row is
    // disposed.
    for (const auto& rows : m_rows)
        for (const auto& row : *rows)
            row->Dispose();
}

Framework::FieldElementList ControlsGesturesController::FieldElements() const
{
    return {m_cards, m_roster, m_functions};
}

} // namespace Ruvadi::App
