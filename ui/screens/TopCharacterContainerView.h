#pragma once
// A card of the incident screens' hero carousel. It keeps the card's display mode (the selected card is drawn
// larger and on top) and hands the card's tap, drag start and release to the carousel manager on its parent; while
// the card is dragged it follows the finger sideways and the manager pulls the other cards after it. Main thread
// only.
//
//     card.AddComponent<Controls::Chain>();
//     card.AddComponent<TopCharacterContainerView>().Register(index, selected);

#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"
#include "ui/controls/TopCharacterContainer.h"

#include <functional>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Controls
{
class Chain;
}

namespace Ruvadi::UI::Screens
{

class TopCharacterManagerView;

class TopCharacterContainerView final : public Controls::TopCharacterContainer,
                                        public Engine::IPointerClickHandler,
                                        public Engine::IBeginDragHandler,
                                        public Engine::IDragHandler,
                                        public Engine::IEndDragHandler
{
public:
    static constexpr const char* kLogGroup = "ui.incident_top_characters_mode_switcher";
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] ModeEnum Mode() const { return _mode; }
    // A value outside the four modes is logged and changes nothing: it comes from content or a cast, and a card
    // must not stop the carousel's input handlers over it.
    void SetMode(ModeEnum mode) override;
    void Register(int index, bool selected) override;
    [[nodiscard]] Engine::Vector3 StartingLocation() const override;
    // Tells the card's selected event, then shows the card as selected.
    void OnSelect();

    // The card's three inputs, as the manager sees them.
    void OnTap();
    void OnDrag();
    // Only the card being dragged releases the drag: a card whose drag start the manager ignored must not end
    // another card's drag.
    void OnDeselect();

    [[nodiscard]] TopCharacterManagerView* Manager() const;
    [[nodiscard]] Controls::Chain* ChainLink() const;

    float SelectedScaleMultiplier = 1.2F;
    float StandbyScaleMultiplier = 1.0F;
    // The content's reaction to the card being selected; may be empty.
    std::function<void()> _onSelectedEvent;

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    void FindLinks();

    ModeEnum _mode = ModeEnum::STANDBY;
    Engine::WeakRef<TopCharacterManagerView> _manager;
    Engine::WeakRef<Controls::Chain> _chain;
};

} // namespace Ruvadi::UI::Screens
