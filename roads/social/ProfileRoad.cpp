#include "roads/social/ProfileRoad.h"

#include "app/common/AppLog.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/api/IAvatarManager.h"
#include "core/Utf8.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "social/profile/CollectableSubcontroller.h"
#include "social/profile/HeroProfileController.h"
#include "social/profile/HeroProfileData.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileCategoryContainsEditorSubController.h"
#include "social/profile/PlayerProfileCategoryNoEditorSubController.h"
#include "social/profile/PlayerProfileCodenameController.h"
#include "social/profile/PlayerProfileControllerHelper.h"
#include "social/profile/PlayerProfilePresetController.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextInputElement.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

namespace F = UI::Framework;
namespace Profile = Social::Profile;
using Core::Constants::UIScreenConst;

constexpr const char* kObjectName = "[profile-road]";
// How long the road waits for the picked part's application (its conflict search loads the part's models).
constexpr int kPartFrames = 600;
// How long the player reads the conflict prompt before accepting it, as long as the scripted player looks at a popup.
constexpr std::int64_t kPromptReadFrames = 30;

// What a tap on the button does.
bool Press(const F::IButtonElement& button)
{
    const auto action = button.Data()._actionClick;
    if (!action)
        return false;
    action();
    return true;
}

template <class T> T* Controller(const char* id)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // none: the screens never came up
    return ui != nullptr ? dynamic_cast<T*>(ui->GetController(id)) : nullptr;
}

using EditorCategory = Profile::PlayerProfileCategoryContainsEditorSubController;
using EditorGroup = Profile::PlayerProfileCategoryNoEditorSubController;

// An editor category with the group that holds it.
struct TreeCategory
{
    EditorGroup* Group;
    EditorCategory* Category;
};

// The editor categories of every group, in the tree's order.
std::vector<TreeCategory> EditorCategories(const Profile::PlayerProfileAvatarController& editor)
{
    std::vector<TreeCategory> found;
    for (const auto& group : editor.Categories())
        if (auto* g = dynamic_cast<EditorGroup*>(group.get()))
            for (const auto& category : g->SubCategories())
                found.push_back({g, category.get()});
    return found;
}

// Taps the category's group, then the category, as a player would, one tap a frame; true once both are the selected
// ones (the category's pickers then show its items).
bool Reveal(const TreeCategory& entry)
{
    if (!entry.Group->IsActive())
    {
        (void)Press(entry.Group->Button());
        return false;
    }
    if (!entry.Category->IsActive())
    {
        (void)Press(entry.Category->Button());
        return false;
    }
    return true;
}

bool HasEditor(const EditorCategory& category, Protos::Gmt::UIEditor::EditorOneofCase kind, bool positiveNegative)
{
    if (category.Category().CategoryTypeCase() !=
        Protos::Gmt::AvatarUICategory::CategoryTypeOneofCase::CategoryWithEditor)
        return false;
    for (const auto& editor : category.Category().CategoryWithEditor().Editors)
        if (editor.EditorCase() == kind &&
            (!positiveNegative || editor.SliderEditor().BlendShapeTypeCase() ==
                                      Protos::Gmt::SliderEditor::BlendShapeTypeOneofCase::PositiveNegativeBlendShape))
            return true;
    return false;
}

// The first item of the list the player owns and does not wear yet, an empty part (wearing nothing) aside. Its
// button exists only while its category shows its items.
Profile::CollectableSubcontroller* FreshItem(const Profile::PlayerProfileControllerHelper::Items& items,
                                             const Protos::Gmt::PlayerAvatar& avatar)
{
    for (const auto& item : items)
        if (item->CollectableOwnershipData().Ownership == Avatar::AvatarCollectableOwnership::Owned &&
            !Profile::PlayerProfileControllerHelper::IsEmptyPart(item->CollectableOwnershipData().ProtoId) &&
            !Avatar::AvatarHelper::IsAvatarCollectableEquipped(&avatar, item->CollectableOwnershipData().ProtoId))
            return item.get();
    return nullptr;
}

// Whether the editor's avatar model has loaded: a player picks once they see it, and a part's conflict search reads
// that model's parts.
bool EditorModelReady()
{
    const auto* avatars = Core::Singleton<Avatar::IAvatarManager>::Get(); // none: no model will come
    const auto* players = Core::Singleton<State::IPlayerManager>::Get();  // none before login
    const auto player = players != nullptr ? players->PlayerId() : std::nullopt;
    return avatars != nullptr && player &&
           !avatars->GetAvatarInstances(*player, State::FeatureState::PlayerProfile).empty();
}

} // namespace

void ProfileRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    const bool asked = options.Profile || options.Codename || options.Preset || options.AvatarEdit;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<ProfileRoad>(asked ? Asked::Yes : Asked::No);
    road.m_profile = options.Profile;
    road.m_codename = options.Codename;
    road.m_preset = options.Preset;
    if (options.AvatarEdit)
    {
        road.m_avatarEdit = AvatarEdit::Part;
        if (!road.m_profile)
            road.m_profile = "edit";
    }
    road.m_hook = Core::Singleton<Profile::IPlayerProfileRoadObserver>::Lend(road);
}

bool ProfileRoad::PartsPending() const
{
    return (m_profile && !m_profileShown) || (m_codename && !m_codenameAnswered) || (m_preset && !m_presetPressed) ||
           (m_avatarEdit && *m_avatarEdit != AvatarEdit::Saved);
}

void ProfileRoad::FinishWhenPartsDone()
{
    if (!PartsPending())
        Finish();
}

void ProfileRoad::LateUpdate()
{
    // A fight holds the screens until it ends: the profile's scenes would replace the fight's.
    if (!PartsPending() || !LandedAndSettled(kSettleFrames) || FightHoldsTheScreens())
        return;
    // The hub's profile button is out of reach while the map's prompts or the landing's popups are up.
    if (m_profile && !m_profileOpened && PromptsSettledFor(kPromptsSettleFrames))
        OpenProfile();
    if (m_codename && !m_codenameSent)
        EditCodename();
    // The preset button is the hero profile's: with the profile asked for, it is pressed once the profile shows.
    if (m_preset && !m_presetPressed && (!m_profile || m_profileShown))
        PressPreset();
    if (m_avatarEdit && m_profileShown)
        EditAvatar();
    FinishWhenPartsDone();
}

void ProfileRoad::EditAvatar()
{
    if (m_avatarEdit == AvatarEdit::Returning)
    {
        if (m_state != "HeroProfile")
            return;
        auto* hero = Controller<Profile::HeroProfileController>(Profile::HeroProfileController::ControllerId);
        if (hero == nullptr || !Press(hero->CustomizeAvatarButton()))
        {
            RecordFailure("the hero profile has no customise button");
            m_avatarEdit = AvatarEdit::Saved;
            return;
        }
        m_avatarEdit = AvatarEdit::Reopening;
        return;
    }
    if (m_avatarEdit == AvatarEdit::Reopening)
    {
        // Back in the editor, the road shows the part picker it picked from (the picked part now worn).
        auto* reopened =
            Controller<Profile::PlayerProfileAvatarController>(Profile::PlayerProfileAvatarController::ControllerId);
        if (m_state != "PlayerProfileAvatar" || reopened == nullptr)
            return;
        for (const TreeCategory& entry : EditorCategories(*reopened))
            if (HasEditor(*entry.Category, Protos::Gmt::UIEditor::EditorOneofCase::PartPickerEditor, false))
            {
                if (Reveal(entry))
                    m_avatarEdit = AvatarEdit::Saved;
                return;
            }
        m_avatarEdit = AvatarEdit::Saved;
        return;
    }
    auto* editor =
        Controller<Profile::PlayerProfileAvatarController>(Profile::PlayerProfileAvatarController::ControllerId);
    if (editor == nullptr || !editor->ControllersInitialized() || editor->ModifiedAvatar() == nullptr)
        return;
    const auto fail = [this](const char* why)
    {
        RecordFailure(why);
        m_avatarEdit = AvatarEdit::Saved;
    };
    // A step waits a bounded number of frames for the editor (the pickers fill as the owned collectables arrive, a
    // part's conflict search loads its models, a tap shows its category on the next frame).
    const auto waitOr = [this, &fail](const char* why)
    {
        if (++m_partFrames > kPartFrames)
            fail(why);
    };
    if (*m_avatarEdit == AvatarEdit::Part && !EditorModelReady())
        return waitOr("the editor's avatar model did not load");
    const auto categories = EditorCategories(*editor);
    const auto& avatar = *editor->ModifiedAvatar();
    switch (*m_avatarEdit)
    {
    case AvatarEdit::Part:
    {
        for (const TreeCategory& entry : categories)
            if (HasEditor(*entry.Category, Protos::Gmt::UIEditor::EditorOneofCase::PartPickerEditor, false))
                if (auto* item = FreshItem(entry.Category->PartPickerSubControllers(), avatar))
                {
                    if (!Reveal(entry) || item->Button() == nullptr)
                        return waitOr("the editor offers no part to pick");
                    m_avatarEdit = AvatarEdit::PartApplying;
                    m_partFrames = 0;
                    AppLog().Debug("avatar editor road: picks part {0}", item->CollectableOwnershipData().ProtoId);
                    (void)Press(*item->Button());
                    return;
                }
        // The pickers fill as the owned collectables arrive.
        return waitOr("the editor offers no part to pick");
    }
    case AvatarEdit::PartApplying:
    {
        // The part's conflicts open the prompt: the player reads which parts would come off, then replaces them.
        if (!editor->IsPromptOpen())
            return waitOr("the picked part was not applied");
        const std::int64_t frame = GetRuntime().FrameCount();
        if (!m_promptShownAt)
        {
            m_promptShownAt = frame;
            const std::size_t rows = editor->ConflictRows().size();
            AppLog().Info("avatar editor: conflict prompt lists {0} {1}", rows, rows == 1 ? "part" : "parts");
        }
        if (frame >= *m_promptShownAt + kPromptReadFrames)
            (void)Press(editor->AcceptPartButton());
        return;
    }
    case AvatarEdit::Colour:
    {
        for (const TreeCategory& entry : categories)
            if (auto* item = FreshItem(entry.Category->ColorPickerSubControllers(), avatar))
            {
                if (!Reveal(entry) || item->Button() == nullptr)
                    return waitOr("the editor offers no colour to pick");
                AppLog().Debug("avatar editor road: picks colour {0}", item->CollectableOwnershipData().ProtoId);
                (void)Press(*item->Button());
                m_avatarEdit = AvatarEdit::Slider;
                m_partFrames = 0;
                return;
            }
        return fail("the editor offers no colour to pick");
    }
    case AvatarEdit::Slider:
    {
        for (const TreeCategory& entry : categories)
            if (HasEditor(*entry.Category, Protos::Gmt::UIEditor::EditorOneofCase::SliderEditor, true))
            {
                if (!Reveal(entry))
                    return waitOr("the editor's slider did not show");
                entry.Category->OnSliderValueChanged(75.0f);
                m_avatarEdit = AvatarEdit::Done;
                return;
            }
        return fail("the editor has no positive-negative slider");
    }
    case AvatarEdit::Done:
        m_avatarEdit = AvatarEdit::Saving;
        if (!Press(editor->DoneButton()))
            fail("the editor has no done button");
        return;
    case AvatarEdit::Saving:
    case AvatarEdit::Returning:
    case AvatarEdit::Reopening:
    case AvatarEdit::Saved:
        return;
    }
}

void ProfileRoad::OpenProfile()
{
    m_profileOpened = true;
    const bool editor = *m_profile == "edit";
    Core::Singleton<F::IUIManager>::Require().Push(std::make_shared<F::UIScreenData>(
        std::string(UIScreenConst::PlayerProfileId),
        editor ? F::UIScreenHelper::AvatarCustomizationContextualData() : F::UIScreenData::ContextMap{}, true,
        std::nullopt, false, std::string()));
}

void ProfileRoad::EditCodename()
{
    auto* panel =
        Controller<Profile::PlayerProfileCodenameController>(Profile::PlayerProfileCodenameController::ControllerId);
    if (panel == nullptr)
        return;
    m_codenameSent = true;
    (void)Press(panel->EditButton());
    panel->Input().SetInputText(*m_codename, {});
    if (!Press(panel->ApproveButton()))
    {
        RecordFailure("the code-name panel has no submit");
        m_codenameAnswered = true;
    }
}

void ProfileRoad::PressPreset()
{
    auto* window =
        Controller<Profile::PlayerProfilePresetController>(Profile::PlayerProfilePresetController::ControllerId);
    if (window == nullptr)
        return;
    m_presetPressed = true;
    (void)Press(window->OpenButton());
    const auto& slots = window->Slots();
    if (*m_preset >= static_cast<int>(slots.size()))
    {
        AppLog().Info("preset: slot {0} -> none of {1} slots", *m_preset, slots.size());
        RecordFailure("no such preset slot");
        return;
    }
    (void)Press(slots[static_cast<std::size_t>(*m_preset)]->Button());
}

void ProfileRoad::OnProfileState(std::string_view state)
{
    AppLog().Info("profile: state {0}", state);
    m_state = std::string(state);
    if (m_profile && (*m_profile == "edit") == (state == "PlayerProfileAvatar") && state != "HeroProfile")
        m_profileShown = true;
    FinishWhenPartsDone();
}

void ProfileRoad::OnHeroProfile(const HeroFigures& figures)
{
    AppLog().Info("hero profile: level {0}, XP {1}/{2}, ATK {3}, DEF {4}, HP {5}, coins {6}", figures.Level,
                  figures.XpHeld, figures.XpNeeded, figures.Attack, figures.Defense, figures.HP, figures.Coins);
    if (m_profile && *m_profile == "hero")
        m_profileShown = true;
    FinishWhenPartsDone();
}

void ProfileRoad::OnCodenameAnswer(std::string_view codename, std::string_view message)
{
    AppLog().Info("codename: {0} -> {1}", Core::Echo(codename), message);
    m_codenameAnswered = true;
    FinishWhenPartsDone();
}

void ProfileRoad::OnPresetSlot(int index, bool locked)
{
    AppLog().Info("preset: slot {0} -> {1}", index, locked ? "locked" : "selected");
}

void ProfileRoad::OnPictureFromFile(std::string_view file)
{
    AppLog().Info("profile picture: from {0}", file);
}

void ProfileRoad::OnPictureDownload(std::string_view url)
{
    AppLog().Info("profile picture: download {0}", url);
}

void ProfileRoad::OnPartApplied(std::string_view partId, std::span<const std::string> conflicts)
{
    std::string list;
    for (const std::string& conflict : conflicts)
    {
        if (!list.empty())
            list.append(", ");
        list.append(conflict);
    }
    AppLog().Info("avatar editor: part {0} applied, conflicts [{1}]", partId, list);
    if (m_avatarEdit == AvatarEdit::PartApplying)
        m_avatarEdit = AvatarEdit::Colour;
}

void ProfileRoad::OnSlider(std::string_view shape, float positive, float negative)
{
    AppLog().Info("avatar editor: slider {0} positive {1} negative {2}", shape, Profile::FormatFloat(positive),
                  Profile::FormatFloat(negative));
}

void ProfileRoad::OnSaved(std::uint32_t presetIndex, std::string_view status, int width, int height)
{
    AppLog().Info("avatar editor: saved preset {0} -> {1}, portrait {2}x{3}", presetIndex, status, width, height);
    if (m_avatarEdit == AvatarEdit::Saving)
        m_avatarEdit = AvatarEdit::Returning;
}

} // namespace Ruvadi::App
