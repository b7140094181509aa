/*
 * Both fakes answer from public fields that a test can change at any time and otherwise return
 * fixed, empty results. Nothing is recorded and no event is ever raised.
 */
#pragma once
// Stand-ins for the AR geometry tests: an AR manager whose one answer that matters (whether AR is possible) the
// test sets, and a pack-opening manager that hands out the scene objects the test made. Test-only.

#include "economy/packopening/IPackOpeningManager.h"
#include "map/api/IARManager.h"

#include <memory>
#include <stdexcept>

namespace Ruvadi::Economy::PackOpening::Testing
{

// The user's AR mode always reads as on, so in code that asks for both, Possible alone decides.
class FakeARManager final : public Map::IARManager
{
public:
    explicit FakeARManager(bool possible) : Possible(possible) {}

    void SetUserARMode(bool /*enabled*/) override {}
    [[nodiscard]] bool GetUserARMode() const override { return true; }
    [[nodiscard]] bool GetIsARPossible() const override { return Possible; }
    [[nodiscard]] bool IsArSessionInitialized() const override { return false; }
    void InitializeSession() override {}
    void RunSession() override {}
    void InitAndRunSession() override {}
    void StopSession() override {}
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::IARSession> GetARSession() const override
    {
        return nullptr;
    }
    Map::AR::ARCameraActor& CreateARCamera(bool /*useComicFilter*/) override
    {
        // The return type is a reference, so there is no null to give back; throwing makes a test
        // that gets here fail visibly.
        throw std::logic_error("the stage's tests make no AR camera");
    }
    [[nodiscard]] Map::AR::ARCameraActor* GetARCamera() const override { return nullptr; }
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> GetCameraFeed() const override
    {
        return nullptr;
    }
    void SetARCameraPosition(Engine::Vector3 /*position*/) override {}
    void SetARCameraRotation(Engine::Quaternion /*rotation*/) override {}
    [[nodiscard]] Engine::Vector3 GetARCameraPosition() const override { return {}; }
    [[nodiscard]] Engine::Quaternion GetARCameraRotation() const override { return {}; }
    // Calls back before returning, with a null session. Code under test must cope with an answer
    // that arrives inside its own call.
    void AwaitSession(SessionCallback callback) override { callback(nullptr); }

    bool Possible;
};

// Handlers passed to AddStateChanged are dropped, so code that relies on a state change must be
// driven directly.
class FakePackOpeningManager final : public IPackOpeningManager
{
public:
    HandlerId AddStateChanged(StateChangedHandler /*handler*/) override { return 1; }
    void RemoveStateChanged(HandlerId /*id*/) override {}
    [[nodiscard]] Engine::GameObject* Beacon() const override { return BeaconObject; }
    [[nodiscard]] Engine::GameObject* WallPlane() const override { return WallObject; }
    [[nodiscard]] GameMeshController* GetGameMeshController() const override { return Controller; }
    void SetPackOpeningSequenceRunner(SequenceRunner& /*runner*/) override {}
    void UnloadPackOpeningSequenceRunner() override {}
    bool LoadSequence(Avatar::Mesh::IMeshAssembler* /*hero*/, Avatar::Mesh::IMeshAssembler* /*stage*/,
                      Cinematics::Cutscene* /*cutscene*/) override
    {
        return false;
    }

    // The three pointers are not owned: the test keeps the objects alive while the fake can be
    // asked. Left null, they stand for a scene without that object.
    Engine::GameObject* BeaconObject = nullptr;
    Engine::GameObject* WallObject = nullptr;
    GameMeshController* Controller = nullptr;
};

} // namespace Ruvadi::Economy::PackOpening::Testing
