/*
 * Fills the hero page from a HeroProfileData and routes its three buttons. The constructor makes
 * the elements and subscribes to the badge event; after that, OnEnterState gathers new data and
 * UpdateUIForHeroProfileData writes it into those same elements. The figures do not follow the
 * managers while the page shows: they change when the update runs again. The customise and close
 * buttons go through the profile's screen controller, while the settings button pushes its screen
 * on the UI manager directly.
 */
#include "social/profile/HeroProfileController.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/EngineLog.h"
#include "social/api/EvtPlayerProfileBadgesUpdated.h"
#include "social/profile/HeroProfileData.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileScreenController.h"
#include "social/profile/ProfileElements.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/screens/RectElementBadge.h"

#include <string>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace F = UI::Framework;
namespace E = ProfileElements;
using Self = HeroProfileController;

// Ties a text to this controller's id, so the constructor names just the element.
std::shared_ptr<F::TextElement> Text(const char* id)
{
    return E::Text(Self::ControllerId, id);
}

// The skill points of one attribute, "0" without the record.
std::string Points(const std::optional<Protos::Gmt::HeroAttributesProto>& attributes,
                   std::int32_t Protos::Gmt::HeroAttributesProto::*field)
{
    // The member pointer picks the attribute: with a record whose MightAttributeSkillpoints is 7,
    // passing that field gives "7".
    return std::to_string(attributes.has_value() ? (*attributes).*field : 0);
}

} // namespace

// The group is created on the first call and the same reference is returned afterwards.
const Core::LogGroup& HeroProfileController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The button callbacks capture this, so they must not run once the controller is gone. The slider
// gets the range 0 to 1 and an empty change function, as the bar only displays progress.
HeroProfileController::HeroProfileController()
    : PlayerProfileStateController(ControllerId), _playerAliasText(Text("player_alias_text")),
      _playerCodenameText(Text("player_codename_text")), _playerLevelText(Text("player_level_text")),
      _playerXpText(Text("player_xp_text")), _playerAttackText(Text("player_attack_text")),
      _playerDefenseText(Text("player_defense_text")), _playerHpText(Text("player_hp_text")),
      _playerArmorText(Text("player_armor_text")), _playerCoinsText(Text("player_coins_text")),
      _playerThreadsText(Text("player_threads_text")), _playerMightText(Text("player_might_text")),
      _playerDurabilityText(Text("player_durability_text")), _playerPerceptionText(Text("player_perception_text")),
      _playerAgilityText(Text("player_agility_text")), _playerGeniusText(Text("player_genius_text")),
      _playerCharismaText(Text("player_charisma_text")),
      _xpBar(F::MakeElement<F::SliderElement>(std::string("xp_slider"), std::string(ControllerId), 0.0F, 1.0F,
                                              std::function<void(float)>())),
      _customizeAvatarButton(E::Button(ControllerId, "customize_avatar", [this] { OnCustomizeAvatar(); })),
      _closePlayerProfileButton(E::Button(ControllerId, "close_player_profile", [this] { OnClose(); })),
      _settingsButton(E::Button(ControllerId, "settings_button", [this] { OnSettings(); })),
      _customizeRectBadge(std::make_shared<UI::Screens::RectElementBadge>("customize_badge", ControllerId, false))
{
    // Subscribes last, when _customizeRectBadge already exists for the handler to use. The event
    // alone drives the dot; entering the state does not touch it.
    _chList = Core::StaticCh<EvtPlayerProfileBadgesUpdated>::Subscribe(
        [this](const EvtPlayerProfileBadgesUpdated& evt) { _customizeRectBadge->SetBadgeStatus(evt.HasBadge); });
}

HeroProfileController::~HeroProfileController() = default;

// Gives the texts, the bar and the buttons; the customise badge is not in the list.
F::FieldElementList HeroProfileController::FieldElements() const
{
    return {_playerAliasText,
            _playerCodenameText,
            _playerLevelText,
            _playerXpText,
            _playerAttackText,
            _playerDefenseText,
            _playerHpText,
            _playerArmorText,
            _playerCoinsText,
            _playerThreadsText,
            _playerMightText,
            _playerDurabilityText,
            _playerPerceptionText,
            _playerAgilityText,
            _playerGeniusText,
            _playerCharismaText,
            _xpBar,
            _customizeAvatarButton,
            _closePlayerProfileButton,
            _settingsButton};
}

void HeroProfileController::OnEnterState()
{
    UpdateUIForHeroProfileData(HeroProfileData::Get());
}

// Works from the data it is given and asks no manager for figures, so any filled HeroProfileData
// can be shown.
void HeroProfileController::UpdateUIForHeroProfileData(const HeroProfileData& data)
{
    using A = Protos::Gmt::HeroAttributesProto;
    _playerAliasText->SetText(data.HeroAlias, {});
    _playerCodenameText->SetText(data.HeroCodename, {});
    _playerLevelText->SetText(std::to_string(data.HeroLevel), {});
    // The pair is the experience held, then the cost of the next level, where 0 means there is no
    // next level to pay for.
    const auto [held, cost] = data.XP;
    // At the top level there is no next cost: the held experience reads as the whole bar.
    const std::string heldText = FormatFloat(held);
    // With 1500 held, a cost of 2000 reads "1500/2000" and a cost of 0 reads "1500/1500".
    const std::string neededText = cost == 0.0F ? heldText : FormatFloat(cost);
    _playerXpText->SetText(heldText + "/" + neededText, {});
    _playerAttackText->SetText(std::to_string(data.Attack), {});
    _playerDefenseText->SetText(std::to_string(data.Defense), {});
    _playerHpText->SetText(std::to_string(data.HP), {});
    _playerArmorText->SetText(std::to_string(data.Armor), {});
    _playerCoinsText->SetText(std::to_string(data.Coins), {});
    _playerThreadsText->SetText(std::to_string(data.CosmicThreads), {});
    _playerMightText->SetText(Points(data.HeroAttributes, &A::MightAttributeSkillpoints), {});
    _playerDurabilityText->SetText(Points(data.HeroAttributes, &A::DurabilitySkillpoints), {});
    _playerPerceptionText->SetText(Points(data.HeroAttributes, &A::PerceptionSkillpoints), {});
    _playerAgilityText->SetText(Points(data.HeroAttributes, &A::AgilitySkillpoints), {});
    _playerGeniusText->SetText(Points(data.HeroAttributes, &A::GeniusSkillpoints), {});
    _playerCharismaText->SetText(Points(data.HeroAttributes, &A::CharismaSkillpoints), {});
    // The test for 0 keeps the division from running without a next level and fills the bar
    // instead. With 1500 held of 2000 the value is 0.75.
    const float fill = cost == 0.0F ? 1.0F : held / cost;
    Engine::EngineLog::Write(Engine::LogType::Log, Core::Format("Setting Slider Value: {0}", FormatFloat(fill)));
    _xpBar->SetValue(fill);
    // The observer gets the experience strings already made for the page, so both show the same
    // text.
    if (auto* road = Core::Singleton<IPlayerProfileRoadObserver>::Get()) // none: a run that prints no road
        road->OnHeroProfile({.Level = data.HeroLevel,
                             .XpHeld = heldText,
                             .XpNeeded = neededText,
                             .Attack = data.Attack,
                             .Defense = data.Defense,
                             .HP = data.HP,
                             .Coins = data.Coins});
}

// The screen is looked up at the press and not kept from construction, since this controller can
// exist before the profile has opened. Without a screen the press is logged and nothing else
// happens.
void HeroProfileController::OnCustomizeAvatar()
{
    if (auto* screen = PlayerProfileScreen())
        screen->SetScreenState(PlayerProfileScreenState::PlayerProfileAvatar);
    else
        Log().Error("customize_avatar before the player profile opened");
}

// Closing is left to the screen controller, which owns the whole profile and not just this state.
void HeroProfileController::OnClose()
{
    if (auto* screen = PlayerProfileScreen())
        screen->ClosePlayerProfile();
    else
        Log().Error("close_player_profile before the player profile opened");
}

// Does not go through the profile's screen, so this handler leaves the profile's state as it is.
// Require is used without a null check, unlike the optional observer above.
void HeroProfileController::OnSettings()
{
    Core::Singleton<F::IUIManager>::Require().Push(std::make_shared<F::UIScreenData>(
        std::string(kSettingsScreen), F::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string()));
}

} // namespace Ruvadi::Social::Profile
