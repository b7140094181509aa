#pragma once
// The gestures sample's screen controller "Sample_Controller" (--controls-sample gestures): the list elements its
// screen's lists bind to (the hand-over cards, the full-screen roster, the map point's functions), each with its
// rows (the lists sample's rows: an image and a label). Main thread only.

#include "samples/ControlsListsController.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{

class ControlsGesturesController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kCards = "Cards";
    static constexpr const char* kRoster = "Roster";
    static constexpr const char* kFunctions = "Functions";
    static constexpr const char* kCardPrefix = "card_";
    static constexpr const char* kHeroPrefix = "hero_";
    static constexpr const char* kFunctionPrefix = "function_";
    static constexpr int kCardCount = 8;
    static constexpr int kHeroCount = 4;
    static constexpr int kFunctionCount = 3;

    ControlsGesturesController();
    ~ControlsGesturesController() override;
    ControlsGesturesController(const ControlsGesturesController&) = delete;
    ControlsGesturesController& operator=(const ControlsGesturesController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);

private:
    using RowList = std::vector<std::shared_ptr<UI::Framework::ISubController>>;
    [[nodiscard]] static std::shared_ptr<const RowList> MakeRows(const char* list, const char* prefix,
                                                                 const std::vector<std::string>& labels);

    std::shared_ptr<UI::Framework::ListElement> m_cards;
    std::shared_ptr<UI::Framework::ListElement> m_roster;
    std::shared_ptr<UI::Framework::ListElement> m_functions;
    std::vector<std::shared_ptr<const RowList>> m_rows;
};

} // namespace Ruvadi::App
