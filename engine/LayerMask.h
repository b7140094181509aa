#pragma once
// The engine's named render layers and masks of them. Layer numbers are 0 to 31; the names are the project's
// layer table (the engine's built-in layers, the game's character layers and the map's environment layer, on
// which the map tiles' meshes lie). Libraries may name more scene layers in a runtime (DefineLayer): the lookups
// that take a runtime see those too, and so does GameObject::SetLayer by name.
//
//     camera.CullingMask = LayerMask::GetMask({"Character", "Character_Secondary"});
//     const int shots = LayerMask::DefineLayer(runtime, "Shots"); // a free scene layer, the same one each time

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Ruvadi::Engine
{

class Runtime;

class LayerMask
{
public:
    struct NamedLayer
    {
        int Layer;
        std::string_view Name;
    };
    static constexpr std::array<NamedLayer, 10> kLayers{{
        {0, "Default"},
        {1, "TransparentFX"},
        {2, "Ignore Raycast"},
        {4, "Water"},
        {5, "UI"},
        {8, "Character"},
        {9, "Character_Secondary"},
        {10, "Environment"},
        {30, "_layer30"},
        {31, "_layer31"},
    }};

    // Layers 0 to 7 are the engine's defaults, 8 to 23 the game's scene layers; 24 to 31 are kept for cutscenes,
    // which give one to each distinct cutscene layer mask their actors use so that cameras select actors by an
    // ordinary culling mask.
    static constexpr int kSceneLayerFirst = 8;
    static constexpr int kCutsceneLayerFirst = 24;
    static constexpr int kCutsceneLayerLast = 31;
    static constexpr std::int32_t kDefaultLayersMask = 0xFF;
    static constexpr std::int32_t kSceneLayersMask = 0xFFFF00;
    [[nodiscard]] static constexpr bool IsCutsceneLayer(int layer)
    {
        return layer >= kCutsceneLayerFirst && layer <= kCutsceneLayerLast;
    }

    // -1 for a name that is not in the table.
    [[nodiscard]] static constexpr int NameToLayer(std::string_view name)
    {
        for (const auto& layer : kLayers)
            if (layer.Name == name)
                return layer.Layer;
        return -1;
    }
    // Empty for a layer without a name.
    [[nodiscard]] static constexpr std::string_view LayerToName(int layer)
    {
        for (const auto& named : kLayers)
            if (named.Layer == layer)
                return named.Name;
        return {};
    }
    // The bits of the named layers; unknown names add nothing.
    [[nodiscard]] static constexpr std::int32_t GetMask(std::initializer_list<std::string_view> names)
    {
        std::uint32_t mask = 0;
        for (const auto name : names)
            if (const int layer = NameToLayer(name); layer >= 0)
                mask |= 1u << static_cast<unsigned>(layer);
        return static_cast<std::int32_t>(mask);
    }

    // The number of the layer of that name in this runtime: a layer of the table, one named here before, or else
    // the lowest scene layer (8 to 23) that neither the table nor this runtime has named yet, which the name then
    // keeps. An empty name, or a new one when every scene layer is named, is refused with an engine error: -1.
    static int DefineLayer(Runtime& runtime, std::string_view name);
    // The lookups of the table, then of the layers this runtime named.
    [[nodiscard]] static int NameToLayer(const Runtime& runtime, std::string_view name);
    [[nodiscard]] static std::string_view LayerToName(const Runtime& runtime, int layer);
    [[nodiscard]] static std::int32_t GetMask(const Runtime& runtime, std::initializer_list<std::string_view> names);
    // Every layer but that one: the mask of a query that must not meet objects of its own layer. All layers for a
    // number outside 0 to 31.
    [[nodiscard]] static constexpr std::int32_t AllBut(int layer)
    {
        if (layer < 0 || layer > 31)
            return -1;
        return static_cast<std::int32_t>(~(1u << static_cast<unsigned>(layer)));
    }
};

} // namespace Ruvadi::Engine
