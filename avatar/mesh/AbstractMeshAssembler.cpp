/*
 * Turns a placement record into a model instance and lets the assembler's helpers act on it before
 * the caller sees it. Both local-space forms end in CreateInstance: the const one copies its
 * record, the other converts the record to world values first. The helper list is shared by all
 * these paths and filled by the first successful creation.
 */
#include "avatar/mesh/AbstractMeshAssembler.h"

#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <exception>
#include <typeinfo>

namespace Ruvadi::Avatar::Mesh
{

namespace
{

// A helper's name for the log: its object's name and its kind.
std::string HelperName(IMeshAssemblerHelper& helper)
{
    // Only a live component has an owner to ask for a name; other helpers are logged as "?" with
    // their runtime type.
    const auto* component = dynamic_cast<const Engine::Component*>(&helper);
    std::string name = component != nullptr && !component->IsDestroyed() ? component->Owner().Name() : "?";
    return name + " (" + typeid(helper).name() + ")";
}

} // namespace

std::shared_ptr<IMeshInstance> AbstractMeshAssembler::CreateInstance(const AbstractMeshData& data,
                                                                     std::optional<int> layerOverride)
{
    std::shared_ptr<IMeshInstance> instance = DoCreateInstance(data, layerOverride);
    if (instance == nullptr)
        return nullptr;
    // The flag, not an empty list, marks the search as done, so an assembler without helpers
    // searches once; helpers added later are not told.
    if (!m_helpersFound)
    {
        m_helpers = Owner().GetComponents<IMeshAssemblerHelper>();
        m_helpersFound = true;
    }
    for (IMeshAssemblerHelper* helper : m_helpers)
    {
        try
        {
            helper->SetInstanceData(*instance);
        }
        catch (const std::exception& e)
        {
            s_log.Error("Mesh assembler '{0}': helper {1} failed on a new instance: {2}", Owner().Name(),
                        HelperName(*helper), e.what());
        }
        catch (...)
        {
            s_log.Error("Mesh assembler '{0}': helper {1} failed on a new instance", Owner().Name(),
                        HelperName(*helper));
        }
    }
    return instance;
}

std::shared_ptr<IMeshInstance> AbstractMeshAssembler::CreateInstanceLocalSpace(AbstractMeshData& data,
                                                                               std::optional<int> layerOverride)
{
    if (data.Parent == nullptr)
    {
        s_log.Error("Mesh assembler '{0}': a local-space instance needs a parent", Owner().Name());
        return nullptr;
    }
    // Reusing the record converts it twice: under an unrotated, unscaled parent at x = 10, x = 1
    // becomes 11, then 21.
    data.Position = data.Parent->LocalToWorldMatrix().MultiplyPoint(data.Position);
    data.Rotation = data.Parent->Rotation() * data.Rotation;
    std::shared_ptr<IMeshInstance> instance = CreateInstance(data, std::nullopt);
    if (instance == nullptr)
        return nullptr;
    // Set after the helpers ran, so objects they put below the root get the layer too.
    if (layerOverride.has_value() && instance->Mesh() != nullptr)
        Core::MiscHelper::SetLayerRecursively(instance->Mesh(), *layerOverride);
    return instance;
}

std::shared_ptr<IMeshInstance> AbstractMeshAssembler::CreateInstanceLocalSpace(const AbstractMeshData& data)
{
    // The whole record: an avatar's placement keeps the look it names.
    const std::unique_ptr<AbstractMeshData> placement = data.Clone();
    // The copy is non-const, which selects the rewriting overload instead of this one again.
    return CreateInstanceLocalSpace(*placement, std::nullopt);
}

} // namespace Ruvadi::Avatar::Mesh
