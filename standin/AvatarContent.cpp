#include "standin/AvatarContent.h"

#include "avatar/AvatarColliders.h"
#include "avatar/AvatarPartMeshMask.h"
#include "avatar/AvatarSettings.h"
#include "avatar/BodyPart.h"
#include "avatar/BodyPartRegionSet.h"
#include "avatar/BodyRegion.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Blit.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "standin/MapActorModels.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Ruvadi::App
{

namespace
{

using Avatar::BodyRegion;
using Engine::Vector3;
using Type = Protos::Gmt::AvPartProto_Type;

// The skeleton: each joint's name, its parent's index (-1 for the child of "Root") and its place in the parent.
struct Joint
{
    const char* Name;
    // Index into kJoints, which has to be lower than the joint's own index: Skeleton looks the
    // parent up among the nodes it has already created.
    int Parent;
    Vector3 Local;
};
// The position in this table is the bone index used by segments, attach points, bind poses and the
// renderers' Bones. Inserting or reordering a row therefore means renumbering the Parent column,
// kPoints, BodySegments and the literal joint numbers in the vest and the chest collider.
constexpr std::array<Joint, 15> kJoints{{
    {"Hips", -1, {0.0f, 0.95f, 0.0f}},
    {"Spine", 0, {0.0f, 0.15f, 0.0f}},
    {"Spine2", 1, {0.0f, 0.2f, 0.0f}},
    {"Neck", 2, {0.0f, 0.25f, 0.0f}},
    {"Head", 3, {0.0f, 0.12f, 0.0f}},
    {"L_UpperArm", 2, {0.25f, 0.18f, 0.0f}},
    {"L_LowerArm", 5, {0.0f, -0.3f, 0.0f}},
    {"L_Hand", 6, {0.0f, -0.26f, 0.0f}},
    {"R_UpperArm", 2, {-0.25f, 0.18f, 0.0f}},
    {"R_LowerArm", 8, {0.0f, -0.3f, 0.0f}},
    {"R_Hand", 9, {0.0f, -0.26f, 0.0f}},
    {"L_UpperLeg", 0, {0.1f, -0.05f, 0.0f}},
    {"L_LowerLeg", 11, {0.0f, -0.42f, 0.0f}},
    {"R_UpperLeg", 0, {-0.1f, -0.05f, 0.0f}},
    {"R_LowerLeg", 13, {0.0f, -0.42f, 0.0f}},
}};

// The attach points: name, joint and place in it.
struct Point
{
    const char* Name;
    int Joint;
    Vector3 Local;
};
// Prop_Head lands at the top of the head box: the Head joint is at height 1.67, plus 0.24 gives
// 1.91, which equals the box's centre 1.79 plus its half height 0.12. Props are modelled around
// these points, so moving one moves what hangs from it.
constexpr std::array<Point, 5> kPoints{{
    {"Prop_Head", 4, {0.0f, 0.24f, 0.0f}},
    {"VFX_Head", 4, {0.0f, 0.1f, 0.0f}},
    {"VFX_Spine2", 2, {0.0f, 0.0f, 0.0f}},
    {"Prop_R_Hand", 10, {0.0f, -0.08f, 0.0f}},
    {"Prop_L_Hand", 7, {0.0f, -0.08f, 0.0f}},
}};

// Sums the local offsets up the parent chain until it meets -1. Plain addition is enough because
// the bind skeleton has neither rotation nor scale. For Head this gives 0.12 + 0.25 + 0.2 + 0.15 +
// 0.95 = 1.67.
Vector3 JointWorld(int joint)
{
    Vector3 world;
    for (int j = joint; j >= 0; j = kJoints[static_cast<std::size_t>(j)].Parent)
        world = world + kJoints[static_cast<std::size_t>(j)].Local;
    return world;
}

// One box of the body: centre and half size in the avatar's space, its joint, region and sub-mesh, and how finely
// each face is cut (n x n squares).
struct Segment
{
    // Measured from the avatar's origin between the feet, not from the joint. The bind pose takes
    // the joint's place out again, so changing a joint's offset moves the pivot but leaves the box
    // where it is at rest.
    Vector3 Centre;
    Vector3 Half;
    int Joint;
    BodyRegion Region;
    // 0 holds the head and neck, 1 the trunk and arms, 2 the legs and feet; BuildBodyModel
    // supplies one material for each.
    int SubMesh;
    // Must be at least 1, since AddBox divides by it. A box yields 12 x n x n triangles, so 5 cuts
    // make 300 and 2 cuts make 48.
    int Cuts;
};
// The shared source for BuildBodyModel and BodyRegions. Both walk it front to back, which is what
// makes a triangle number in a mask mean the same triangle in the mesh. The feet hang on the lower
// leg joints because the skeleton has no foot joint, and their boxes reach further towards -z, the
// way the figure faces.
const std::vector<Segment>& BodySegments()
{
    static const std::vector<Segment> s_segments{
        {{0.0f, 1.79f, 0.0f}, {0.11f, 0.12f, 0.11f}, 4, BodyRegion::Crown, 0, 5},
        {{0.0f, 1.6f, 0.0f}, {0.05f, 0.06f, 0.05f}, 3, BodyRegion::Neck, 0, 3},
        {{0.0f, 1.33f, 0.0f}, {0.17f, 0.18f, 0.1f}, 2, BodyRegion::Torso, 1, 4},
        {{0.0f, 1.12f, 0.0f}, {0.15f, 0.05f, 0.09f}, 1, BodyRegion::Torso, 1, 3},
        {{0.0f, 0.98f, 0.0f}, {0.16f, 0.09f, 0.09f}, 0, BodyRegion::Waist, 1, 3},
        {{0.25f, 1.32f, 0.0f}, {0.05f, 0.15f, 0.05f}, 5, BodyRegion::Biceps, 1, 3},
        {{0.25f, 1.02f, 0.0f}, {0.045f, 0.13f, 0.045f}, 6, BodyRegion::ForearmsUpper, 1, 3},
        {{0.25f, 0.83f, 0.0f}, {0.04f, 0.06f, 0.03f}, 7, BodyRegion::Hands, 1, 2},
        {{-0.25f, 1.32f, 0.0f}, {0.05f, 0.15f, 0.05f}, 8, BodyRegion::Biceps, 1, 3},
        {{-0.25f, 1.02f, 0.0f}, {0.045f, 0.13f, 0.045f}, 9, BodyRegion::ForearmsUpper, 1, 3},
        {{-0.25f, 0.83f, 0.0f}, {0.04f, 0.06f, 0.03f}, 10, BodyRegion::Hands, 1, 2},
        {{0.1f, 0.7f, 0.0f}, {0.07f, 0.2f, 0.07f}, 11, BodyRegion::Thigh, 2, 3},
        {{0.1f, 0.28f, 0.0f}, {0.06f, 0.2f, 0.06f}, 12, BodyRegion::CalvesUpper, 2, 3},
        {{0.1f, 0.04f, -0.04f}, {0.06f, 0.04f, 0.1f}, 12, BodyRegion::Feet, 2, 2},
        {{-0.1f, 0.7f, 0.0f}, {0.07f, 0.2f, 0.07f}, 13, BodyRegion::Thigh, 2, 3},
        {{-0.1f, 0.28f, 0.0f}, {0.06f, 0.2f, 0.06f}, 14, BodyRegion::CalvesUpper, 2, 3},
        {{-0.1f, 0.04f, -0.04f}, {0.06f, 0.04f, 0.1f}, 14, BodyRegion::Feet, 2, 2},
    };
    return s_segments;
}

// Whether a face's corners run counter-clockwise seen from outside (the right-hand rule gives the outward normal).
constexpr bool kOutwardRightHanded = true;

// Boxes gathered into one skinned mesh: every vertex on one joint, texture coordinates at the middle of the
// texture (the parts are plain coloured), triangles per sub-mesh.
class MeshBuilder
{
public:
    // The number of sub-meshes is fixed here; AddBox indexes the lists without a check, so its
    // subMesh has to be below this count.
    explicit MeshBuilder(int subMeshes) : m_triangles(static_cast<std::size_t>(subMeshes)) {}

    // The triangles it added, in the mesh's one list order of its sub-mesh.
    int AddBox(Vector3 centre, Vector3 half, int joint, int subMesh, int cuts)
    {
        // For each face, the axis of its normal followed by the two axes it is cut along. The
        // triples are cyclic (x y z, y z x, z x y), so the second axis crossed with the third
        // points along the positive first one; the winding choice below depends on that.
        static constexpr std::array<std::array<int, 3>, 6> kFaces{
            {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}}};
        auto& triangles = m_triangles[static_cast<std::size_t>(subMesh)];
        const int before = static_cast<int>(triangles.size() / 3);
        for (int face = 0; face < 6; ++face)
        {
            const auto& axes = kFaces[static_cast<std::size_t>(face)];
            const float sign = face % 2 == 0 ? 1.0f : -1.0f;
            // Vertex indices are absolute within the mesh, so the face's first index is noted
            // before its vertices are added. Faces share no vertices, even along box edges,
            // because each needs its own flat normal.
            const auto base = static_cast<std::uint32_t>(m_vertices.size());
            for (int i = 0; i <= cuts; ++i)
                for (int k = 0; k <= cuts; ++k)
                {
                    float p[3];
                    p[axes[0]] = sign;
                    // Maps the step 0..cuts onto -1..1, ends included: with 4 cuts the values are
                    // -1, -0.5, 0, 0.5 and 1. Scaling by the half size then puts the outer
                    // vertices exactly on the box's edges.
                    p[axes[1]] = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(cuts);
                    p[axes[2]] = -1.0f + 2.0f * static_cast<float>(k) / static_cast<float>(cuts);
                    m_vertices.push_back(
                        {centre.x + p[0] * half.x, centre.y + p[1] * half.y, centre.z + p[2] * half.z});
                    float n[3] = {0.0f, 0.0f, 0.0f};
                    n[axes[0]] = sign;
                    m_normals.push_back({n[0], n[1], n[2]});
                    m_uvs.push_back({0.5f, 0.5f});
                    // Full weight on a single joint makes the box move rigidly with it. The index
                    // counts in kJoints order, matching the Bones list that Skeleton returns.
                    Engine::BoneWeight weight;
                    weight.BoneIndex[0] = joint;
                    weight.Weight[0] = 1.0f;
                    m_weights.push_back(weight);
                }
            // A face with n cuts has n + 1 vertices in a row. With 3 cuts the square i = 1, k = 2
            // starts at a = base + 1 x 4 + 2 = base + 6, and its neighbour along the other axis is
            // b = base + 10.
            const auto row = static_cast<std::uint32_t>(cuts + 1);
            for (int i = 0; i < cuts; ++i)
                for (int k = 0; k < cuts; ++k)
                {
                    const std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(k);
                    const std::uint32_t b = a + row;
                    // Wound the same way round as seen from outside on every face.
                    if ((sign > 0.0f) == kOutwardRightHanded)
                        triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
                    else
                        triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
                }
        }
        return static_cast<int>(triangles.size() / 3) - before;
    }

    // Joins the per-sub-mesh lists into one index buffer and records where each begins. The
    // builder's own data is copied and left as it was. Bind poses are written for the whole
    // skeleton, whichever joints the boxes use, so a renderer's Bones must hold all fifteen
    // joints.
    std::shared_ptr<Engine::Mesh> Build(const std::string& name) const
    {
        auto mesh = std::make_shared<Engine::Mesh>(name);
        mesh->SetVertices(m_vertices);
        mesh->SetNormals(m_normals);
        mesh->SetUVs(m_uvs);
        std::vector<std::uint32_t> all;
        std::vector<Engine::SubMeshDescriptor> subMeshes;
        for (const auto& list : m_triangles)
        {
            // Start and length are counted in indices here, whereas SubMeshStart counts in
            // triangles, a third of that. The start has to be read before the list is appended.
            subMeshes.push_back({static_cast<int>(all.size()), static_cast<int>(list.size()), 0, 0});
            all.insert(all.end(), list.begin(), list.end());
        }
        mesh->SetTriangles(std::move(all));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (std::size_t s = 0; s < subMeshes.size(); ++s)
            mesh->SetSubMesh(static_cast<int>(s), subMeshes[s]);
        mesh->SetBoneWeights(m_weights);
        std::vector<Engine::Matrix4x4> bindPoses;
        // The inverse of a joint that is only translated is a translation by its negated place.
        // For Head that is (0, -1.67, 0), which brings avatar-space vertices into the joint's own
        // space.
        for (std::size_t j = 0; j < kJoints.size(); ++j)
            bindPoses.push_back(Engine::Matrix4x4::TRS(Vector3{} - JointWorld(static_cast<int>(j)),
                                                       Engine::Quaternion::Identity(), {1.0f, 1.0f, 1.0f}));
        mesh->SetBindPoses(std::move(bindPoses));
        mesh->UploadMeshData(false); // drawn from its device copy, and kept readable for the part's own copies
        return mesh;
    }

    // Where sub-mesh s starts, in triangles of the whole list.
    [[nodiscard]] int SubMeshStart(int subMesh) const
    {
        int start = 0;
        for (int s = 0; s < subMesh; ++s)
            start += static_cast<int>(m_triangles[static_cast<std::size_t>(s)].size() / 3);
        return start;
    }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Engine::Vector2> m_uvs;
    std::vector<Engine::BoneWeight> m_weights;
    std::vector<std::vector<std::uint32_t>> m_triangles;
};

// A plain character material: a white base texture tinted by "_Color", no mask, the character shader.
std::shared_ptr<Engine::Material> CharacterMaterial(Engine::Runtime& runtime, const std::string& name,
                                                    Engine::Color color)
{
    // Made on the first call and shared by all the materials from this function. White times the
    // tint leaves the tint itself, so "_Color" alone decides how a part looks.
    static const std::shared_ptr<const Engine::Texture2D> s_white = []
    {
        auto texture = std::make_shared<Engine::Texture2D>(64, 64);
        texture->SetName("AvatarWhite");
        texture->SetPixels32(64, 64, std::vector<Engine::Color32>(64U * 64U, Engine::Color32{255, 255, 255, 255}));
        texture->Apply();
        return texture;
    }();
    auto material =
        std::make_shared<Engine::Material>(Engine::Shader::Find(runtime, Engine::AvatarShaders::kCharacter));
    material->SetName(name);
    material->SetTexture("_MainTex", s_white);
    // With no mask, white channel colours and the toggle at zero, the mask colouring adds nothing
    // to the plain tint.
    material->SetTexture("_RGBMask", nullptr);
    material->SetColor("_Color", color);
    for (const char* channel : {"_RColor", "_GColor", "_BColor"})
        material->SetColor(channel, Engine::Color::White());
    material->SetFloat("_RGBToggle", 0.0f);
    return material;
}

// The skeleton copy a skinned model carries: the joints by name under "Root", at their bind places.
std::vector<Engine::Transform*> Skeleton(Engine::Runtime& runtime, Engine::Transform& under)
{
    auto& root = runtime.CreateObject("Root");
    root.GetTransform().SetParent(&under);
    std::vector<Engine::Transform*> joints;
    for (const Joint& joint : kJoints)
    {
        auto& node = runtime.CreateObject(joint.Name);
        // The parent's node already exists at this point because the table lists parents before
        // their children.
        node.GetTransform().SetParent(joint.Parent < 0 ? &root.GetTransform()
                                                       : joints[static_cast<std::size_t>(joint.Parent)]);
        node.GetTransform().LocalPosition = joint.Local;
        joints.push_back(&node.GetTransform());
    }
    return joints;
}

// A factory that makes each model afresh from a template and hands it a simple instance handle (so an attached
// part carries its asset id); copies of the body keep it.
class BuiltModelAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    BuiltModelAssembler(std::shared_ptr<const Engine::ObjectTemplate> model, std::string guid)
        : m_model(std::move(model)), m_guid(std::move(guid))
    {
    }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        // The clone shares the model template, which is const, and copies only the id, so cloning
        // a body does not rebuild any mesh.
        return std::make_shared<BuiltModelAssembler>(m_model, m_guid);
    }

protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int> /*layerOverride*/) override
    {
        // The instance handle goes on the new copy and not on the template, so the id is set again
        // for every instance. The layer override is not used.
        Engine::GameObject& copy = m_model->Instantiate(GetRuntime(), data.Position, data.Rotation, data.Parent);
        auto& instance = copy.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        instance.SetId(m_guid);
        return copy.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
    }

private:
    std::shared_ptr<const Engine::ObjectTemplate> m_model;
    std::string m_guid;
};

// The body's model: the whole figure on its own skeleton copy, one skin material per sub-mesh.
Engine::GameObject& BuildBodyModel(Engine::Runtime& runtime)
{
    auto& model = runtime.CreateObject("BaseBodyModel");
    const auto joints = Skeleton(runtime, model.GetTransform());
    // Three sub-meshes, matching both the SubMesh values of the segments and the three materials
    // set below.
    MeshBuilder builder(3);
    for (const Segment& segment : BodySegments())
        builder.AddBox(segment.Centre, segment.Half, segment.Joint, segment.SubMesh, segment.Cuts);
    auto& geometry = runtime.CreateObject("Body");
    geometry.GetTransform().SetParent(&model.GetTransform());
    auto& renderer = geometry.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(builder.Build("AvatarBody"));
    renderer.Bones = joints;
    renderer.RootBone = joints.front();
    const Engine::Color skin{0.86f, 0.68f, 0.55f, 1.0f};
    // Three separate material objects under one name; "Skin" is also the name in the base body's
    // _materials entry, so the two strings have to change together.
    renderer.SetSharedMaterials({CharacterMaterial(runtime, "Skin", skin), CharacterMaterial(runtime, "Skin", skin),
                                 CharacterMaterial(runtime, "Skin", skin)});
    return model;
}

// One mask of the whole body per region: the triangles of its segments.
std::shared_ptr<Avatar::BodyPartRegionSet> BodyRegions()
{
    // Adds the same boxes as BuildBodyModel, only to count their triangles; the mesh itself is
    // never built here. Adding in another order or with other cuts would make the masks cover the
    // wrong triangles.
    MeshBuilder counter(3);
    std::map<BodyRegion, std::vector<std::pair<int, int>>> ranges; // region -> (first triangle, count)
    // Running triangle count within each sub-mesh, so a box knows its first triangle there. Its
    // place in the whole mesh cannot be worked out until all boxes are in, hence the second pass
    // below.
    std::vector<int> offsets(3, 0);
    std::vector<std::tuple<BodyRegion, int, int, int>> placed; // region, sub-mesh, first within it, count
    for (const Segment& segment : BodySegments())
    {
        const int count = counter.AddBox(segment.Centre, segment.Half, segment.Joint, segment.SubMesh, segment.Cuts);
        placed.emplace_back(segment.Region, segment.SubMesh, offsets[static_cast<std::size_t>(segment.SubMesh)], count);
        offsets[static_cast<std::size_t>(segment.SubMesh)] += count;
    }
    // One past the last sub-mesh gives the total: 408 + 936 + 528 = 1872 triangles, one mask bit
    // for each.
    const int total = counter.SubMeshStart(3);
    auto set = std::make_shared<Avatar::BodyPartRegionSet>("AvatarBodyRegions");
    // Starts at 1, leaving out the region with value 0. A region that no segment belongs to still
    // gets an entry, with all its bits clear.
    for (std::int32_t value = 1; value <= static_cast<std::int32_t>(BodyRegion::Eyebrows); ++value)
    {
        const auto region = static_cast<BodyRegion>(value);
        auto bits = std::make_shared<Avatar::BitArray>(static_cast<std::size_t>(total));
        for (const auto& [owner, subMesh, first, count] : placed)
            if (owner == region)
                for (int t = 0; t < count; ++t)
                    bits->Set(static_cast<std::size_t>(counter.SubMeshStart(subMesh) + first + t), true);
        auto mask = std::make_shared<Avatar::AvatarPartMeshMask>(std::string("AvatarBody_") + std::to_string(value));
        mask->SetMaskData(std::make_shared<const Avatar::MaskData>(Avatar::MaskData{bits}));
        set->BodyRegionMeshMasks.emplace_back(region, std::move(mask));
    }
    return set;
}

// The vest: a skinned shell around the chest and belly, on the body's spine joints, with its own skeleton copy.
Engine::GameObject& BuildVestModel(Engine::Runtime& runtime)
{
    auto& model = runtime.CreateObject("FieldVestModel");
    const auto joints = Skeleton(runtime, model.GetTransform());
    MeshBuilder builder(1);
    // Stands 2 cm outside the chest box at the sides and the front (0.19 against 0.17, 0.12
    // against 0.1), so the body does not show through. The joints 2 and 1 are Spine2 and Spine,
    // the same ones that carry the torso boxes.
    builder.AddBox({0.0f, 1.34f, 0.0f}, {0.19f, 0.2f, 0.12f}, 2, 0, 4);
    builder.AddBox({0.0f, 1.12f, 0.0f}, {0.17f, 0.06f, 0.11f}, 1, 0, 3);
    auto& geometry = runtime.CreateObject("Vest");
    geometry.GetTransform().SetParent(&model.GetTransform());
    auto& renderer = geometry.AddComponent<Engine::SkinnedMeshRenderer>();
    auto mesh = builder.Build("FieldVest");
    // The chest shape pushes the shell out from its middle.
    std::vector<Vector3> chest;
    for (const Vector3& vertex : mesh->Vertices())
        chest.push_back(Vector3{vertex.x * 0.05f, 0.0f, vertex.z * 0.1f});
    mesh->AddBlendShape("Vest.Chest", std::move(chest));
    // Build has uploaded the mesh once already, before the shape was added, so it is uploaded
    // again with it.
    mesh->UploadMeshData(false);
    renderer.SetSharedMesh(std::move(mesh));
    renderer.Bones = joints;
    renderer.RootBone = joints.front();
    renderer.SetSharedMaterials({CharacterMaterial(runtime, "FieldVest", Engine::Color::White())});
    return model;
}

// A held or worn prop: one box drawn as a plain mesh, around its attach point.
Engine::GameObject& BuildProp(Engine::Runtime& runtime, const std::string& name, Vector3 centre, Vector3 half,
                              Engine::Color color)
{
    auto& model = runtime.CreateObject(name);
    MeshBuilder builder(1);
    // The joint number 0 is only a filler: a prop is not skinned and follows the attach point it
    // is parented to. One cut gives the plain box of 12 triangles.
    builder.AddBox(centre, half, 0, 0, 1);
    auto& renderer = model.AddComponent<Engine::MeshRenderer>();
    auto mesh = builder.Build(name);
    // Build always writes weights and bind poses; both are emptied because this mesh is drawn by a
    // MeshRenderer without bones. The upload is repeated after that change.
    mesh->SetBoneWeights({});
    mesh->SetBindPoses({});
    mesh->UploadMeshData(false);
    renderer.SetMesh(std::move(mesh));
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(Engine::Material::kMainColor, color);
    renderer.SetMaterial(std::move(material));
    return model;
}

// A part template object: the body part's record and its factory.
Engine::GameObject& PartObject(Engine::Runtime& runtime, const std::string& address, Type type,
                               Avatar::Mesh::AttachPoint attachAt, Engine::ObjectTemplate::Builder model)
{
    // The template is switched off before its components go on and stays inactive. It holds no
    // geometry itself, as the model is reached through the assembler.
    auto& object = runtime.CreateObject(address);
    object.SetActive(false);
    auto& part = object.AddComponent<Avatar::BodyPart>();
    part._type = type;
    part._attachAt = attachAt;
    // The address doubles as the part's GUID and as the id the assembler stamps on its instances,
    // so a model in the scene can be matched to its part record.
    part._objectGUID = address;
    object.AddComponent<BuiltModelAssembler>(std::make_shared<Engine::ObjectTemplate>(address, std::move(model)),
                                             address);
    return object;
}

void RegisterPart(Engine::Runtime& runtime, std::string_view address, Type type, Avatar::Mesh::AttachPoint attachAt,
                  Engine::ObjectTemplate::Builder model, std::function<void(Avatar::BodyPart&)> configure = {})
{
    // The builder owns a string copy of the address, since the caller's view need not outlive this
    // call. It copies the model function rather than moving it out, so it can run more than once.
    runtime.Content().Register(std::string(address),
                               [address = std::string(address), type, attachAt, model = std::move(model),
                                configure = std::move(configure)](Engine::Runtime& r) -> Engine::GameObject&
                               {
                                   auto& object = PartObject(r, address, type, attachAt, model);
                                   // Calling an empty std::function throws, and the parameter is
                                   // empty by default. The component is known to be there because
                                   // PartObject has just added it.
                                   if (configure)
                                       configure(*object.GetComponent<Avatar::BodyPart>());
                                   return object;
                               });
}

// The base body template: skeleton with attach points, the named-child provider, the animator, the collider info
// and the body's own part object.
Engine::GameObject& BuildBaseBody(Engine::Runtime& runtime)
{
    auto& body = runtime.CreateObject("AvatarBaseBody");
    // The settings keep a bare pointer to this object, so it has to survive scene loads.
    runtime.DontDestroyOnLoad(body);
    body.SetActive(false);
    body.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    body.AddComponent<Engine::Animator>();
    const auto joints = Skeleton(runtime, body.GetTransform());
    for (const Point& point : kPoints)
    {
        auto& node = runtime.CreateObject(point.Name);
        node.GetTransform().SetParent(joints[static_cast<std::size_t>(point.Joint)]);
        node.GetTransform().LocalPosition = point.Local;
    }
    auto& chest = runtime.CreateObject("ChestCollider");
    chest.GetTransform().SetParent(joints[2]);
    chest.AddComponent<Engine::CapsuleCollider>();
    auto& colliders = body.AddComponent<Avatar::AvatarColliderInfo>();
    // The path runs from the body's own transform and must spell the names created by Skeleton and
    // the collider object above. Renaming a joint on the way, or moving the collider off joint 2,
    // calls for a new path.
    colliders.AvatarColliders.push_back(
        {Avatar::AvatarCollider::Spine3_Bind, {}, "Root/Hips/Spine/Spine2/ChestCollider"});

    auto& geometry = runtime.CreateObject("BodyGeometry");
    geometry.GetTransform().SetParent(&body.GetTransform());
    auto& part = geometry.AddComponent<Avatar::BodyPart>();
    part._type = Type::TESTING;
    part._objectGUID = "AvatarBaseBody";
    part._materials = {{Protos::Gmt::AvColorProto_Category::SKIN, "Skin", "_Color", 0}};
    // The masks number the triangles of the mesh that BuildBodyModel makes, so this set belongs
    // with that model and no other.
    part.BodyPartRegionSet = BodyRegions();
    geometry.AddComponent<BuiltModelAssembler>(
        std::make_shared<Engine::ObjectTemplate>("AvatarBaseBodyModel", &BuildBodyModel), "AvatarBaseBody");
    return body;
}

} // namespace

std::vector<std::string_view> AvatarContent::PartAddresses()
{
    // Lists the part templates only, not the base body or the bake materials. A part added in
    // Register has to be added here by hand, and the spelled-out shirt address must match the one
    // used there and in the fallbacks.
    return {kVestAddress,      kCapAddress,       kGogglesAddress,      kSwordAddress,
            kHairBlankAddress, kHeadBlankAddress, "AvPart_DefaultShirt"};
}

void AvatarContent::Register(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    RegisterPart(runtime, kVestAddress, Type::UPPER_BODY, Avatar::Mesh::AttachPoint::None, &BuildVestModel,
                 [](Avatar::BodyPart& part)
                 {
                     // The names are links into BuildVestModel: "FieldVest" is its material and
                     // "Vest.Chest" its blend shape.
                     part._materials = {{Protos::Gmt::AvColorProto_Category::PART, "FieldVest", "_Color", 0}};
                     part._blendShapes = {{Protos::Gmt::BlendShape::CHEST, "Vest.Chest"}};
                     part.Regions = {{BodyRegion::Torso, {{true}}, false, Avatar::RegionData::Side::Both}};
                 });
    // The cap's peak and the goggles' strap both sit on the forehead's first layer: wearing one takes the other
    // off. The body's forehead stays drawn under either.
    const auto forehead = [](Avatar::BodyPart& part)
    {
        part.Regions = {{BodyRegion::Forehead, {{true}}, true, Avatar::RegionData::Side::Both}};
    };
    RegisterPart(
        runtime, kCapAddress, Type::HEAD, Avatar::Mesh::AttachPoint::Prop_Head,
        [](Engine::Runtime& r) -> Engine::GameObject&
        {
            return BuildProp(r, "FieldCapModel", {0.0f, 0.0f, 0.0f}, {0.125f, 0.045f, 0.125f},
                             Engine::Color{0.25f, 0.3f, 0.2f, 1.0f});
        },
        forehead);
    // A band of dark lenses across the eyes, in front of the face (the figure looks down -z).
    RegisterPart(
        runtime, kGogglesAddress, Type::OPTICS, Avatar::Mesh::AttachPoint::Prop_Head,
        [](Engine::Runtime& r) -> Engine::GameObject&
        {
            // Relative to Prop_Head at height 1.91, the lenses sit at 1.78. In depth they span
            // -0.130 to -0.106, so they straddle the head's front face at -0.11 instead of
            // floating before it.
            return BuildProp(r, "FieldGogglesModel", {0.0f, -0.13f, -0.118f}, {0.1f, 0.025f, 0.012f},
                             Engine::Color{0.12f, 0.14f, 0.18f, 1.0f});
        },
        forehead);
    RegisterPart(runtime, kSwordAddress, Type::MELEE_WEAPON, Avatar::Mesh::AttachPoint::Prop_R_Hand,
                 [](Engine::Runtime& r) -> Engine::GameObject&
                 {
                     // The blade's box reaches from the attach point straight down for 0.6 m:
                     // centre -0.3, half length 0.3.
                     return BuildProp(r, "TrainingSwordModel", {0.0f, -0.3f, -0.06f}, {0.015f, 0.3f, 0.02f},
                                      Engine::Color{0.75f, 0.75f, 0.8f, 1.0f});
                 });
    // The remove assets of the hair and of the head: loaded with their lists, never made.
    for (const std::string_view address : {kHairBlankAddress, kHeadBlankAddress})
        content.Register(std::string(address),
                         [address](Engine::Runtime& r) -> Engine::GameObject&
                         {
                             // An empty inactive object with neither a BodyPart nor an assembler,
                             // so there is nothing on it to build a model from.
                             auto& object = r.CreateObject(std::string(address));
                             object.SetActive(false);
                             return object;
                         });
    // The default part of each type a part may fall back to: a plain shirt for the upper body, a cap for the head.
    RegisterPart(runtime, "AvPart_DefaultShirt", Type::UPPER_BODY, Avatar::Mesh::AttachPoint::None, &BuildVestModel,
                 [](Avatar::BodyPart& part) {
                     part.Regions = {{BodyRegion::Torso, {{true}}, false, Avatar::RegionData::Side::Both}};
                 });

    // The two bake materials are registered as finished objects and not as builders, so both
    // shaders are looked up during this call.
    auto conversion =
        std::make_shared<Engine::Material>(Engine::Shader::Find(runtime, Engine::AvatarShaders::kAvatarToCharacter));
    conversion->SetName(std::string(kConversionMaterial));
    content.Register(std::string(kConversionMaterial), conversion);
    auto generation =
        std::make_shared<Engine::Material>(Engine::Shader::Find(runtime, Engine::AvatarShaders::kGenerateTexture));
    generation->SetName(std::string(kGenerateMaterial));
    content.Register(std::string(kGenerateMaterial), generation);

    auto settings = std::make_shared<Avatar::AvatarSettings>();
    settings->_defaultBaseMesh = &BuildBaseBody(runtime);
    // Both addresses are registered above; a fallback for another type needs its part registered
    // as well.
    settings->_fallbacks = {{Type::UPPER_BODY, {{"AvPart_DefaultShirt", ""}}},
                            {Type::HEAD, {{std::string(kCapAddress), ""}}}};
    // Published last, when the base body and the fallbacks are filled in, so whoever reads the
    // settings finds them complete.
    Core::Singleton<Avatar::IAvatarSettings>::Set(std::move(settings));
}

} // namespace Ruvadi::App
