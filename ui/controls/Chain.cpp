/*
 * Lays out a row of linked containers by walking outward from one link and giving each neighbour a
 * local x one step, container width plus gap, from the link before it. PullChain checks each place
 * against the visible width when the line loops and may rewire it on the way; FinalizeChain
 * rewires first and then arranges without a width check. Links hold each other weakly, so a walk
 * ends at a destroyed neighbour.
 */
#include "ui/controls/Chain.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/TopCharacterManager.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& Chain::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void Chain::SetManager(Controls::TopCharacterManager* manager)
{
    _manager = Engine::MakeWeakRef(manager);
}

bool Chain::SetLeftLink(Chain* link)
{
    return Link(link, true);
}

bool Chain::SetRightLink(Chain* link)
{
    return Link(link, false);
}

// Stores this side before asking the other link to set its opposite side. The inner call then
// finds this link already pointing back and goes no further, which is what ends the recursion.
bool Chain::Link(Chain* link, bool left)
{
    const char* side = left ? "left" : "right";
    if (link == nullptr || link->IsDestroyed())
    {
        Log().Error("Chain {0}: no {1} link to set; the line stays as it was", Owner().Name(), side);
        return false;
    }
    if (link == this)
    {
        Log().Error("Chain {0}: a link cannot be its own {1} link; the line stays as it was", Owner().Name(), side);
        return false;
    }
    (left ? _leftLink : _rightLink) = Engine::MakeWeakRef(link);
    if (link->GetNextLink(!left) != this)
        (void)link->Link(this, !left);
    return true;
}

Engine::Vector3& Chain::Position() const
{
    return Owner().GetTransform().LocalPosition;
}

void Chain::MoveTo(Engine::Vector3 position) const
{
    Position() = position;
    // A card's rect would put it back at its anchored position at the next refresh (a resize of the row).
    if (auto* rect = Engine::RectTransform::Of(Owner()))
        (void)rect->AdoptLocalPosition();
}

float Chain::PlacedY() const
{
    return Position().y + _verticalOffset;
}

bool Chain::InVisibleWidth(float x, float y) const
{
    const Controls::TopCharacterManager* manager = _manager.Get();
    if (manager == nullptr)
        return true;
    return Controls::TopCharacterManager::InWidth(manager->Owner().GetTransform(), x, y, 0.0f);
}

void Chain::PullChain()
{
    // The left pass runs first, so a link it wraps to the right end already belongs to the line
    // the right pass walks.
    Handle(true);
    Handle(false);
}

void Chain::Handle(bool left)
{
    // The sign serves both directions: with a step of 220 and this link at x 0, left links go to
    // -220 and -440, right links to 220 and 440.
    const float c = left ? 1.0f : -1.0f;
    Chain* prev = this;
    Chain* link = GetNextLink(left);
    int counter = _safetyCounter;
    while (link != nullptr)
    {
        if (--counter < 1)
            return;
        const float x = prev->Position().x - c * Step();
        const float y = PlacedY();
        if (_looping && !InVisibleWidth(x, y))
        {
            // Pulling A B C from B when A no longer fits on the left: C is the far end, so A is
            // cut from B and hung on C's right, one step further on, and the line reads B C A.
            Chain* farEnd = this;
            while (farEnd->GetNextLink(!left) != nullptr && --counter > 1)
                farEnd = farEnd->GetNextLink(!left);
            link->UnlinkPrevious(left);
            prev->UnlinkNext(left);
            (left ? farEnd->_rightLink : farEnd->_leftLink) = Engine::MakeWeakRef(link);
            (left ? link->_leftLink : link->_rightLink) = Engine::MakeWeakRef(farEnd);
            link->MoveTo({farEnd->Position().x + c * Step(), y, 0.0f});
            Engine::Transform& transform = link->Owner().GetTransform();
            left ? transform.SetAsLastSibling() : transform.SetAsFirstSibling();
            return;
        }
        link->MoveTo({x, y, 0.0f});
        prev = link;
        link = link->GetNextLink(left);
    }
}

void Chain::FinalizeChain()
{
    if (_looping)
        if (Chain* right = GetRightLink())
        {
            // With C chosen in A B C D E, the cut leaves A B C and D E, and joining E to A gives D
            // E A B C. Without the cut the join would close the line into a ring.
            UnlinkRight();
            right->UnlinkLeft();
            Chain* rightmost = right;
            for (int counter = _safetyCounter; rightmost->GetRightLink() != nullptr && --counter > 0;)
                rightmost = rightmost->GetRightLink();
            Chain* leftmost = this;
            for (int counter = _safetyCounter; leftmost->GetLeftLink() != nullptr && --counter > 0;)
                leftmost = leftmost->GetLeftLink();
            leftmost->_leftLink = Engine::MakeWeakRef(rightmost);
            rightmost->_rightLink = Engine::MakeWeakRef(leftmost);
        }
    Arrange(true);
    Arrange(false);
}

void Chain::Arrange(bool left)
{
    const float c = left ? 1.0f : -1.0f;
    const float y = PlacedY();
    Chain* prev = this;
    Chain* link = GetNextLink(left);
    for (int counter = _safetyCounter; link != nullptr && --counter > 0; link = link->GetNextLink(left))
    {
        link->MoveTo({prev->Position().x - c * Step(), y, 0.0f});
        Engine::Transform& transform = link->Owner().GetTransform();
        // Each link is sent past the one placed before it, so the sibling order ends up following
        // the line from left to right.
        left ? transform.SetAsFirstSibling() : transform.SetAsLastSibling();
        prev = link;
    }
}

} // namespace Ruvadi::UI::Controls
