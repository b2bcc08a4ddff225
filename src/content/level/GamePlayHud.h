#pragma once

#include <string>

namespace titan {

class GameManager;
class GameObject;
class Scene;
class Text;
class UIManager;

// The level HUD and its screens, wired into the two level controllers: health, coins, name and
// picture, level and kills, minimap, pause, touch controls, the Career intro and power panels,
// landing instructions, won and lost screens and the loading dialog.
class GamePlayHud {
public:
    // What the level layouts point their descriptors at.
    struct Widgets {
        GameObject* canvas = nullptr;
        GameObject* controls = nullptr;    // the touch-controls set
        GameObject* introPanel = nullptr;  // child i: the intro page of Career level i + 1
        GameObject* powerPanel = nullptr;
        GameObject* powerPicture = nullptr;
        Text* powerText = nullptr;
        Text* missionText = nullptr;
    };
    static Widgets Build(Scene& scene, GameManager& gm, UIManager& ui, int mode, int level);
    // The intro page of one Career level: its title over the typed mission.
    static void IntroPage(const Widgets& widgets, int level, const std::string& title);
    // A Creeper level's instruction panel, confirmed by the landing OK.
    static GameObject* CreeperInstruction(const Widgets& widgets, int level, const std::string& text);
    // A full-screen notice: a level whose data did not load shows its message here.
    static void DataError(const Widgets& widgets, const std::string& message);
};

}  // namespace titan
