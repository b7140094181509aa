#pragma once
// One link of the doubly linked line of containers of the character carousel, a component on each container. While
// a container is dragged its link places the neighbours side by side on both sides (PullChain), wrapping a link
// that would leave the carousel's visible width to the other end of the line when the line loops; when a container
// is chosen its link re-arranges the line around it (FinalizeChain). The links form an open line: the leftmost has
// no left link, the rightmost no right link; a destroyed neighbour counts as none. Main thread only.
//
//     right.SetLeftLink(left);               // left's right link becomes `right` too
//     link.SetManager(&manager);
//     link.SetWidth(containerWidth);
//     link.SetChainLength(gap);
//     link.PullChain();                      // each frame while its container is dragged

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Controls
{
class TopCharacterManager;
}

namespace Ruvadi::UI::Controls
{

// A template setting that the chain's operations do not read.
enum class ChainMode
{
    Rigid = 0,
    Pushing = 1,
    Reshuffling = 2,
};

class Chain final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "ui.chain";
    static constexpr int kDefaultSafetyCounter = 100;

    [[nodiscard]] static const Core::LogGroup& Log();

    // The carousel that owns the link (null: none, and a looping line then never wraps).
    void SetManager(Controls::TopCharacterManager* manager);
    // The gap added to the container width between neighbouring links.
    void SetChainLength(float length) { _length = length; }
    [[nodiscard]] float ChainLength() const { return _length; }
    // The width step of one container.
    void SetWidth(float width) { _containerWidth = width; }
    [[nodiscard]] float Width() const { return _containerWidth; }
    // The template's values.
    void SetLooping(bool looping) { _looping = looping; }
    [[nodiscard]] bool Looping() const { return _looping; }
    void SetVerticalOffset(float offset) { _verticalOffset = offset; }
    [[nodiscard]] float VerticalOffset() const { return _verticalOffset; }
    void SetSafetyCounter(int counter) { _safetyCounter = counter; }
    [[nodiscard]] int SafetyCounter() const { return _safetyCounter; }
    ChainMode Mode = ChainMode::Rigid;
    float inertia = 0.0f;

    // Sets one side and makes this link the other link's opposite neighbour. A missing or destroyed link, or this
    // link itself, is refused with an error and leaves the line as it was (false).
    bool SetLeftLink(Chain* link);
    bool SetRightLink(Chain* link);
    [[nodiscard]] Chain* GetLeftLink() const { return _leftLink.Get(); }
    [[nodiscard]] Chain* GetRightLink() const { return _rightLink.Get(); }
    // Clear only this link's side; the neighbour keeps its own pointer.
    void UnlinkLeft() { _leftLink.Reset(); }
    void UnlinkRight() { _rightLink.Reset(); }

    // The same by direction: "next" is the left side when `left`, "previous" the right side when `right`.
    [[nodiscard]] Chain* GetNextLink(bool left) const { return left ? GetLeftLink() : GetRightLink(); }
    [[nodiscard]] Chain* GetPreviousLink(bool right) const { return right ? GetRightLink() : GetLeftLink(); }
    bool SetNextLink(Chain* link, bool left) { return left ? SetLeftLink(link) : SetRightLink(link); }
    bool SetPreviousLink(Chain* link, bool right) { return right ? SetRightLink(link) : SetLeftLink(link); }
    void UnlinkNext(bool left) { left ? UnlinkLeft() : UnlinkRight(); }
    void UnlinkPrevious(bool right) { right ? UnlinkRight() : UnlinkLeft(); }

    // Places the links of both sides one step apart from their neighbours, the left side first; at most
    // _safetyCounter - 1 links a side.
    void PullChain();
    // The pull of one side. On a looping line, the first link whose place would leave the carousel's visible width
    // goes to the far end of the other side instead, and the pull of this side ends.
    void Handle(bool left);
    // On a looping line, moves the part right of this link to the far left end, so that this link ends the line on
    // the right; then arranges both sides around this link.
    void FinalizeChain();
    // Places the links of one side one step apart from their neighbours, each at this link's y plus the vertical
    // offset, the left side first in drawing order and the right side last.
    void Arrange(bool left);

private:
    [[nodiscard]] bool Link(Chain* link, bool left);
    [[nodiscard]] float Step() const { return _containerWidth + _length; }
    // The y every placed link takes: this link's y plus the vertical offset.
    [[nodiscard]] float PlacedY() const;
    [[nodiscard]] bool InVisibleWidth(float x, float y) const;
    [[nodiscard]] Engine::Vector3& Position() const;
    // Places the link at that local position, through its rect when it has one.
    void MoveTo(Engine::Vector3 position) const;

    Engine::WeakRef<Chain> _leftLink;
    Engine::WeakRef<Chain> _rightLink;
    float _length = 0.0f;
    bool _looping = false;
    float _verticalOffset = 0.0f;
    Engine::WeakRef<Controls::TopCharacterManager> _manager;
    float _containerWidth = 0.0f;
    int _safetyCounter = kDefaultSafetyCounter;
};

} // namespace Ruvadi::UI::Controls
