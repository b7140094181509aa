/*
 * Runs the avatar editor on two copies of the player's look: the original, as last loaded or
 * saved, and the modified copy that the category tree edits. Opening the profile fills both;
 * NotifyOfAvatarChanges redraws the model from the modified copy and compares the two to decide
 * whether Discard is offered; saving renders a portrait, sends the look and then moves the
 * original forward. The category tree is built on the first inventory update, so refreshes before
 * that find no categories. Work that ends later, such as the camera load, conflict search, prompt
 * or save, checks the weak m_life token before touching the editor.
 */
#include "social/profile/PlayerProfileAvatarController.h"

#include "avatar/AliasNamingPrompt.h"
#include "avatar/api/AvatarEvents.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/api/IAvatarManager.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "map/api/ICameraInstance.h"
#include "map/api/ICameraManager.h"
#include "social/api/EvtPlayerProfileBadgesUpdated.h"
#include "social/profile/ConflictingPartsSubController.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileCategoryNoEditorSubController.h"
#include "social/profile/PlayerProfileScreenController.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/FeatureState.h"
#include "state/api/IConditionalManager.h"
#include "state/api/StateChannels.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/GameObjectElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/VFXElement.h"
#include "ui/screens/api/PromptEvents.h"

#include <utility>

namespace Ruvadi::Social::Profile
{

namespace F = UI::Framework;
using Avatar::AvatarHelper;
using Avatar::IAvatarManager;
using Core::Singleton;
using Core::StaticCh;

namespace
{

// Binds each element to this controller's id, so the calls below name only the element itself.
template <typename E, typename... Args> std::shared_ptr<E> Make(const char* id, Args&&... args)
{
    return F::MakeElement<E>(std::string(id), std::string(PlayerProfileAvatarController::ControllerId),
                             std::forward<Args>(args)...);
}

// An empty action is accepted: the accept and cancel buttons start that way and get theirs when a
// prompt is shown.
std::shared_ptr<F::ButtonElement> MakeButton(const char* id, std::function<void()> action)
{
    return Make<F::ButtonElement>(id, std::string(), std::string(), std::move(action), F::TextReferenceList{});
}

} // namespace

const Core::LogGroup& PlayerProfileAvatarController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.player_profile", Core::LogLevel::Error);
    return s_log;
}

PlayerProfileAvatarController::PlayerProfileAvatarController() : PlayerProfileStateController(ControllerId)
{
    // The weak copy does not keep anything alive; it expires with the controller's own reference,
    // which is how a late button press or callback learns that this is gone.
    const std::weak_ptr<int> life = m_life;
    // Each action checks the controller is still there: the element tables share the elements.
    const auto guarded = [this, life](void (PlayerProfileAvatarController::*step)())
    {
        return [this, life, step]
        {
            if (!life.expired())
                (this->*step)();
        };
    };
    _sliderEditorRect = Make<F::RectElement>("rect_slider_editor", true);
    _partEditorRect = Make<F::RectElement>("rect_part_editor", true);
    _colorEditorRect = Make<F::RectElement>("rect_color_editor", true);
    _weaponSelectorRect = Make<F::RectElement>("rect_weaponselector_editor", true);
    _playerAvatarModel = Make<F::ModelElement>("model_avatar");
    _partPromptRect = Make<F::RectElement>("rect_part_prompt", false);
    _weaponSelectButtonGroup = Make<F::ButtonGroupElement>("btngroup_weaponselect", 0);
    _categoryButtonGroup = Make<F::ButtonGroupElement>("btngroup_categories", 0);
    _colorPickerList = Make<F::ListElement>(_colorListId);
    _partPickerList = Make<F::ListElement>(_partListId);
    _categoryList = Make<F::ListElement>(_categoryListId);
    _categoryGroupList = Make<F::ListElement>(_categoryGroupListId);
    _partConflictList = Make<F::ListElement>(_conflictListId);
    _sliderElement = Make<F::SliderElement>("slider_editor", 0.0f, 1.0f, std::function<void(float)>());
    _audioElement = Make<F::AudioElement>("audio_controller");
    _canvasRect = Make<F::RectElement>("canvas", true);
    _randomButton = MakeButton("btn_random",
                               [this, life]
                               {
                                   if (!life.expired())
                                       static_cast<void>(RandomizeAvatar(true));
                               });
    // Leaves for the hero profile without waiting for the save. The answer arrives later in the
    // callbacks of SaveCurrentAvatar, which therefore must not assume that the editor is still the
    // state on screen.
    _doneButton = MakeButton("btn_done",
                             [this, life]
                             {
                                 if (life.expired())
                                     return;
                                 SaveCurrentAvatar({});
                                 if (auto* screen = PlayerProfileScreen())
                                     screen->SetScreenState(PlayerProfileScreenState::HeroProfile);
                             });
    _doneButton->EnableTutorialInteractionTrigger(true);
    _discardButton = MakeButton("btn_discard", guarded(&PlayerProfileAvatarController::Discard));
    // No edit exists yet, so there is nothing to discard; NotifyOfAvatarChanges enables the button
    // once the two copies differ.
    _discardButton->SetInteractable(false);
    // Both prompt buttons do nothing until ShowPartPrompt gives them actions bound to the open
    // question, and ClosePartPrompt takes those away again.
    _acceptPartButton = MakeButton("btn_accept_part", {});
    _cancelPartButton = MakeButton("btn_cancel_part", {});
    _portraitCamLighting = Make<F::GameObjectElement>("go_cam_lighting");
    _sceneLighting = Make<F::GameObjectElement>("go_scene_lighting");
    _portraitCamera = Make<F::CameraElement>("cam_portrait", true);
    _nueVFX = Make<F::VFXElement>("nue_vfx");
    // Builds one guarded action per preference; the four selector buttons differ only in the value
    // bound here.
    const auto preference = [this, life](WeaponDisplayPreference selection)
    {
        return [this, life, selection]
        {
            if (!life.expired())
                UpdateWeaponDisplayPreference(selection);
        };
    };
    _weaponSelectorNoneButton = MakeButton("btn_weaponselector_none", preference(WeaponDisplayPreference::NONE));
    _weaponSelectorBothButton = MakeButton("btn_weaponselector_both", preference(WeaponDisplayPreference::BOTH));
    _weaponSelectorMeleeButton = MakeButton("btn_weaponselector_melee", preference(WeaponDisplayPreference::MELEE));
    _weaponSelectorRangedButton = MakeButton("btn_weaponselector_ranged", preference(WeaponDisplayPreference::RANGED));

    _subscriptions = StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Subscribe(
        [this](const Avatar::EvtAvatarPresetIndexUpdated& e) { OnSetPresetIndex(e.PresetIndex, e.OnSetIndex); });
    // Every prompt opened in the app passes through this channel, so the cast picks out the alias
    // prompt. Opening that one saves pending edits; other prompts leave the edit as it is.
    _subscriptions.Move(StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
        [this](const UI::Screens::EvtOpenPrompt& e)
        {
            if (dynamic_cast<const Avatar::AliasNamingPrompt*>(e.Data.get()) != nullptr)
                SaveCurrentAvatar({});
        }));
    // A count update leads to a refresh only while no badge is known. Once a category has one,
    // later updates skip the work until UpdateBadges runs from elsewhere and finds none.
    _subscriptions.Move(StaticCh<Avatar::EvtCollectableCountUpdated>::Subscribe(
        [this](const Avatar::EvtCollectableCountUpdated&)
        {
            if (!_hasBadgeCache && _controllersInitialized)
            {
                RefreshControllers();
                UpdateBadges();
            }
        }));
    // Remembers the profile's active preset, which SavePresetIndex falls back on while no index
    // has been set by event.
    _subscriptions.Move(State::StateChannels::SubscribeRecords<Protos::PlayerProfileProto>(
        [this](const Protos::PlayerProfileProto& profile) { m_profilePresetIndex = profile.ActivePresetIndex; }));
    // Kept in a handle of its own so that it can end after the first inventory update while the
    // other subscriptions go on.
    m_inventoryListener = StaticCh<State::EvtInventoryUpdated>::Subscribe(
        [this](const State::EvtInventoryUpdated&)
        {
            if (_controllersInitialized) // a second update before the listener is gone
                return;
            // The order matters: the groups must exist before they can be given items, and the
            // badges are read from the groups after that.
            InitCategoryControllers();
            RefreshControllers();
            UpdateBadges();
            // The listener removes itself; the handle goes once this listener has returned.
            auto done = std::make_shared<Core::ChList>(std::move(m_inventoryListener));
            // With a runtime, the posted step owns the handle and disposes it after this call.
            // Without one, the handle moves back into the member, and the check on
            // _controllersInitialized turns later updates into no-ops.
            if (auto* runtime = Singleton<Engine::Runtime>::Get()) // none outside a run: kept until disposal
                runtime->Post([done] { done->Dispose(); });
            else
                m_inventoryListener = std::move(*done);
        });

    // The model starts loading while the canvas is hidden; the canvas appears through SetUIVisible
    // when the state is entered.
    _playerAvatarModel->LoadPlayerAvatar({});
    _canvasRect->SetActive(false, false);
}

PlayerProfileAvatarController::~PlayerProfileAvatarController()
{
    Dispose();
}

F::FieldElementList PlayerProfileAvatarController::FieldElements() const
{
    return {_sliderEditorRect,
            _partEditorRect,
            _colorEditorRect,
            _weaponSelectorRect,
            _playerAvatarModel,
            _partPromptRect,
            _weaponSelectButtonGroup,
            _categoryButtonGroup,
            _colorPickerList,
            _partPickerList,
            _categoryList,
            _categoryGroupList,
            _partConflictList,
            _sliderElement,
            _audioElement,
            _canvasRect,
            _randomButton,
            _doneButton,
            _discardButton,
            _acceptPartButton,
            _cancelPartButton,
            _portraitCamLighting,
            _sceneLighting,
            _portraitCamera,
            _nueVFX,
            _weaponSelectorNoneButton,
            _weaponSelectorBothButton,
            _weaponSelectorMeleeButton,
            _weaponSelectorRangedButton};
}

// Subscriptions end first, so no event can rebuild or refresh the categories while they are being
// taken down. The categories are disposed before the list drops them, since others may still share
// the pointers.
void PlayerProfileAvatarController::Dispose()
{
    _subscriptions.Dispose();
    m_inventoryListener.Dispose();
    // Waits still pending on the prompt are abandoned: their steps end without touching the editor again.
    m_promptAnswer.reset();
    for (const auto& category : _categories)
        category->Dispose();
    _categories.clear();
    _controllersInitialized = false;
    ReleaseCamera();
}

const Protos::Gmt::AvatarUIConfigProto* PlayerProfileAvatarController::UIConfig() const
{
    const auto* avatars = Singleton<IAvatarManager>::Get(); // none: no configuration, no categories
    return avatars != nullptr ? avatars->UIConfig() : nullptr;
}

// Builds the tree anew from the configuration. All groups receive the same set of panels, pickers
// and slider, which is why only one group may be active at a time. Without a configuration the
// tree ends up empty but still counts as initialized.
void PlayerProfileAvatarController::InitCategoryControllers()
{
    std::vector<std::shared_ptr<PlayerProfileCategorySubController>> categories;
    auto elements = std::make_shared<AvatarEditorElements>();
    elements->PartPickerElements.RectElement = _partEditorRect;
    elements->PartPickerElements.ListElement = _partPickerList;
    elements->ColorPickerElements.RectElement = _colorEditorRect;
    elements->ColorPickerElements.ListElement = _colorPickerList;
    elements->WeaponSelectorElements.RectElement = _weaponSelectorRect;
    elements->WeaponSelectorElements.ButtonGroupElement = _weaponSelectButtonGroup;
    elements->WeaponSelectorElements.WeaponSelectorNoneButton = _weaponSelectorNoneButton;
    elements->WeaponSelectorElements.WeaponSelectorBothButton = _weaponSelectorBothButton;
    elements->WeaponSelectorElements.WeaponSelectorMeleeButton = _weaponSelectorMeleeButton;
    elements->WeaponSelectorElements.WeaponSelectorRangedButton = _weaponSelectorRangedButton;
    elements->SliderEditorElements.RectElement = _sliderEditorRect;
    elements->SliderEditorElements.SliderElement = _sliderElement;
    _editorElements = elements;

    // The old groups go before new ones are made, as both would work on the same shared panels.
    for (const auto& category : _categories)
        category->Dispose();
    _categories.clear();
    if (const auto* config = UIConfig())
    {
        const std::weak_ptr<int> life = m_life;
        for (std::size_t i = 0; i < config->UiCategory.size(); ++i)
        {
            const auto& entry = config->UiCategory[i];
            // A skipped entry leaves a gap in the ids but not in the list. With entries 0, 1 and 2
            // and entry 1 unusable, the groups carry the indices 0 and 2 but sit at positions 0
            // and 1 of _categories.
            if (!PlayerProfileCategoryNoEditorSubController::IsUsableGroup(entry, static_cast<int>(i)))
                continue;
            categories.push_back(std::make_shared<PlayerProfileCategoryNoEditorSubController>(
                _categoryListSubPrefix + std::to_string(i), ControllerId, static_cast<int>(i), entry, *this,
                _editorElements,
                [this, life](PlayerProfileCategorySubController& active)
                {
                    if (life.expired())
                        return;
                    // Switches off every group but the one passed in. It walks the member and not
                    // the local list, so it acts on the groups in use at the time of the call.
                    for (const auto& other : _categories)
                        if (other.get() != &active)
                            other->SetActive(false);
                }));
        }
    }
    _categories = std::move(categories);
    auto rows =
        std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_categories.begin(), _categories.end());
    // Both lists show the same controller objects through one shared row vector, so a group's
    // state is common to its two appearances.
    _categoryGroupList->SetListData(rows);
    _categoryList->SetListData(rows);
    // From here on the collectable listener may refresh, and entering the state may choose a
    // default group.
    _controllersInitialized = true;
}

// Gives a position in _categories, not the index within the configuration; the two differ after a
// skipped entry. The result is -1 when no group is active, so callers must test it before
// indexing.
int PlayerProfileAvatarController::GetActiveCategoryIndex() const
{
    for (std::size_t i = 0; i < _categories.size(); ++i)
        if (_categories[i]->IsActive())
            return static_cast<int>(i);
    return -1;
}

// Gives every group new items and then restores the active one. The part colours are listed once
// up front, and the groups get them through ListedPartColors while they rebuild.
void PlayerProfileAvatarController::RefreshControllers()
{
    // Every category of this refresh reads the part colours of one pass over the collectables.
    m_refreshPartColors = PlayerProfileControllerHelper::ListPartColors();
    // The active group shows its editors again once, after every group has its new items: showing them after each
    // group's recreation would build the same panels once per group.
    for (const auto& category : _categories)
    {
        category->RecreateSubcontrollers();
        category->UpdateVisibility();
    }
    // Dropped as soon as the groups are rebuilt, so that later requests list the colours afresh
    // and do not see an outdated pass.
    m_refreshPartColors.reset();
    const int active = GetActiveCategoryIndex();
    // The group was active already; activating it again is what makes its editors show the new
    // items.
    if (active >= 0)
        _categories[static_cast<std::size_t>(active)]->SetActive(true);
}

// The reference points into a member: during a refresh it ends with that refresh, otherwise the
// next call overwrites what it refers to. Callers should use it at once and not keep it.
const PlayerProfileControllerHelper::PartColors& PlayerProfileAvatarController::ListedPartColors()
{
    if (m_refreshPartColors)
        return *m_refreshPartColors;
    m_partColors = PlayerProfileControllerHelper::ListPartColors();
    return m_partColors;
}

// Used when the modified copy has been replaced as a whole, by Discard or SetPreset. Unlike
// RefreshControllers, it neither lists the part colours up front nor activates the current group
// again.
void PlayerProfileAvatarController::RefreshCategories()
{
    for (const auto& category : _categories)
        category->RefreshSubcontrollerItems();
}

// The first group marked as default wins, and a second one so marked is ignored. If none is
// marked, the editor stays without an active group and only a warning is logged.
void PlayerProfileAvatarController::InitDefaultCategory()
{
    for (std::size_t i = 0; i < _categories.size(); ++i)
    {
        if (!_categories[i]->Category().DefaultCategory)
            continue;
        _categories[i]->SetActive(true);
        // The button group is told the position in the list, matching the rows given to it, and
        // not the configuration index.
        _categoryButtonGroup->RefreshChildButtonList(static_cast<int>(i));
        return;
    }
    Log().Warning("Could not find default category for avatar UI.");
}

// The loop does not stop at the first badge, because each group has to update its own. The event
// is sent even when the result is false or unchanged, so a listener can also clear its mark.
void PlayerProfileAvatarController::UpdateBadges()
{
    _hasBadgeCache = false;
    for (const auto& category : _categories)
    {
        category->UpdateBadges();
        if (category->HasBadge())
            _hasBadgeCache = true;
    }
    StaticCh<EvtPlayerProfileBadgesUpdated>::Send(EvtPlayerProfileBadgesUpdated{.HasBadge = _hasBadgeCache});
}

void PlayerProfileAvatarController::OnPlayerProfileOpen()
{
    // Numbers this opening so that a camera load begun in an earlier one can be told apart when it
    // completes.
    ++m_opening;
    _open = true;
    const auto* avatars = Singleton<IAvatarManager>::Get(); // none: no avatar to edit
    auto avatar = avatars != nullptr ? avatars->GetPlayerAvatar() : std::nullopt;
    if (!avatar || avatar->BodyPart.empty())
    {
        Log().Fatal("Avatar was null or had no body parts in Player Profile screen");
        // Nothing is editable: an old copy would be saved over the player's look.
        _originalAvatar.reset();
        _modifiedAvatar.reset();
    }
    else
    {
        _originalAvatar = std::move(avatar);
        _modifiedAvatar = _originalAvatar;
        // Comes after both copies are set. It writes back the value the copy already holds, so the
        // copies stay equal and Discard stays disabled; its real effect is to select the matching
        // weapon button.
        UpdateWeaponDisplayPreference(_modifiedAvatar->WeaponDisplayPreference);
    }
    // Does nothing when the avatar was missing, so the model keeps what it showed before.
    ShowModifiedAvatar();
    LoadCamera();
}

// Only the camera is given up. Both copies stay until the next opening replaces them, so a save
// that is still under way can finish after the profile has closed.
void PlayerProfileAvatarController::OnPlayerProfileClose()
{
    _open = false;
    ReleaseCamera();
}

// The refresh comes before the default is chosen, so the chosen group is activated with its items
// in place. A group left active by an earlier visit stays active; the default is used only when
// there is none.
void PlayerProfileAvatarController::OnEnterState()
{
    SetUIVisible(true);
    RefreshControllers();
    if (GetActiveCategoryIndex() < 0 && _controllersInitialized)
        InitDefaultCategory();
    UpdateBadges();
}

// Announces the badges once more, since the visit may have changed them, and asks for the
// full-body view for the next state.
void PlayerProfileAvatarController::OnExitState()
{
    UpdateBadges();
    MoveCameraTarget(CameraState::FULL_BODY_CAMERA);
}

// Every doubt counts as no: a missing manager, a missing configuration or a condition that yields
// no value. The canvas then appears at once and nothing is randomized.
bool PlayerProfileAvatarController::IsNUE() const
{
    const auto* avatars = Singleton<IAvatarManager>::Get(); // none: no configuration, no first visit
    const auto* config = avatars != nullptr ? avatars->ConfigValues() : nullptr;
    const auto* conditions = Singleton<State::IConditionalManager>::Get(); // none: no first-visit condition
    if (config == nullptr || conditions == nullptr)
        return false;
    const auto holds = conditions->Evaluate(config->RefCondInitRandomize, nullptr);
    return holds.HasValue() && holds.Value();
}

void PlayerProfileAvatarController::SetUIVisible(bool visible)
{
    if (!visible)
    {
        _canvasRect->SetActive(false, false);
        return;
    }
    if (!IsNUE())
    {
        _canvasRect->SetActive(true, false);
        return;
    }
    _canvasRect->SetActive(false, false);
    const std::weak_ptr<int> life = m_life;
    // The canvas stays hidden until the first callback shows it and plays the audio; the second
    // one randomizes the look. Either may come after the controller is gone, so each checks the
    // token.
    _nueVFX->Play(
        [this, life]
        {
            if (life.expired())
                return;
            _canvasRect->SetActive(true, false);
            NotifyAvatarOfAudioChange(kFirstVisitAudio);
        },
        [this, life]
        {
            if (!life.expired())
                static_cast<void>(RandomizeAvatar(true));
        });
}

// The model receives a constant copy of its own. Later edits of the modified copy therefore do not
// show until this runs again.
void PlayerProfileAvatarController::ShowModifiedAvatar()
{
    if (_modifiedAvatar)
        _playerAvatarModel->UpdatePlayerAvatar(std::make_shared<const PlayerAvatar>(*_modifiedAvatar));
}

// Has to follow any change of either copy. If the original is A and the player picks B, Discard
// becomes available; going back to A disables it, because the looks themselves are compared and
// not the number of edits. With forceDiscardReset it is disabled even when they differ.
void PlayerProfileAvatarController::NotifyOfAvatarChanges(bool forceDiscardReset)
{
    Log().Trace("Notify of avatar changes.");
    ShowModifiedAvatar();
    const bool changed = _modifiedAvatar && _originalAvatar && !(*_modifiedAvatar == *_originalAvatar);
    _discardButton->SetInteractable(!forceDiscardReset && changed);
}

void PlayerProfileAvatarController::NotifyAvatarOfAudioChange(std::string_view audioEvent)
{
    if (_audioElement && !audioEvent.empty())
        _audioElement->Play(std::string(audioEvent));
}

void PlayerProfileAvatarController::LoadCamera()
{
    auto* loader = Singleton<Boot::Content::IAssetLoader>::Get(); // none in a tool: the editor has no camera
    if (loader == nullptr)
        return;
    // A previous opening's camera and list are let go first, so that two cameras are never held at
    // once.
    ReleaseCamera();
    _cameraAssetList = loader->CreateList();
    _cameraAssetList->AddAsset(kCameraAddress);
    _cameraAssetList->AddAsset(kCameraStateTagsAddress);
    const std::weak_ptr<int> life = m_life;
    // Held weakly so that resetting _cameraAssetList can really end the list; a strong reference
    // inside its own completion callback would keep it alive.
    const std::weak_ptr<Boot::Content::IAssetList> weakList = _cameraAssetList;
    // Taken by value for comparison on completion. If the profile opens as 1, closes and reopens
    // as 2, a late completion of 1 finds _open true, but 1 no longer matches m_opening and its
    // camera is disposed.
    const auto opening = m_opening;
    _cameraAssetList->Load().OnCompleted(
        [this, life, weakList, opening](const Engine::AsyncOperation& done)
        {
            const auto list = weakList.lock();
            if (life.expired() || list == nullptr || done.Status() != Engine::AsyncOperationStatus::Succeeded)
                return;
            const auto* rig = dynamic_cast<const Engine::GameObject*>(list->GetObject(kCameraAddress));
            auto* cameras = Singleton<Map::ICameraManager>::Get(); // none: no camera instance
            if (rig == nullptr || cameras == nullptr)
                return;
            auto instance = cameras->LoadCameraPrefab(*rig, nullptr);
            // Closing gives the load up; should a list complete all the same, its camera has no editor to serve.
            if (!_open || opening != m_opening)
            {
                if (instance)
                    instance->Dispose();
                return;
            }
            _cameraInstance = std::move(instance);
            // Must be set before the next call, because MoveCameraTarget returns at once while the
            // tags count as not loaded.
            m_cameraStateTagsLoaded = list->GetObject(kCameraStateTagsAddress) != nullptr;
            MoveCameraTarget(CameraState::FULL_BODY_CAMERA);
        });
}

// May be called with nothing held. The member is emptied before Dispose runs, so a nested call
// would find no instance to dispose again.
void PlayerProfileAvatarController::ReleaseCamera()
{
    if (_cameraInstance)
        std::exchange(_cameraInstance, nullptr)->Dispose();
    m_cameraStateTagsLoaded = false;
    _cameraAssetList.reset();
}

void PlayerProfileAvatarController::MoveCameraTarget(CameraState state)
{
    if (!m_cameraStateTagsLoaded)
        return;
    Log().Trace("Avatar camera target {0}", static_cast<int>(state));
}

// Puts one part on the modified copy after its conflicts are settled. The id is taken by value
// because the coroutine goes on after its waits, when a caller's string may be gone. Each refusal
// returns false before the copy is touched.
Engine::Awaitable<bool> PlayerProfileAvatarController::ApplyPart(std::string partId, bool failOnConflict,
                                                                 bool notifyOfChanges)
{
    const std::weak_ptr<int> life = m_life;
    Log().Trace("Apply part {0}", partId);
    auto* runtime = Singleton<Engine::Runtime>::Get(); // none outside a run: no model to search for conflicts
    if (!_modifiedAvatar || runtime == nullptr)
        co_return false;
    // This application's own conflicts: other applications may search theirs while this one waits.
    auto conflicts = std::make_shared<std::vector<std::string>>();
    // The search is held by name across the wait: in the g++ build a conditional expression's temporary inside the
    // awaited expression did not live until the coroutine resumed, and a dropped search abandons the wait.
    const auto search =
        m_conflictSearch
            ? m_conflictSearch(partId, conflicts)
            : AvatarHelper::GetConflictingPartsNonAlloc(partId, conflicts, State::FeatureState::PlayerProfile);
    const bool searched = co_await Engine::AwaitOperation(*runtime, search);
    // The wait may have outlasted the editor or the avatar: a reopening without a usable avatar
    // clears the modified copy. All conditions from before the wait therefore have to be tested
    // again.
    if (life.expired() || !searched || !_modifiedAvatar)
        co_return false;
    if (!conflicts->empty())
    {
        // For callers that cannot have the player interrupted: the conflict counts as a refusal
        // and no prompt opens.
        if (failOnConflict)
            co_return false;
        const bool accepted = co_await ShowPartPrompt(*conflicts);
        // The same tests as after the search, since the player may take any length of time to
        // answer.
        if (life.expired() || !accepted || !_modifiedAvatar)
            co_return false;
    }
    // The only step that edits the copy. The conflicting parts found above are handed over along
    // with the new one, and the callback redraws the model only if the caller wants it, so a
    // caller applying several parts can notify once at the end.
    AvatarHelper::ApplyPartToAvatar(partId, *conflicts, *_modifiedAvatar,
                                    [this, notifyOfChanges]
                                    {
                                        if (notifyOfChanges)
                                            NotifyOfAvatarChanges(false);
                                    });
    if (auto* road = Singleton<IPlayerProfileRoadObserver>::Get()) // absent: no road
        road->OnPartApplied(partId, *conflicts);
    co_return true;
}

// Not a coroutine itself: the prompt is fully set up when this returns, and the caller waits on
// the returned answer. The list of parts is therefore only read during the call.
Engine::Awaitable<bool> PlayerProfileAvatarController::ShowPartPrompt(const std::vector<std::string>& conflictingParts)
{
    Log().Trace("Show prompt for applying part");
    // One prompt is shown at a time: a prompt still open is answered as declined by the one that replaces it.
    if (m_promptAnswer && m_promptAnswer->IsOpen())
        m_promptAnswer->SetResult(false);
    // A fresh promise for this question. The runtime is required here because ApplyPart, which
    // leads here, has already returned when there is none.
    m_promptAnswer.emplace(Singleton<Engine::Runtime>::Require());
    auto answer = m_promptAnswer->Get();
    _partPromptRect->SetActive(true, false);
    // The rows are held by the controller as well as by the list, and last until the next prompt
    // replaces them.
    m_conflictRows.clear();
    auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    for (std::size_t i = 0; i < conflictingParts.size(); ++i)
    {
        auto row = std::make_shared<ConflictingPartsSubController>(_conflictListSubPrefix + std::to_string(i),
                                                                   ControllerId, conflictingParts[i]);
        m_conflictRows.push_back(row);
        rows->push_back(std::move(row));
    }
    _partConflictList->SetListData(std::move(rows));
    const std::weak_ptr<int> life = m_life;
    // Replaces the actions of any earlier prompt, so a press answers the question now on screen.
    _acceptPartButton->SetButtonEventOnClick(
        [this, life]
        {
            if (!life.expired())
                ClosePartPrompt(true);
        });
    _cancelPartButton->SetButtonEventOnClick(
        [this, life]
        {
            if (!life.expired())
                ClosePartPrompt(false);
        });
    return answer;
}

// The buttons lose their actions before the answer is given, so a second press cannot answer
// again. The answer comes last, as it lets the waiting ApplyPart continue, and by then the prompt
// is already hidden.
void PlayerProfileAvatarController::ClosePartPrompt(bool accepted)
{
    Log().Trace("Closing prompt.");
    _acceptPartButton->SetButtonEventOnClick({});
    _cancelPartButton->SetButtonEventOnClick({});
    _partPromptRect->SetActive(false, false);
    if (m_promptAnswer)
        m_promptAnswer->SetResult(accepted);
}

// Lets every category choose at random and waits for all of them together. Without any copy of the
// avatar it ends without a change.
Engine::Awaitable<> PlayerProfileAvatarController::RandomizeAvatar(bool randomBlendShapes)
{
    const std::weak_ptr<int> life = m_life;
    // The modified copy is restored from the original if it alone is missing, so the categories
    // have something to edit.
    if (!_modifiedAvatar && _originalAvatar)
        _modifiedAvatar = _originalAvatar;
    if (!_modifiedAvatar)
        co_return;
    std::vector<Engine::Awaitable<>> selections;
    selections.reserve(_categories.size());
    for (const auto& category : _categories)
        selections.push_back(category->SetRandomSelections(randomBlendShapes));
    co_await Engine::WhenAll(std::move(selections));
    // One notification after the last category has finished, so the model and Discard reflect the
    // complete look.
    if (!life.expired())
        NotifyOfAvatarChanges(false);
}

// An index set by event goes before the profile's, and slot 0 is the last resort. With an active
// index of 2 the result is 2; with a negative one and a profile preset of 3 it is 3; with neither
// known it is 0.
std::int32_t PlayerProfileAvatarController::SavePresetIndex() const
{
    if (_activePresetIndex >= 0)
        return _activePresetIndex;
    return static_cast<std::int32_t>(m_profilePresetIndex.value_or(0));
}

// The end of a save enables only Done again. Whether Discard returns depends on the copies, so
// callers run NotifyOfAvatarChanges afterwards.
void PlayerProfileAvatarController::SetSaving(bool saving)
{
    _doneButton->SetInteractable(!saving);
    if (saving)
        _discardButton->SetInteractable(false);
}

// Saves only when the two copies differ. With equal copies, or without an avatar, no portrait is
// rendered and onSuccessfulSave is not called.
void PlayerProfileAvatarController::SaveCurrentAvatar(std::function<void()> onSuccessfulSave)
{
    if (_modifiedAvatar && _originalAvatar && !(*_modifiedAvatar == *_originalAvatar))
    {
        // Swaps the scene's lights for the portrait's while the picture is taken; the render
        // callback swaps them back.
        _sceneLighting->SetChildrenEnabled(false);
        _portraitCamLighting->SetChildrenEnabled(true);
        const std::weak_ptr<int> life = m_life;
        const auto saved = std::make_shared<const PlayerAvatar>(*_modifiedAvatar);
        // Fixed now, so a preset switch before the answer does not redirect this save to another
        // slot.
        const std::int32_t presetIndex = SavePresetIndex();
        _portraitCamera->OnRender(
            [this, life, saved, presetIndex, onSuccessfulSave](const std::shared_ptr<Engine::Texture2D>& image)
            {
                if (life.expired())
                    return;
                // A render without an image still saves the look: the size is reported as 0 by 0
                // and a null image is passed on.
                const int width = image ? image->Width() : 0;
                const int height = image ? image->Height() : 0;
                // Must come before UpdateAvatarData, which can call the failure callback before it
                // returns. Locking the buttons afterwards would undo the unlocking done there and
                // leave Done disabled.
                SetSaving(true);
                UpdateAvatarData(
                    presetIndex, image.get(),
                    [this, life, saved, presetIndex, width, height, onSuccessfulSave]
                    {
                        if (life.expired())
                            return;
                        // The original becomes the look captured when the save was asked for, not
                        // the current copy. An edit made while the answer was pending thus still
                        // differs from it, and the notification below offers Discard again.
                        _originalAvatar = *saved;
                        SetSaving(false);
                        NotifyOfAvatarChanges(false);
                        // Get: none: a run that prints no road
                        if (auto* road = Singleton<IPlayerProfileRoadObserver>::Get())
                            road->OnSaved(static_cast<std::uint32_t>(presetIndex), "SUCCESS", width, height);
                        if (onSuccessfulSave)
                            onSuccessfulSave();
                    },
                    [this, life, presetIndex, width, height]
                    {
                        if (life.expired())
                            return;
                        // The copy stays, so the player can save again or discard.
                        Log().Error("The avatar could not be saved for preset slot {0}; the edit is kept", presetIndex);
                        // The original is untouched after a failure, so the copies still differ
                        // and the notification enables Discard again.
                        SetSaving(false);
                        NotifyOfAvatarChanges(false);
                        // Get: none: a run that prints no road
                        if (auto* road = Singleton<IPlayerProfileRoadObserver>::Get())
                            road->OnSaved(static_cast<std::uint32_t>(presetIndex), "FAILED", width, height);
                    });
                // The lights return as soon as the picture has been handed over, without waiting
                // for the server's answer.
                _sceneLighting->SetChildrenEnabled(true);
                _portraitCamLighting->SetChildrenEnabled(false);
            });
    }
    NotifyOfAvatarChanges(false);
}

// Hands the modified copy to the avatar manager. When there is no manager or no copy, onFailure is
// called directly from here, so callers must be ready for an answer before this returns.
void PlayerProfileAvatarController::UpdateAvatarData(std::int32_t presetIndex, const Engine::Texture2D* image,
                                                     std::function<void()> onSuccess, std::function<void()> onFailure)
{
    auto* avatars = Singleton<IAvatarManager>::Get(); // none: nothing can be saved
    if (avatars == nullptr || !_modifiedAvatar)
    {
        if (onFailure)
            onFailure();
        return;
    }
    avatars->UpdateSavedAvatarData(*_modifiedAvatar, image, presetIndex, std::move(onSuccess), std::move(onFailure));
}

// Works on the local copies only and sends nothing. The categories are refreshed so that their
// editors show the restored look; as both copies are equal again, the notification disables
// Discard.
void PlayerProfileAvatarController::Discard()
{
    if (!_originalAvatar)
        return;
    _modifiedAvatar = _originalAvatar;
    RefreshCategories();
    NotifyOfAvatarChanges(false);
}

void PlayerProfileAvatarController::UpdateWeaponDisplayPreference(WeaponDisplayPreference selection)
{
    // The enum's number serves as the button's index, so the order of the buttons in the group has
    // to match the enum. The button is selected even when there is no avatar to store the choice
    // in.
    _weaponSelectButtonGroup->SetButton(static_cast<int>(selection));
    if (!_modifiedAvatar)
        return;
    _modifiedAvatar->WeaponDisplayPreference = selection;
    NotifyOfAvatarChanges(false);
}

// Carries the body parts alone; the weapon preference is not part of it. Without an avatar the
// parts are empty, which OnSetPresetIndex takes to mean a slot with nothing saved.
Protos::PresetData PlayerProfileAvatarController::CreatePresetDataOfCurrentAvatar() const
{
    Protos::PresetData preset;
    if (_modifiedAvatar)
        preset.BodyPart = _modifiedAvatar->BodyPart;
    return preset;
}

// Replaces the body parts and keeps the weapon preference. Discard is forced off although the look
// may differ from the original; the original itself does not change, so a later SaveCurrentAvatar
// still sees that difference and saves it.
void PlayerProfileAvatarController::SetPreset(const Protos::PresetData& presetData)
{
    if (!_modifiedAvatar)
        return;
    _modifiedAvatar->BodyPart = presetData.BodyPart;
    NotifyOfAvatarChanges(true);
    RefreshCategories();
}

void PlayerProfileAvatarController::OnSetPresetIndex(std::uint32_t presetIndex, const std::function<void()>& onSetIndex)
{
    const auto index = static_cast<int>(presetIndex);
    // The first index only records which slot the loaded look belongs to; no preset is fetched or
    // written. Every later one is a real switch.
    if (_activePresetIndex < 0)
    {
        _activePresetIndex = index;
        if (onSetIndex)
            onSetIndex();
        return;
    }
    auto* avatars = Singleton<IAvatarManager>::Get(); // none: presets cannot switch
    if (avatars == nullptr)
        return;
    // The look is captured before the switch is requested, so edits not yet saved go into the slot
    // being left.
    const auto current = CreatePresetDataOfCurrentAvatar();
    const std::weak_ptr<int> life = m_life;
    avatars->SetActivePreset(index,
                             [this, life, current, index, onSetIndex](const Protos::PresetData& slot)
                             {
                                 if (life.expired())
                                     return;
                                 if (onSetIndex)
                                     onSetIndex();
                                 auto& manager = Singleton<IAvatarManager>::Require();
                                 // Has to run before _activePresetIndex changes, as it files the
                                 // captured look under the old slot. Going from slot 0 to slot 2,
                                 // the look is stored under 0, and only then does 2 become active.
                                 manager.UpdatePresetData(current, static_cast<std::uint32_t>(_activePresetIndex));
                                 _activePresetIndex = index;
                                 if (!slot.BodyPart.empty())
                                 {
                                     SetPreset(slot);
                                     return;
                                 }
                                 Log().Trace("No body parts saved in preset slot {0}", index);
                                 // An empty slot takes over the look captured before the switch,
                                 // so the editor keeps showing it and slot 2 in the example now
                                 // holds the same parts as slot 0.
                                 manager.UpdatePresetData(current, static_cast<std::uint32_t>(index));
                             });
}

} // namespace Ruvadi::Social::Profile
