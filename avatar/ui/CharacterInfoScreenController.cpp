/*
 * Drives the hero info screen: makes its elements, reacts to their clicks and fills them from the
 * managers for _selectedCharacterKey. The constructor makes the elements first and subscribes
 * last, because the handlers look elements up by id. A new current character or an opening leads
 * to UpdateCharacter, which announces the three models to stage and then refreshes texts, images,
 * lock state, countdown and training rows. The arrows send a step and set a new current character,
 * so their refresh takes the same path. Hiding starts an animation and is finished by the
 * animator's notifications.
 */
#include "avatar/ui/CharacterInfoScreenController.h"

#include "avatar/api/AvatarCollectableCraftController.h"
#include "avatar/ui/AvatarCollectableCraftController.h"
#include "avatar/ui/CharacterInfoModelManager.h"
#include "avatar/ui/CharacterScreenEvents.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/Format.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "map/api/CameraEvents.h"
#include "map/api/ICameraInstance.h"
#include "map/api/ICameraManager.h"
#include "progression/api/AvatarCollectableUIData.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/inventory/CharacterAvailability.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/api/EvtCloseTraining.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/api/EvtRosterListUpdate.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace Ruvadi::Avatar::UI
{

using Reason = Protos::Inventory::AvailabilityStatus::ReasonOneofCase;

namespace
{

constexpr const char* kController = CharacterInfoScreenController::CONTROLLER_ID;

// The rectangles with their first visibility.
constexpr std::array<std::pair<const char*, bool>, 14> kRects{{
    {"chinfo_rect_level_bg", true},
    {"chinfo_rect_shards_bg", true},
    {"chinfo_rect_locked", false},
    {"chinfo_rect_popup", false},
    {"chinfo_rect_rank_overlay", false},
    {"chinfo_rect_rank_overlay_ranks", false},
    {"chinfo_rect_rank_overlay_crafting", false},
    {"chinfo_rect_level_explain", false},
    {"chinfo_rect_faction_explain", false},
    {"chinfo_rect_ability1", false},
    {"chinfo_rect_ability2", false},
    {"chinfo_rect_power_craft", false},
    {"chinfo_rect_power_crafted", false},
    {"chinfo_rect_rank_badge", false},
}};
// An id added here is enough for its element to be made and listed by FieldElements; an id that is
// missing here makes the Text lookup throw.
constexpr std::array kTexts{"chinfo_txt_locked",
                            "chinfo_txt_availability_complete",
                            "chinfo_txt_power_craft_name",
                            "chinfo_txt_power_craft_desc",
                            "chinfo_txt_power_craft_level",
                            "chinfo_text_xp",
                            "chinfo_txt_level"};
constexpr std::array kImages{"img_ability1_icon", "img_ability2_icon", "img_faction_icon", "chinfo_img_equipable",
                             "chinfo_xp_bar_fill"};
constexpr std::array kTweens{"chinfo_tween_stats_in", "chinfo_tween_stats_out", "chinfo_tween_training_in",
                             "chinfo_tween_training_out"};

// Animator parameters are addressed by the hash of their name, so a name passed here must be
// spelled exactly as in the animator.
int Hash(std::string_view name)
{
    return Engine::Animator::StringToHash(name);
}

F::TextReferenceList Tokens(std::vector<F::TextReference> references)
{
    return std::make_shared<const std::vector<F::TextReference>>(std::move(references));
}

// OnUpdate appends the result to a text key, giving UI.Availability_Complete_AwayMission for
// example, so these spellings are part of the key and not just for display.
std::string ReasonName(Reason reason)
{
    return reason == Reason::UpgradeCrafting ? "UpgradeCrafting"
           : reason == Reason::AwayMission   ? "AwayMission"
                                             : "None";
}

} // namespace

struct CharacterInfoScreenController::Elements
{
    std::map<std::string, std::shared_ptr<F::RectElement>, std::less<>> Rects;
    std::map<std::string, std::shared_ptr<F::TextElement>, std::less<>> Texts;
    std::map<std::string, std::shared_ptr<F::ImageElement>, std::less<>> Images;
    std::map<std::string, std::shared_ptr<F::ButtonElement>, std::less<>> Buttons;
    std::map<std::string, std::shared_ptr<F::TweenElement>, std::less<>> Tweens;
    Ruvadi::UI::Screens::GearStatsPopup GearStats;
    // Gone with the controller: callbacks of loads that finish later check it first.
    std::shared_ptr<int> Life = std::make_shared<int>(0);
};

const Core::LogGroup& CharacterInfoScreenController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.char_info_controller", Core::LogLevel::Error);
    return s_log;
}

CharacterInfoScreenController::CharacterInfoScreenController()
    : BaseController(CONTROLLER_ID), _elements(std::make_unique<Elements>())
{
    MakeFieldElements();
    MakeButtons();
    MakeListsAndAnimators();
    MakePopups();
    SubscribeToScreenEvents();
    SubscribeToHeroUpdates();
    SubscribeToModelAndTrainingEvents();
}

void CharacterInfoScreenController::MakeFieldElements()
{
    for (const auto& [id, visible] : kRects)
        _elements->Rects.emplace(id, F::MakeElement<F::RectElement>(std::string(id), kController, visible));
    for (const char* id : kTexts)
        _elements->Texts.emplace(id, F::MakeElement<F::TextElement>(std::string(id), kController));
    for (const char* id : kImages)
        _elements->Images.emplace(id,
                                  F::MakeElement<F::ImageElement>(std::string(id), kController, std::string(), 1.0F));
    for (const char* id : kTweens)
        _elements->Tweens.emplace(
            id, F::MakeElement<F::TweenElement>(std::string(id), kController, std::function<void()>(), nullptr));
}

void CharacterInfoScreenController::MakeButtons()
{
    // The popup buttons share a shape: ShowPopup brings up the common frame, then one content
    // rectangle is switched on and stays on until TurnOffAllRects. The locked button reads
    // _ctaScreen at the click, not here, so it opens whatever SetLockedState stored last and does
    // nothing while that is empty.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"chinfo_btn_level",
         [this]
         {
             ShowPopup();
             Rect("chinfo_rect_level_explain").SetActive(true, false);
         }},
        {"chinfo_btn_rank",
         [this]
         {
             OnRankClicked();
         }},
        {"chinfo_btn_affinity_tab",
         [this]
         {
             Rect("chinfo_rect_rank_overlay_ranks").SetActive(true, false);
             Rect("chinfo_rect_rank_overlay_crafting").SetActive(false, false);
         }},
        {"chinfo_btn_crafting_tab",
         [this]
         {
             Rect("chinfo_rect_rank_overlay_ranks").SetActive(false, false);
             Rect("chinfo_rect_rank_overlay_crafting").SetActive(true, false);
         }},
        {"chinfo_btn_faction",
         [this]
         {
             ShowPopup();
             Rect("chinfo_rect_faction_explain").SetActive(true, false);
         }},
        {"chinfo_btn_ability1",
         [this]
         {
             ShowPopup();
             Rect("chinfo_rect_ability1").SetActive(true, false);
         }},
        {"chinfo_btn_ability2",
         [this]
         {
             ShowPopup();
             Rect("chinfo_rect_ability2").SetActive(true, false);
         }},
        {"chinfo_btn_hide_popup",
         [this]
         {
             OnPopupClosed();
         }},
        {"chinfo_btn_back",
         [this]
         {
             OnBackClicked();
         }},
        {"chinfo_btn_left",
         [this]
         {
             OnNextClicked(true);
         }},
        {"chinfo_btn_right",
         [this]
         {
             OnNextClicked(false);
         }},
        {"chinfo_btn_locked_cta",
         [this]
         {
             if (!_ctaScreen.empty())
                 Core::Singleton<F::IUIManager>::Require().Push(std::make_shared<F::UIScreenData>(
                     _ctaScreen, F::UIScreenData::ContextMap(), true, std::nullopt, false, std::string()));
         }},
    };
    for (const auto& [id, action] : buttons)
        _elements->Buttons.emplace(id, F::MakeElement<F::ButtonElement>(std::string(id), kController, std::string(),
                                                                        std::string(), action, F::TextReferenceList()));
}

void CharacterInfoScreenController::MakeListsAndAnimators()
{
    m_trainingList = F::MakeElement<F::ListElement>("chinfo_training_list", kController);
    m_ranksList = F::MakeElement<F::ListElement>("tr_ranks_list", kController);
    m_screenAnimator = F::MakeElement<F::AnimatorElement>("characterInfo_animator", kController);
    m_badgeAnimator = F::MakeElement<F::AnimatorElement>("character_badge_animator", kController);
    // OnBackClicked and OnPopupClosed just start an animation; these notifications run the steps
    // that must wait for its end. Without this first one the controller would not pop the screen
    // after a back click.
    m_screenAnimator->SubscribeToNotification("chinfo-hide",
                                              [this](const F::AnimatorUIControlNotification&) { OnHideComplete(); });
    m_screenAnimator->SubscribeToNotification("chinfo-rank-hidden", [this](const F::AnimatorUIControlNotification&)
                                              { Rect("chinfo_rect_rank_overlay").SetActive(false, false); });
    m_screenAnimator->SubscribeToNotification("chinfo-popup-hidden",
                                              [this](const F::AnimatorUIControlNotification&) { OnPopupHidden(); });
}

void CharacterInfoScreenController::MakePopups()
{
    // Get: none in a boot without the shared screens (a sample): no reward picture or row
    if (const auto* parts = Core::Singleton<Ruvadi::UI::Screens::ISharedScreenParts>::Get())
        _elements->GearStats = parts->MakeGearStatsPopup("GearStatsPopup_Controller", kController);
    // The two callbacks lead back here: closing takes the common popup path, and a finished craft
    // goes to OnGearCrafted, which shows the gear stats before the costume step.
    _avatarCollectableCraftController = std::make_unique<AvatarCollectableCraftController>(
        AvatarCollectableCraftController::kControllerId, kController, [this] { OnPopupClosed(); },
        [this] { OnGearCrafted(); });
}

// An opening is checked against the current screen, a closing against the id in the message, since
// another screen may already be current once this one has closed.
void CharacterInfoScreenController::SubscribeToScreenEvents()
{
    _ch.Move(Core::StaticCh<F::EvtScreenOpened>::Subscribe(
        [this](const F::EvtScreenOpened&)
        {
            if (IsCurrentScreen())
                OnScreenOpened();
        }));
    _ch.Move(Core::StaticCh<F::EvtScreenClosed>::Subscribe(
        [this](const F::EvtScreenClosed& evt)
        {
            if (evt.ScreenId == SCREEN_ID)
                OnScreenClosed();
        }));
    _ch.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&)
        {
            if (IsCurrentScreen())
                OnBackClicked();
        }));
}

void CharacterInfoScreenController::SubscribeToHeroUpdates()
{
    _ch.Move(Core::StaticCh<State::EvtPlayerCharacterUpdate>::Subscribe(
        [this](const State::EvtPlayerCharacterUpdate& evt)
        {
            if (IsCurrentScreen() && evt.Id == _selectedCharacterKey)
                UpdateCharacter(_selectedCharacterKey);
        }));
    // The shard count follows the vault while the screen shows a hero: the inventory can arrive, or change, after
    // the screen has opened.
    const auto refreshShards = [this]
    {
        // With no hero selected the vault would be asked for a bare "Shard_" with no key behind
        // it.
        if (IsCurrentScreen() && !_selectedCharacterKey.empty())
            ShowShards(Core::Singleton<State::IRosterManager>::Require(), _selectedCharacterKey);
    };
    _ch.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe([refreshShards](const State::EvtInventoryReceived&)
                                                                    { refreshShards(); }));
    _ch.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([refreshShards](const State::EvtInventoryUpdated&)
                                                                   { refreshShards(); }));
    _ch.Move(Core::StaticCh<F::EvtCurrentCharacter>::Subscribe(
        [this](const F::EvtCurrentCharacter& evt)
        {
            if (IsCurrentScreen())
                OnCurrentCharacter(evt.CharacterId);
        }));
    _ch.Move(Core::StaticCh<Ruvadi::UI::Screens::EvtRosterListUpdate>::Subscribe(
        [this](const Ruvadi::UI::Screens::EvtRosterListUpdate& evt)
        {
            // Just the list is replaced; _rosterListIndex is looked up anew when the next current
            // character arrives.
            if (IsCurrentScreen())
                _rosterList = evt.CharacterIds;
        }));
}

void CharacterInfoScreenController::SubscribeToModelAndTrainingEvents()
{
    _ch.Move(Core::StaticCh<F::EvtCloseTraining>::Subscribe(
        [this](const F::EvtCloseTraining&)
        {
            if (!IsCurrentScreen())
                return;
            // The arrows come back in the sequence's callback. That call may come after this
            // controller has gone, so it holds a weak pointer to Life and touches the buttons only
            // while Life exists.
            _elements->Tweens.at("chinfo_tween_training_in")
                ->StartSequence(
                    [this, life = std::weak_ptr<int>(_elements->Life)]
                    {
                        if (life.expired())
                            return;
                        Button("chinfo_btn_left").SetActive(true);
                        Button("chinfo_btn_right").SetActive(true);
                    });
        }));
    // The model manager sends this for the centre slot, so the camera's look-at point follows the
    // rig of the hero shown. The handler uses static members alone, hence the empty capture.
    _ch.Move(Core::StaticCh<EvtCharacterModelLoaded>::Subscribe(
        [](const EvtCharacterModelLoaded& evt)
        {
            if (IsCurrentScreen())
                Core::StaticCh<Map::EvtCameraLookAtUpdate>::Send(Map::EvtCameraLookAtUpdate{
                    kLookAtTag, AnimationRigTypeToTag(static_cast<int>(evt.RigType)), std::string()});
        }));
    // Ends the lock OnNextClicked put on the arrows. The event also follows plain updates with
    // nothing locked, where the toggle merely enables the arrows again.
    _ch.Move(Core::StaticCh<EvtCharacterInfoAllModelsLoaded>::Subscribe([this](const EvtCharacterInfoAllModelsLoaded&)
                                                                        { ToggleCharacterSwitching(false); }));
}

CharacterInfoScreenController::~CharacterInfoScreenController()
{
    Finalise();
}

F::FieldElementList CharacterInfoScreenController::FieldElements() const
{
    F::FieldElementList fields;
    for (const auto& [id, element] : _elements->Rects)
        fields.push_back(element);
    for (const auto& [id, element] : _elements->Texts)
        fields.push_back(element);
    for (const auto& [id, element] : _elements->Images)
        fields.push_back(element);
    for (const auto& [id, element] : _elements->Buttons)
        fields.push_back(element);
    for (const auto& [id, element] : _elements->Tweens)
        fields.push_back(element);
    // Adds the four elements kept outside the maps. Another element held as a member has to be
    // added here by hand, unlike one from the id tables.
    fields.insert(fields.end(), {m_trainingList, m_ranksList, m_screenAnimator, m_badgeAnimator});
    return fields;
}

F::TextElement& CharacterInfoScreenController::Text(const std::string& id) const
{
    // at() throws for an unknown id, so a misspelt id fails at the call instead of inserting a
    // null element as operator[] would. The three lookups below work the same way.
    return *_elements->Texts.at(id);
}
F::RectElement& CharacterInfoScreenController::Rect(const std::string& id) const
{
    return *_elements->Rects.at(id);
}
F::ButtonElement& CharacterInfoScreenController::Button(const std::string& id) const
{
    return *_elements->Buttons.at(id);
}
F::ImageElement& CharacterInfoScreenController::Image(const std::string& id) const
{
    return *_elements->Images.at(id);
}

bool CharacterInfoScreenController::IsCurrentScreen()
{
    const auto screen = Core::Singleton<F::IUIManager>::Require().CurrScreen();
    return screen != nullptr && screen->ScreenId() == SCREEN_ID;
}

std::string CharacterInfoScreenController::AnimationRigTypeToTag(int rigType)
{
    // A value outside the range, such as -1, gives "Medium"; the cast below is reached just for 0
    // up to Tiny.
    if (rigType < 0 || rigType > static_cast<int>(Animation::AnimationRigType::Tiny))
        return "Medium";
    return std::string(Animation::ToString(static_cast<Animation::AnimationRigType>(rigType)));
}

std::pair<std::string, std::string> CharacterInfoScreenController::Neighbours(const std::vector<std::string>& keys,
                                                                              int i)
{
    const int n = static_cast<int>(keys.size());
    // An empty list gives two empty keys, which the model manager takes as side slots without a
    // model that count as ready.
    if (n == 0)
        return {};
    // Wraps at both ends: with A, B, C, index 0 gives C and B, and index 2 gives B and A. Index
    // -1, a hero not in the list, gives C and A, the last and the first. A single key is its own
    // neighbour on both sides.
    const int left = i >= 1 && i <= n ? i - 1 : n - 1;
    const int right = i >= 0 && i < n - 1 ? i + 1 : 0;
    return {keys[static_cast<std::size_t>(left)], keys[static_cast<std::size_t>(right)]};
}

void CharacterInfoScreenController::OnCurrentCharacter(const std::string& key)
{
    // Kept even while there is no roster list, so that OnScreenOpened can show this hero later.
    _selectedCharacterKey = key;
    if (_rosterList.empty())
        return;
    const auto found = std::find(_rosterList.begin(), _rosterList.end(), key);
    // -1 marks a hero who is not in the list; Neighbours and OnNextClicked both treat it as a
    // place between the last key and the first.
    _rosterListIndex = found != _rosterList.end() ? static_cast<int>(found - _rosterList.begin()) : -1;
    UpdateCharacter(key);
}

// The order matters: SetLockedState, SetAvailability, GetCharacterLevelRewards and ShowShards read
// _selectedCharacterKey, _unlocked and _availability, so these are set before the calls. An empty
// key leaves the screen as it was. The key may be a reference to _selectedCharacterKey itself;
// assigning a string to itself is harmless.
void CharacterInfoScreenController::UpdateCharacter(const std::string& key)
{
    if (key.empty())
        return;
    // The running countdown reads _availability and _playerCharacter, which are about to be
    // replaced.
    StopCountdown();
    m_neighbours = Neighbours(_rosterList, _rosterListIndex);
    Core::StaticCh<EvtRosterScreenCharacterUpdated>::Send(
        EvtRosterScreenCharacterUpdated{m_neighbours.first, key, m_neighbours.second});

    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    _selectedCharacterKey = key;
    const auto unlockedKeys = roster.GetUnlockedCharacterKeysSet(false);
    _unlocked = std::find(unlockedKeys.begin(), unlockedKeys.end(), key) != unlockedKeys.end();
    _playerCharacter = roster.GetPlayerCharacter(key);
    _availability = roster.GetCharacterAvailability(key, _playerCharacter);

    SetLockedState(_unlocked);
    SetAvailability();
    Rect("chinfo_rect_rank_badge").SetActive(false, false);
    GetCharacterLevelRewards();

    Image("img_ability1_icon").SetImagePath(F::UIAssetLoadHelper::GetPlayerAbility(key), {});
    Image("img_ability2_icon").SetImagePath(F::UIAssetLoadHelper::GetAllyAbility(key), {});
    if (const auto* info = roster.GetCharacterInfo(key); info != nullptr && !info->RefFacFactions.empty())
        Image("img_faction_icon")
            .SetImagePath(F::UIAssetLoadHelper::GetFactionIconId(info->RefFacFactions.front()), {});

    Text("chinfo_txt_level").SetText(std::to_string(roster.GetPlayerCharacterLevel(key, _playerCharacter)), nullptr);

    ShowShards(roster, key);

    const auto& texts = Core::Singleton<F::ITextManager>::Require();
    // The resolved texts are compared, not their keys, as two different keys can give the same
    // words. Equal texts keep the secondary part of the badge hidden.
    std::string name;
    std::string identity;
    (void)texts.TryResolveString(texts.GetCharacterTextValueKey(F::CharacterFieldEnum::HeroName, key), name);
    (void)texts.TryResolveString(texts.GetCharacterTextValueKey(F::CharacterFieldEnum::IdentityFull, key), identity);
    m_badgeAnimator->SetBool(Hash("SecondaryVisible"), name != identity);
}

void CharacterInfoScreenController::ShowShards(const State::IRosterManager& roster, const std::string& key)
{
    const auto* shards =
        Core::Singleton<State::IInventoryManager>::Require().Get<Protos::Inventory::PlayerVaultItem>("Shard_" + key);
    // A locked hero counts as owning 0, and so does one without a vault item. With 15 owned of 25
    // the text is 15/25 and the bar stands at 0.6; a requirement of 0 gives a full bar instead of
    // a division by zero.
    const int owned = shards != nullptr && _unlocked ? shards->Quantity : 0;
    const int required = roster.GetCharacterLevelShardRequirement(key);
    Text("chinfo_text_xp").SetText(Core::Format("{0}/{1}", owned, required), nullptr);
    Image("chinfo_xp_bar_fill")
        .SetFillAmount(required != 0 ? static_cast<float>(owned) / static_cast<float>(required) : 1.0F);
}

void CharacterInfoScreenController::SetLockedState(bool unlocked)
{
    Rect("chinfo_rect_level_bg").SetActive(unlocked, false);
    Button("chinfo_btn_level").SetActive(unlocked);
    Rect("chinfo_rect_shards_bg").SetActive(unlocked, false);
    Button("chinfo_btn_rank").SetActive(false);
    Rect("chinfo_rect_locked").SetActive(!unlocked, false);

    // The first quest giver of the player's records that offers this hero names the mission of the call to action.
    std::optional<std::string> questId;
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    for (const auto& record : Core::Singleton<State::IQuestGiverManager>::Require().GetAllQuestGiverItemProtos())
    {
        if (record.Id.empty())
            continue;
        // The prefix is trimmed for this lookup alone: questId keeps the full id, because the text
        // key Task.{0}.Name is built from it.
        const auto* giver = gmt.TryGet<Protos::Gmt::QuestGiverProto>(
            State::IGmtManager::TrimPrefix<Protos::Gmt::QuestGiverProto>(record.Id));
        if (giver != nullptr && giver->RefCiCharInfo == _selectedCharacterKey)
        {
            questId = record.Id;
            break;
        }
    }
    const F::TextReference hero(F::TokenTypeEnum::Character, _selectedCharacterKey);
    if (questId)
    {
        std::string taskName;
        (void)Core::Singleton<F::ITextManager>::Require().TryRetrieveValueForKey(
            Core::Format("Task.{0}.Name", *questId), taskName);
        Text("chinfo_txt_locked")
            .SetText("UI.CharacterInfo.Char_Info_Controller.chinfo_txt_locked_cta_mission",
                     Tokens({hero, F::TextReference(F::TokenTypeEnum::String, taskName)}));
    }
    else
    {
        Text("chinfo_txt_locked")
            .SetText("UI.CharacterInfo.Char_Info_Controller.chinfo_txt_locked_cta_map", Tokens({hero}));
    }
    _ctaScreen = kCtaScreen;
}

void CharacterInfoScreenController::SetAvailability()
{
    StopCountdown();
    // A hero who is not busy needs no check on each update. The stop above keeps OnUpdate
    // registered once at most when the hero changes while a countdown runs.
    if (_availability.ReasonCase() == Reason::None)
        return;
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&CharacterInfoScreenController::OnUpdate>(*this));
    m_countdownRunning = true;
}

void CharacterInfoScreenController::StopCountdown()
{
    // m_countdownRunning mirrors the registration with the update manager: set along with Add,
    // cleared along with Remove or when OnUpdate returns Done. A second stop therefore does
    // nothing, and callers need not know whether a countdown runs.
    if (!m_countdownRunning)
        return;
    m_countdownRunning = false;
    Core::Singleton<Core::IUpdateManager>::Require().Remove(
        Core::UpdateFunc::Of<&CharacterInfoScreenController::OnUpdate>(*this));
}

// Polls the clock on each update until the busy period is over, then writes the completion text
// once and ends its own registration by returning Done.
Core::RepeatCall CharacterInfoScreenController::OnUpdate(float /*dt*/)
{
    if (_playerCharacter == nullptr)
    {
        // Done ends the registration, so the flag has to drop with it, or a later StopCountdown
        // would remove a step that is no longer there.
        m_countdownRunning = false;
        return Core::RepeatCall::Done;
    }
    const auto& clock = Core::Singleton<State::IClockManager>::Require();
    if (!Protos::Inventory::IsBusyPeriodOver(_availability, clock.GetNowUtcInMilliseconds()))
        return Core::RepeatCall::Again;
    const Reason reason = _availability.ReasonCase();
    Text("chinfo_txt_availability_complete")
        .SetText("UI.Availability_Complete_" + ReasonName(reason),
                 reason == Reason::AwayMission
                     ? Tokens({F::TextReference(F::TokenTypeEnum::AwayMission, "AwayMission1")})
                     : nullptr);
    m_countdownRunning = false;
    return Core::RepeatCall::Done;
}

// Fits the training rows to the hero by reusing them: present rows are retargeted in place,
// lacking ones made, surplus ones dropped. With three rows and a hero with two usable nodes, rows
// 0 and 1 are retargeted, row 2 is popped and the list is given two rows.
void CharacterInfoScreenController::GetCharacterLevelRewards()
{
    const auto& training = Core::Singleton<Progression::ITrainingManager>::Require();
    const auto nodeIds = training.GetAllAvatarItemsNodeIdsForCharacter(_selectedCharacterKey);
    if (nodeIds.empty())
    {
        _avatarItemSubControllers.clear();
        m_trainingList->SetListData(nullptr);
        return;
    }
    // Get: none in a boot without the shared screens (a sample): no reward picture or row
    const auto* parts = Core::Singleton<Ruvadi::UI::Screens::ISharedScreenParts>::Get();
    bool changed = false;
    // Counts the rows filled, not the nodes seen: a skipped node does not advance it and so leaves
    // no gap between rows.
    std::size_t at = 0;
    for (const auto& nodeId : nodeIds)
    {
        // The node's row shows the first of its tiers that awards an avatar collectable (tier 0 as a rule).
        int tierIdx = -1;
        // The loop condition ends the search at the first hit: if tiers 1 and 2 both award a
        // collectable, tierIdx is 1. The effect case is tested before AvatarCollectable() is read,
        // as that field is meaningful for its own case alone.
        for (int t = 0; t < kMaxTiers && tierIdx < 0; ++t)
        {
            const auto* tier = training.GetTrainingNodeTier(_selectedCharacterKey, nodeId, t);
            if (tier != nullptr && tier->TierEffect &&
                tier->TierEffect->EffectCase() == Protos::Gmt::TierEffect::EffectOneofCase::AvatarCollectable &&
                !tier->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable.empty())
                tierIdx = t;
        }
        if (tierIdx < 0)
        {
            Log().Error("{0} should be an avatar item, but there is no avco set", nodeId);
            continue;
        }
        if (at < _avatarItemSubControllers.size())
        {
            // The row object stays the same, so this leaves changed as it is; the RefreshList at
            // the end brings the new contents to the screen.
            if (_avatarItemSubControllers[at].Retarget)
                _avatarItemSubControllers[at].Retarget(_selectedCharacterKey, nodeId, tierIdx);
            ++at;
            continue;
        }
        if (parts == nullptr)
            continue; // no rows without the shared screens
        auto row = parts->MakeAvatarItemRow(
            kRowPrefix + std::to_string(at), kController,
            Progression::AvatarCollectableUIData(_selectedCharacterKey, nodeId, tierIdx, true),
            [this](const Progression::AvatarCollectableUIData& data) { ShowCraftPopup(data); });
        if (row.Row == nullptr)
            continue;
        _avatarItemSubControllers.push_back(AvatarItemRow{std::move(row.Row), std::move(row.Retarget)});
        ++at;
        changed = true;
    }
    while (_avatarItemSubControllers.size() > at)
    {
        _avatarItemSubControllers.pop_back();
        changed = true;
    }
    if (changed)
    {
        // The list gets a fresh vector that shares the row objects with _avatarItemSubControllers.
        // This is needed just when the number of rows has changed.
        auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
        for (const auto& row : _avatarItemSubControllers)
            rows->push_back(row.Row);
        m_trainingList->SetListData(std::move(rows));
    }
    m_trainingList->RefreshList();
}

void CharacterInfoScreenController::OnNextClicked(bool isLeft)
{
    if (_rosterList.empty())
        return;
    // Lock first, step second, new hero last. The models must shift slots before the new keys
    // reach them. The all-loaded event that unlocks the arrows may come as early as the last call,
    // so a lock set after it would hold until the fallback time.
    ToggleCharacterSwitching(true);
    Core::StaticCh<EvtRosterScreenCycle>::Send(EvtRosterScreenCycle{isLeft});
    const int n = static_cast<int>(_rosterList.size());
    // Wraps by the same rule as Neighbours, so the hero chosen is the one already standing on that
    // side. With three heroes, left from 0 gives -1 and so 2; right from 2 gives 3 and so 0. From
    // -1, left gives -2 and so 2, and right gives 0.
    int index = isLeft ? _rosterListIndex - 1 : _rosterListIndex + 1;
    if (index < 0)
        index = n - 1;
    if (index >= n)
        index = 0;
    Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter(_rosterList[static_cast<std::size_t>(index)]));
}

void CharacterInfoScreenController::ToggleCharacterSwitching(bool locked)
{
    Button("chinfo_btn_left").SetInteractable(!locked);
    Button("chinfo_btn_right").SetInteractable(!locked);
    auto& updates = Core::Singleton<Core::IUpdateManager>::Require();
    const auto step = Core::UpdateFunc::Of<&CharacterInfoScreenController::OnArrowsLockedUpdate>(*this);
    // Taking out a running step before adding it again keeps it registered once; the time is set
    // back to zero, so a repeated lock waits the full span anew.
    if (m_arrowsLocked)
        updates.Remove(step);
    m_arrowsLocked = locked;
    m_arrowsLockedFor = 0.0F;
    if (locked)
        updates.Add(step);
}

Core::RepeatCall CharacterInfoScreenController::OnArrowsLockedUpdate(float dt)
{
    if (!m_arrowsLocked)
        return Core::RepeatCall::Done;
    // A model that could not be created does not report ready, and then the all-loaded event stays
    // out. After this wait the player can still step to another hero.
    m_arrowsLockedFor += dt;
    if (m_arrowsLockedFor < kArrowFallbackSeconds)
        return Core::RepeatCall::Again;
    Log().Warning("The character models of {0} were not all ready after {1} s: the arrows are enabled again",
                  _selectedCharacterKey, kArrowFallbackSeconds);
    Button("chinfo_btn_left").SetInteractable(true);
    Button("chinfo_btn_right").SetInteractable(true);
    // The flag is cleared by hand because Done already ends this step;
    // ToggleCharacterSwitching(false) would remove it from within its own call.
    m_arrowsLocked = false;
    return Core::RepeatCall::Done;
}

// The back button is off while a popup is up. It comes back in OnPopupHidden, which depends on the
// animator's chinfo-popup-hidden notification, or at the next opening.
void CharacterInfoScreenController::ShowPopup()
{
    Button("chinfo_btn_back").SetInteractable(false);
    Rect("chinfo_rect_popup").SetActive(true, false);
    m_screenAnimator->SetTrigger(Hash("ShowPopup"));
}

// Hides the frame and starts the animation; the content rectangle and the disabled back button are
// left for OnPopupHidden.
void CharacterInfoScreenController::OnPopupClosed()
{
    Rect("chinfo_rect_popup").SetActive(false, false);
    m_screenAnimator->SetTrigger(Hash("HidePopup"));
}

// A new popup content rectangle belongs in this list too, or it would still be on when the next
// popup opens.
void CharacterInfoScreenController::TurnOffAllRects()
{
    for (const char* id :
         {"chinfo_rect_popup", "chinfo_rect_level_explain", "chinfo_rect_faction_explain", "chinfo_rect_ability1",
          "chinfo_rect_ability2", "chinfo_rect_power_craft", "chinfo_rect_power_crafted"})
        Rect(id).SetActive(false, false);
}

void CharacterInfoScreenController::OnPopupHidden()
{
    TurnOffAllRects();
    Rect("chinfo_rect_popup").SetActive(false, false);
    Button("chinfo_btn_back").SetInteractable(true);
}

void CharacterInfoScreenController::OnRankClicked()
{
    // Starts on the ranks tab, whichever tab was left last. The overlay is switched off by the
    // chinfo-rank-hidden notification, not by TurnOffAllRects.
    Rect("chinfo_rect_rank_overlay_ranks").SetActive(true, false);
    Rect("chinfo_rect_rank_overlay_crafting").SetActive(false, false);
    Rect("chinfo_rect_rank_overlay").SetActive(true, false);
    m_screenAnimator->SetTrigger(Hash("ShowOverlay"));
}

// The gear popup gets its data here, ahead of a craft, so OnGearCrafted has just to enable it.
// Without the shared screen parts GearStats holds empty functions, and calling an empty
// std::function throws, hence the tests.
void CharacterInfoScreenController::ShowCraftPopup(const Progression::AvatarCollectableUIData& data)
{
    ShowPopup();
    if (_avatarCollectableCraftController != nullptr)
        _avatarCollectableCraftController->ShowCraftPopup(data);
    if (_elements->GearStats.SetGearPopupData)
        _elements->GearStats.SetGearPopupData(data.AvatarCollectableId);
}

void CharacterInfoScreenController::OnGearCrafted()
{
    // The dismissal is reported later, perhaps after this controller has gone, so the callback
    // tests Life before it uses the captured pointer.
    if (_elements->GearStats.EnablePopup)
        _elements->GearStats.EnablePopup(
            [this, life = std::weak_ptr<int>(_elements->Life)]
            {
                if (!life.expired())
                    DismissGearPopup();
            });
}

void CharacterInfoScreenController::DismissGearPopup()
{
    m_log.Trace("Gear stats dismissed. Hide gear stats");
    if (_avatarCollectableCraftController != nullptr)
        _avatarCollectableCraftController->ShowCostumeEquip();
}

// Starts the hide and returns: the screen is popped later, when the animator sends chinfo-hide and
// OnHideComplete runs. The popup rectangles go at once, so an open popup does not linger through
// the animation.
void CharacterInfoScreenController::OnBackClicked()
{
    m_screenAnimator->SetTrigger(Hash("HidePopup"));
    TurnOffAllRects();
    m_badgeAnimator->SetBool(Hash("Visible"), false);
    m_screenAnimator->SetBool(Hash("Visible"), false);
    m_log.Trace("Hide Started");
}

void CharacterInfoScreenController::OnHideComplete()
{
    m_log.Trace("Hide Complete");
    Core::Singleton<F::IUIManager>::Require().Pop(false);
}

void CharacterInfoScreenController::OnScreenOpened()
{
    // An earlier visit may have left the back button disabled by a popup and both Visible flags
    // false from the hide, so the opening sets them again.
    Button("chinfo_btn_back").SetInteractable(true);
    Button("chinfo_btn_hide_popup").SetInteractable(true);
    m_badgeAnimator->SetBool(Hash("Visible"), true);
    m_screenAnimator->SetBool(Hash("Visible"), true);

    // One camera at a time: what an earlier opening left is released before the new load.
    ReleaseCamera();
    auto list = Core::Singleton<Boot::Content::IAssetLoader>::Require().CreateList();
    list->AddAsset(kCameraAddress);
    _cameraAssetList = list; // held before the load: a load that completes at once finds it
    std::weak_ptr<Boot::Content::IAssetList> weakList = list;
    // Life is tested first, because _cameraAssetList can be read only while the controller exists.
    // Comparing the lists then tells this load from that of an earlier opening, whose list
    // ReleaseCamera has dropped.
    list->Load().OnCompleted(
        [this, weakList, life = std::weak_ptr<int>(_elements->Life)](const auto&)
        {
            const auto held = weakList.lock();
            if (life.expired() || held == nullptr || held != _cameraAssetList)
                return; // the screen closed or opened again meanwhile
            OnCameraLoaded();
        });
    UpdateCharacter(_selectedCharacterKey);
}

// Takes the loaded asset either as a game object or as a template that has to be built first. The
// rendering camera's mask becomes 1 << 21, or 2097152: a single bit, for the layer
// CharacterInfoModelManager gives its actors once they are ready. An asset of another type yields
// no camera, and its list stays held until ReleaseCamera.
void CharacterInfoScreenController::OnCameraLoaded()
{
    auto& cameras = Core::Singleton<Map::ICameraManager>::Require();
    auto* asset = _cameraAssetList->GetObject(kCameraAddress);
    const auto* prefab = dynamic_cast<const Engine::GameObject*>(asset);
    const auto* objectTemplate = dynamic_cast<const Engine::ObjectTemplate*>(asset);
    if (prefab == nullptr && objectTemplate == nullptr)
    {
        Log().Error("The screen camera {0} has no camera template", kCameraAddress);
        return;
    }
    if (prefab != nullptr)
        _cameraInstance = cameras.LoadCameraPrefab(*prefab, nullptr);
    else
    {
        // A template of content is built once to be copied by the camera manager, then goes.
        auto& runtime = Core::Singleton<Engine::Runtime>::Require();
        Engine::GameObject& built = objectTemplate->Instantiate(runtime);
        _cameraInstance = cameras.LoadCameraPrefab(built, nullptr);
        runtime.Destroy(built);
    }
    // The screen camera draws the staged models alone: the world around them (the map, when the screen opens over
    // it) stays out of its picture.
    if (Engine::Camera* camera = _cameraInstance != nullptr ? _cameraInstance->GetRenderingCamera() : nullptr)
        camera->CullingMask = 1 << CharacterInfoModelManager::kModelLayer;
}

void CharacterInfoScreenController::ReleaseCamera()
{
    // The instance goes before the assets it was made from. Both pointers end up null, so the
    // opening, the closing and Finalise can each call this, whatever came before. Dropping the
    // list also makes a load still under way fail the comparison in OnScreenOpened.
    if (_cameraInstance != nullptr)
        _cameraInstance->Dispose();
    _cameraInstance.reset();
    if (_cameraAssetList != nullptr && (_cameraAssetList->IsLoaded() || _cameraAssetList->IsLoading()))
        _cameraAssetList->Unload();
    _cameraAssetList.reset();
}

void CharacterInfoScreenController::OnScreenClosed()
{
    // A popup still over the screen hides with it; the camera and the countdown go in every case.
    if (Rect("chinfo_rect_popup").Visible())
        m_screenAnimator->SetTrigger(Hash("HidePopup"));
    StopCountdown();
    ReleaseCamera();
}

void CharacterInfoScreenController::OnBusyCTAClicked()
{
    // AwayMission() has a meaning for that reason alone, so its id is read only past this test;
    // other reasons open nothing.
    if (_availability.ReasonCase() != Reason::AwayMission)
        return;
    Core::StaticCh<F::EvtConsumablePopupOpen>::Send(
        F::EvtConsumablePopupOpen(F::EvtConsumablePopupOpen::ConsumablePopupMode::AWAY_MISSION_DECREASE_TIME,
                                  _availability.AwayMission().AwayMissionStatusId));
}

void CharacterInfoScreenController::OnBusyCompleteCTAClicked()
{
    if (_availability.ReasonCase() != Reason::AwayMission)
        return;
    Core::Singleton<F::IUIManager>::Require().Push(std::make_shared<F::UIScreenData>(
        "missions", F::UIScreenData::ContextMap(), true, std::nullopt, false, std::string()));
}

// tierIdx counts from 0 while the level shown counts from 1: tier 0 appears as 1, tier 2 as 3. The
// description is given the same raised number, so both speak of one level.
void CharacterInfoScreenController::SetEquipableLocs(const std::string& equipableId, int tierIdx)
{
    const auto& texts = Core::Singleton<F::ITextManager>::Require();
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    Text("chinfo_txt_power_craft_name")
        .SetText(texts.GetGeneralTableTextValueKey(F::TableEnum::CombatCoreEquipable, F::GeneralFieldEnum::Name,
                                                   equipableId),
                 nullptr);
    Text("chinfo_txt_power_craft_desc")
        .SetText(F::CombatStringAssembler::ParseEquipableToFinalString(equipableId, tierIdx + 1, gmt, texts), nullptr);
    Text("chinfo_txt_power_craft_level")
        .SetText("UI.CharacterInfo.Char_Info_Controller.chinfo_txt_power_craft_level",
                 Tokens({F::TextReference(F::TokenTypeEnum::Number, std::to_string(tierIdx + 1))}));
    Image("chinfo_img_equipable").SetImagePath(F::UIAssetLoadHelper::GetEquipableIconId(equipableId), {});
}

void CharacterInfoScreenController::Finalise()
{
    // The subscriptions go first, so that no message starts a countdown, an arrow lock or a camera
    // load again during the teardown.
    _ch.Dispose();
    StopCountdown();
    // While the arrows are locked their step is registered with the update manager. The toggle
    // takes it out, so no call into a destroyed controller remains; it also uses the arrow
    // buttons, which must still exist here.
    if (m_arrowsLocked)
        ToggleCharacterSwitching(false);
    ReleaseCamera();
}

} // namespace Ruvadi::Avatar::UI
