#pragma once
// One feature's camera states and the runtime tag of the virtual camera each state shows. UpdateCameraTarget tells
// every output blend (tag "OutputCamera") to carry the view to the new state's camera, with the blend the table
// gives for the change from the last state. A state the list does not hold gives an empty tag: the output blend
// then finds no target and holds its last pose. The last state lives as long as the object. Content data; main
// thread only.
//
//     CameraStateTags<MapCameraState> tags({MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera},
//                                          {"TouchControlCamera", "SelectedEntityCamera"}, blends);
//     tags.UpdateCameraTarget(MapCameraState::SelectedEntityCamera);

#include "core/StaticCh.h"
#include "map/api/CameraBlendOptions.h"
#include "map/api/CameraEvents.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map
{

template <typename T> class CameraStateTags
{
public:
    static constexpr const char* OUTPUT_CAMERA = "OutputCamera";

    CameraStateTags() = default;
    // The two lists are parallel; lists of unequal length are refused here rather than misread later.
    CameraStateTags(std::vector<T> cameraStates, std::vector<std::string> tags,
                    std::shared_ptr<const CameraBlendOptions<T>> cameraBlendOptions)
        : _cameraStates(std::move(cameraStates)), _tags(std::move(tags)),
          _cameraBlendOptions(std::move(cameraBlendOptions))
    {
        if (_cameraStates.size() != _tags.size())
            throw std::invalid_argument("camera state tags: the states and the tags differ in length");
    }

    // The tag of the state; empty when the state is not listed.
    [[nodiscard]] std::string GetTag(T state) const
    {
        for (std::size_t i = 0; i < _cameraStates.size(); ++i)
            if (_cameraStates[i] == state)
                return _tags[i];
        return {};
    }

    void UpdateCameraTarget(T newState)
    {
        const BlendOptionsDataWrapper blend = _cameraBlendOptions != nullptr
                                                  ? _cameraBlendOptions->GetBlendTime(_lastState, newState)
                                                  : CameraBlendOptions<T>{}.GetBlendTime(_lastState, newState);
        Core::StaticCh<EvtCameraTargetUpdate>::Send(
            EvtCameraTargetUpdate{.Tag = OUTPUT_CAMERA, .Target = GetTag(newState), .BlendOptions = blend});
        _lastState = newState;
    }

    [[nodiscard]] T LastState() const { return _lastState; }

private:
    std::vector<T> _cameraStates;
    std::vector<std::string> _tags;
    std::shared_ptr<const CameraBlendOptions<T>> _cameraBlendOptions;
    T _lastState{};
};

} // namespace Ruvadi::Map
