/*
 * Fills the engine's tables of scenes and object templates at startup. Scene builders are passed
 * as functions and not called here, so a scene's objects come into being only when its builder is
 * run. A new scene or template family has to be added to this list to be found by name.
 */
#include "content/ContentRegistry.h"

#include "content/BootScene.h"
#include "content/GunSelectionScene.h"
#include "content/LevelSelectionScene.h"
#include "content/MenuScene.h"
#include "content/ModeSelectionScene.h"
#include "content/ProfileScene.h"
#include "content/actors/DroidTemplates.h"
#include "content/actors/RobotEnemyTemplates.h"
#include "content/city/CityTestScene.h"
#include "content/level/GamePlayScene.h"
#include "content/player/RobotTestScene.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/SceneManager.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"

namespace titan {

void ContentRegistry::RegisterAll() {
    // The flag is set before the work starts, so a repeated or nested call returns at once. It is
    // a plain bool without locking, so calls are expected from one thread.
    static bool done = false;
    if (done) return;
    done = true;
    ClassWideReset::Register(SelectionRecord::Reset);
    SceneManager::Register(std::string(SceneNames::kBoot), BootScene::Build);
    SceneManager::Register(std::string(SceneNames::kProfile), ProfileScene::Build);
    SceneManager::Register(std::string(SceneNames::kGunSelection), GunSelectionScene::Build);
    SceneManager::Register(std::string(SceneNames::kMenu), MenuScene::Build);
    SceneManager::Register(std::string(SceneNames::kModeSelection), ModeSelectionScene::Build);
    SceneManager::Register(std::string(SceneNames::kLevelSelection), LevelSelectionScene::Build);
    SceneManager::Register(std::string(SceneNames::kGamePlay), GamePlayScene::Build);
    // The two test scenes bring their own names instead of taking them from SceneNames.
    SceneManager::Register(CityTestScene::kName, CityTestScene::Build);
    SceneManager::Register(RobotTestScene::kName, RobotTestScene::Build);
    RobotEnemyTemplates::Register();
    DroidTemplates::Register();
}

}  // namespace titan
