# The browser build (emcmake): the libraries come from scripts/build-web-deps, built for WebAssembly
# into build-web/deps/prefix; nothing is looked up on the build machine itself. The static builds name
# their targets "-static"; the plain names the modules link are made here.
set(POMELU_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "The browser build's libraries")
if(NOT EXISTS "${POMELU_WEB_DEPS}/lib")
  message(FATAL_ERROR "No browser libraries in ${POMELU_WEB_DEPS}: run scripts/build-web-deps")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${POMELU_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${POMELU_WEB_DEPS}")
set(POMELU_BUILD_TESTS OFF CACHE BOOL "" FORCE)

# SDL_image reads and writes PNG through its own built-in code here, but its CMake file still asks for
# libpng; an empty PNG::PNG answers it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
foreach(pkg SDL2 SDL2_ttf SDL2_mixer SDL2_image)
  find_package(${pkg} CONFIG REQUIRED)
  if(pkg STREQUAL "SDL2")
    set(plain SDL2::SDL2)
    set(static SDL2::SDL2-static)
  else()
    set(plain ${pkg}::${pkg})
    set(static ${pkg}::${pkg}-static)
  endif()
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()

# The game catches exceptions (a damaged save's parse error, a failed job); emscripten ignores them
# unless asked.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The browser's 128-bit vector instructions: the crowd's velocity sampling is written for vector lanes.
add_compile_options(-msimd128)
# Standard headers emscripten's C++ library does not have yet (cmake/web/std).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/std)
# The stand-in above is the standard types under their names; the compiler's note about the old ones
# is about the library, not the game.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# pkg-config sees only the browser libraries (the machine's fontconfig is no use in a page).
set(ENV{PKG_CONFIG_LIBDIR} "${POMELU_WEB_DEPS}/lib/pkgconfig:${POMELU_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
