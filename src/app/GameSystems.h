#pragma once

#include <memory>

namespace titan {

class Engine;
class AudioSystem;
class InputSystem;
class PhysicsSystem;
class ServicesSystem;
class TweenSystem;
class UiSystem;

// The engine systems every run of the game has (the window adds its renderer), and the sync of
// saved progress at the engine's safe points. One set serves each engine the process makes, so a
// driver restart gets the same devices.
class GameSystems {
public:
    explicit GameSystems(bool withAudioDevice);
    ~GameSystems();
    GameSystems(const GameSystems&) = delete;
    GameSystems& operator=(const GameSystems&) = delete;

    void Attach(Engine& engine);
    static GameSystems* Current();

    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }

private:
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<ServicesSystem> services_;
    std::unique_ptr<UiSystem> ui_;
};

}  // namespace titan
