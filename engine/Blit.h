#pragma once
// Drawing a material over a whole render texture (a blit): the material's shader names the program that makes each
// pixel. Device shaders do not run here, so a program is a CPU function registered under its shader's name in the
// runtime's table (BlitPrograms); features add their own, the engine registers the avatar bake's two:
//
// - "RUVADI/Avatar/AvatarToCharacter" (the "Mtrl_AvatarToCharacter" material): the texture "_BaseTex" tinted
//   through the mask "_RGBMask" by "_Color", "_RColor", "_GColor", "_BColor", "_RGBToggle" (docs/Rendering.md);
// - "RUVADI/Avatar/GenerateTexture" (the "Mtrl_GenerateTexture" material): "_BaseTex" (else the source) copied.
//
// Main thread only.
//
//     auto target = std::make_shared<RenderTexture>(512, 512, 0);
//     Graphics::Blit(runtime, nullptr, *target, *conversionMaterial);
//     atlas.ReadPixels(*target, {0, 0, 512, 512}, x, y);

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Vector2.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class Material;
class RenderTexture;
class Runtime;
class Texture2D;

// The names of the shaders that the avatar's bake works with. The character shader and the cosmic shader have no
// program here: they are names that materials carry.
struct AvatarShaders
{
    static constexpr std::string_view kAvatarToCharacter = "RUVADI/Avatar/AvatarToCharacter";
    static constexpr std::string_view kGenerateTexture = "RUVADI/Avatar/GenerateTexture";
    static constexpr std::string_view kCharacter = "RUVADI/Characters/PBR_Character";
    static constexpr std::string_view kCosmic = "RUVADI/Dynamics/CosmicShader";
};

// Pixels to read: rows from the top, as textures and render textures keep them. Empty reads as nothing set.
struct PixelSource
{
    const Color32* Pixels = nullptr;
    int Width = 0;
    int Height = 0;

    [[nodiscard]] static PixelSource Of(const Texture2D& texture);
    [[nodiscard]] static PixelSource Of(const RenderTexture& texture);
    [[nodiscard]] bool Empty() const { return Pixels == nullptr || Width <= 0 || Height <= 0; }
    // Bilinear at texture coordinates (0, 0) bottom left to (1, 1) top right, clamped at the edges; the texel
    // centres are exact. Empty: `otherwise`.
    [[nodiscard]] Color Sample(Vector2 uv, Color otherwise) const;
};

// What a program is given: the material's values, the source (may be empty) and the target to fill, created and
// of its own size.
struct BlitContext
{
    const Material& Look;
    PixelSource Source;
    RenderTexture& Target;
};

// The runtime's blit programs by shader name (Runtime::Extension).
class BlitPrograms
{
public:
    using Program = std::function<void(const BlitContext&)>;

    explicit BlitPrograms(Runtime& runtime);

    // Adds or replaces the program of a shader name.
    void Register(std::string shaderName, Program program);
    // Null for a shader without a program.
    [[nodiscard]] const Program* Find(std::string_view shaderName) const;

private:
    std::map<std::string, Program, std::less<>> m_programs;
};

class Graphics
{
public:
    Graphics() = delete;

    // Runs the program of the material's shader over the whole target (creating it when needed) with the source as
    // input. A material without a shader, or a shader without a program, is refused with an engine error naming
    // it, and the target is left as it was; so is a target that cannot be created. A program that throws is
    // logged and the call answers false.
    static bool Blit(Runtime& runtime, const Texture2D* source, RenderTexture& target, const Material& material);
    static bool Blit(Runtime& runtime, const RenderTexture* source, RenderTexture& target, const Material& material);

    // The two programs the engine registers (for tests and for features that call them directly).
    static void AvatarToCharacter(const BlitContext& context);
    static void GenerateTexture(const BlitContext& context);
};

} // namespace Ruvadi::Engine
