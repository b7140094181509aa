/*
 * Declares the profile state that holds the hero page's elements and gives access to them. The
 * elements are made once in the constructor and kept as long as the controller lives; entering the
 * state writes new values into them and leaving it changes nothing. Callers can take them together
 * through FieldElements or singly through the accessors. The constant at the end describes the
 * class to the UI manager's controller table.
 */
#pragma once
// The hero profile, the first state of the player profile: alias, code name, level, experience text and bar, the
// avatar's combat figures, gold and cosmic threads, the six attribute points, and the buttons to the avatar editor,
// the settings screen and out of the profile. It is filled from a new HeroProfileData each time the state is entered;
// the customise button's badge dot follows EvtPlayerProfileBadgesUpdated. Made once by the UI manager from the app's
// controller table; main thread only.

#include "core/ChList.h"
#include "social/profile/PlayerProfileStateController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
// The element types appear here only behind shared pointers and references, so a declaration is
// enough. Code that calls methods on what the accessors return must include the element's own
// header.
class ButtonElement;
class SliderElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class RectElementBadge;
}

namespace Ruvadi::Social::Profile
{

// Taken by reference only, so the header with its optional and pair fields is needed just in the
// source file.
struct HeroProfileData;

class HeroProfileController final : public PlayerProfileStateController
{
public:
    // The texts, the bar, the buttons and the customise badge are all made with this id, so a
    // change here moves every one of them.
    static constexpr const char* ControllerId = "HeroProfile";
    // HeroProfileData.cpp writes the same group name as a literal; keep the two equal so that
    // messages about the page stay in one group.
    static constexpr const char* kLogGroup = "ui.hero_profile";
    // The name given to the UI manager when the settings button is pressed.
    static constexpr const char* kSettingsScreen = "settings";

    HeroProfileController();
    ~HeroProfileController() override;
    // Not copyable: a copy would share the elements, whose callbacks still point at the first
    // controller.
    HeroProfileController(const HeroProfileController&) = delete;
    HeroProfileController& operator=(const HeroProfileController&) = delete;

    // Leaves out the customise badge, which has its own accessor.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void OnEnterState() override;
    // The elements keep their last values after leaving; the next entry overwrites them.
    void OnExitState() override {}
    // Opening and closing the profile need no work here, because the figures are read on entering
    // the state.
    void OnPlayerProfileOpen() override {}
    void OnPlayerProfileClose() override {}

    // Writes every figure at once, so the caller passes a complete HeroProfileData and not just
    // the changed fields.
    void UpdateUIForHeroProfileData(const HeroProfileData& data);

    // The accessors dereference without a check: the constructor sets each pointer and nothing
    // replaces it later. The references are good for as long as the controller lives.
    [[nodiscard]] UI::Framework::TextElement& AliasText() const { return *_playerAliasText; }
    [[nodiscard]] UI::Framework::TextElement& CodenameText() const { return *_playerCodenameText; }
    [[nodiscard]] UI::Framework::TextElement& LevelText() const { return *_playerLevelText; }
    [[nodiscard]] UI::Framework::TextElement& XpText() const { return *_playerXpText; }
    [[nodiscard]] UI::Framework::TextElement& AttackText() const { return *_playerAttackText; }
    [[nodiscard]] UI::Framework::TextElement& DefenseText() const { return *_playerDefenseText; }
    [[nodiscard]] UI::Framework::TextElement& HpText() const { return *_playerHpText; }
    [[nodiscard]] UI::Framework::TextElement& ArmorText() const { return *_playerArmorText; }
    [[nodiscard]] UI::Framework::TextElement& CoinsText() const { return *_playerCoinsText; }
    [[nodiscard]] UI::Framework::TextElement& ThreadsText() const { return *_playerThreadsText; }
    [[nodiscard]] UI::Framework::TextElement& MightText() const { return *_playerMightText; }
    [[nodiscard]] UI::Framework::TextElement& DurabilityText() const { return *_playerDurabilityText; }
    [[nodiscard]] UI::Framework::TextElement& PerceptionText() const { return *_playerPerceptionText; }
    [[nodiscard]] UI::Framework::TextElement& AgilityText() const { return *_playerAgilityText; }
    [[nodiscard]] UI::Framework::TextElement& GeniusText() const { return *_playerGeniusText; }
    [[nodiscard]] UI::Framework::TextElement& CharismaText() const { return *_playerCharismaText; }
    // Its value is a share from 0 to 1, not an amount of experience.
    [[nodiscard]] UI::Framework::SliderElement& XpBar() const { return *_xpBar; }
    [[nodiscard]] UI::Framework::ButtonElement& CustomizeAvatarButton() const { return *_customizeAvatarButton; }
    [[nodiscard]] UI::Framework::ButtonElement& ClosePlayerProfileButton() const { return *_closePlayerProfileButton; }
    [[nodiscard]] UI::Framework::ButtonElement& SettingsButton() const { return *_settingsButton; }
    // Read-only, because the dot's status comes from the badge event.
    [[nodiscard]] const UI::Screens::RectElementBadge& CustomizeBadge() const { return *_customizeRectBadge; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // Reached through the button callbacks that the constructor sets up.
    void OnCustomizeAvatar();
    void OnClose();
    void OnSettings();

    // Members are initialised in this order, whatever the constructor's list says; keep both in
    // the same order when adding an element.
    std::shared_ptr<UI::Framework::TextElement> _playerAliasText;
    std::shared_ptr<UI::Framework::TextElement> _playerCodenameText;
    std::shared_ptr<UI::Framework::TextElement> _playerLevelText;
    std::shared_ptr<UI::Framework::TextElement> _playerXpText;
    std::shared_ptr<UI::Framework::TextElement> _playerAttackText;
    std::shared_ptr<UI::Framework::TextElement> _playerDefenseText;
    std::shared_ptr<UI::Framework::TextElement> _playerHpText;
    std::shared_ptr<UI::Framework::TextElement> _playerArmorText;
    std::shared_ptr<UI::Framework::TextElement> _playerCoinsText;
    std::shared_ptr<UI::Framework::TextElement> _playerThreadsText;
    std::shared_ptr<UI::Framework::TextElement> _playerMightText;
    std::shared_ptr<UI::Framework::TextElement> _playerDurabilityText;
    std::shared_ptr<UI::Framework::TextElement> _playerPerceptionText;
    std::shared_ptr<UI::Framework::TextElement> _playerAgilityText;
    std::shared_ptr<UI::Framework::TextElement> _playerGeniusText;
    std::shared_ptr<UI::Framework::TextElement> _playerCharismaText;
    std::shared_ptr<UI::Framework::SliderElement> _xpBar;
    std::shared_ptr<UI::Framework::ButtonElement> _customizeAvatarButton;
    std::shared_ptr<UI::Framework::ButtonElement> _closePlayerProfileButton;
    std::shared_ptr<UI::Framework::ButtonElement> _settingsButton;
    // Must stay above _chList, whose event handler uses it.
    std::shared_ptr<UI::Screens::RectElementBadge> _customizeRectBadge;
    // Holds the badge subscription. As the last member it is destroyed first, while the badge its
    // handler refers to still exists.
    Core::ChList _chList;
};

// The string is written out and not derived from the C++ class, so renaming the class leaves the
// registered name unchanged. Being inline, the constant can stand in a header that several sources
// include.
inline constexpr UI::Framework::ControllerRegistrar kHeroProfileControllerRow =
    UI::Framework::ControllerRegistrar::Of<HeroProfileController>(
        "Ruvadi.Scripts.UI.PlayerProfile.HeroProfileController");

} // namespace Ruvadi::Social::Profile
