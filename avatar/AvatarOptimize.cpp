/*
 * Packs the textures of an avatar's part materials into shared atlases and merges the matching
 * part meshes into one skinned mesh per atlas. The material step lays out the slots, bakes into
 * them and stores materials, slots and a material-to-atlas map in the job. The mesh step reads
 * that result, so it has to run second; it moves each part's texture coordinates into the slot its
 * material received. Material index k and renderer index k mean the same part throughout, and
 * atlas index i ties together layout, created material and baked object.
 */
#include "avatar/AvatarOptimize.h"

#include "engine/Blit.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Rect.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Ruvadi::Avatar
{

namespace
{

// These three properties are read from the part materials and written under the same names on the
// created atlas materials.
constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kMroMap = "_MROMap";
constexpr std::string_view kEmissionMap = "_EmissionMap";
// Conversion-material texture property <- avatar-material texture property, in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kPropsTex = {{
    {"_BaseTex", "_MainTex"},
    {"_RGBMask", "_RGBMask"},
}};
// Tints and the toggle have the same name on the part material and on the conversion material, so
// one name serves for reading and writing.
constexpr std::array<std::string_view, 4> kPropsCol = {"_Color", "_RColor", "_GColor", "_BColor"};
constexpr std::array<std::string_view, 1> kPropsFloat = {"_RGBToggle"};
// Input of the generation material. ExecuteMaterialJob clears it by this name after the bake, so
// it must match what CreateAtlasTexture sets.
constexpr std::string_view kGenBaseTex = "_BaseTex";

// An explicitly set runtime wins; otherwise the one owning the root's object is used. Null when
// the job has neither, which both job steps check before drawing or creating anything.
Engine::Runtime* RuntimeOf(const AvatarOptimize::OptimizationJob& job)
{
    if (job.Runtime != nullptr)
        return job.Runtime;
    if (job.Root != nullptr)
        return &job.Root->Owner().GetRuntime();
    return nullptr;
}

// Linear search in which the first matching entry wins. The answer for an unmapped material is -1,
// which equals no atlas index, so PerformMeshBake skips such a slot without a separate test.
int AtlasOf(const std::vector<std::pair<int, int>>& remap, int materialIndex)
{
    for (const auto& [material, atlas] : remap)
    {
        if (material == materialIndex)
            return atlas;
    }
    return -1;
}

// Creates one square atlas. The linear flag is true for the MROH atlas, which holds surface data,
// and false for base colour and emission, which hold colours.
std::shared_ptr<Engine::Texture2D> NewAtlas(const char* name, Engine::TextureFormat format, bool linear)
{
    auto atlas = std::make_shared<Engine::Texture2D>(AvatarOptimize::kAtlasTextureSize,
                                                     AvatarOptimize::kAtlasTextureSize, format, false, linear);
    atlas->SetName(name);
    return atlas;
}

} // namespace

std::string_view AvatarOptimize::MapName(TextureType type)
{
    switch (type)
    {
    case TextureType::Albeido:
        return kMainTex;
    case TextureType::Mroh:
        return kMroMap;
    case TextureType::Emissive:
        return kEmissionMap;
    }
    // Reached by a value outside the enumeration; the answer is then an empty view.
    return {};
}

// The checks run from cheap and structural to specific, and each relies on the ones before: the
// renderer must exist before its name is read, and the material list must not be empty before its
// front is taken.
bool AvatarOptimize::CanOptimizeRenderer(const Engine::SkinnedMeshRenderer* renderer, std::size_t loadedTriangleIndices)
{
    if (renderer == nullptr)
    {
        s_log.Error("Cannot check if material is valid; Skinned Mesh Renderer not set.");
        return false;
    }
    const std::string& name = renderer->Owner().Name();
    const auto& materials = renderer->SharedMaterials();
    if (materials.empty())
    {
        s_log.Warning("No materials are have been added to mesh renderer {0}", name);
        return false;
    }
    if (loadedTriangleIndices == 0)
    {
        s_log.Warning("Unable to cache MeshData! {0}", name);
        return false;
    }
    const Engine::Material* material = materials.front().get();
    if (material == nullptr)
    {
        s_log.Warning("Material is null on mesh renderer {0}", name);
        return false;
    }
    const Engine::Shader* shader = material->GetShader();
    if (shader == nullptr)
    {
        s_log.Error("Shader on material {0} does not exist on part {1}", material->Name(), name);
        return false;
    }
    // A cosmic part is an expected case rather than an error, so it is refused without a log
    // entry.
    if (shader->Name() == Engine::AvatarShaders::kCosmic)
        return false;
    if (shader->Name() != Engine::AvatarShaders::kCharacter)
    {
        s_log.Error("Wrong shader type for material {0}, shader {1}", material->Name(), shader->Name());
        return false;
    }
    // The job holds one material per renderer, and a material gets one slot, so a renderer with a
    // second material could not be expressed in the layout.
    if (materials.size() >= 2)
    {
        s_log.Warning("Two or more materials are not supported for optimization {0}", name);
        return false;
    }
    return true;
}

// Collects the output in a local result and moves it into the job at the end. When an input is
// missing, MaterialResult stays as it was; if that is its empty default, PerformMeshBake then has
// no atlas to loop over.
void AvatarOptimize::ExecuteMaterialJob(OptimizationJob& job)
{
    Engine::Runtime* runtime = RuntimeOf(job);
    if (runtime == nullptr || job.ConvMaterial == nullptr || job.GenTextureMtrl == nullptr)
    {
        s_log.Error("Cannot bake materials: the job has no runtime or lacks its conversion or generation material");
        return;
    }
    // The copied list shares ownership of the part materials, so they outlive the bake even if the
    // job's own list changes.
    const std::vector<std::shared_ptr<Engine::Material>> materials = job.RendererMaterials;
    const std::set<TextureType> required = GetRequiredTextureTypes(materials);
    MaterialBakeResult result;
    result.CreatedMaterials =
        CreateCharacterMtrl(*runtime, materials, result.MaterialRemap, result.AtlasDefs, *job.ConvMaterial,
                            *job.GenTextureMtrl, job.CharacterShader, required, result.AtlasTextures);
    // The content materials are shared by every bake: they must not keep the last part's textures alive.
    for (const auto& [target, source] : kPropsTex)
        job.ConvMaterial->SetTexture(target, nullptr);
    job.GenTextureMtrl->SetTexture(kGenBaseTex, nullptr);
    job.MaterialResult = std::move(result);
}

// The answer covers the whole avatar, not one atlas: a single part with an emission map gives each
// created atlas material an emission atlas, including an atlas in which no slot has such a map.
std::set<AvatarOptimize::TextureType>
AvatarOptimize::GetRequiredTextureTypes(const std::vector<std::shared_ptr<Engine::Material>>& materials)
{
    std::set<TextureType> required;
    for (const TextureType type : {TextureType::Albeido, TextureType::Mroh, TextureType::Emissive})
    {
        for (const auto& material : materials)
        {
            if (material != nullptr && material->GetTexture(MapName(type)) != nullptr)
            {
                required.insert(type);
                break;
            }
        }
    }
    return required;
}

// A material's maps share one slot, so one texture coordinate remap serves them all. The first
// texture found fixes the slot size: with a 512 wide main texture and a 256 wide MROH map, the
// MROH map is stretched to 512.
std::shared_ptr<const Engine::Texture2D> AvatarOptimize::GetMtrlTexture(const Engine::Material& material)
{
    for (const std::string_view property : {kMainTex, kMroMap, kEmissionMap})
    {
        if (auto texture = material.GetTexture(property))
            return texture;
    }
    return nullptr;
}

std::vector<AvatarOptimize::AtlasTexture>
AvatarOptimize::GetAtlasTextures(const std::vector<std::shared_ptr<Engine::Material>>& materials)
{
    std::vector<AtlasTexture> entries;
    entries.reserve(materials.size());
    for (std::size_t k = 0; k < materials.size(); ++k)
    {
        AtlasTexture entry;
        entry.MaterialIndex = static_cast<int>(k);
        // A part without a usable texture still needs a slot, because its tint is baked there and
        // its mesh needs an area of the atlas to point to.
        entry.Bound = {0, 0, kEmptySlotSize, kEmptySlotSize};
        const auto texture = materials[k] != nullptr ? GetMtrlTexture(*materials[k]) : nullptr;
        if (texture != nullptr && texture->Width() > 0 && texture->Height() > 0)
        {
            int width = texture->Width();
            int height = texture->Height();
            if (width > kAtlasTextureSize || height > kAtlasTextureSize)
            {
                // Larger than an atlas: the largest slot of its proportions that fits one.
                const double scale = static_cast<double>(kAtlasTextureSize) / std::max(width, height);
                // Rounding down keeps the slot inside the atlas, and the lower bound of 1 keeps
                // thin textures from vanishing. 2048 x 1024 becomes 1024 x 512; 4096 x 2 would
                // scale to a height of 0.5, which floors to 0 and is raised to 1.
                const int scaledWidth = std::max(1, static_cast<int>(std::floor(width * scale)));
                const int scaledHeight = std::max(1, static_cast<int>(std::floor(height * scale)));
                s_log.Warning("Texture {0} of material {1} is {2} x {3}, larger than the atlas: scaled to {4} x {5}",
                              texture->Name(), materials[k]->Name(), width, height, scaledWidth, scaledHeight);
                width = scaledWidth;
                height = scaledHeight;
            }
            entry.Bound = {0, 0, width, height};
        }
        // Widest first; equal widths keep material order.
        auto narrower =
            std::find_if(entries.begin(), entries.end(),
                         [&](const AtlasTexture& placed) { return placed.Bound.Width < entry.Bound.Width; });
        // Inserting before the first strictly narrower entry keeps the sort stable. Widths 256,
        // 512, 256 for materials 0, 1, 2 end up in the order 1, 0, 2. MaterialIndex preserves the
        // link to the material after this reordering.
        entries.insert(narrower, entry);
    }
    return entries;
}

std::vector<AvatarOptimize::AtlasDef>
AvatarOptimize::GetAtlasLayouts(const std::vector<std::shared_ptr<Engine::Material>>& materials)
{
    // Starts with one empty atlas, which accepts the first entry at (0, 0). With no materials the
    // result is still this one empty atlas, so the list is never empty.
    std::vector<AtlasDef> atlases(1);
    for (AtlasTexture entry : GetAtlasTextures(materials))
    {
        bool placed = false;
        // Earlier atlases are tried first, so a small late entry can fill a gap left in atlas 0
        // even when later atlases exist. With five 512 x 512 textures, four land at (0, 0), (0,
        // 512), (512, 0) and (512, 512), and the fifth opens a second atlas.
        for (AtlasDef& atlas : atlases)
        {
            // Works on a copy, so the entry takes a position only once a place has been found.
            RectInt rect = entry.Bound;
            if (FindAtlasSpace(atlas.AtlasTextures, rect))
            {
                entry.Bound = rect;
                atlas.AtlasTextures.push_back(entry);
                placed = true;
                break;
            }
        }
        if (!placed)
        {
            // GetAtlasTextures limits each side to the atlas size, so an entry always fits a new
            // atlas at the origin.
            entry.Bound.X = 0;
            entry.Bound.Y = 0;
            atlases.push_back(AtlasDef{{entry}});
        }
    }
    return atlases;
}

// Tries two positions per placed texture, in placement order: directly above it, then directly to
// its right. The first one inside the atlas and free of overlap is taken, so the result depends on
// the order in which entries arrive.
bool AvatarOptimize::FindAtlasSpace(const std::vector<AtlasTexture>& atlas, RectInt& rect)
{
    if (atlas.empty())
        return true;
    for (const AtlasTexture& placed : atlas)
    {
        const RectInt& p = placed.Bound;
        const RectInt candidates[] = {
            {p.X, p.Y + p.Height, rect.Width, rect.Height},
            {p.X + p.Width, p.Y, rect.Width, rect.Height},
        };
        for (const RectInt& candidate : candidates)
        {
            if (candidate.X + candidate.Width <= kAtlasTextureSize &&
                candidate.Y + candidate.Height <= kAtlasTextureSize && IsFreeSpace(atlas, candidate))
            {
                rect = candidate;
                return true;
            }
        }
    }
    return false;
}

// Two rectangles overlap when their ranges cross on both axes. The comparisons are strict, so
// touching edges count as free: a slot at X 512 may sit beside one that spans 0 to 512.
bool AvatarOptimize::IsFreeSpace(const std::vector<AtlasTexture>& atlas, const RectInt& rect)
{
    return std::none_of(atlas.begin(), atlas.end(),
                        [&](const AtlasTexture& placed)
                        {
                            const RectInt& b = placed.Bound;
                            return rect.X < b.X + b.Width && rect.X + rect.Width > b.X && rect.Y < b.Y + b.Height &&
                                   rect.Y + rect.Height > b.Y;
                        });
}

std::vector<std::shared_ptr<Engine::Material>> AvatarOptimize::CreateCharacterMtrl(
    Engine::Runtime& runtime, const std::vector<std::shared_ptr<Engine::Material>>& materials,
    std::vector<std::pair<int, int>>& remap, std::vector<AtlasDef>& atlasList, const Engine::Material& convMtrl,
    const Engine::Material& genTextureMtrl, std::shared_ptr<const Engine::Shader> characterShader,
    const std::set<TextureType>& requiredTypes, std::vector<std::shared_ptr<Engine::Texture2D>>& atlasTextures)
{
    // The content materials are the caller's; the bake sets their inputs per slot.
    auto& conv = const_cast<Engine::Material&>(convMtrl);
    auto& gen = const_cast<Engine::Material&>(genTextureMtrl);
    std::vector<std::shared_ptr<Engine::Material>> created;
    // The remap is rebuilt and the atlas list replaced, while atlasTextures is only appended to;
    // the caller passes an empty list if it wants this bake's textures alone.
    remap.clear();
    atlasList = GetAtlasLayouts(materials);
    for (std::size_t i = 0; i < atlasList.size(); ++i)
    {
        auto material = std::make_shared<Engine::Material>(characterShader);
        // Created once per atlas in atlas order, so entry i belongs to atlas i; PerformMeshBake
        // picks the material by that index.
        created.push_back(material);
        std::shared_ptr<Engine::Texture2D> base;
        std::shared_ptr<Engine::Texture2D> mroh;
        std::shared_ptr<Engine::Texture2D> emissive;
        if (requiredTypes.contains(TextureType::Albeido))
            base =
                NewAtlas("AvatarOptimize_CreateCharacterMtrl_finalBaseTexture", Engine::TextureFormat::RGBA32, false);
        if (requiredTypes.contains(TextureType::Mroh))
            mroh = NewAtlas("AvatarOptimize_CreateCharacterMtrl_finalMrohTexture", Engine::TextureFormat::RGB24, true);
        if (requiredTypes.contains(TextureType::Emissive))
        {
            emissive = NewAtlas("AvatarOptimize_CreateCharacterMtrl_finalEmissiveTexture",
                                Engine::TextureFormat::RGBA32, false);
            // Opaque black means no emission. Slots whose material lacks an emission map are not
            // written below and keep this fill, so those parts do not glow.
            ColorizeTexture(*emissive, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        }
        for (const AtlasTexture& slot : atlasList[i].AtlasTextures)
        {
            // Recorded before the null check, so a part with a null material keeps its slot and
            // its mesh still joins this atlas.
            remap.emplace_back(slot.MaterialIndex, static_cast<int>(i));
            const auto& source = materials[static_cast<std::size_t>(slot.MaterialIndex)];
            if (source == nullptr)
                continue;
            if (base != nullptr)
                BakeToMainTexture(runtime, *source, *base, slot.Bound, conv);
            if (mroh != nullptr)
            {
                if (auto texture = source->GetTexture(kMroMap))
                    CreateAtlasTexture(runtime, std::move(texture), *mroh, slot.Bound, gen);
            }
            if (emissive != nullptr)
            {
                if (auto texture = source->GetTexture(kEmissionMap))
                    CreateAtlasTexture(runtime, std::move(texture), *emissive, slot.Bound, gen);
            }
        }
        if (base != nullptr)
        {
            // Compression happens once, after the last slot of this atlas has been written,
            // because the slots are filled one at a time by reading pixels back.
            base->Compress(false);
            material->SetTexture(kMainTex, base);
            atlasTextures.push_back(base);
        }
        else
        {
            // The material is still finished and returned without a main texture, so the count of
            // materials keeps matching the count of atlases.
            s_log.Error("No base Albedo Texture");
        }
        // Either texture may be null here when no part needs that type; the property is then set
        // to null.
        material->SetTexture(kMroMap, mroh);
        material->SetTexture(kEmissionMap, emissive);
        for (const auto& texture : {mroh, emissive})
        {
            if (texture != nullptr)
            {
                texture->Compress(false);
                atlasTextures.push_back(texture);
            }
        }
        material->SetName("OptimizedBody");
    }
    return created;
}

void AvatarOptimize::BakeToMainTexture(Engine::Runtime& runtime, const Engine::Material& material,
                                       Engine::Texture2D& atlas, const RectInt& rect, Engine::Material& convMtrl)
{
    // Loads the conversion material with this part's inputs. It is shared by all slots, so the
    // inputs have to be set before each blit.
    for (const auto& [target, source] : kPropsTex)
    {
        if (material.HasProperty(source))
            convMtrl.SetTexture(target, material.GetTexture(source));
        else
            s_log.Error("Material {0} is not configured to use the PBR_Character shader.", material.Name());
    }
    for (const std::string_view name : kPropsCol)
    {
        if (material.HasProperty(name))
            convMtrl.SetColor(name, material.GetColor(name));
        else
            s_log.Error("Material {0} is not configured to use the PBR_Character shader.", material.Name());
    }
    for (const std::string_view name : kPropsFloat)
    {
        if (material.HasProperty(name))
            convMtrl.SetFloat(name, material.GetFloat(name));
        else
            s_log.Error("Material {0} is not configured to use the PBR_Character shader.", material.Name());
    }
    // The slot's own width and height: a non-square texture keeps its proportions and its neighbours.
    Engine::RenderTexture target(rect.Width, rect.Height, 0, Engine::RenderTextureFormat::ARGB32);
    target.SetName("AvatarOptimized");
    // No source texture is passed, since the conversion material takes its inputs from the
    // properties set above. If the blit fails, the slot keeps its earlier pixels.
    if (Engine::Graphics::Blit(runtime, static_cast<const Engine::Texture2D*>(nullptr), target, convMtrl))
    {
        // Reads the whole render target and writes it at the slot's corner. Target and slot have
        // equal sizes, so neighbouring slots are untouched.
        atlas.ReadPixels(target,
                         Engine::Rect{0.0f, 0.0f, static_cast<float>(rect.Width), static_cast<float>(rect.Height)},
                         rect.X, rect.Y);
        atlas.Apply();
    }
    target.Release();
}

void AvatarOptimize::CreateAtlasTexture(Engine::Runtime& runtime, std::shared_ptr<const Engine::Texture2D> src,
                                        Engine::Texture2D& dst, const RectInt& slot, Engine::Material& genTextureMtrl)
{
    if (src == nullptr)
        return;
    Engine::RenderTexture target(slot.Width, slot.Height, 0, Engine::RenderTextureFormat::ARGB32);
    target.SetName("OptimizedAvatarAtlasTexture");
    // The raw pointer must be taken before src is moved into the material, since src is null
    // afterwards. The material then keeps the texture alive during the blit.
    const Engine::Texture2D* source = src.get();
    genTextureMtrl.SetTexture(kGenBaseTex, std::move(src));
    if (Engine::Graphics::Blit(runtime, source, target, genTextureMtrl))
    {
        dst.ReadPixels(target,
                       Engine::Rect{0.0f, 0.0f, static_cast<float>(slot.Width), static_cast<float>(slot.Height)},
                       slot.X, slot.Y);
        dst.Apply();
    }
    target.Release();
}

void AvatarOptimize::ColorizeTexture(Engine::Texture2D& texture, Engine::Color color)
{
    // Clamps first so that values outside 0 to 1 cannot overflow the byte, then rounds to nearest:
    // 0.5 gives 127.5, stored as 128.
    const auto byte = [](float channel)
    {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    const Engine::Color32 pixel{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    texture.SetPixels32(texture.Width(), texture.Height(),
                        std::vector<Engine::Color32>(static_cast<std::size_t>(texture.Width()) *
                                                         static_cast<std::size_t>(texture.Height()),
                                                     pixel));
    texture.Apply(true);
}

// Creates one scene object per atlas and appends to the three MeshResult lists together, so entry
// i of each describes the same atlas. The parts must already stand in the bind pose, because
// BakeMeshes captures them as they are.
void AvatarOptimize::PerformMeshBake(OptimizationJob& job)
{
    Engine::Runtime* runtime = RuntimeOf(job);
    if (runtime == nullptr)
    {
        s_log.Error("Cannot bake meshes: the job has no runtime");
        return;
    }
    const MaterialBakeResult& materials = job.MaterialResult;
    for (std::size_t i = 0; i < materials.CreatedMaterials.size() && i < materials.AtlasDefs.size(); ++i)
    {
        std::vector<Engine::SkinnedMeshRenderer*> renderers;
        std::vector<RectInt> rects;
        for (const AtlasTexture& slot : materials.AtlasDefs[i].AtlasTextures)
        {
            const auto index = static_cast<std::size_t>(slot.MaterialIndex);
            // Skips a slot that has no renderer behind it or whose material is mapped to another
            // atlas. Renderers and rects grow together, so their entries stay paired.
            if (index >= job.Renderers.size() ||
                AtlasOf(materials.MaterialRemap, slot.MaterialIndex) != static_cast<int>(i))
                continue;
            renderers.push_back(job.Renderers[index]);
            rects.push_back(slot.Bound);
        }
        job.MeshResult.ReplaceObjects.push_back(renderers);
        // Filled by BakeMeshes in the order that the mesh's bone indices and bind poses refer to;
        // it must reach the renderer unchanged.
        std::vector<Engine::Transform*> bones;
        std::shared_ptr<Engine::Mesh> mesh = BakeMeshes(renderers, bones, rects, job.Root);

        Engine::GameObject& baked = runtime->CreateObject("OptimizedBody_" + std::to_string(i));
        baked.SetLayer("Character");
        auto& renderer = baked.AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.RootBone = job.Root;
        renderer.Bones = std::move(bones);
        renderer.SetSharedMesh(mesh);
        renderer.UpdateWhenOffscreen = true;
        renderer.SetSharedMaterials({materials.CreatedMaterials[i]});
        job.MeshResult.FinalObjects.push_back(&baked);
        job.MeshResult.BakedMeshes.push_back(std::move(mesh));
    }
}

std::shared_ptr<Engine::Mesh> AvatarOptimize::BakeMeshes(const std::vector<Engine::SkinnedMeshRenderer*>& renderers,
                                                         std::vector<Engine::Transform*>& bones,
                                                         const std::vector<RectInt>& rects, Engine::Transform* root)
{
    // Entry b is the bind pose of bones[b], so both lists must grow and shift together. Parts
    // sharing a skeleton name the same joints, and each joint is added once, in order of first
    // appearance.
    std::vector<Engine::Matrix4x4> bindPoses;
    for (const Engine::SkinnedMeshRenderer* renderer : renderers)
    {
        if (renderer == nullptr)
            continue;
        for (Engine::Transform* bone : renderer->Bones)
        {
            if (bone != nullptr && std::find(bones.begin(), bones.end(), bone) == bones.end())
            {
                bones.push_back(bone);
                // The vertices are combined in world space, so the bone's world-to-local matrix
                // alone is the bind pose. This holds as long as no joint moves between here and
                // the vertex bake below.
                bindPoses.push_back(bone->WorldToLocalMatrix());
            }
        }
    }
    if (root != nullptr && std::find(bones.begin(), bones.end(), root) == bones.end())
    {
        // Putting the root in front shifts the other indices by one, so it has to happen before
        // the bone tables are built.
        bones.insert(bones.begin(), root);
        bindPoses.insert(bindPoses.begin(), root->WorldToLocalMatrix());
    }

    std::vector<std::shared_ptr<Engine::Mesh>> bakedMeshes;
    std::vector<Engine::CombineInstance> entries;
    std::vector<Engine::BoneWeight> weights;
    for (std::size_t n = 0; n < renderers.size(); ++n)
    {
        const Engine::SkinnedMeshRenderer* renderer = renderers[n];
        const Engine::Mesh* source = renderer != nullptr ? renderer->SharedMesh() : nullptr;
        // A skipped part adds neither vertices nor weights, which keeps the two counts equal. Its
        // joints remain in the bone list.
        if (source == nullptr || !source->IsReadable())
            continue;
        // Translates a part's own bone index to the combined one. With part bones {A, B} and
        // combined bones {root, A, C, B} the table is {1, 3}, so a weight on index 1 moves to
        // index 3. Null joints stay at -1.
        std::vector<int> boneTable(renderer->Bones.size(), -1);
        for (std::size_t b = 0; b < renderer->Bones.size(); ++b)
        {
            const auto found = std::find(bones.begin(), bones.end(), renderer->Bones[b]);
            if (renderer->Bones[b] != nullptr && found != bones.end())
                boneTable[b] = static_cast<int>(found - bones.begin());
        }

        auto baked = std::make_shared<Engine::Mesh>("AvatarOptimize_BakeMesh_" + renderer->Owner().Name() + "_(" +
                                                    std::to_string(n) + "/" + std::to_string(renderers.size()) + ")");
        // Captures the part's vertices in its current pose, into a separate mesh, so the shared
        // source mesh is not altered.
        renderer->BakeMesh(*baked);

        // A renderer without a rectangle gets the whole atlas, in which case the remap below does
        // no more than wrap its coordinates.
        const RectInt slot = n < rects.size() ? rects[n] : RectInt{0, 0, kAtlasTextureSize, kAtlasTextureSize};
        std::vector<Engine::Vector2> uvs = source->UVs();
        for (Engine::Vector2& uv : uvs)
            uv = RemapUV(uv, slot);
        baked->SetUVs(std::move(uvs));

        // One weight a vertex of the baked mesh, whose vertices the combine appends whole.
        const auto& sourceWeights = source->BoneWeights();
        const std::size_t vertexCount = baked->Vertices().size();
        for (std::size_t v = 0; v < vertexCount; ++v)
        {
            // Vertices beyond the end of the source weights receive a default weight, so the
            // weight list still has one entry per vertex.
            Engine::BoneWeight weight = v < sourceWeights.size() ? sourceWeights[v] : Engine::BoneWeight{};
            for (int& index : weight.BoneIndex)
            {
                if (index >= 0 && static_cast<std::size_t>(index) < boneTable.size() &&
                    boneTable[static_cast<std::size_t>(index)] >= 0)
                    index = boneTable[static_cast<std::size_t>(index)];
            }
            weights.push_back(weight);
        }
        // The entry holds a raw pointer, so it is taken before the move below; bakedMeshes then
        // keeps the mesh alive until the combine is done. The matrix carries the part's vertices
        // into world space, as the bind poses expect.
        entries.push_back({baked.get(), 0, renderer->Owner().GetTransform().LocalToWorldMatrix()});
        bakedMeshes.push_back(std::move(baked));
    }

    auto mesh = std::make_shared<Engine::Mesh>("AvatarOptimize_BakeMesh_Final");
    mesh->CombineMeshes(entries, true);
    mesh->SetBindPoses(std::move(bindPoses));
    // Weights are matched to vertices by position in the list, so they are set only when the
    // counts agree; otherwise the mesh is left without them.
    if (weights.size() == mesh->Vertices().size())
        mesh->SetBoneWeights(std::move(weights));
    // The upload comes last, once geometry, bind poses and weights are in place.
    mesh->UploadMeshData(true);
    // The intermediate meshes go with bakedMeshes here.
    return mesh;
}

// Adding m lifts a negative remainder into range, and the second fmod brings positive ones back:
// with m = 1, -0.25 gives 0.75, and 1.75 goes to 0.75, 1.75, then 0.75. Requires m above 0.
float AvatarOptimize::mod(float a, float m)
{
    const float r = std::fmod(std::fmod(a, m) + m, m);
    // A remainder that rounds up to m itself wraps to 0, so the result stays below m.
    return r >= m ? 0.0f : r;
}

Engine::Vector2 AvatarOptimize::mod(Engine::Vector2 a, float m)
{
    return {mod(a.x, m), mod(a.y, m)};
}

// Coordinates outside 0 to 1 are wrapped first, since they would otherwise point into a
// neighbour's slot. For a 512 x 512 slot at (512, 0), (1.25, -0.25) wraps to (0.25, 0.75) and
// becomes (0.5 + 0.125, 0 + 0.375) = (0.625, 0.375).
Engine::Vector2 AvatarOptimize::RemapUV(Engine::Vector2 uv, const RectInt& slot)
{
    constexpr auto size = static_cast<float>(kAtlasTextureSize);
    const Engine::Vector2 f = mod(uv, 1.0f);
    return {static_cast<float>(slot.X) / size + f.x * static_cast<float>(slot.Width) / size,
            static_cast<float>(slot.Y) / size + f.y * static_cast<float>(slot.Height) / size};
}

} // namespace Ruvadi::Avatar
