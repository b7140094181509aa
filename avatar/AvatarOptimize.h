#pragma once
// Bakes an assembled avatar into one skinned mesh and one material per texture atlas: every part material is
// rendered, tints applied, into 1024 x 1024 atlases (with matching MROH and emission atlases), every part mesh is
// baked in the bind pose into one mesh per atlas whose texture coordinates point into it, bound to the avatar's
// skeleton, and the baked objects are handed to the avatar instance. Everything runs on the main thread within one
// call; the avatar manager starts at most one bake a frame.
//
//     AvatarOptimize::OptimizeAvatar(conversion, generation, characterShader, avatar);

#include "avatar/TransformPose.h"
#include "core/LogGroup.h"
#include "engine/Color.h"
#include "engine/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Material;
class Mesh;
class Runtime;
class Shader;
class SkinnedMeshRenderer;
class Texture2D;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class AvatarInstance;

class AvatarOptimize
{
public:
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.optimize", Core::LogLevel::Error);
    static constexpr int kAtlasTextureSize = 1024;
    // The side of the slot of a material without any of the three textures.
    static constexpr int kEmptySlotSize = 16;

    enum class TextureType : std::int32_t
    {
        Albeido = 0,
        Mroh = 1,
        Emissive = 2,
    };

    // The material texture property of each texture type.
    [[nodiscard]] static std::string_view MapName(TextureType type);

    struct RectInt
    {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
        friend bool operator==(const RectInt&, const RectInt&) = default;
    };

    // One material's place in an atlas.
    struct AtlasTexture
    {
        int MaterialIndex = 0;
        RectInt Bound;
    };
    // What one atlas holds, in placement order.
    struct AtlasDef
    {
        std::vector<AtlasTexture> AtlasTextures;
    };

    struct MaterialBakeResult
    {
        std::vector<std::shared_ptr<Engine::Material>> CreatedMaterials; // one per atlas
        // Material index -> atlas index, in insertion order.
        std::vector<std::pair<int, int>> MaterialRemap;
        std::vector<AtlasDef> AtlasDefs;
        // The atlas textures the created materials hold, kept alive with them.
        std::vector<std::shared_ptr<Engine::Texture2D>> AtlasTextures;
    };

    struct MeshBakeResult
    {
        // Per atlas, the renderers its baked object replaces.
        std::vector<std::vector<Engine::SkinnedMeshRenderer*>> ReplaceObjects;
        // One baked object per atlas (owned by the scene until the avatar discards them).
        std::vector<Engine::GameObject*> FinalObjects;
        // The baked meshes, one per atlas, held by their renderers.
        std::vector<std::shared_ptr<Engine::Mesh>> BakedMeshes;
    };

    struct OptimizationJob
    {
        // The runtime the bake draws and creates its objects in (the target's).
        Engine::Runtime* Runtime = nullptr;
        AvatarInstance* Target = nullptr;
        Engine::Transform* Root = nullptr;
        // The recorded bind pose of every joint.
        std::map<Engine::Transform*, TransformPose> TPoseValues;
        std::vector<Engine::SkinnedMeshRenderer*> Renderers;
        // Entry k is renderer k's material copy.
        std::vector<std::shared_ptr<Engine::Material>> RendererMaterials;
        std::shared_ptr<Engine::Material> ConvMaterial;
        std::shared_ptr<Engine::Material> GenTextureMtrl;
        std::shared_ptr<const Engine::Shader> CharacterShader;
        MaterialBakeResult MaterialResult;
        MeshBakeResult MeshResult;
        TransformRestoreData RestoreData;
        // The avatar's own object's transform, which the mesh step detaches and resets; may be null.
        Engine::Transform* AvatarTransform = nullptr;
        std::function<void()> enableAnim;
        std::function<void()> disableAnim;
    };

    AvatarOptimize() = delete;

    // The whole bake of the avatar: its job (AvatarInstance::CreateOptimizationJob), the material and mesh steps,
    // and the hand-off of the baked objects (AvatarInstance::SetToOptimized).
    static void OptimizeAvatar(std::shared_ptr<Engine::Material> convMtrl,
                               std::shared_ptr<Engine::Material> genTextureMtrl,
                               std::shared_ptr<const Engine::Shader> characterShader, AvatarInstance& target);

    static void ExecuteMaterialJob(OptimizationJob& job);
    static void ExecuteMeshJob(OptimizationJob& job);
    static void PrepareMeshJob(OptimizationJob& job);
    static void PerformMeshBake(OptimizationJob& job);
    static void RestoreAfterMeshJob(OptimizationJob& job);

    // A type is required when at least one material has a texture at its property.
    [[nodiscard]] static std::set<TextureType>
    GetRequiredTextureTypes(const std::vector<std::shared_ptr<Engine::Material>>& materials);
    // The material whose size places it: its "_MainTex", else "_MROMap", else "_EmissionMap"; none without them.
    [[nodiscard]] static std::shared_ptr<const Engine::Texture2D> GetMtrlTexture(const Engine::Material& material);
    // One entry per material, at (0, 0) with its texture's size (16 x 16 without one), sorted widest first, equal
    // widths in material order.
    [[nodiscard]] static std::vector<AtlasTexture>
    GetAtlasTextures(const std::vector<std::shared_ptr<Engine::Material>>& materials);
    // The greedy placement of the sorted entries into as few atlases as it allows.
    [[nodiscard]] static std::vector<AtlasDef>
    GetAtlasLayouts(const std::vector<std::shared_ptr<Engine::Material>>& materials);
    // Places the rectangle in the atlas (an empty atlas takes it at (0, 0)); false, the rectangle unchanged, when
    // no candidate above or to the right of a placed texture fits.
    [[nodiscard]] static bool FindAtlasSpace(const std::vector<AtlasTexture>& atlas, RectInt& rect);
    [[nodiscard]] static bool IsFreeSpace(const std::vector<AtlasTexture>& atlas, const RectInt& rect);

    // The eligibility of one part renderer for the bake (RendererData::CanOptimize): a renderer with exactly one
    // material, of the character shader, and a loaded triangle list that is not empty (its index count; 0 when none
    // is loaded). Each refusal but the cosmic shader's is logged with the renderer's name.
    [[nodiscard]] static bool CanOptimizeRenderer(const Engine::SkinnedMeshRenderer* renderer,
                                                  std::size_t loadedTriangleIndices);

    // One character material per atlas with its atlas textures (the base colour, MROH and emission atlases of the
    // required types), every material's textures baked into its slot; remap gets material index -> atlas index.
    [[nodiscard]] static std::vector<std::shared_ptr<Engine::Material>> CreateCharacterMtrl(
        Engine::Runtime& runtime, const std::vector<std::shared_ptr<Engine::Material>>& materials,
        std::vector<std::pair<int, int>>& remap, std::vector<AtlasDef>& atlasList, const Engine::Material& convMtrl,
        const Engine::Material& genTextureMtrl, std::shared_ptr<const Engine::Shader> characterShader,
        const std::set<TextureType>& requiredTypes, std::vector<std::shared_ptr<Engine::Texture2D>>& atlasTextures);
    // Renders the material's tinted base colour through the conversion material into its slot of the atlas, at
    // the slot's width and height.
    static void BakeToMainTexture(Engine::Runtime& runtime, const Engine::Material& material, Engine::Texture2D& atlas,
                                  const RectInt& rect, Engine::Material& convMtrl);
    // Copies src through the generation material into dst's slot, scaled to the slot's size (its own size when it
    // fits, as every texture of 1024 or less does).
    static void CreateAtlasTexture(Engine::Runtime& runtime, std::shared_ptr<const Engine::Texture2D> src,
                                   Engine::Texture2D& dst, const RectInt& slot, Engine::Material& genTextureMtrl);
    // Every pixel set to the colour, then uploaded with its mip levels.
    static void ColorizeTexture(Engine::Texture2D& texture, Engine::Color color);
    // The renderers, posed as they are (the bind pose during the mesh step), in one mesh with texture coordinates
    // moved into their slots and bone weights against the combined bone list (root first when no renderer lists
    // it), which bones and bindPoses receive.
    [[nodiscard]] static std::shared_ptr<Engine::Mesh>
    BakeMeshes(const std::vector<Engine::SkinnedMeshRenderer*>& renderers, std::vector<Engine::Transform*>& bones,
               const std::vector<RectInt>& rects, Engine::Transform* root);

    // ((a mod m) + m) mod m with the remainder taking the dividend's sign: always in [0, m).
    [[nodiscard]] static float mod(float a, float m);
    [[nodiscard]] static Engine::Vector2 mod(Engine::Vector2 a, float m);
    // A texture coordinate of a part mesh moved into its slot of the atlas.
    [[nodiscard]] static Engine::Vector2 RemapUV(Engine::Vector2 uv, const RectInt& slot);
};

} // namespace Ruvadi::Avatar
