/*
 * Runs the overview shown when a villain spawn is selected on the map, from filling it to either
 * starting the encounter or going back. The selection event stores the encounter's id, source and
 * callbacks, Fill puts them on the elements, and the show trigger starts the opening animation. A
 * press of go or close only records which one it was and fires the hide trigger; OnHidden, called
 * by the animator's notification, then hands the encounter to its manager or closes the overview.
 * Two flags steer this path: _open, true from a successful fill until the end of the visit, and
 * _isHiding, true between the press and the hidden notification. A queued visit must end exactly
 * one way, through the started encounter or through FinishCancelledStep.
 */
#include "map/screens/VillainSpawnOverviewController.h"

#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "map/entities/MapHelper.h"
#include "map/entities/VillainSpawnHelper.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Elements = UI::Framework;
using Controller = VillainSpawnOverviewController;
using SourceCase = Protos::Common::EncounterSource::SourceTypeOneofCase;

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(Controller::kId), active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id, const char* text = "")
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(Controller::kId),
                                                        std::string(text));
}

std::shared_ptr<Elements::ImageElement> Image(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), std::string(Controller::kId), std::string(),
                                                         1.0F);
}

std::shared_ptr<Elements::ButtonElement> Button(const char* id, const char* text, std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(std::string(id), std::string(Controller::kId),
                                                          std::string(text), std::string(), std::move(onClick),
                                                          Elements::TextReferenceList());
}

std::shared_ptr<Elements::ModelElement> Model(const char* id)
{
    return Elements::MakeElement<Elements::ModelElement>(std::string(id), std::string(Controller::kId));
}

std::shared_ptr<Elements::CameraElement> Camera(const char* id)
{
    return Elements::MakeElement<Elements::CameraElement>(std::string(id), std::string(Controller::kId), false);
}

// Moves the tokens into a shared, read-only list, the form in which the elements take their text
// references.
Elements::TextReferenceList Tokens(std::vector<Elements::TextReference> tokens)
{
    return std::make_shared<const std::vector<Elements::TextReference>>(std::move(tokens));
}

// The key's text with its tokens when the texts resolve it; otherwise the key and its tokens, which the text's
// display resolves or shows as they are.
void SetResolvedText(Elements::TextElement& text, const char* key, std::vector<Elements::TextReference> tokens)
{
    std::string resolved;
    if (Core::Singleton<Elements::ITextManager>::Require().TryResolveString(key, resolved, &tokens))
    {
        text.SetText(std::move(resolved), {});
        return;
    }
    // The tokens may be moved only here: the attempt above reads them through a pointer, and when
    // it fails they are still needed whole.
    text.SetText(key, Tokens(std::move(tokens)));
}

// Gives the spawn part of an encounter source, or null when the source is of another kind, so
// callers test the result first. The pointer leads into the wrapper passed in and must not be kept
// once that wrapper is assigned again, as each new selection does with the member.
const Protos::Common::SpawnEncounterSource* SpawnSource(const State::EncounterSourceWrapper& wrapper)
{
    if (wrapper.EncounterSource.SourceTypeCase() != SourceCase::Spawn)
        return nullptr;
    return &wrapper.EncounterSource.Spawn();
}

// A villain spawn quest: a place-of-use task on resolved villain spawn fights, or the player's stat of them.
bool CountsVillainSpawnFights(const Protos::Gmt::TaskProto& task)
{
    using TaskCase = Protos::Gmt::TaskProto::TaskTypeOneofCase;
    if (task.TaskTypeCase() == TaskCase::PouTask)
        return task.PouTask().Task == Protos::Gmt::PouTaskEnum::TASK_POU_VILLAIN_SPAWN_COMBATS_RESOLVED;
    if (task.TaskTypeCase() == TaskCase::StatKey)
    {
        // The stat key is itself a choice between kinds of id, so its case is checked before its
        // value; a key of another kind does not count.
        const auto& stat = task.StatKey();
        return stat.StatIdCase() == Protos::Common::StatKeyProto::StatIdOneofCase::Stat &&
               stat.Stat() == Protos::Common::StatIdEnum::STAT_PLAYER_VILLAIN_SPAWN_COMBATS_RESOLVED;
    }
    return false;
}

} // namespace

// The group is created on the first call and the same reference is returned afterwards; the
// language guarantees that a local static is initialised once, even with concurrent first calls.
const Core::LogGroup& VillainSpawnOverviewController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.villain_spawn_overview_controller", Core::LogLevel::Error);
    return s_log;
}

// Builds the elements with the parent rect inactive, so nothing shows until a spawn is selected.
// The callbacks capture this and run only on a later press, notification or event, not during
// construction.
VillainSpawnOverviewController::VillainSpawnOverviewController()
    : MapEntityScreenController(kId), _parentRect(Rect("rect_parent", false)), _mainRect(Rect("rect_main", true)),
      _questGiverDetailsRect(Rect("rect_quest_details", false)), _rewardPreviewRect(Rect("rect_reward_preview", false)),
      _environmentBgParent(Rect("rect_environment_bg", true)), _enemyNameText(Text("txt_enemy_name")),
      _enemyLevelText(Text("txt_enemy_level")), _pouTitleText(Text("txt_pou_title")),
      _crimeTypeText(Text("txt_crime_type")), _costText(Text("txt_cost")),
      _questGiverDetailsText(Text("txt_quest_details")),
      _rewardsHeaderText(Text("txt_header_rewards", kRewardsHeaderKey)), _costParent(Image("img_cost_parent")),
      _costImage(Image("img_cost_currency")), _questGiverPortrait(Image("img_quest_details")),
      _pouIcon(Image("img_pou_icon")), _crimeTypeIcon(Image("icon_crime_type")), _pouPoiImage(Image("img_pou_poi")),
      // Its press is set by the distance gate (SetModalConfirmation); until then it does nothing.
      _confirmButton(Button("btn_go", kGoTextKey, {})),
      _closeButton(Button("btn_close", "", [this] { OnClosePressed(); })),
      _questGiverDetailsButton(Button("btn_quest_giver_details", "", [this] { OnQuestGiverDetailsPressed(); })),
      _rewardPreviewButton(Button("btn_reward_preview", "", [this] { OnRewardPreviewPressed(); })),
      _avatarModel(Model("model_avatar")), _enemyModel(Model("model_enemy")),
      _avatarCameraElement(Camera("camera_avatar")), _enemyCameraElement(Camera("camera_enemy")),
      _transitionAnimator(
          Elements::MakeElement<Elements::AnimatorElement>(std::string("transition_animator"), std::string(kId))),
      _rewardPreviewList(
          Elements::MakeElement<Elements::ListElement>(std::string("list_reward_preview"), std::string(kId))),
      _showHash(Engine::Animator::StringToHash(kShowTrigger)), _hideHash(Engine::Animator::StringToHash(kHideTrigger))
{
    SetConfirmModalButton(_confirmButton);
    // The colours are optional: without a colour configuration _colorConfig stays empty and
    // FillCost leaves the cost text's colour as it is.
    if (const auto* colours = Core::Singleton<Elements::IUIManager>::Require().ColorConfig())
        _colorConfig = CostColors{colours->StoreCostColorAffordable, colours->StoreCostColorUnaffordable};
    _transitionAnimator->SubscribeToNotification(kOpenedNotification,
                                                 [this](const Elements::AnimatorUIControlNotification&) { OnShown(); });
    _transitionAnimator->SubscribeToNotification(
        kHiddenNotification, [this](const Elements::AnimatorUIControlNotification&) { OnHidden(); });
    // Listening starts with construction, because the selection event is what opens the overview;
    // the subscription lasts until Dispose.
    _chList = Core::StaticCh<EvtVillainSpawnSelected>::Subscribe([this](const EvtVillainSpawnSelected& selected)
                                                                 { OnVillainSpawnSelected(selected); });
}

VillainSpawnOverviewController::~VillainSpawnOverviewController()
{
    Dispose();
}

// Lists the elements built by the constructor, in the same order, so a new element field has to be
// added in both places. The reward rows are absent because FillRewards makes them anew for each
// spawn.
UI::Framework::FieldElementList VillainSpawnOverviewController::FieldElements() const
{
    return {_parentRect,
            _mainRect,
            _questGiverDetailsRect,
            _rewardPreviewRect,
            _environmentBgParent,
            _enemyNameText,
            _enemyLevelText,
            _pouTitleText,
            _crimeTypeText,
            _costText,
            _questGiverDetailsText,
            _rewardsHeaderText,
            _costParent,
            _costImage,
            _questGiverPortrait,
            _pouIcon,
            _crimeTypeIcon,
            _pouPoiImage,
            _confirmButton,
            _closeButton,
            _questGiverDetailsButton,
            _rewardPreviewButton,
            _avatarModel,
            _enemyModel,
            _avatarCameraElement,
            _enemyCameraElement,
            _transitionAnimator,
            _rewardPreviewList};
}

// The selection subscription goes first, so that no new spawn can start a fill while the rest is
// taken down. The rows are disposed here too, since closing the overview leaves them in place. The
// queue's finish callback is not called.
void VillainSpawnOverviewController::Dispose()
{
    _chList.Dispose();
    DisposeEntityScreen();
    ClearRewardRows();
}

// Read from the stored source rather than kept in a field of its own, so it follows the latest
// selection and still answers after Reset, which leaves the source alone. It is empty when the
// source is not a spawn.
std::string VillainSpawnOverviewController::SpawnId() const
{
    const auto* spawn = SpawnSource(_villainSpawnEncounterSourceWrapper);
    return spawn != nullptr ? spawn->SpawnId : std::string();
}

// --- The distance gate

void VillainSpawnOverviewController::CheckForModalUpdate(const EntityInteraction& interaction)
{
    // The update passes only for an encounter spawn that the map still knows and whose encounter
    // is a combat one. An interaction with anything else returns early and leaves the go button's
    // gate as it was.
    if (interaction.EntityType != MapEntityKind::EncounterSpawn)
        return;
    const auto spawn = Entities::MapHelper::GetEncounterSpawnEntity(interaction.EntityId);
    if (!spawn)
        return;
    const auto encounter = Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncounterProtoById(
        spawn->RefEncEncounterId);
    if (encounter && encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat)
        UpdateModalConfirmation(interaction);
}

// The base class applies the gate first, so GoEnabled is read with the new status. The observer is
// told only while the overview is open and only when the value differs from the last one reported:
// statuses that give true, true, false after a reported true lead to one report, for the false.
void VillainSpawnOverviewController::SetModalConfirmation(bool status)
{
    MapEntityScreenController::SetModalConfirmation(status);
    if (_open && m_reportedGo != GoEnabled())
        ReportState();
}

// --- Open and fill

void VillainSpawnOverviewController::OnVillainSpawnSelected(const EvtVillainSpawnSelected& selected)
{
    // An overview still open for a queued step is given up for this one: its step ends, or the queue would wait for
    // it for ever.
    if (_open)
        FinishCancelledStep();
    // These values are replaced before Fill, which reads the id and source, and before a failed
    // fill can close the overview and finish the step: the callback it runs must be the new
    // selection's, not the previous one's.
    _villainSpawnEncounterId = selected.VillainSpawnEncounterid();
    _villainSpawnEncounterSourceWrapper = selected.VillainSpawnEncounterSourceWrapper();
    _onEncounterComplete = selected.OnEncounterCompleteCallback();
    _isPlayerExperienceQueue = selected.IsPlayerExperienceQueue();
    _onFinished = selected.OnFinished();
    // A hide still running for the previous visit is dropped. If its hidden notification arrives
    // after this, OnHidden ignores it instead of closing or starting the newly selected spawn.
    _isHiding = false;
    // A spawn without an enemy has closed the overview within the fill: it is not shown again.
    if (!Fill())
        return;
    // The elements are filled before the parent is activated, so a closed overview does not appear
    // with the previous spawn's content. The reward preview is closed because it may have been
    // left open by the last visit.
    _parentRect->SetActive(true, false);
    _mainRect->SetActive(true, false);
    _rewardPreviewRect->SetActive(false, false);
    _transitionAnimator->SetTrigger(_showHash);
}

// Fills the whole overview and returns whether there is an enemy to fight. The level comes before
// the enemy because a missing enemy closes the overview, and Reset then clears the encounter id
// the level is looked up by. The remaining steps run even then, as they work from the source,
// which Reset keeps.
bool VillainSpawnOverviewController::Fill()
{
    LoadAvatar();
    FillEnemyLevel();
    const bool hasEnemy = FillEnemy();
    FillLocation();
    FillCrimeType();
    FillQuestGiverDetails();
    FillRewards();
    FillCost();
    _open = hasEnemy;
    // Reported last, since the report carries the cost and affordability that FillCost has just
    // set.
    if (_open)
        ReportState();
    return hasEnemy;
}

void VillainSpawnOverviewController::LoadAvatar()
{
    _avatarModel->LoadPlayerAvatar({});
    _avatarCameraElement->SetActive(true);
    // The flag pairs one start with one stop in Reset. Leaving through go does not run Reset, and
    // a selection can also arrive while the overview is open; in both cases the flag is still set
    // and rendering is not started a second time.
    if (!m_avatarRendering)
    {
        _avatarCameraElement->StartRenderTexture();
        m_avatarRendering = true;
    }
}

void VillainSpawnOverviewController::FillEnemyLevel()
{
    const int level = Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncoMainEnemyLevelFromEncId(
        _villainSpawnEncounterId);
    SetResolvedText(*_enemyLevelText, kEnemyLevelKey,
                    {Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(level))});
}

// Takes the first visual reference that is an actor with a character id. With a prop, an actor
// without a character, then actors A and B, the enemy shown is A. Returns false when none
// qualifies, after closing the overview itself.
bool VillainSpawnOverviewController::FillEnemy()
{
    std::string characterId;
    if (const auto spawn = Entities::MapHelper::GetEncounterSpawnEntity(SpawnId()))
        for (const auto& visual : spawn->VisualReferences)
            if (visual.VisualObjectCase() ==
                    Protos::Gmt::SpawnVisualReferenceProto::VisualObjectOneofCase::VisualObjectActor &&
                !visual.VisualObjectActor().RefCiCharacter.empty())
            {
                characterId = visual.VisualObjectActor().RefCiCharacter;
                break;
            }
    if (characterId.empty())
    {
        Log().Error(kNoEnemyError);
        // Closing ends a queued step and, through Reset, stops the avatar rendering that
        // LoadAvatar started just before. The stop message then ends the map's interaction,
        // because no close press will come to send it.
        CloseOverview();
        Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
        return false;
    }
    // A model shown already is taken away first: the model's view takes a second request for the character it
    // shows as a request to remove it.
    if (m_enemyShown)
        _enemyModel->UnloadModel();
    _enemyModel->LoadCharacterModel(characterId, {});
    // Remembered so that the next fill unloads this model first; Reset clears the flag together
    // with the model.
    m_enemyShown = true;
    _enemyCameraElement->SetActive(true);
    if (!m_enemyRendering)
    {
        _enemyCameraElement->StartRenderTexture();
        m_enemyRendering = true;
    }
    _enemyNameText->SetText(Core::Singleton<Elements::ITextManager>::Require().GetCharacterTextValueKey(
                                Elements::CharacterFieldEnum::HeroName, characterId),
                            {});
    return true;
}

void VillainSpawnOverviewController::FillLocation()
{
    const auto* spawn = SpawnSource(_villainSpawnEncounterSourceWrapper);
    const auto* wrapper =
        spawn != nullptr && spawn->LocationCategoryWrapper.HasValue() ? &spawn->LocationCategoryWrapper.Get() : nullptr;
    // The wrapper is null when the source is no spawn or has no location category. This call must
    // come before the background line below, which reads the visibility of the photo element
    // handed over here.
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().PopulateLocationInfo(
        wrapper, *_pouIcon, *_pouTitleText, *_pouPoiImage);
    // The place's photo, when there is one, takes the environment background's place.
    _environmentBgParent->SetActive(!_pouPoiImage->Visible(), false);
}

void VillainSpawnOverviewController::FillCrimeType()
{
    // Hidden first, so the early return for a spawn without a crime type leaves no text from the
    // previous spawn on screen.
    _crimeTypeText->SetActive(false);
    const auto* spawn = SpawnSource(_villainSpawnEncounterSourceWrapper);
    // A spawn without a crime type has no crime to name (its keys would read "CrimeType..Name"), nor its icon.
    const bool crime = spawn != nullptr && !spawn->CrimeTypeId.empty();
    _crimeTypeIcon->SetActive(crime);
    if (!crime)
        return;
    _crimeTypeText->SetActive(true);
    const std::string& crimeTypeId = spawn->CrimeTypeId;
    // The id is set into the middle of the icon's name: an id of "Theft" gives
    // "UI_Icon_Theft_CrimeType".
    _crimeTypeIcon->SetImagePath(std::string("UI_Icon_") + crimeTypeId + "_CrimeType", {});
    const auto& texts = Core::Singleton<Elements::ITextManager>::Require();
    // The text that names both place and crime is tried first. It needs a category other than
    // Default, a label for that category and a key that resolves; if one of these is lacking,
    // control falls through to the crime type's plain name at the end.
    if (spawn->LocationCategoryWrapper.HasValue())
    {
        const auto category = spawn->LocationCategoryWrapper->LocationCategoryId;
        if (category != Protos::Common::RuvadiLocationCategory::Default)
            if (const auto label =
                    Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetLocationCategoryIdFromEnum(
                        category))
            {
                const std::vector<Elements::TextReference> tokens{
                    Elements::TextReference(Elements::TokenTypeEnum::RuvadiPouLabel, *label),
                    Elements::TextReference(Elements::TokenTypeEnum::CrimeType, crimeTypeId)};
                std::string resolved;
                if (texts.TryResolveString(kLocationCrimeTypeKey, resolved, &tokens))
                {
                    _crimeTypeText->SetText(std::move(resolved), {});
                    return;
                }
            }
    }
    _crimeTypeText->SetText(texts.GetGeneralTableTextValueKey(Elements::TableEnum::CrimeType,
                                                              Elements::GeneralFieldEnum::Name, crimeTypeId),
                            {});
}

// Looks for the first unfinished quest that this kind of fight advances and shows its description
// and portrait. The loop stops at that quest, so when several match, the order of the manager's
// list decides.
void VillainSpawnOverviewController::FillQuestGiverDetails()
{
    _villainSpawnQuestExists = false;
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    for (const auto& quest : Core::Singleton<State::IQuestGiverManager>::Require().GetAllQuestGiverItemProtos())
    {
        if (quest.RefTaTaskProto.empty())
            continue;
        const auto* task = templates.TryGet<Protos::Gmt::TaskProto>(quest.RefTaTaskProto);
        // A quest at or over its threshold is finished and no longer counts: with a threshold of
        // 3, progress 2 passes and progress 3 is skipped. A task without a template is skipped as
        // well, since neither its threshold nor its kind can be read.
        if (task == nullptr || quest.Progress >= task->Threshold || !CountsVillainSpawnFights(*task))
            continue;
        _villainSpawnQuestExists = true;
        if (const auto* giver = templates.TryGet<Protos::Gmt::QuestGiverProto>(quest.Id))
        {
            _questGiverDetailsText->SetText(std::string("Task.") + quest.RefTaTaskProto + ".Description", {});
            _questGiverPortrait->SetImagePath(giver->U3DRefQuestImage, {});
        }
        break;
    }
    _questGiverDetailsButton->SetActive(_villainSpawnQuestExists);
}

// Disposes the previous spawn's rows and builds one entry for each reward, numbered from 0 as
// "list_reward_preview.sub_0" and so on. The entries are kept in a member as well as in the list,
// because the preview press plays their animations and ClearRewardRows disposes them.
void VillainSpawnOverviewController::FillRewards()
{
    ClearRewardRows();
    const auto rewards = Entities::VillainSpawnHelper::GetVillainSpawnRewards(&_villainSpawnEncounterSourceWrapper);
    // Get: none in a boot without the shared screens (a sample): no reward picture or row
    const auto* parts = Core::Singleton<UI::Screens::ISharedScreenParts>::Get();
    if (parts == nullptr && !rewards.empty())
        Log().Error("No shared screen parts: the {0} rewards of the spawn are not listed", rewards.size());
    auto rows = std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>();
    if (parts != nullptr)
        for (std::size_t i = 0; i < rewards.size(); ++i)
        {
            // Stays empty for a reward that is not an inventory item; the entry is still made, so
            // the numbering follows the rewards.
            std::optional<Protos::Inventory::RuvadiInventoryItemProto> item;
            if (rewards[i].RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
                item = rewards[i].Item();
            auto row = parts->MakeRewardListRow(std::string("list_reward_preview.sub_") + std::to_string(i), kId,
                                                std::move(item));
            if (row.Row != nullptr)
                rows->push_back(row.Row);
            _rewardListItemSubControllers.push_back(std::move(row));
        }
    // Set even when there are no rows, so that the list lets go of the previous spawn's disposed
    // ones.
    _rewardPreviewList->SetListData(std::move(rows));
    _rewardPreviewButton->SetActive(!_rewardListItemSubControllers.empty());
}

// Shows the first item of the cost box, while affordability is asked for the box as a whole: a box
// of 5 of one item and 3 of another shows "5", in the unaffordable colour if the second is what
// the player lacks. No box id, no template or an empty box all count as free.
void VillainSpawnOverviewController::FillCost()
{
    const auto& costBoxId = _villainSpawnEncounterSourceWrapper.EncounterSource.RefCbpCostBoxEntry;
    const Protos::Gmt::CostBoxProto* cost = nullptr;
    if (!costBoxId.empty())
        cost = Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::CostBoxProto>(costBoxId);
    // Emptied first because ReportState passes this text on: a free spawn must report an empty
    // count, not the previous spawn's.
    m_costCount.clear();
    if (cost != nullptr && !cost->Items.empty())
    {
        m_affordable = Core::Singleton<State::IVaultManager>::Require().CanPlayerAffordCost(cost);
        const auto& first = cost->Items.front();
        // Get: none in a boot without the shared screens (a sample): no reward picture or row
        if (const auto* parts = Core::Singleton<UI::Screens::ISharedScreenParts>::Get())
            _costImage->SetImagePath(parts->GetRewardImagePath(first.RefViItem), {});
        m_costCount = std::to_string(first.Count);
        _costText->SetText(m_costCount, {});
        _costParent->SetActive(true);
    }
    else
    {
        _costParent->SetActive(false);
        m_affordable = true;
    }
    if (_colorConfig)
        _costText->SetColor(m_affordable ? _colorConfig->Affordable : _colorConfig->Unaffordable);
    _confirmButton->SetInteractable(m_affordable);
}

// --- Buttons

void VillainSpawnOverviewController::OnModalConfirmed()
{
    // The first press decides. Without this check a go during a closing animation would change
    // _dismissIsGo, and the end of that hide would start an encounter the player had dismissed.
    if (_isHiding)
        return;
    _dismissIsGo = true;
    _isHiding = true;
    _transitionAnimator->SetTrigger(_hideHash);
    EndEntityTracking();
}

void VillainSpawnOverviewController::OnClosePressed()
{
    // Reported before the checks, so a press that only closes the preview, or comes during a hide
    // and does nothing more, is reported too.
    ReportButton("btn_close");
    // With the reward preview open, close takes away just the preview; a second press is needed to
    // leave the overview.
    if (_rewardPreviewRect->Visible())
    {
        _rewardPreviewRect->SetActive(false, false);
        return;
    }
    if (_isHiding)
        return;
    _dismissIsGo = false;
    _isHiding = true;
    _transitionAnimator->SetTrigger(_hideHash);
    EndEntityTracking();
    // The map's interaction ends at the press, while the overview's own closing waits for the
    // hidden notification.
    Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
}

void VillainSpawnOverviewController::OnQuestGiverDetailsPressed()
{
    ReportButton("btn_quest_giver_details");
    _questGiverDetailsRect->SetActive(!_questGiverDetailsRect->Visible(), false);
}

void VillainSpawnOverviewController::OnRewardPreviewPressed()
{
    ReportButton("btn_reward_preview");
    _rewardPreviewRect->SetActive(true, false);
    // The animation callback may be empty for a row, so it is tested before the call.
    for (const auto& row : _rewardListItemSubControllers)
        if (row.PlayShowAnimation)
            row.PlayShowAnimation();
}

// --- The animator's notifications

void VillainSpawnOverviewController::OnShown()
{
    // A show cut short by a press of go or close ends the visit of its state, and the animator then reports it as
    // ended: telling the map that the overview opened after the interaction stopped would leave its rendering off.
    if (!_parentRect->Visible() || _isHiding)
        return;
    Core::StaticCh<EvtVillainSpawnOpened>::Send(EvtVillainSpawnOpened{});
    // The observer is optional and is asked for anew at each use, so the overview works the same
    // without one.
    if (auto* road = MapScreenRoadObserver())
        road->OnVillainOverviewOpened(SpawnId());
}

void VillainSpawnOverviewController::OnHidden()
{
    // Only the end of a hide that a press started: a stray notification must not start an encounter.
    if (!_isHiding)
    {
        Log().Warning("'{0}' without a hide in progress is ignored", kHiddenNotification);
        return;
    }
    // Cleared before either outcome, so one hide leads to one result: a repeated notification
    // finds no hide in progress and is ignored.
    _isHiding = false;
    if (!_dismissIsGo)
    {
        CloseOverview();
        return;
    }
    // CloseOverview is not used on the way to the encounter: it would run the queue's finish
    // callback too early, and its Reset would clear the id and completion callback that are handed
    // over below.
    _parentRect->SetActive(false, false);
    // From here the encounter is responsible for the queue's step. With _open false, the next
    // selection does not finish that step a second time.
    _open = false;
    EndEntityTracking();
    auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get(); // Get: none: back to the map
    if (encounters == nullptr)
    {
        // Nothing would start: back to the map rather than leave it hidden.
        Log().Error("No encounter manager: encounter {0} cannot start", _villainSpawnEncounterId);
        // The error is logged before this call because closing clears the encounter id it names.
        // Closing also ends the queued step, which no encounter will finish now.
        CloseOverview();
        Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
        return;
    }
    encounters->HandleEncounter(_villainSpawnEncounterId, _villainSpawnEncounterSourceWrapper, _onEncounterComplete,
                                _isPlayerExperienceQueue, _onFinished);
}

// --- Closing

void VillainSpawnOverviewController::FinishCancelledStep()
{
    // A queued overview that ends without its encounter ends the queue's step: only the encounter, once started,
    // would have finished it.
    if (const FinishCallback finished = std::exchange(_onFinished, FinishCallback{}))
        finished();
}

// The common end of a visit that starts no encounter: after a close press, for a spawn without an
// enemy, or without an encounter manager. The observer gets the right spawn id after Reset only
// because Reset keeps the source; clearing the source there would make this report an empty id.
void VillainSpawnOverviewController::CloseOverview()
{
    _parentRect->SetActive(false, false);
    _open = false;
    FinishCancelledStep();
    Reset();
    Core::StaticCh<EvtVillainSpawnClosed>::Send(EvtVillainSpawnClosed{});
    if (auto* road = MapScreenRoadObserver())
        road->OnVillainOverviewClosed(SpawnId());
    EndEntityTracking();
}

// Releases what a visit holds on screen: the id, the completion callback, both cameras and both
// models. The source and reward rows stay until the next selection replaces them.
void VillainSpawnOverviewController::Reset()
{
    _villainSpawnEncounterId.clear();
    _onEncounterComplete = nullptr;
    _avatarCameraElement->SetActive(false);
    _enemyCameraElement->SetActive(false);
    // Stopped only if started, as the flags record; a cleared flag lets the next fill start
    // rendering again.
    if (m_avatarRendering)
    {
        _avatarCameraElement->StopRenderTexture();
        m_avatarRendering = false;
    }
    if (m_enemyRendering)
    {
        _enemyCameraElement->StopRenderTexture();
        m_enemyRendering = false;
    }
    _avatarModel->UnloadModel();
    _enemyModel->UnloadModel();
    m_enemyShown = false;
}

// Rows are disposed before the entries are dropped, as the list element may still hold them. An
// entry can lack a row, hence the null check; calling this with no entries does nothing.
void VillainSpawnOverviewController::ClearRewardRows()
{
    for (const auto& row : _rewardListItemSubControllers)
        if (row.Row != nullptr)
            row.Row->Dispose();
    _rewardListItemSubControllers.clear();
}

// --- The road hook

void VillainSpawnOverviewController::ReportState()
{
    // Remembered even when no observer is there, since SetModalConfirmation compares later values
    // with it to decide whether to report again.
    m_reportedGo = GoEnabled();
    if (auto* road = MapScreenRoadObserver())
        road->OnVillainOverviewState(SpawnId(), m_costCount, m_affordable, *m_reportedGo);
}

void VillainSpawnOverviewController::ReportButton(const char* elementId) const
{
    if (auto* road = MapScreenRoadObserver())
        road->OnMapScreenButton(elementId);
}

} // namespace Ruvadi::Map::Screens
