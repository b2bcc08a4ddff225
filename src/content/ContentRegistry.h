#pragma once

namespace titan {

// Registers every scene and object template of the game with the engine, once per process.
class ContentRegistry {
public:
    static void RegisterAll();
};

}  // namespace titan
