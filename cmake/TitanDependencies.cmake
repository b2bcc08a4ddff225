# Every third-party library comes from Debian's packages (see README).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(DETOUR_TILECACHE_LIB DetourTileCache REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

add_library(titan_deps INTERFACE)
target_include_directories(titan_deps SYSTEM INTERFACE ${RECAST_INCLUDE_DIR} ${TWEENY_INCLUDE_DIR})
target_link_libraries(titan_deps INTERFACE
  PkgConfig::SQLITE3 PkgConfig::SDL2 PkgConfig::GLEW PkgConfig::BULLET PkgConfig::IMGUI
  glm::glm nlohmann_json::nlohmann_json CLI11::CLI11
  ${DETOUR_TILECACHE_LIB} ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB}
  Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(titan_deps INTERFACE GLM_ENABLE_EXPERIMENTAL)
