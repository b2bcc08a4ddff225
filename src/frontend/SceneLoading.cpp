#include "frontend/SceneLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace titan {

Sequence SceneLoading::Load(std::string scene, float waitSeconds, bool realtime, AsyncOperation* handle) {
    if (waitSeconds > 0.0f) {
        if (realtime)
            co_await WaitRealtime(waitSeconds);
        else
            co_await Wait(waitSeconds);
    }
    AsyncOperation load = SceneManager::LoadSceneAsync(scene);
    if (handle) *handle = load;
    // An unknown scene gives an invalid handle: the menu stays where it is.
    if (!load.valid()) co_return;
    // Polled in a loop rather than through WaitUntil: GCC 12 destroys a lambda that captures an
    // owning handle twice when it is a temporary inside a co_await expression.
    while (!load.isDone())
        co_await NextFrame();
}

void SceneLoading::ShowProgress(const AsyncOperation& load, GameObject* filler) {
    Image* image = filler ? filler->GetComponent<Image>() : nullptr;
    if (!image) {
        Log::Info("Async not loaded!");
        return;
    }
    image->SetFillAmount(load.progress());
}

}  // namespace titan
