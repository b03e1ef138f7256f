# The browser build's libraries: static wasm builds of Debian's source packages in the prefix
# that scripts/web.sh makes (WW_WEB_PREFIX).
set(WW_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-prefix" CACHE PATH "The wasm library prefix")
# Ahead of Emscripten's own folders: those hold stand-ins that fetch its SDL2 port.
list(PREPEND CMAKE_PREFIX_PATH "${WW_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${WW_WEB_PREFIX}")

# The game throws and catches (its error boundary): exceptions are on everywhere.
target_compile_options(ww_warnings INTERFACE -fexceptions)
target_link_options(ww_warnings INTERFACE -fexceptions)

# SDL2_image's package config asks for libpng although its built-in PNG reader needs none.
add_library(PNG::PNG INTERFACE IMPORTED)
