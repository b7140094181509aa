#pragma once
// Width of a mesh's triangle indices on the graphics device.

namespace Ruvadi::Engine
{

enum class IndexFormat
{
    UInt16, // the default: at most 65535 addressable vertices
    UInt32,
};

} // namespace Ruvadi::Engine
