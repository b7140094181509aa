#pragma once
// The strength control of a model's engine cloth: the simulation amount (0 to 1) scales how far every vertex may
// leave its skinned place (its maximum distance; the collision sphere distance stays as authored), applied when the
// control starts and on the frame after a change; the external force on the cloth; and the cloth's capsules made
// to ignore each other. Main thread only.
//
//     auto& control = model.AddComponent<ClothControl>();
//     control._cloth = cape;
//     control.SimAmount = 0.5f;   // every maximum distance halved on the next frame
//     control.ForceLeft(2.0f);    // wind from the right

#include "animation/api/ClothControl.h"
#include "engine/Cloth.h"
#include "engine/WeakRef.h"

#include <vector>

namespace Ruvadi::Animation::Playback
{

class ClothControl final : public Animation::ClothControl
{
public:
    // The cloth it controls, set with the model; held weakly.
    Engine::WeakRef<Engine::Cloth> _cloth;

    void UpdateCloth() override;
    void ResetForce() override;
    void ForceUp(float amount) override;
    void ForceDown(float amount) override;
    void ForceLeft(float amount) override;
    void ForceRight(float amount) override;

    [[nodiscard]] const std::vector<Engine::ClothSkinningCoefficient>& OriginalCoefficients() const
    {
        return _originalCoefficients;
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Force(Engine::Vector3 direction, float amount);

    float _oldSimAmount = 1.0f;
    std::vector<Engine::ClothSkinningCoefficient> _originalCoefficients;
    std::vector<Engine::ClothSkinningCoefficient> _modifiedCoefficients;
};

} // namespace Ruvadi::Animation::Playback
