/*
 * Stands in for the avatar system and records what the editor asks of it, so that a test can look
 * at the calls and decide their outcome. Adding a template goes through Collectables, which files
 * it in the template store and rebuilds the ownership table in EditorAvatars, so that both agree
 * on the ids. EditorStage installs these objects as temporary singletons, and a test then moves
 * time on by calling Frame. The free functions at the end build configuration messages by value
 * and touch no shared state.
 */
#pragma once
// What the avatar editor's tests share: an avatar system holding a look, an ownership table and the editor's
// configuration, with scripted save and preset answers; collectable templates in a template store; and small
// builders of collectables and categories. Test-only.

#include "avatar/api/AvatarCollectableOwnership.h"
#include "avatar/tests/StubAvatarManager.h"
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/AvatarUi.msg.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRecordCursor.h"
#include "state/rules/GmtStore.h"
#include "state/tests/FakeMessageManager.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile::Testing
{

namespace G = Protos::Gmt;
using Avatar::AvatarCollectableOwnership;

// Requests to save a look or a preset are recorded and change nothing else here: Look stays as the
// test set it, even after a save. The pointers handed out refer to this object's own fields, so
// they must not be kept after the optional behind them is reset or the object is gone.
class EditorAvatars final : public Avatar::Testing::StubAvatarManager
{
public:
    // One save request, kept open: neither callback runs until the test calls it, so a test can
    // check the editor while the save is pending and then choose success or failure.
    struct Save
    {
        PlayerAvatar Look;
        std::int32_t PresetIndex = 0;
        // The image pointer itself is not kept, so a test can't reach into a texture that may be
        // gone by then.
        bool HadImage = false;
        Callback OnSuccess;
        Callback OnFailure;
    };
    struct PresetUpdate
    {
        std::vector<std::string> BodyPart;
        std::uint32_t Index = 0;
    };

    std::optional<PlayerAvatar> Look;
    // Collectables rebuilds this from empty whenever it adds a template, so an entry written by
    // hand lasts until the next Part or Colour.
    OwnershipTable Ownership;
    // While this is empty UIConfig returns null, as ConfigValues does for Values.
    std::optional<G::AvatarUIConfigProto> Config;
    std::optional<G::AvatarConfigValuesProto> Values;
    std::vector<Save> Saves;
    std::vector<PresetUpdate> PresetUpdates;
    std::vector<std::int32_t> ActivePresetCalls;
    // The slot's preset the server answers SetActivePreset with; nothing: it refuses.
    std::optional<Protos::PresetData> ActivePresetAnswer = Protos::PresetData{};

    [[nodiscard]] std::optional<PlayerAvatar> GetPlayerAvatar() const override { return Look; }
    [[nodiscard]] const OwnershipTable* GetCollectableOwnershipData() const override { return &Ownership; }
    [[nodiscard]] const G::AvatarUIConfigProto* UIConfig() const override { return Config ? &*Config : nullptr; }
    [[nodiscard]] const G::AvatarConfigValuesProto* ConfigValues() const override
    {
        return Values ? &*Values : nullptr;
    }
    void UpdateSavedAvatarData(const PlayerAvatar& newData, const Engine::Texture2D* img, std::int32_t presetIndex,
                               Callback onSuccess, Callback onFailure) override
    {
        Saves.push_back({newData, presetIndex, img != nullptr, std::move(onSuccess), std::move(onFailure)});
    }
    // The callback is dropped without being called, so a test can't wait on it; the body parts and
    // the slot are what remains to check.
    void UpdatePresetData(const Protos::PresetData& presetData, std::uint32_t presetIndex, Callback = {}) override
    {
        PresetUpdates.push_back({presetData.BodyPart, presetIndex});
    }
    // Answers before it returns, unlike a save. The default answer is an empty preset, so the call
    // succeeds unless a test resets ActivePresetAnswer. onSuccess is called unchecked and must be
    // callable, whereas onFailure may be left out.
    void SetActivePreset(std::int32_t index, PresetCallback onSuccess, Callback onFailure = {}) override
    {
        // Recorded before either callback runs, so a callback that looks at ActivePresetCalls
        // already finds this index.
        ActivePresetCalls.push_back(index);
        if (ActivePresetAnswer)
            onSuccess(*ActivePresetAnswer);
        else if (onFailure)
            onFailure();
    }
};

// The avatar collectable templates and the ownership entries that point into them.
class Collectables
{
public:
    // Keeps a reference, so the avatars must outlive this object.
    explicit Collectables(EditorAvatars& avatars) : m_avatars(avatars) {}

    // A short id of "Hat" gives the body part "Hat_Model", the template id "AVCO_Hat" and the
    // ownership key "Hat".
    void Part(const std::string& shortId, G::AvPartProto_Type type, AvatarCollectableOwnership ownership,
              int sortOrder = 0)
    {
        G::AvatarCollectableProto collectable;
        G::AvPartProto part;
        part.Type = type;
        part.U3DBodyParts = {shortId + "_Model"};
        collectable.SetPart(std::move(part));
        collectable.SortOrder = sortOrder;
        Add(shortId, std::move(collectable), ownership);
    }
    void Colour(const std::string& shortId, G::AvColorProto_Category category, AvatarCollectableOwnership ownership,
                const std::string& forPart = {}, bool defaultSelection = false, int sortOrder = 0)
    {
        G::AvatarCollectableProto collectable;
        G::AvColorProto color;
        color.Category = category;
        color.RefAvcoForCollectable = forPart;
        color.DefaultSelection = defaultSelection;
        G::AvColorProto_BasicColor basic;
        // The same value for all colours made here, so tests have to tell them apart by id, not by
        // shade.
        basic.Rgb = 0x336699;
        color.SetBasicColor(basic);
        collectable.SetColor(std::move(color));
        collectable.SortOrder = sortOrder;
        Add(shortId, std::move(collectable), ownership);
    }

    // Fill it through Part and Colour: the next of those calls hands the store the list in
    // m_envelopes, which knows nothing of templates set here directly.
    State::Rules::GmtStore Templates;

private:
    // Use each short id once: a repeat overwrites the ownership but leaves both envelopes in the
    // list under one template id.
    void Add(const std::string& shortId, G::AvatarCollectableProto collectable, AvatarCollectableOwnership ownership)
    {
        G::RuvadiGMTProto envelope;
        envelope.TemplateId = "AVCO_" + shortId;
        envelope.SetAvatarCollectable(std::move(collectable));
        m_envelopes.push_back(std::move(envelope));
        Templates.SetTemplates(m_envelopes);
        // The store keeps its own copies: every entry points into the store's set again after each change.
        m_ownership[shortId] = ownership;
        // Refilled as a whole, not just for the new id: with Hat and Cap present, adding Boots
        // looks up all three again. The lookup takes the short id, without the AVCO_ prefix that
        // the envelope carries.
        m_avatars.Ownership.clear();
        for (const auto& [id, owned] : m_ownership)
            m_avatars.Ownership[id] = {id, owned, Templates.TryGet<G::AvatarCollectableProto>(id)};
    }

    EditorAvatars& m_avatars;
    std::vector<G::RuvadiGMTProto> m_envelopes;
    // Survives the clearing of the avatars' table, which is rebuilt from it.
    std::map<std::string, AvatarCollectableOwnership> m_ownership;
};

// An inventory of no records: with the message manager's empty queue, every badge counts 0.
class EmptyInventory final : public State::IInventoryManager
{
public:
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t, std::string_view) const override
    {
        return std::nullopt;
    }
    // Ends at once: MoveNext gives a successful result holding false, which means no more records
    // and not an error.
    class NoRecords final : public State::IRecordCursor
    {
    public:
        [[nodiscard]] Core::Result<bool> MoveNext() override { return false; }
        [[nodiscard]] Protocol::MessageRef Current() const override { return {}; }
        void Reset() override {}
    };
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t) const override
    {
        return std::make_unique<NoRecords>();
    }
    // Refuses whatever records it gets, so code that tries a local change takes its failure path
    // and the inventory stays empty.
    [[nodiscard]] Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput,
                                                                                  "no records");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }
};

// What the editor stands on: the profile's services, the avatar system with its templates, and a runtime on a
// manual clock whose frames resume the editor's waits. Declare it before the editor so that it outlives it.
struct EditorStage
{
    // Members are built from top to bottom and destroyed in reverse, and the order matters: each
    // swap stands after the object it installs, so the swap is undone before that object goes
    // away.
    ProfileStage Profile;
    EditorAvatars Avatars;
    // Binds to Avatars by reference and so has to follow it.
    Collectables Templates{Avatars};
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> Runtime =
        std::make_shared<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Core::Singleton<Avatar::IAvatarManager>::Restore AvatarsSwap =
        Core::Singleton<Avatar::IAvatarManager>::Temp(Avatars);
    // Installs the store inside Collectables itself, so templates added later need no second swap.
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap =
        Core::Singleton<State::IGmtManager>::Temp(Templates.Templates);
    State::Testing::FakeMessageManager Messages;
    Core::Singleton<State::IMessageManager>::Restore MessagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
    EmptyInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);

    // One step of time and one tick, however long the step: Frame(1.0) ticks once, while three
    // default frames tick three times and cover 0.3 seconds. The clock moves first so that the
    // tick already sees the new time.
    void Frame(double seconds = 0.1)
    {
        Clock->Advance(seconds);
        Runtime->Tick();
    }
};

inline G::UIEditor PartPicker(std::vector<G::AvPartProto_Type> types, std::string randomizeOverride = {})
{
    G::UIEditor editor;
    G::PartPickerEditor picker;
    picker.PartTypes = std::move(types);
    picker.RefAvcoRandomizeOverride = std::move(randomizeOverride);
    editor.SetPartPickerEditor(std::move(picker));
    return editor;
}

inline G::UIEditor ColourPicker(G::AvColorProto_Category category)
{
    G::UIEditor editor;
    G::ColorPickerEditor picker;
    picker.ColorCategory = category;
    editor.SetColorPickerEditor(std::move(picker));
    return editor;
}

inline G::UIEditor PositiveNegativeSlider(G::BlendShape negative, G::BlendShape positive,
                                          std::optional<G::BlendShapeRandomizeSetting> setting = std::nullopt)
{
    G::UIEditor editor;
    G::SliderEditor slider;
    G::PositiveNegativeBlendShape shapes;
    shapes.BlendShapeNegative = negative;
    shapes.BlendShapePositive = positive;
    if (setting)
        shapes.RandomizeSetting = *setting;
    // Filled from the inside out: the shapes move into the slider and the slider into the editor,
    // so the shapes must be complete by this point.
    slider.SetPositiveNegativeBlendShape(std::move(shapes));
    editor.SetSliderEditor(std::move(slider));
    return editor;
}

inline G::UIEditor WeaponSelector()
{
    G::UIEditor editor;
    // The message is empty, but setting it is what makes this editor a weapon selector.
    editor.SetWeaponSelectEditor(G::WeaponSelectEditor{});
    return editor;
}

// A leaf of the category tree: it holds editors and no subcategories.
inline G::AvatarUICategory EditorCategory(std::string title, std::vector<G::UIEditor> editors, bool isDefault = false)
{
    G::AvatarUICategory category;
    category.TitleLoc = std::move(title);
    category.DefaultCategory = isDefault;
    G::AvatarUICategoryContainsEditor withEditor;
    withEditor.Editors = std::move(editors);
    category.SetCategoryWithEditor(std::move(withEditor));
    return category;
}

// A branch of the tree, with no editors of its own. Calls nest, so a Group around two
// EditorCategory results gives two levels. isDefault marks this category alone; a default
// subcategory has to be marked in its own call.
inline G::AvatarUICategory Group(std::string title, std::vector<G::AvatarUICategory> subcategories,
                                 bool isDefault = false)
{
    G::AvatarUICategory category;
    category.TitleLoc = std::move(title);
    category.DefaultCategory = isDefault;
    G::AvatarUICategoryNoEditor noEditor;
    noEditor.Subcategories = std::move(subcategories);
    category.SetCategoryNoEditor(std::move(noEditor));
    return category;
}

} // namespace Ruvadi::Social::Profile::Testing
