// Feeds arbitrary bytes to XferLoad through every primitive and composite read; a load may fail, never crash,
// hang or allocate beyond the input's size.

#include "core/xfer/XferHelper.h"
#include "core/xfer/XferLoad.h"

#include <cstddef>
#include <cstdint>

namespace
{
using namespace Ruvadi::Core;
using namespace Ruvadi::Core::Xfer;

// One composite that mixes a number, a string, a list and a vector, read both as a typed list
// element and by registered name through Xany.
class Node final : public IXferable
{
public:
    void X(IXfer& xfer) override
    {
        // The order of these calls is the order the fields are read in, so moving one changes what
        // the same input bytes mean.
        xfer.X(m_id).X(m_name);
        XferHelper::X(xfer, m_tags);
        XferHelper::X(xfer, m_position);
    }

private:
    std::int32_t m_id = 0;
    std::string m_name;
    std::vector<std::string> m_tags;
    Ruvadi::Engine::Vector3 m_position;
};

enum class Kind
{
    A,
    B,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Only Xany is given the registry; the typed list of Node below is read without it.
    XferTypeRegistry registry;
    registry.Register<Node>("Ruvadi.Fuzz.Node");
    registry.RegisterEnum<Kind>("Ruvadi.Fuzz.Kind");

    XferLoad load(std::span<const std::uint8_t>(data, size));
    std::int64_t l = 0;
    std::int32_t i = 0;
    float f = 0;
    std::string s;
    bool b = false;
    std::uint8_t byte = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    // No Failed() check stands between these reads, so the later ones also run on a load that has
    // already failed, as with empty input.
    load.X(l).X(i).X(f).X(s).X(b).X(byte).X(u16).X(u32);
    Guid guid;
    XferHelper::X(load, guid);
    std::vector<Guid> guids;
    XferHelper::X(load, guids);
    std::vector<std::unique_ptr<Node>> nodes;
    XferHelper::X(load, nodes);
    Ruvadi::Engine::Rect rect;
    XferHelper::X(load, rect);
    QuatEuler rotation;
    XferHelper::X(load, rotation);
    // Stops after four values or at the first failure, so the input cannot set the number of
    // passes.
    for (int n = 0; n < 4 && !load.Failed(); ++n)
    {
        XferAny any;
        XferHelper::Xany(load, any, registry);
    }
    return 0;
}
