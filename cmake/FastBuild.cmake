# A lighter build. Two things take most of the compiler's work out of a clean build:
#  - Batches: the sources of the engine, the game and the test suites are compiled eight to a
#    translation unit (CMake's unity build), so the headers they share are parsed, and the
#    inline and template code they share is optimised, once per batch instead of once per file.
#    A helper in an anonymous namespace is therefore seen by the other files of its batch:
#    give file-local helpers names of their own ("redefinition of '{anonymous}::X'" says which).
#    -DSTILT_UNITY=OFF compiles file by file.
#  - Precompiled headers: the standard library, GLM (through engine/math/Math.h, which sets
#    GLM's options) and the JSON library, parsed once per target (GoogleTest too for tests).
set(STILT_PCH_HEADERS
  <algorithm> <any> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory>
  <optional> <span> <sstream> <string> <string_view> <unordered_map> <variant> <vector>
  <nlohmann/json.hpp>
  "${CMAKE_SOURCE_DIR}/engine/math/Math.h")

# stilt_fast_build(TARGET [gtest])
function(stilt_fast_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${STILT_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  target_precompile_headers(${target} PRIVATE ${STILT_PCH_HEADERS})
  if("gtest" IN_LIST ARGN)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  # GCC 12 reports std::string internals it inlines from a precompiled header: false
  # -Wstringop-overflow and -Warray-bounds sizes past the largest object, like the -Wrestrict
  # ones (the sanitizer build checks bounds as the tests run). In a batch, an anonymous-namespace
  # type used by a class of another file of the batch is no fault (-Wsubobject-linkage).
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow -Wno-array-bounds -Wno-subobject-linkage>)
endfunction()
