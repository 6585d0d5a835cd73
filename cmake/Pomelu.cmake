# pomelu_module(NAME DEPS...): NAME is platform_<part> or game_<folder>: one static library from the .cpp files of
# the calling folder. Includes are written from the repository root ("platform/core/GameObject.h"), but a
# module sees only its own folder and the modules it declares (and, through them, what they declare): its
# include root is a folder of links under the build tree. cmake/CheckIncludes.cmake (the IncludeBoundaries
# test) checks that every folder a module's files include is declared.

include(${CMAKE_CURRENT_LIST_DIR}/ModuleFolder.cmake)

# The floors of the house, lowest first. A module includes (and declares) only modules on lower floors:
# modules on one floor know nothing of each other, and the engine (platform_*) sits below every game
# module. The include check (ctest -R IncludeBoundaries) holds every module to this list; a new module
# takes the lowest floor above everything it uses.
set(POMELU_FLOORS
  "platform_text platform_time"
  "platform_io"
  "platform_core"
  "platform_anim platform_async platform_audio platform_data platform_input platform_ios platform_nav platform_physics platform_render platform_tween platform_web"
  "platform_android platform_bt platform_sdl platform_ui"
  "platform_components platform_taptap"
  "game_core"
  "game_persistence"
  "game_catalogue"
  "game_furniture"
  "game_pets"
  "game_behaviour game_ui"
  "game_flow game_tools game_widgets"
  "game_account"
)

# A folder of links to the module's own folder and its declared modules' folders.
function(pomelu_include_root name deps out)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(RELATIVE_PATH own ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(folders ${own})
  foreach(m ${deps})
    pomelu_module_folder(${m} folder)
    if(folder)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  foreach(folder ${folders})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(pomelu_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  # Other modules are named without the prefix: DEPS platform_core game_pets fmt::fmt
  pomelu_include_root(${name} "${M_DEPS}" include_root)
  list(TRANSFORM M_DEPS REPLACE "^(platform_|game_)" "pomelu_\\1")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(pomelu_${name} STATIC ${srcs} ${hdrs})
    target_include_directories(pomelu_${name} PUBLIC ${include_root})
    target_link_libraries(pomelu_${name} PUBLIC ${M_DEPS})
  else()
    add_library(pomelu_${name} INTERFACE)
    target_include_directories(pomelu_${name} INTERFACE ${include_root})
    target_link_libraries(pomelu_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# pomelu_test(NAME DEPS...): one GoogleTest program from the .cpp files of the calling folder
# (nothing when POMELU_BUILD_TESTS is off).
function(pomelu_test name)
  if(NOT POMELU_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  list(TRANSFORM T_DEPS REPLACE "^(platform_|game_)" "pomelu_\\1")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a suite still being written
  endif()
  # The drivers and the resources folder are set by the program itself (tests/TestEnvironment.cpp): a
  # list given to gtest_discover_tests' PROPERTIES keeps only its first item.
  add_executable(test_${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} pomelu_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
