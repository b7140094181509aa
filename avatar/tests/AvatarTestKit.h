#pragma once
// What the part set and avatar instance tests share: a runtime on a manual clock, content whose list loads the test
// completes (or fails), the avatar collectables in a template store, and small models built in code: a base body
// with a two-joint skeleton, an attach point and one masked body mesh of two sub-meshes, and parts that are skinned
// or attached. Test-only.

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarPartMeshMask.h"
#include "avatar/AvatarSettings.h"
#include "avatar/BodyPart.h"
#include "avatar/BodyPartRegionSet.h"
#include "avatar/BodyRegion.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Avatar::Testing
{

// Every line of the instance's group, for the tests that read warnings and debug lines (made before the group's
// first use, so it keeps this level).
inline const Core::LogGroup& s_instanceLog = Core::LogGroup::Create("avatar2.instance", Core::LogLevel::Trace);

// Content of named objects. Loads complete at once (Immediate) or when the test says; an address in Failing makes
// its list's load fail. Held counts the lists loaded and not yet disposed.
class FakeContent final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(FakeContent& content) : m_content(&content) {}
        ~List() override { Dispose(); }
        void AddAsset(const Boot::Content::AssetReference& asset) override { m_addresses.push_back(asset.AssetGUID); }
        void AddAsset(std::string_view address) override { m_addresses.emplace_back(address); }
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperationHandle<int> load;
            m_load = load;
            m_loading = true;
            m_content->Requested.push_back(m_addresses);
            ++m_content->Loading;
            m_content->MostLoading = std::max(m_content->MostLoading, m_content->Loading);
            if (m_content->Immediate)
                Finish();
            else
                m_content->m_pending.push_back(this);
            return load;
        }
        void Unload() override { Dispose(); }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(m_addresses.size()); }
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
            if (!m_loaded || std::find(m_addresses.begin(), m_addresses.end(), address) == m_addresses.end())
                return nullptr;
            const auto found = m_content->Objects.find(std::string(address));
            return found != m_content->Objects.end() ? found->second.Get() : nullptr;
        }
        void Dispose() override
        {
            if (m_loaded)
                --m_content->Held;
            if (m_loading)
                --m_content->Loading;
            m_loaded = m_loading = false;
            std::erase(m_content->m_pending, this);
        }
        void Finish()
        {
            if (!m_loading)
                return;
            m_loading = false;
            --m_content->Loading;
            const bool fails = std::any_of(m_addresses.begin(), m_addresses.end(),
                                           [this](const std::string& a) { return m_content->Failing.contains(a); });
            if (fails)
            {
                m_load.Release();
                m_load.Complete(nullptr, "load failed");
                return;
            }
            m_loaded = true;
            ++m_content->Held;
            static int s_done = 0;
            m_load.Complete(&s_done);
        }

    private:
        FakeContent* m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        return std::make_shared<List>(*this);
    }

    // Completes the loads started so far, in the order they started.
    void CompleteAll()
    {
        const std::vector<List*> pending = m_pending;
        m_pending.clear();
        for (List* list : pending)
            list->Finish();
    }
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

    std::map<std::string, Engine::ObjectRef> Objects;
    std::set<std::string> Failing;
    std::vector<std::vector<std::string>> Requested;
    bool Immediate = true;
    int Held = 0;
    int Loading = 0;
    int MostLoading = 0;

private:
    std::vector<List*> m_pending;
};

// A factory component that makes its model with a builder; may be told to throw.
class TestAssembler final : public Engine::Component, public Avatar::Mesh::IMeshAssembler
{
public:
    using Builder = std::function<Engine::GameObject&(Engine::Runtime&)>;

    explicit TestAssembler(Builder builder) : m_builder(std::move(builder)) {}

    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int>) override
    {
        if (Throws)
            throw std::runtime_error("assembler broke");
        ++Made;
        Engine::GameObject& model = m_builder(GetRuntime());
        model.GetTransform().SetParent(data.Parent);
        model.GetTransform().LocalPosition = data.Position;
        model.GetTransform().LocalRotation = data.Rotation;
        auto instance = std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
        return instance;
    }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<TestAssembler>(m_builder);
    }

    bool Throws = false;
    int Made = 0;

private:
    Builder m_builder;
};

// A mesh of `triangles` separate triangles cut into sub-meshes at the given triangle starts (first 0), with two
// blend shapes "Shape.Wide" and "Shape.Tall" and every vertex on the first bone.
inline std::shared_ptr<Engine::Mesh> MakeMesh(const std::string& name, int triangles, std::vector<int> subMeshStarts)
{
    auto mesh = std::make_shared<Engine::Mesh>(name);
    std::vector<Engine::Vector3> vertices;
    std::vector<std::uint32_t> indices;
    for (int t = 0; t < triangles; ++t)
    {
        const auto x = static_cast<float>(t);
        vertices.push_back({x, 0.0f, 0.0f});
        vertices.push_back({x + 0.5f, 1.0f, 0.0f});
        vertices.push_back({x + 1.0f, 0.0f, 0.0f});
        for (int k = 0; k < 3; ++k)
            indices.push_back(static_cast<std::uint32_t>(3 * t + k));
    }
    mesh->SetVertices(vertices);
    mesh->SetUVs(std::vector<Engine::Vector2>(vertices.size()));
    mesh->SetTriangles(indices);
    mesh->SetSubMeshCount(static_cast<int>(subMeshStarts.size()));
    for (std::size_t s = 0; s < subMeshStarts.size(); ++s)
    {
        const int start = 3 * subMeshStarts[s];
        const int end = s + 1 < subMeshStarts.size() ? 3 * subMeshStarts[s + 1] : 3 * triangles;
        mesh->SetSubMesh(static_cast<int>(s), Engine::SubMeshDescriptor{start, end - start, 0, 0});
    }
    mesh->AddBlendShape("Shape.Wide", std::vector<Engine::Vector3>(vertices.size(), {1.0f, 0.0f, 0.0f}));
    mesh->AddBlendShape("Shape.Tall", std::vector<Engine::Vector3>(vertices.size(), {0.0f, 1.0f, 0.0f}));
    Engine::BoneWeight weight;
    weight.Weight[0] = 1.0f;
    mesh->SetBoneWeights(std::vector<Engine::BoneWeight>(vertices.size(), weight));
    return mesh;
}

// The names of sub-mesh triangles: the first vertex index of each kept triangle divided by 3.
inline std::vector<int> KeptTriangles(const Engine::Mesh& mesh, int subMesh)
{
    std::vector<int> kept;
    const auto indices = mesh.GetTriangles(subMesh);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        kept.push_back(static_cast<int>(indices[i] / 3));
    return kept;
}

class AvatarTest : public testing::Test
{
public:
    // Declared before the runtime, so that they outlive what the runtime destroys last.
    FakeContent Content;
    State::Rules::GmtStore Templates;
    std::shared_ptr<AvatarSettings> Settings = std::make_shared<AvatarSettings>();
    Core::Testing::LogCapture Log;

protected:
    AvatarTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_contentSwap(Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content)),
          m_gmtSwap(Core::Singleton<State::IGmtManager>::Temp(Templates)),
          m_settingsSwap(Core::Singleton<IAvatarSettings>::Temp(Settings))
    {
    }
    // Installs other settings for the rest of the test.
    void InstallSettings(std::shared_ptr<AvatarSettings> settings)
    {
        Settings = std::move(settings);
        m_settingsSwap.Dispose(); // first: the new swap must not be undone by the old one
        m_settingsSwap = Core::Singleton<IAvatarSettings>::Temp(Settings);
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    void Frame()
    {
        m_clock->Advance(0.1);
        m_runtime->Tick();
    }

    // A model: a root with a child "Mesh" drawing a skinned mesh with one material per sub-mesh (named after
    // materialName), bound to bones of the given names under the model's own "Root" copy.
    Engine::GameObject& BuildModel(Engine::Runtime& runtime, const std::string& name, int triangles,
                                   std::vector<int> subMeshStarts, const std::vector<std::string>& bones,
                                   const std::string& materialName)
    {
        auto& root = runtime.CreateObject(name);
        auto& skeleton = runtime.CreateObject("Root");
        skeleton.GetTransform().SetParent(&root.GetTransform());
        auto& meshObject = runtime.CreateObject("Mesh");
        meshObject.GetTransform().SetParent(&root.GetTransform());
        auto& renderer = meshObject.AddComponent<Engine::SkinnedMeshRenderer>();
        const auto submeshes = subMeshStarts.size();
        renderer.SetSharedMesh(MakeMesh(name + " mesh", triangles, std::move(subMeshStarts)));
        std::vector<std::shared_ptr<Engine::Material>> materials;
        for (std::size_t s = 0; s < submeshes; ++s)
        {
            auto material = std::make_shared<Engine::Material>(materialName);
            materials.push_back(material);
        }
        renderer.SetSharedMaterials(materials);
        for (const std::string& bone : bones)
        {
            auto& joint = runtime.CreateObject(bone);
            joint.GetTransform().SetParent(&skeleton.GetTransform());
            renderer.Bones.push_back(&joint.GetTransform());
        }
        return root;
    }

    // A part template registered in content under its address: the BodyPart of the type, a factory building the
    // model (skinned to the bones, or for an attach point).
    BodyPart& PartTemplate(const std::string& address, Protos::Gmt::AvPartProto_Type type,
                           Avatar::Mesh::AttachPoint attachAt = Avatar::Mesh::AttachPoint::None, int triangles = 4,
                           std::vector<std::string> bones = {"Hips", "Spine"}, TestAssembler::Builder builder = {})
    {
        auto& object = Runtime().CreateObject(address);
        object.SetActive(false);
        auto& part = object.AddComponent<BodyPart>();
        part._type = type;
        part._attachAt = attachAt;
        part._objectGUID = std::string("guid-") + address;
        if (!builder)
            builder = [this, address, triangles, bones](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                return BuildModel(runtime, address + " model", triangles, {0}, bones, "Cloth");
            };
        object.AddComponent<TestAssembler>(std::move(builder));
        Content.Objects[address] = &object;
        return part;
    }

    // An avatar collectable "AVCO_" + name whose part lists the addresses.
    void Collectable(const std::string& id, Protos::Gmt::AvPartProto_Type type, std::vector<std::string> addresses)
    {
        Protos::Gmt::AvatarCollectableProto collectable;
        Protos::Gmt::AvPartProto part;
        part.Type = type;
        part.U3DBodyParts = std::move(addresses);
        collectable.SetPart(std::move(part));
        Add(id, std::move(collectable));
    }
    void Colour(const std::string& id, std::int32_t rgb, std::int32_t rgb2 = 0, std::int32_t rgb3 = 0)
    {
        Protos::Gmt::AvatarCollectableProto collectable;
        Protos::Gmt::AvColorProto color;
        Protos::Gmt::AvColorProto_BasicColor basic;
        basic.Rgb = rgb;
        basic.Rgb2 = rgb2;
        basic.Rgb3 = rgb3;
        color.SetBasicColor(basic);
        collectable.SetColor(std::move(color));
        Add(id, std::move(collectable));
    }
    void Add(const std::string& id, Protos::Gmt::AvatarCollectableProto collectable)
    {
        Protos::Gmt::RuvadiGMTProto envelope;
        envelope.TemplateId = id;
        envelope.SetAvatarCollectable(std::move(collectable));
        AddEnvelope(std::move(envelope));
    }
    // A template of any kind.
    void AddEnvelope(Protos::Gmt::RuvadiGMTProto envelope)
    {
        m_envelopes.push_back(std::move(envelope));
        Templates.SetTemplates(m_envelopes);
    }

    // The base body: provider and "Root" skeleton (Hips, Spine, with the attach point Prop_R_Hand below Spine) and a
    // body part object whose model is a 6-triangle mesh of two sub-meshes (starting at triangles 0 and 3), with a
    // region set hiding triangles {1, 2} for Torso (side data: triangle 2 is on the right) and {4} for Waist.
    Engine::GameObject& BaseBody()
    {
        auto& body = Runtime().CreateObject("BaseBody");
        body.SetActive(false);
        body.AddComponent<Mesh::ChildTransformAttachPoints>();
        auto& root = Runtime().CreateObject("Root");
        root.GetTransform().SetParent(&body.GetTransform());
        auto& hips = Runtime().CreateObject("Hips");
        hips.GetTransform().SetParent(&root.GetTransform());
        auto& spine = Runtime().CreateObject("Spine");
        spine.GetTransform().SetParent(&hips.GetTransform());
        spine.GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
        auto& hand = Runtime().CreateObject("Prop_R_Hand");
        hand.GetTransform().SetParent(&spine.GetTransform());
        auto& basePart = Runtime().CreateObject("BodyGeometry");
        basePart.GetTransform().SetParent(&body.GetTransform());
        auto& part = basePart.AddComponent<BodyPart>();
        part._type = Protos::Gmt::AvPartProto_Type::TESTING;
        part._blendShapes = {{Protos::Gmt::BlendShape::WEIGHT, "Shape.Wide"}};
        part._materials = {{Protos::Gmt::AvColorProto_Category::SKIN, "Skin", "_Color", 0}};
        part.BodyPartRegionSet = RegionSet();
        basePart.AddComponent<TestAssembler>(
            [this](Engine::Runtime& runtime) -> Engine::GameObject& {
                return BuildModel(runtime, "Body", 6, {0, 3}, {"Hips", "Spine"}, "Skin");
            });
        Settings->_defaultBaseMesh = &body;
        return body;
    }

    static MaskDataHandle Mask(std::size_t length, std::initializer_list<std::size_t> hidden)
    {
        auto bits = std::make_shared<BitArray>(length);
        for (std::size_t t : hidden)
            bits->Set(t, true);
        return std::make_shared<const MaskData>(MaskData{bits});
    }
    std::shared_ptr<BodyPartRegionSet> RegionSet()
    {
        auto set = std::make_shared<BodyPartRegionSet>("BodyRegions");
        auto torso = std::make_shared<AvatarPartMeshMask>("Torso");
        torso->SetMaskData(Mask(6, {1, 2}));
        torso->SetRightSideMaskData(Mask(6, {2}));
        auto waist = std::make_shared<AvatarPartMeshMask>("Waist");
        waist->SetMaskData(Mask(6, {4}));
        set->BodyRegionMeshMasks.emplace_back(BodyRegion::Torso, torso);
        set->BodyRegionMeshMasks.emplace_back(BodyRegion::Waist, waist);
        return set;
    }

    // A new avatar from the base body, prepared and showing nothing worn.
    AvatarInstance& NewAvatar(AvatarBuildInfo info = {})
    {
        if (Settings->DefaultBaseMesh() == nullptr)
            BaseBody();
        AvatarInstance* avatar = AvatarInstance::NewInstance(nullptr, "player-1", std::move(info));
        EXPECT_NE(avatar, nullptr);
        return *avatar;
    }

private:
    std::vector<Protos::Gmt::RuvadiGMTProto> m_envelopes;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap;
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap;
    Core::Singleton<IAvatarSettings>::Restore m_settingsSwap;
};

} // namespace Ruvadi::Avatar::Testing
