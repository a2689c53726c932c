# The web build: `cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake`
# with Debian's emscripten package. It includes Emscripten's own toolchain file.
find_program(CALORITH_EMCC emcc PATHS /usr/bin /usr/lib/emscripten REQUIRED)
get_filename_component(CALORITH_EMCC_REAL ${CALORITH_EMCC} REALPATH)
get_filename_component(CALORITH_EMSCRIPTEN_ROOT ${CALORITH_EMCC_REAL} DIRECTORY)
if(NOT EXISTS ${CALORITH_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  set(CALORITH_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${CALORITH_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
