/*
 * Records rendering commands as plain data and writes each one out as a line of text. The
 * recording methods of CommandBuffer append a command through Add and fill in the fields its kind
 * uses, leaving the rest at their defaults; RenderCommand::Text later switches on that kind and
 * reads the same fields back. A command is not checked against earlier ones, so their order and
 * pairing rest with the caller. A new kind needs both a recording method and a case in Text, which
 * otherwise gives an empty line.
 */
#include "engine/CommandBuffer.h"

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"
#include "engine/ShaderValueText.h"

namespace Ruvadi::Engine
{
namespace
{

std::string FormatText(RenderTextureFormat format)
{
    switch (format)
    {
    case RenderTextureFormat::ARGB32:
        return "ARGB32";
    case RenderTextureFormat::Depth:
        return "Depth";
    case RenderTextureFormat::ARGBHalf:
        return "ARGBHalf";
    case RenderTextureFormat::RGB565:
        return "RGB565";
    case RenderTextureFormat::ARGB4444:
        return "ARGB4444";
    case RenderTextureFormat::Default:
        return "Default";
    case RenderTextureFormat::RHalf:
        return "RHalf";
    case RenderTextureFormat::R8:
        return "R8";
    case RenderTextureFormat::RGB111110Float:
        return "RGB111110Float";
    }
    // The switch has no default case, so a value outside the named formats ends up here and is
    // written as its number.
    return std::to_string(static_cast<int>(format));
}

std::string FilterText(FilterMode filter)
{
    switch (filter)
    {
    case FilterMode::Point:
        return "point";
    case FilterMode::Bilinear:
        return "bilinear";
    case FilterMode::Trilinear:
        return "trilinear";
    }
    return std::to_string(static_cast<int>(filter));
}

// Any negative pass reads as "every pass", not just -1; 0 gives "pass 0".
std::string PassText(int pass)
{
    return pass < 0 ? std::string("every pass") : JoinText({"pass ", std::to_string(pass)});
}

// A summary for reading: rotation is not written, so the matrix cannot be rebuilt from this text.
std::string MatrixText(const Matrix4x4& matrix)
{
    if (matrix == Matrix4x4{})
        return "identity";
    const Vector3 t = matrix.Translation();
    const Vector3 s = matrix.LossyScale();
    // VectorText is given four components, so the position is padded with 1 and the scale with 0;
    // neither number comes from the matrix.
    return JoinText({"translate ", VectorText({t.x, t.y, t.z, 1.0f}), " scale ", VectorText({s.x, s.y, s.z, 0.0f})});
}

} // namespace

// The returned views point at string literals, so they stay valid for the whole run. A value
// outside the enum gives "Unknown".
std::string_view CameraEventName(CameraEvent event)
{
    switch (event)
    {
    case CameraEvent::BeforeDepthTexture:
        return "BeforeDepthTexture";
    case CameraEvent::AfterDepthTexture:
        return "AfterDepthTexture";
    case CameraEvent::BeforeForwardOpaque:
        return "BeforeForwardOpaque";
    case CameraEvent::AfterForwardOpaque:
        return "AfterForwardOpaque";
    case CameraEvent::BeforeSkybox:
        return "BeforeSkybox";
    case CameraEvent::AfterSkybox:
        return "AfterSkybox";
    case CameraEvent::BeforeForwardAlpha:
        return "BeforeForwardAlpha";
    case CameraEvent::AfterForwardAlpha:
        return "AfterForwardAlpha";
    case CameraEvent::BeforeImageEffects:
        return "BeforeImageEffects";
    case CameraEvent::AfterImageEffects:
        return "AfterImageEffects";
    case CameraEvent::AfterEverything:
        return "AfterEverything";
    }
    return "Unknown";
}

// Fills both name and id because they serve different readers: Text writes the name, while
// equality compares the id and ignores the name.
RenderTarget RenderTarget::Property(std::string_view name)
{
    RenderTarget target;
    target.What = Kind::Property;
    target.Name = std::string(name);
    target.Id = Shader::PropertyToID(name);
    return target;
}

RenderTarget RenderTarget::Of(std::shared_ptr<RenderTexture> texture)
{
    RenderTarget target;
    target.What = Kind::Texture;
    // The name has to be read before the move below, which leaves the parameter null. Id stays 0
    // for textures, so equality between two of them rests on the pointer.
    target.Name = texture != nullptr ? texture->Name() : std::string();
    target.Texture = std::move(texture);
    return target;
}

std::string RenderTarget::Text() const
{
    switch (What)
    {
    case Kind::CameraTarget:
        return "CameraTarget";
    case Kind::Property:
        return Name;
    case Kind::Texture:
        // Asks the texture for its name at the time of the call instead of using the copy in Name.
        return Texture != nullptr ? Texture->Name() : std::string("(none)");
    }
    return {};
}

std::string RenderCommand::Text() const
{
    // Worked out for every kind, including those that never set a material, hence the null check.
    const std::string materialName = UsedMaterial != nullptr ? UsedMaterial->Name() : std::string("(none)");
    switch (What)
    {
    case Kind::GetTemporary:
        // A request for "_ScratchBuffer0" with divisor 1, ARGB32 and the default filter and depth
        // gives "GetTemporaryRT _ScratchBuffer0 1/1 ARGB32 bilinear depth 0".
        return JoinText({"GetTemporaryRT ", Target.Text(), " 1/", std::to_string(Divisor), " ", FormatText(Format), " ",
                         FilterText(Filter), " depth ", std::to_string(DepthBits)});
    case Kind::ReleaseTemporary:
        return JoinText({"ReleaseTemporaryRT ", Target.Text()});
    case Kind::Copy:
        // Copy and Blit both start with "Blit"; only the "with" part tells them apart in the text.
        return JoinText({"Blit ", Source.Text(), " -> ", Target.Text()});
    case Kind::Blit:
        return JoinText({"Blit ", Source.Text(), " -> ", Target.Text(), " with ", materialName, " ", PassText(Pass)});
    case Kind::DrawMesh:
        return JoinText({"DrawMesh ", DrawnMesh != nullptr ? DrawnMesh->Name() : std::string("(none)"), " ",
                         MatrixText(Matrix), " with ", materialName, " submesh ", std::to_string(SubMesh), " ",
                         PassText(Pass)});
    case Kind::SetRenderTarget:
        return JoinText({"SetRenderTarget ", Target.Text()});
    case Kind::ClearRenderTarget:
        // The background colour is written even when the colour is not cleared.
        return JoinText({"ClearRenderTarget depth ", ClearDepth ? "true" : "false", " color ",
                         ClearColor ? "true" : "false", " ", ColorText(Background)});
    case Kind::SetGlobalFloat:
        return JoinText({"SetGlobalFloat ", Property, " ", FloatText(Float)});
    case Kind::SetGlobalInt:
        return JoinText({"SetGlobalInt ", Property, " ", std::to_string(Int)});
    case Kind::SetGlobalVector:
        return JoinText({"SetGlobalVector ", Property, " ", VectorText(Vector)});
    case Kind::SetGlobalTexture:
        return JoinText({"SetGlobalTexture ", Property, " ", Source.Text()});
    }
    return {};
}

// Builds the text afresh on each call, in recording order; an empty buffer gives an empty list.
std::vector<std::string> CommandBuffer::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(m_commands.size());
    for (const auto& command : m_commands)
        lines.push_back(command.Text());
    return lines;
}

// The reference points into m_commands, so the next Add may invalidate it when the vector grows,
// and Clear does so too. Callers fill the command at once and do not keep the reference.
RenderCommand& CommandBuffer::Add(RenderCommand::Kind kind)
{
    RenderCommand& command = m_commands.emplace_back();
    command.What = kind;
    return command;
}

void CommandBuffer::GetTemporaryRT(std::string_view property, int divisor, RenderTextureFormat format,
                                   FilterMode filter, int depthBits)
{
    RenderCommand& command = Add(RenderCommand::Kind::GetTemporary);
    command.Target = RenderTarget::Property(property);
    // A divisor of 0 or less becomes 1, the full camera size, so a recorded command never holds a
    // zero divisor.
    command.Divisor = divisor < 1 ? 1 : divisor;
    command.Format = format;
    command.Filter = filter;
    command.DepthBits = depthBits;
}

void CommandBuffer::ReleaseTemporaryRT(std::string_view property)
{
    RenderCommand& command = Add(RenderCommand::Kind::ReleaseTemporary);
    command.Target = RenderTarget::Property(property);
}

// Both targets are copied, so a texture among them is kept alive by the command until the buffer
// is cleared or destroyed.
void CommandBuffer::Blit(const RenderTarget& source, const RenderTarget& target)
{
    RenderCommand& command = Add(RenderCommand::Kind::Copy);
    command.Source = source;
    command.Target = target;
}

void CommandBuffer::Blit(const RenderTarget& source, const RenderTarget& target,
                         std::shared_ptr<const Material> material, int pass)
{
    RenderCommand& command = Add(RenderCommand::Kind::Blit);
    command.Source = source;
    command.Target = target;
    // The command shares ownership of the material but takes no snapshot: its name is read when
    // Text runs.
    command.UsedMaterial = std::move(material);
    command.Pass = pass;
}

void CommandBuffer::DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                             std::shared_ptr<const Material> material, int subMesh, int pass)
{
    RenderCommand& command = Add(RenderCommand::Kind::DrawMesh);
    command.DrawnMesh = std::move(mesh);
    // The matrix is copied, so later changes to the caller's matrix do not reach the recorded
    // draw, whereas the mesh and material are shared.
    command.Matrix = matrix;
    command.UsedMaterial = std::move(material);
    command.SubMesh = subMesh;
    command.Pass = pass;
}

void CommandBuffer::SetRenderTarget(const RenderTarget& target)
{
    RenderCommand& command = Add(RenderCommand::Kind::SetRenderTarget);
    command.Target = target;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color background)
{
    RenderCommand& command = Add(RenderCommand::Kind::ClearRenderTarget);
    command.ClearDepth = clearDepth;
    command.ClearColor = clearColor;
    command.Background = background;
}

void CommandBuffer::SetGlobalFloat(std::string_view property, float value)
{
    RenderCommand& command = Add(RenderCommand::Kind::SetGlobalFloat);
    // Copied into an owned string because the view may not outlive this call. The global setters
    // store just the name, with no property id.
    command.Property = std::string(property);
    command.Float = value;
}

void CommandBuffer::SetGlobalInt(std::string_view property, int value)
{
    RenderCommand& command = Add(RenderCommand::Kind::SetGlobalInt);
    command.Property = std::string(property);
    command.Int = value;
}

void CommandBuffer::SetGlobalVector(std::string_view property, Vector4 value)
{
    RenderCommand& command = Add(RenderCommand::Kind::SetGlobalVector);
    command.Property = std::string(property);
    command.Vector = value;
}

void CommandBuffer::SetGlobalTexture(std::string_view property, const RenderTarget& texture)
{
    RenderCommand& command = Add(RenderCommand::Kind::SetGlobalTexture);
    command.Property = std::string(property);
    // The texture goes into Source, since the command reads it; Text takes it from there.
    command.Source = texture;
}

} // namespace Ruvadi::Engine
