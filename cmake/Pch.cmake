# Precompiled headers: the JSON, fmt, glm and standard headers nearly every unit includes are
# parsed once for every library and program, and once more with GoogleTest for the tests.
# A target takes them with aquarium_pch(target) or aquarium_test_pch(target) (which also gives a
# test target the tests' optimisation level).
set(AQUARIUM_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)

file(WRITE ${CMAKE_BINARY_DIR}/pch/aquarium_pch.cpp "// The shared precompiled header's own unit.\n")
add_library(aquarium_pch OBJECT ${CMAKE_BINARY_DIR}/pch/aquarium_pch.cpp)
target_link_libraries(aquarium_pch PRIVATE glm::glm nlohmann_json::nlohmann_json fmt::fmt)
aquarium_warnings(aquarium_pch)
target_precompile_headers(aquarium_pch PRIVATE ${AQUARIUM_PCH_HEADERS})

function(aquarium_pch target)
  if(NOT target STREQUAL "aquarium_pch")
    target_precompile_headers(${target} REUSE_FROM aquarium_pch)
  endif()
endfunction()

# Test code compiles at -O1 where the build optimises: the tests run the libraries' optimised
# code, and their own (assertion macros, fixtures, case tables) compiles in ~40 % less time than
# at -O2. The tests' precompiled header is made the same way, so every test unit can use it.
set(AQUARIUM_TEST_OPTIMIZE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)

if(AQUARIUM_TESTS)
  file(WRITE ${CMAKE_BINARY_DIR}/pch/aquarium_test_pch.cpp "// The tests' precompiled header's own unit.\n")
  add_library(aquarium_test_pch OBJECT ${CMAKE_BINARY_DIR}/pch/aquarium_test_pch.cpp)
  target_link_libraries(aquarium_test_pch PRIVATE glm::glm nlohmann_json::nlohmann_json fmt::fmt
                        GTest::gtest GTest::gmock)
  aquarium_warnings(aquarium_test_pch)
  target_precompile_headers(aquarium_test_pch PRIVATE ${AQUARIUM_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_options(aquarium_test_pch PRIVATE ${AQUARIUM_TEST_OPTIMIZE})
endif()

function(aquarium_test_pch target)
  target_precompile_headers(${target} REUSE_FROM aquarium_test_pch)
  target_compile_options(${target} PRIVATE ${AQUARIUM_TEST_OPTIMIZE})
endfunction()
