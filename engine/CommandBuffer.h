#pragma once
// A command buffer: a named list of rendering commands that a camera runs at a fixed point of its frame (copies,
// blits through a material pass, mesh draws, render-target changes and clears, global shader values, temporary
// targets by property and their release). The headless engine records the commands and writes them as text; no
// device runs them. Made and filled by the feature that attaches it (Camera::AddCommandBuffer); main thread only.
//
//     auto buffer = std::make_shared<CommandBuffer>("TonemapCB");
//     buffer->GetTemporaryRT("_ScratchBuffer0", 1, RenderTextureFormat::ARGB32);
//     buffer->Blit(RenderTarget::CameraTarget(), RenderTarget::Property("_ScratchBuffer0"));

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/RenderTexture.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class Material;
class Mesh;

// The points of a camera's frame that command buffers attach to, in the order the frame reaches them.
enum class CameraEvent
{
    BeforeDepthTexture,
    AfterDepthTexture,
    BeforeForwardOpaque,
    AfterForwardOpaque,
    BeforeSkybox,
    AfterSkybox,
    BeforeForwardAlpha,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterImageEffects,
    AfterEverything,
};

[[nodiscard]] std::string_view CameraEventName(CameraEvent event);

// What a command reads or writes: the camera's own target, a temporary named by its shader property, or a texture.
struct RenderTarget
{
    enum class Kind
    {
        CameraTarget,
        Property,
        Texture,
    };
    Kind What = Kind::CameraTarget;
    std::string Name;    // the property's or texture's name
    std::int32_t Id = 0; // the property id
    std::shared_ptr<RenderTexture> Texture;

    [[nodiscard]] static RenderTarget CameraTarget() { return {}; }
    [[nodiscard]] static RenderTarget Property(std::string_view name);
    [[nodiscard]] static RenderTarget Of(std::shared_ptr<RenderTexture> texture);
    [[nodiscard]] std::string Text() const;
    friend bool operator==(const RenderTarget& a, const RenderTarget& b)
    {
        return a.What == b.What && a.Id == b.Id && a.Texture == b.Texture;
    }
};

struct RenderCommand
{
    enum class Kind
    {
        GetTemporary,
        ReleaseTemporary,
        Copy, // a blit without material
        Blit, // through a material pass (-1: every pass in order)
        DrawMesh,
        SetRenderTarget,
        ClearRenderTarget,
        SetGlobalFloat,
        SetGlobalInt,
        SetGlobalVector,
        SetGlobalTexture,
    };
    Kind What = Kind::Copy;
    RenderTarget Source;
    RenderTarget Target;
    std::shared_ptr<const Material> UsedMaterial;
    int Pass = -1;
    std::shared_ptr<const Mesh> DrawnMesh;
    Matrix4x4 Matrix;
    int SubMesh = 0;
    // Temporaries: the camera's pixel size divided by Divisor, with the format, filter and depth bits.
    int Divisor = 1;
    RenderTextureFormat Format = RenderTextureFormat::ARGB32;
    Engine::FilterMode Filter = Engine::FilterMode::Bilinear;
    int DepthBits = 0;
    // Clears.
    bool ClearDepth = false;
    bool ClearColor = false;
    Color Background;
    // Global values: the property name and its value.
    std::string Property;
    float Float = 0;
    int Int = 0;
    Vector4 Vector;

    // One line: "Blit _CharMask -> CameraTarget with RUVADI/ImageProcess/SceneLUT pass 1".
    [[nodiscard]] std::string Text() const;
};

class CommandBuffer
{
public:
    explicit CommandBuffer(std::string name) : m_name(std::move(name)) {}
    CommandBuffer(const CommandBuffer&) = delete;
    CommandBuffer& operator=(const CommandBuffer&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] const std::vector<RenderCommand>& Commands() const { return m_commands; }
    [[nodiscard]] std::vector<std::string> Lines() const;
    void Clear() { m_commands.clear(); }

    // A temporary target for the rest of the buffer, by property: the camera's pixel size / divisor.
    void GetTemporaryRT(std::string_view property, int divisor, RenderTextureFormat format,
                        Engine::FilterMode filter = Engine::FilterMode::Bilinear, int depthBits = 0);
    void ReleaseTemporaryRT(std::string_view property);
    // A copy of the source into the target.
    void Blit(const RenderTarget& source, const RenderTarget& target);
    // The source as the main texture of one pass of the material (-1: every pass in order) into the target.
    void Blit(const RenderTarget& source, const RenderTarget& target, std::shared_ptr<const Material> material,
              int pass);
    // Every pass when pass is -1.
    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<const Material> material,
                  int subMesh, int pass);
    void SetRenderTarget(const RenderTarget& target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color background);
    void SetGlobalFloat(std::string_view property, float value);
    void SetGlobalInt(std::string_view property, int value);
    void SetGlobalVector(std::string_view property, Vector4 value);
    void SetGlobalTexture(std::string_view property, const RenderTarget& texture);

private:
    RenderCommand& Add(RenderCommand::Kind kind);

    std::string m_name;
    std::vector<RenderCommand> m_commands;
};

} // namespace Ruvadi::Engine
