#pragma once
// A component that starts over each time its screen scene reports loaded: the button groups, which select their
// default or cached entry again. The UI scene root finds these below every root object of its scene, inactive ones
// included. Main thread only.

namespace Ruvadi::UI::Framework
{

class ISceneStartListener
{
public:
    ISceneStartListener() = default;
    ISceneStartListener(const ISceneStartListener&) = delete;
    ISceneStartListener& operator=(const ISceneStartListener&) = delete;
    virtual ~ISceneStartListener() = default;

    virtual void OnSceneStart() = 0;
};

} // namespace Ruvadi::UI::Framework
