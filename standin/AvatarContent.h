#pragma once
// The avatar content the app builds in code: the base body ("AvatarSettings": a jointed figure of about 2,000
// triangles in three sub-meshes, head, body and arms, legs, on a "Root" skeleton of 15 bones with five attach
// points, one region mask per body region, an animator and collider info), one default part per part type, the
// part templates of the fake's avatar collectables (a skinned field vest covering the torso, a cap on the head,
// goggles whose strap takes the cap's place on the forehead, a training sword in the right hand, and the hair and head
// remove assets) and the two conversion materials by their addresses (the character shader is found by its name).
// Listed in docs/Avatar.md. Main thread only.
//
//     AvatarContent::Register(runtime);               // content by address, and the avatar settings installed
//     auto* avatar = AvatarInstance::NewInstance(&parent, "player", {});

#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
class Material;
class Shader;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class AvatarContent
{
public:
    static constexpr std::string_view kVestAddress = "AvPart_FieldVest";
    static constexpr std::string_view kCapAddress = "AvPart_FieldCap";
    static constexpr std::string_view kGogglesAddress = "AvPart_FieldGoggles";
    static constexpr std::string_view kSwordAddress = "AvPart_TrainingSword";
    static constexpr std::string_view kHairBlankAddress = "AvPart_HairBlank";
    static constexpr std::string_view kHeadBlankAddress = "AvPart_HeadBlank";
    static constexpr std::string_view kConversionMaterial = "Mtrl_AvatarToCharacter";
    static constexpr std::string_view kGenerateMaterial = "Mtrl_GenerateTexture";
    // Registers the part templates, materials and shader under their addresses, builds the base body and installs
    // the avatar settings. Once per runtime.
    static void Register(Engine::Runtime& runtime);
    // The addresses of the part templates Register makes (the part sets load them through asset lists).
    [[nodiscard]] static std::vector<std::string_view> PartAddresses();
};

} // namespace Ruvadi::App
