#pragma once
// Something that gains experience.
namespace Korvane {

class IExperienceReceivable {
public:
    virtual ~IExperienceReceivable() = default;
    virtual void TakeExperince(float experience) = 0;
};

}  // namespace Korvane
