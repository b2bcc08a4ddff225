#pragma once

#include <functional>
#include <string>
#include <vector>

namespace titan {

class Scene;

// What a scene builder is given: the scene to fill and a way to split the work into steps,
// which an asynchronous load runs one per frame.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}

    Scene& scene() const { return scene_; }
    void Step(std::function<void()> step) { steps_.push_back(std::move(step)); }

    size_t stepCount() const { return steps_.size(); }
    size_t stepsDone() const { return next_; }
    bool finished() const { return next_ >= steps_.size(); }
    void RunNext();
    void RunAll();

private:
    Scene& scene_;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
};

}  // namespace titan
