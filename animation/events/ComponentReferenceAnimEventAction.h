#pragma once
// A content reference to an animation-event action template: the template object whose IAnimEventAction
// components do an event's work. Built from a GUID text; two references are equal when their runtime keys are (a
// reference without a valid key compares its GUID text), and the hash is the GUID text's, so a reference built
// from an authored reference's GUID finds the same map entry. A plain value; any thread.
//
//     ComponentReferenceAnimEventAction action("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
//     if (!loader.ContainsAnimEventKey(action))
//         loader.LoadAnimEventForComponent(action);

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Animation::Events
{

class ComponentReferenceAnimEventAction
{
public:
    ComponentReferenceAnimEventAction() = default;
    explicit ComponentReferenceAnimEventAction(std::string assetGuid);

    [[nodiscard]] const std::string& AssetGUID() const { return m_guid; }
    // The key the asset system loads by: the GUID text when it is a well-formed GUID; empty otherwise.
    [[nodiscard]] const std::string& RuntimeKey() const { return m_runtimeKey; }
    [[nodiscard]] bool RuntimeKeyIsValid() const { return !m_runtimeKey.empty(); }

    [[nodiscard]] bool Equals(const ComponentReferenceAnimEventAction& other) const
    {
        return RuntimeKeyIsValid() ? m_runtimeKey == other.m_runtimeKey : m_guid == other.m_guid;
    }
    friend bool operator==(const ComponentReferenceAnimEventAction& a, const ComponentReferenceAnimEventAction& b)
    {
        return a.Equals(b);
    }

    struct Hash
    {
        [[nodiscard]] std::size_t operator()(const ComponentReferenceAnimEventAction& reference) const
        {
            return std::hash<std::string>{}(reference.m_guid);
        }
    };

private:
    std::string m_guid;
    std::string m_runtimeKey;
};

} // namespace Ruvadi::Animation::Events
