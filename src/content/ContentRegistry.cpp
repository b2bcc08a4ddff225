#include "content/ContentRegistry.h"

#include "content/BootScene.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/SceneManager.h"
#include "frontend/SelectionRecord.h"
#include "frontend/SceneNames.h"

namespace titan {

void ContentRegistry::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    ClassWideReset::Register(SelectionRecord::Reset);
    SceneManager::Register(std::string(SceneNames::kBoot), BootScene::Build);
}

}  // namespace titan
