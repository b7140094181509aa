#pragma once
// The incident screens' hero carousel: the component on the row object whose children are the cards (each a
// TopCharacterContainerView with its chain link). On enabling it gathers the cards in child order, links them into
// one line and loads the card art; in each late frame it sizes the row for its card count, snaps the card nearest
// to the selected slot into it, and while a card is dragged pulls the line after it. Resizes and selections are
// requests that the next late frame carries out. The cards of a list control come and go while the row is enabled
// (it makes them for each new list and destroys them when disabled): a late frame that finds the row's cards
// changed gathers and links them again and sizes the row anew. Main thread only.
//
//     auto& manager = row.AddComponent<TopCharacterManagerView>();
//     manager._selectedSlot = &slot.GetTransform();

#include "engine/AsyncOperationHandle.h"
#include "engine/WeakRef.h"
#include "ui/controls/TopCharacterManager.h"

#include <array>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Sprite;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{
class Chain;
}

namespace Ruvadi::UI::Screens
{

class TopCharacterContainerView;

class TopCharacterManagerView final : public Controls::TopCharacterManager
{
public:
    static constexpr const char* kLogGroup = "ui.incident_top_characters_asset_holder";
    static constexpr int MaxItems = 3;
    static constexpr float SizeReference = 300.0F;
    static constexpr float MaxContainerSize = 1125.0F;
    static constexpr float ContainerPivotMax = 0.9F;
    static constexpr float ContainerPivotMin = 0.5F;
    static constexpr const char* kFramePath = "ui_inci_selected_card";
    static constexpr const char* kMaskPath = "ui_inci_selected_card_char_mask";
    static constexpr const char* kGradientPath = "ui_inci_selected_card_gradient";

    [[nodiscard]] static const Core::LogGroup& Log();

    // Brings the card into the slot, re-arranges the line around it and picks the nearest card at once.
    void OnTap(TopCharacterContainerView& container);
    // Starts a drag of the card; ignored while another card is held.
    void SetHandle(TopCharacterContainerView& container);
    // Ends the drag; a selection follows in the next late frame when there is a slot to snap into.
    void ReleaseHandle();
    // The card nearest to the slot (the later one in child order on a tie) becomes the selected one.
    void ProcessSelection();

    // The card art by index; an index outside the loaded art is logged and answered with null.
    [[nodiscard]] const Engine::Sprite* GetBackgroundSprite(int index) const;
    [[nodiscard]] const Engine::Sprite* GetGradientSprite(int index) const;
    [[nodiscard]] const Engine::Sprite* GetMaskSprite(int index) const;

    [[nodiscard]] TopCharacterContainerView* SelectedContainer() const;
    [[nodiscard]] TopCharacterContainerView* Handle() const;
    [[nodiscard]] const std::vector<Engine::WeakRef<TopCharacterContainerView>>& Containers() const
    {
        return _containers;
    }
    [[nodiscard]] bool ResizeRequested() const { return _adjustSize; }
    [[nodiscard]] bool SelectionRequested() const { return _processSelection; }

    // Authored values.
    Engine::Transform* _selectedSlot = nullptr;
    bool _setHandleAsTopCard = false;
    float _scaledLength = 100.0F;
    float _chainLengthMin = 10.0F;
    float _chainLengthMax = 500.0F;
    std::vector<std::string> _framePaths{kFramePath};
    std::vector<std::string> _maskPaths{kMaskPath};
    std::vector<std::string> _gradientPaths{kGradientPath};

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct ArtList
    {
        std::vector<Engine::AsyncOperationHandle<Engine::Sprite>> Loads;
        std::vector<const Engine::Sprite*> Sprites;
    };

    void LoadCardArt();
    void LoadArtList(const std::vector<std::string>& paths, ArtList& list);
    void ReleaseCardArt();
    void GatherAndLinkCards();
    // Whether the row's cards are no longer those gathered: one was made, destroyed or moved to another row.
    [[nodiscard]] bool CardsChanged() const;
    void AdjustSize();
    void ArrangeAround(TopCharacterContainerView& container) const;
    void MoveToSlot(TopCharacterContainerView& container) const;
    [[nodiscard]] static const Engine::Sprite* Lookup(const ArtList& list, int index, const char* message);

    bool _adjustSize = true;
    bool _processSelection = false;
    Engine::WeakRef<TopCharacterContainerView> _selectedContainer;
    Engine::WeakRef<TopCharacterContainerView> _handle;
    Engine::WeakRef<Controls::Chain> _currentChain;
    std::vector<Engine::WeakRef<TopCharacterContainerView>> _containers;
    ArtList m_frames;
    ArtList m_masks;
    ArtList m_gradients;
};

} // namespace Ruvadi::UI::Screens
