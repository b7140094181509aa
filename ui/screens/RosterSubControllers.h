#pragma once
// The roster screen's parts: the sort panel (RosterFilterSubController), one hero entry of the hero grid
// (RosterCharacterEntrySubController) and the small locked or unlocked portrait that other screens may show
// (RosterSimplePortraitSubController). Each names its elements by its own id and registers them under its parent
// controller's id. The lock state is read from the roster manager at the moment it is set; without a roster
// manager every hero counts as locked. Main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ButtonGroupElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class RectElementBadge;

// Whether the roster manager lists the hero among the unlocked ones; false without a roster manager.
[[nodiscard]] bool IsRosterHeroUnlocked(const std::string& heroId);

class RosterFilterSubController final : public Framework::BaseSubController
{
public:
    using RosterUpdated = std::function<void(const std::vector<std::string>&)>;

    // The value is the index of the highlighted button in the group.
    enum class SelectedFilter
    {
        UNLOCKED = 0,
        NAME = 1,
        NEW = 2,
        UPGRADES = 3,
    };

    RosterFilterSubController(std::string id, const std::string& parentId, RosterUpdated onRosterUpdated);

    void SetFilterRectActive(bool active);
    void UpdateSelectedButton(SelectedFilter filter);
    void OnFilterSortUnlocked();
    void OnFilterSortAlphabetical();
    // New and Upgrades only highlight their button: the list keeps its order.
    void OnFilterSortNew();
    void OnFilterSortUpgrades();
    // Forgets the list callback; the buttons then only highlight.
    void Dispose() override;

    [[nodiscard]] Framework::RectElement& FilterRect() const { return *_filterRect; }
    [[nodiscard]] Framework::ButtonElement& UnlockedButton() const { return *_filterButtonUnlocked; }
    [[nodiscard]] Framework::ButtonElement& NameButton() const { return *_filterButtonNameAZ; }
    [[nodiscard]] Framework::ButtonElement& NewButton() const { return *_filterButtonNew; }
    [[nodiscard]] Framework::ButtonElement& UpgradesButton() const { return *_filterButtonUpgrades; }
    [[nodiscard]] Framework::ButtonGroupElement& ButtonGroup() const { return *_filterButtonGroup; }

private:
    void RunRosterUpdated(const std::vector<std::string>& heroIds) const;

    RosterUpdated m_onRosterUpdated;
    std::shared_ptr<Framework::RectElement> _filterRect;
    std::shared_ptr<Framework::ButtonElement> _filterButtonUnlocked;
    std::shared_ptr<Framework::ButtonElement> _filterButtonNameAZ;
    std::shared_ptr<Framework::ButtonElement> _filterButtonNew;
    std::shared_ptr<Framework::ButtonElement> _filterButtonUpgrades;
    std::shared_ptr<Framework::ButtonGroupElement> _filterButtonGroup;
};

class RosterCharacterEntrySubController final : public Framework::BaseSubController
{
public:
    using ItemPressed = std::function<void(const std::string&)>;

    static constexpr const char* kBadgeFeature = "LEVEL_REWARD_CRAFT";

    RosterCharacterEntrySubController(std::string id, const std::string& parentId, std::string heroId,
                                      ItemPressed itemPressed);
    ~RosterCharacterEntrySubController() override;

    [[nodiscard]] const std::string& GetCharId() const { return _charId; }
    // Binds the entry to another hero and refreshes its lock and badge.
    void UpdateCharId(std::string heroId);
    void SetEntryVisible(bool visible);
    void SetLockedState();
    // The badge lights only for craft messages about the items the hero's training can award; until a training
    // service tells which those are, the badge keeps the contexts it was registered with.
    void SetBadgeState();
    void PressedAction();
    void Dispose() override;

    [[nodiscard]] bool Unlocked() const { return _unlocked; }
    [[nodiscard]] bool EntryVisible() const;
    [[nodiscard]] Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] Framework::RectElement& LockedRect() const { return *_lockedRect; }
    [[nodiscard]] Framework::RectElement& UnlockedInfoRect() const { return *_unlockedInfoRect; }
    [[nodiscard]] Framework::RectElement& SlotsRect() const { return *_slotsRect; }
    [[nodiscard]] Framework::ButtonElement& ClickArea() const { return *_clickArea; }
    [[nodiscard]] const RectElementBadge& Badge() const { return *_rectBadge; }
    [[nodiscard]] Framework::TextElement& NameText() const { return *_nameText; }
    [[nodiscard]] Framework::TextElement& LevelText() const { return *_levelText; }

private:
    // The hero's display name and, once unlocked, its level: the grid's cell shows them.
    void ShowHero();

    std::string _charId;
    bool _unlocked = false;
    Core::ChList _ch;
    ItemPressed _onPressedAction;
    std::shared_ptr<Framework::RectElement> _parentRect;
    std::shared_ptr<Framework::RectElement> _lockedRect;
    std::shared_ptr<Framework::RectElement> _unlockedInfoRect;
    std::shared_ptr<Framework::RectElement> _slotsRect;
    std::shared_ptr<RectElementBadge> _rectBadge;
    std::shared_ptr<Framework::ButtonElement> _clickArea;
    std::shared_ptr<Framework::TextElement> _nameText;
    std::shared_ptr<Framework::TextElement> _levelText;
};

class RosterSimplePortraitSubController final : public Framework::BaseSubController
{
public:
    RosterSimplePortraitSubController(std::string id, const std::string& parentId, std::string heroId);

    [[nodiscard]] const std::string& GetCharId() const { return _charId; }
    void SetLockedState();
    void Dispose() override {}

    [[nodiscard]] Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] Framework::RectElement& LockedRect() const { return *_lockedRect; }
    [[nodiscard]] Framework::RectElement& UnlockedRect() const { return *m_unlockedRect; }

private:
    std::string _charId;
    std::shared_ptr<Framework::RectElement> _parentRect;
    std::shared_ptr<Framework::RectElement> _lockedRect;
    std::shared_ptr<Framework::RectElement> m_unlockedRect;
};

} // namespace Ruvadi::UI::Screens
