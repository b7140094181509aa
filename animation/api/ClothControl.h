#pragma once
// The strength control of a model's engine cloth: how far the cloth may leave its skinned shape (the simulation
// amount, 0 to 1, scales every vertex's maximum distance) and the external force on it. Declared here so that
// scripts of earlier folders can hold and drive one; the animation library's component of the same name does the
// work. Main thread only.
//
//     if (auto* cloth = model.GetComponent<Animation::ClothControl>())
//         cloth->SimAmount = 0.5f;   // applied on the next frame

#include "engine/Component.h"

namespace Ruvadi::Animation
{

class ClothControl : public Engine::Component
{
public:
    // May change at run time; the cloth follows on the next frame.
    float SimAmount = 1.0f;

    // Writes the scaled maximum distances to the cloth now.
    virtual void UpdateCloth() = 0;
    // The cloth's external acceleration: zero, or the world up, down, left or right direction times the amount.
    virtual void ResetForce() = 0;
    virtual void ForceUp(float amount) = 0;
    virtual void ForceDown(float amount) = 0;
    virtual void ForceLeft(float amount) = 0;
    virtual void ForceRight(float amount) = 0;
};

} // namespace Ruvadi::Animation
