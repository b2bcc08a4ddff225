#pragma once

#include <memory>
#include <string>

namespace titan {

struct AsyncLoadState {
    std::string sceneName;
    float progress = 0.0f;  // 0 to 1, never decreasing
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The handle of an asynchronous scene load. An invalid handle (unknown scene) never completes.
class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<AsyncLoadState> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool isDone() const { return state_ && state_->isDone; }
    bool allowSceneActivation() const { return !state_ || state_->allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) {
        if (state_) state_->allowSceneActivation = allow;
    }

private:
    std::shared_ptr<AsyncLoadState> state_;
};

}  // namespace titan
