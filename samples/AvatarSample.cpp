/*
 * Builds one avatar from the fake server's templates and registered fixture content, reports on it
 * and bakes it into atlases, all without the boot sequence. Run fills the singleton slots for the
 * runtime, the templates and the asset loader, then starts the avatar's asynchronous build and
 * ticks a fixed number of frames. Completion callbacks record progress in Run's local flags, and
 * the first frame that finds the avatar ready prints the part and body lines and starts loading
 * the bake materials. The bake runs from the completion of those loads, and the exit code combines
 * the build, the bake and the screenshot.
 */
#include "samples/AvatarSample.h"

#include "app/common/AppScreenshot.h"
#include "avatar/AvatarInstance.h"
#include "avatar/AvatarOptimize.h"
#include "avatar/AvatarSettings.h"
#include "avatar/AvatarTemplates.h"
#include "avatar/Part.h"
#include "avatar/PartSet.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Blit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "samples/SampleServers.h"
#include "standin/AvatarContent.h"
#include "state/rules/GmtStore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Ruvadi::App
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.avatar_sample", Core::LogLevel::Info);
    return s_log;
}

// Used when the options give no frame count. The build, the material loads and the bake all have
// to fit into the frames of the run.
constexpr std::int64_t kDefaultFrames = 8;

// Content lists over the engine's content table alone: every address loads as its own key, the list completes
// when all have (failing when any fails), and disposing gives every load back.
class TableAssetLoader final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    // Addresses are collected first, Load then starts them all at once, and GetObject answers from
    // the loads that are done. The list holds its load handles until Dispose.
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(Engine::AssetTable& content) : m_content(&content) {}
        ~List() override { Dispose(); }
        void AddAsset(const Boot::Content::AssetReference& asset) override { AddAsset(asset.AssetGUID); }
        void AddAsset(std::string_view address) override
        {
            // An empty address is dropped here, so it neither counts in AssetCount nor makes the
            // whole list fail.
            if (!address.empty())
                m_addresses.emplace_back(address);
        }
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperationHandle<int> done;
            m_loading = true;
            // One more than the number of addresses: Load holds the extra count itself and gives
            // it back with the last finish call. Two addresses start at 3, their callbacks bring
            // it to 1, and Load's own call to 0. Without the extra, an empty list would never
            // complete, and loads that complete at once could finish the list while the loop is
            // still running.
            auto left = std::make_shared<std::size_t>(m_addresses.size() + 1);
            // Shared by all the callbacks and empty while nothing has failed; the first failure's
            // message is the one kept.
            auto failed = std::make_shared<std::string>();
            // The counters and the result handle are captured by value, so they last as long as a
            // load is pending. The list itself may be gone by then, which is why its flags are
            // written only while the weak pointer to m_life has not expired.
            auto finish = [this, done, left, failed, life = std::weak_ptr<int>(m_life)]
            {
                if (--*left > 0)
                    return;
                // Success is told by a non-null result. The number has no meaning, but it is
                // static so that the pointer stays valid after this callback has returned.
                static int s_done = 0;
                if (!life.expired())
                {
                    m_loading = false;
                    m_loaded = failed->empty();
                }
                done.Complete(failed->empty() ? &s_done : nullptr, *failed);
            };
            for (const std::string& address : m_addresses)
            {
                auto load = m_content->LoadAsync<Engine::Object>(address);
                // Recorded before the callback is attached, so GetObject can already find the load
                // if it completes immediately.
                m_loads.emplace_back(address, load);
                load.OnCompleted(
                    [finish, failed, address](const Engine::AsyncOperationHandle<Engine::Object>& loaded)
                    {
                        if (loaded.Status() != Engine::AsyncOperationStatus::Succeeded && failed->empty())
                            *failed = std::string("could not load ") + address;
                        finish();
                    });
            }
            // Gives back the extra count; for a list without addresses this is the call that
            // completes it.
            finish();
            return done;
        }
        // The addresses are kept, so the count stays the same and the list can be loaded again.
        void Unload() override { Dispose(); }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(m_addresses.size()); }
        // The content comes from the engine's own table and nothing is downloaded, so both
        // download calls return a default handle.
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return m_loading; }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference& asset) override
        {
            return GetObject(std::string_view(asset.AssetGUID));
        }
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            // Goes through the loads in the order they were added. An address that was never
            // loaded, or whose load is still pending, gives null.
            for (const auto& [key, load] : m_loads)
                if (key == address && load.IsDone())
                    return load.Result();
            return nullptr;
        }
        // Clearing the loads after releasing them makes a second call harmless, as when the
        // destructor follows an Unload: each handle is released once.
        void Dispose() override
        {
            for (auto& [key, load] : m_loads)
                load.Release();
            m_loads.clear();
            m_loaded = m_loading = false;
        }

    private:
        // Not owned: the table has to outlive the list.
        Engine::AssetTable* m_content;
        std::vector<std::string> m_addresses;
        std::vector<std::pair<std::string, Engine::AsyncOperationHandle<Engine::Object>>> m_loads;
        bool m_loading = false;
        bool m_loaded = false;
        // Only its lifetime matters, not its value: it expires with the list and tells a late
        // callback to leave the list's members alone.
        std::shared_ptr<int> m_life = std::make_shared<int>(0);
    };

    explicit TableAssetLoader(Engine::AssetTable& content) : m_content(&content) {}

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        // Each call makes a separate list, so disposing one does not release the loads of another.
        return std::make_shared<List>(*m_content);
    }

private:
    Engine::AssetTable* m_content;
};

// The fixture look: what the fake's new player wears.
Protos::Gmt::PlayerAvatar SampleLook()
{
    Protos::Gmt::PlayerAvatar look;
    look.BodyPart = {"AVCO_FieldVest", "AVCO_FieldCap", "AVCO_HairBlank"};
    look.RefAvMeleeWeapon = "AVCO_TrainingSword";
    look.WeaponDisplayPreference = Protos::Gmt::PlayerAvatar_WeaponDisplayPreference::MELEE;
    Protos::Gmt::PlayerAvatar_CollectableColor vest;
    // The color entry names the collectable it applies to, here the same vest that the body parts
    // list.
    vest.CollectableRef = "AVCO_FieldVest";
    vest.ColorRef = "AVCO_Color_VestRed";
    look.CollectableColor = {vest};
    Protos::Gmt::PlayerAvatar_BlendWeight chest;
    chest.Index = static_cast<std::int32_t>(Protos::Gmt::BlendShape::CHEST);
    chest.Percent = 40;
    look.BlendWeight = {chest};
    return look;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What the loaded part sets say about the look: their ids, how many came from the fallback, how many failed (a
// remove asset takes parts off and is no failure).
std::string PartSetsLine(const Avatar::AvatarInstance& avatar, const Protos::Gmt::PlayerAvatar& look,
                         const State::IGmtManager& templates)
{
    std::vector<std::string> names;
    int fallback = 0;
    // Skips a missing or empty set. Otherwise it records the set's id and compares the name of its
    // first part with the body parts its template lists; a set without a template, or with a name
    // that is not listed, counts as a fallback.
    auto count = [&](const Avatar::PartSet* set)
    {
        if (set == nullptr || set->Parts() == nullptr || set->Parts()->empty())
            return;
        names.push_back(set->Id());
        const Protos::Gmt::AvPartProto* part = Avatar::AvatarTemplates::FindPart(templates, set->Id());
        const std::string& made = set->Parts()->front()->Name();
        if (part == nullptr ||
            std::find(part->U3DBodyParts.begin(), part->U3DBodyParts.end(), made) == part->U3DBodyParts.end())
            ++fallback;
    };
    for (const auto& set : avatar.PartSets())
        count(set.get());
    count(avatar.MeleeWeapon());
    count(avatar.RangedWeapon());
    // Needs the ids gathered above: whatever the look asks for and is not among them has failed.
    // With three body parts and one weapon wanted, one of them a remove asset, three loaded ids
    // give 0 failed.
    int failed = 0;
    std::vector<std::string> wanted = look.BodyPart;
    // An unset weapon reference is an empty string and is not looked for; this look sets the melee
    // one only.
    for (const std::string& weapon : {look.RefAvMeleeWeapon, look.RefAvRangedWeapon})
        if (!weapon.empty())
            wanted.push_back(weapon);
    for (const std::string& id : wanted)
    {
        const Protos::Gmt::AvPartProto* part = Avatar::AvatarTemplates::FindPart(templates, id);
        const bool remove =
            part != nullptr && !part->U3DBodyParts.empty() && part->U3DBodyParts.front().ends_with("Blank");
        if (!remove && std::find(names.begin(), names.end(), id) == names.end())
            ++failed;
    }
    return Core::Format("avatar-sample: part sets {0} loaded, {1} fallback, {2} failed", Joined(names), fallback,
                        failed);
}

std::string BaseBodyLine(const Avatar::AvatarInstance& avatar)
{
    const Avatar::Part* base = avatar.BaseMeshPart();
    // Both counts stay 0 when there is no base part, no renderer or no mesh instance, and the line
    // then says 0 of 0.
    int shown = 0;
    int total = 0;
    if (base != nullptr && !base->Renderers().empty() && base->Renderers()[0].meshInstance != nullptr)
    {
        const auto& data = base->Renderers()[0];
        // Three indices make one triangle, so a submesh of 300 indices adds 100. The sum is what
        // the current mesh instance draws, while the total comes from the triangle list kept
        // beside it.
        for (int s = 0; s < data.meshInstance->SubMeshCount(); ++s)
            shown += data.meshInstance->GetIndexCount(s) / 3;
        total = data.triangles ? static_cast<int>(data.triangles->size() / 3) : 0;
    }
    return Core::Format("avatar-sample: base body shows {0} of {1} triangles", shown, total);
}

} // namespace

int AvatarSample::Run(const AppOptions& options, const SampleServers& servers)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    auto runtime = std::make_shared<Engine::Runtime>(clock, app, Engine::DeviceInfo{});
    ApplyScreenOption(*runtime, options);
    Engine::Renderer::Attach(*runtime);
    AppScreenshot screenshot(*runtime, options);

    auto data = servers.SampleTemplates();
    if (!data)
    {
        Log().Error("avatar-sample: the fake's templates could not be read: {0}", data.Error().Message);
        return 1;
    }
    std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
    // An envelope that does not parse is skipped, and the rest are still used.
    for (const auto& encoded : *data)
        if (auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(encoded))
            envelopes.push_back(std::move(*envelope));
    auto templates = std::make_shared<State::Rules::GmtStore>();
    templates->SetTemplates(std::move(envelopes));
    TableAssetLoader loader(runtime->Content());
    // Each slot lasts until Run returns. They are declared after the objects they expose and so
    // are emptied before those are destroyed, which matters most for the loader, a plain local
    // passed by reference.
    auto runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(runtime);
    auto templateSlot = Core::Singleton<State::IGmtManager>::Temp(templates);
    auto loaderSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(loader);
    // Empty again when the sample returns, whatever Register installs.
    auto settingsSlot = Core::Singleton<Avatar::IAvatarSettings>::Temp(std::shared_ptr<Avatar::IAvatarSettings>());

    // Has to follow the settings slot, which is there to undo what this call installs.
    AvatarContent::Register(*runtime);

    auto& cameraObject = runtime->CreateObject("AvatarSampleCamera");
    // The camera stands 3.2 units from the plane z = 0 at height 1. With the angle of 40 degrees
    // set below it spans about 2 * 3.2 * tan(20°) = 2.3 units there.
    cameraObject.GetTransform().SetPositionAndRotation({0.0f, 1.0f, -3.2f}, Engine::Quaternion::Identity());
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.FieldOfView = 40.0f;
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = Engine::Color{0.12f, 0.14f, 0.18f, 1.0f};

    Avatar::AvatarInstance* avatar =
        Avatar::AvatarInstance::NewInstance(nullptr, "avatar-sample", {true, nullptr, State::FeatureState::None});
    if (avatar == nullptr)
        return 1;
    const Protos::Gmt::PlayerAvatar look = SampleLook();
    bool built = false;
    bool baked = false;
    std::string failure;
    // The callback holds references to Run's locals. An empty error text means success, so failure
    // and built are set together and cannot disagree.
    avatar->InitAsync(look, "").OnCompleted(
        [&](const Engine::AsyncOperation& done)
        {
            failure = done.Error();
            built = failure.empty();
        });

    const std::int64_t frames = options.Frames.value_or(kDefaultFrames);
    // The loop does not stop after the bake: the remaining frames give the material loads time to
    // complete and the engine time to draw the result before the screenshot is finished.
    for (std::int64_t frame = 0; frame < frames && !runtime->HasQuit(); ++frame)
    {
        clock->Advance(options.FrameSeconds);
        runtime->Tick();
        if (built && !baked && avatar->IsReadyToBeOptimized())
        {
            // The sample shows its weapon as combat would ask for it.
            avatar->SetWeaponVisibility(look.WeaponDisplayPreference);
            Log().Info("{0}", PartSetsLine(*avatar, look, *templates));
            Log().Info("{0}", BaseBodyLine(*avatar));
            // Either the root or the named joint may be missing; the point then stays at its
            // default instead of being projected.
            const Engine::Transform* chest =
                avatar->Root() != nullptr ? avatar->Root()->Find("Hips/Spine/Spine2/VFX_Spine2") : nullptr;
            const Engine::Vector3 point =
                chest != nullptr ? camera.WorldToScreenPoint(chest->Position()) : Engine::Vector3{};
            Log().Info("avatar-sample: torso at screen ({0}, {1})", static_cast<int>(std::lround(point.x)),
                       static_cast<int>(std::lround(point.y)));
            const auto shader = Engine::Shader::Find(*runtime, Engine::AvatarShaders::kCharacter);
            auto conversion = runtime->Content().LoadAsync<Engine::Material>(AvatarContent::kConversionMaterial);
            auto generation = runtime->Content().LoadAsync<Engine::Material>(AvatarContent::kGenerateMaterial);
            // Set as soon as the loads are started, so that later frames do not enter this block
            // again while the materials are still on their way.
            baked = true;
            // Attached to both loads, and a call that finds either one still pending returns. The
            // handles and the shader are captured by value because they are local to this block,
            // while the callback may run in a later frame.
            auto bake = [&, conversion, generation, shader](const auto&)
            {
                if (!conversion.IsDone() || !generation.IsDone())
                    return;
                Engine::Material* conv = conversion.Result();
                Engine::Material* gen = generation.Result();
                if (conv == nullptr || gen == nullptr)
                {
                    Log().Error("avatar-sample: the conversion materials could not be loaded");
                    // Makes Run return 1 although baked is already true.
                    failure = "no conversion materials";
                    return;
                }
                // Made here only to count the renderers that go into the bake, before
                // OptimizeAvatar runs.
                const auto job = avatar->CreateOptimizationJob(nullptr, nullptr, nullptr);
                const std::size_t renderers = job.Renderers.size();
                // The bake works on clones, so the materials held by the content table are not the
                // ones handed over.
                Avatar::AvatarOptimize::OptimizeAvatar(conv->Clone(), gen->Clone(), shader, *avatar);
                int drawn = 0;
                for (Engine::GameObject* object : avatar->OptimizedObjects())
                    if (object != nullptr && object->ActiveInHierarchy())
                        ++drawn;
                Log().Info("avatar-sample: baked {0} renderers into {1} atlases, {2} drawn", renderers,
                           avatar->OptimizedObjects().size(), drawn);
            };
            conversion.OnCompleted(bake);
            generation.OnCompleted(bake);
        }
    }
    // An empty failure text at this point means that the frames ran out before the avatar was
    // ready, which the message gives as still loading.
    if (!failure.empty() || !baked)
    {
        Log().Error("avatar-sample: the avatar was not built: {0}", failure.empty() ? "still loading" : failure);
        return 1;
    }
    return screenshot.Finish() ? 0 : 1;
}

} // namespace Ruvadi::App
