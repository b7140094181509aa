#pragma once
// The records half of an attach point provider, shared by every kind of model: which attachable hangs on which
// point, in attach order, with the attach, detach and look-up rules of IAttachPointProvider. A derived provider
// only says where its points are (QueryTransformComponent). Attachables whose objects are gone (destroyed with the
// model, or on their own) drop out of the records before every look-up. Main thread only.
//
//     class HeroPoints final : public Engine::Component, public Avatar::AttachPointProviderBase
//     {
//         Engine::Transform* QueryTransformComponent(AttachPoint point) override { return m_points[point]; }
//     };

#include "avatar/api/IAttachPointProvider.h"
#include "avatar/api/IAttachable.h"
#include "core/geometry/Xform.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Ruvadi::Avatar
{

// Ids of attachables are compared ignoring letter case (ASCII: ids are GUID texts and enumerator names).
[[nodiscard]] inline bool AttachableIdEquals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

class AttachPointProviderBase : public IAttachPointProvider
{
public:
    [[nodiscard]] bool Has(AttachPoint attachPoint) override { return QueryTransformComponent(attachPoint) != nullptr; }

    [[nodiscard]] Core::Geometry::Xform Query(AttachPoint attachPoint) override
    {
        if (Engine::Transform* point = QueryTransformComponent(attachPoint))
            return Core::Geometry::Xform::FromWorldTransform(*point);
        if (Engine::Transform* root = RootTransform())
            return Core::Geometry::Xform::FromWorldTransform(*root);
        return {};
    }

    [[nodiscard]] Core::Geometry::Xform QueryOriginalJoint(AttachPoint attachPoint) override
    {
        return Query(attachPoint);
    }

    [[nodiscard]] bool HasAttached(AttachPoint attachPoint, const IAttachable& attachable) override
    {
        Prune();
        return std::any_of(m_records.begin(), m_records.end(),
                           [&](const Record& r) { return r.Attachable == &attachable && r.Point == attachPoint; });
    }

    [[nodiscard]] std::vector<IAttachable*> GetAttachablesFromAttachPoint(AttachPoint attachPoint) override
    {
        const AttachPoint points[] = {attachPoint};
        return GetAttachablesFromAttachPoints(points);
    }

    // Disposes every attachable still recorded, the last attached first.
    void Dispose() override
    {
        Prune();
        while (!m_records.empty())
        {
            IAttachable* last = m_records.back().Attachable;
            const std::size_t before = m_records.size();
            last->Dispose(); // normally detaches it, which drops its record
            Prune();
            if (m_records.size() == before && m_records.back().Attachable == last)
                m_records.pop_back();
        }
    }

    void Attach(AttachPoint attachPoint, IAttachable& attachable) override
    {
        Prune();
        Engine::Transform* point = QueryTransformComponent(attachPoint);
        if (point == nullptr)
            return;
        const auto at =
            std::find_if(m_records.begin(), m_records.end(),
                         [&](const Record& r) { return r.Attachable == &attachable && r.Point == attachPoint; });
        if (at != m_records.end())
            return;
        if (IsRecorded(attachable))
            Detach(attachable);
        Engine::Transform& node = attachable.AttachTransform();
        node.SetParent(point);
        node.LocalPosition = Engine::Vector3{};
        node.LocalRotation = Engine::Quaternion::Identity();
        node.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
        m_records.push_back(Record{attachPoint, &attachable, node.Owner().LifeToken()});
        attachable.AfterAttached(*this);
    }

    bool Detach(IAttachable& attachable) override
    {
        Prune();
        const auto removed = std::remove_if(m_records.begin(), m_records.end(),
                                            [&](const Record& r) { return r.Attachable == &attachable; });
        if (removed == m_records.end())
            return false;
        m_records.erase(removed, m_records.end());
        attachable.BeforeDetached(*this);
        Engine::Transform& node = attachable.AttachTransform();
        const Engine::Vector3 position = node.Position();
        const Engine::Quaternion rotation = node.Rotation();
        const Engine::Vector3 scale = node.LossyScale();
        node.SetParent(nullptr);
        node.LocalPosition = position;
        node.LocalRotation = rotation;
        node.LocalScale = scale;
        return true;
    }

    IAttachable* DetachAndGetFirstAttachableWithId(std::string_view id) override
    {
        Prune();
        for (const Record& record : m_records)
        {
            if (AttachableIdEquals(record.Attachable->Id(), id))
            {
                IAttachable* found = record.Attachable;
                Detach(*found);
                return found;
            }
        }
        return nullptr;
    }

    [[nodiscard]] std::vector<IAttachable*> GetAttachablesWithId(std::string_view id) override
    {
        Prune();
        std::vector<IAttachable*> found;
        for (const Record& record : m_records)
            if (AttachableIdEquals(record.Attachable->Id(), id) && !Contains(found, record.Attachable))
                found.push_back(record.Attachable);
        return found;
    }

    [[nodiscard]] std::vector<IAttachable*> GetAttachablesFromAttachPoints(std::span<const AttachPoint> points) override
    {
        Prune();
        std::vector<IAttachable*> found;
        for (const Record& record : m_records)
            if (std::find(points.begin(), points.end(), record.Point) != points.end() &&
                !Contains(found, record.Attachable))
                found.push_back(record.Attachable);
        return found;
    }

    // How many attachables are recorded (each once), for the model's own checks and the tests.
    [[nodiscard]] std::size_t AttachedCount()
    {
        Prune();
        return m_records.size();
    }

protected:
    // The model's root, whose placement Query gives for a point the model lacks; null without one.
    [[nodiscard]] virtual Engine::Transform* RootTransform() { return nullptr; }

private:
    struct Record
    {
        AttachPoint Point;
        IAttachable* Attachable;
        std::weak_ptr<const void> Life; // of the attachable's object: a freed one is never touched
    };

    [[nodiscard]] bool IsRecorded(const IAttachable& attachable) const
    {
        return std::any_of(m_records.begin(), m_records.end(),
                           [&](const Record& r) { return r.Attachable == &attachable; });
    }
    [[nodiscard]] static bool Contains(const std::vector<IAttachable*>& list, const IAttachable* attachable)
    {
        return std::find(list.begin(), list.end(), attachable) != list.end();
    }
    // Objects destroyed with the model (or marked for the end of the frame) no longer count as attached.
    void Prune()
    {
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [](const Record& r) {
                                           return r.Life.expired() ||
                                                  r.Attachable->AttachTransform().Owner().IsDestroyed();
                                       }),
                        m_records.end());
    }

    std::vector<Record> m_records; // attach order; an attachable sits at one point at a time
};

} // namespace Ruvadi::Avatar
