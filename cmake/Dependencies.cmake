# Every library comes from Debian packages installed by tools/setup.sh; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
pkg_check_modules(EPOXY  REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB    REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI  REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(glm REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)

add_library(dep_imgui INTERFACE)  # libimgui.a must come before SDL2/FreeType/dl on the link line
target_link_libraries(dep_imgui INTERFACE PkgConfig::IMGUI SDL2::SDL2 Freetype::Freetype ${CMAKE_DL_LIBS})

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(_l Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(RECAST_${_l}_LIBRARY ${_l} REQUIRED)
  add_library(RecastNavigation::${_l} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${_l} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${_l}_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()
set_property(TARGET RecastNavigation::DetourCrowd RecastNavigation::DetourTileCache
             APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(dep_tweeny INTERFACE)
target_include_directories(dep_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

if(AQUARIUM_TESTS)
  find_package(GTest REQUIRED)
  find_package(rapidcheck REQUIRED)
  include(GoogleTest)
endif()
if(AQUARIUM_BENCH)
  find_package(benchmark REQUIRED)
endif()
