# The site: wordwheel.js and .wasm, the preloaded game files (.data), our page, its manifest
# and icons, all in build/web/dist/ (target ww_site).
set(WW_SITE_DIR "${CMAKE_BINARY_DIR}/dist")

# Static installs name their targets NAME::NAME-static only.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# The sound generator runs under node at build time and writes to the real file system.
target_link_options(ww_soundgen PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
  -sALLOW_MEMORY_GROWTH=1)

# The page's sounds: the effects as they are, the music loop as OGG (SDL_mixer decodes it
# with its built-in reader): 9.4 MB of WAV become well under 1 MB.
find_program(WW_OGGENC oggenc REQUIRED)
set(ww_page_sounds "${CMAKE_BINARY_DIR}/page-sounds")
set(ww_page_sound_files)
foreach(clip ${WW_EFFECT_CLIPS})
  add_custom_command(OUTPUT "${ww_page_sounds}/${clip}.wav"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ww_page_sounds}"
    COMMAND ${CMAKE_COMMAND} -E copy "${WW_SOUND_DIR}/${clip}.wav" "${ww_page_sounds}/${clip}.wav"
    DEPENDS "${WW_SOUND_DIR}/${clip}.wav")
  list(APPEND ww_page_sound_files "${ww_page_sounds}/${clip}.wav")
endforeach()
add_custom_command(OUTPUT "${ww_page_sounds}/music.ogg"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ww_page_sounds}"
  COMMAND ${WW_OGGENC} --quiet -q 2 -o "${ww_page_sounds}/music.ogg" "${WW_SOUND_DIR}/music.wav"
  DEPENDS "${WW_SOUND_DIR}/music.wav"
  COMMENT "Encoding the music loop as OGG")
list(APPEND ww_page_sound_files "${ww_page_sounds}/music.ogg")
add_custom_target(ww_page_sounds DEPENDS ${ww_page_sound_files})
add_dependencies(ww_page_sounds ww_sounds)

set_target_properties(wordwheel PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${WW_SITE_DIR}")
add_dependencies(wordwheel ww_page_sounds)
target_link_options(wordwheel PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
  # SDL's web audio calls these helpers of emscripten's library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:--preload-file ${WW_ASSET_DIR}@/assets"
  "SHELL:--preload-file ${ww_page_sounds}@/sounds"
  "SHELL:--preload-file ${WW_FONT_FILE}@${ww_font_at_run_time}"
  "SHELL:--preload-file ${WW_FONT_BOLD_FILE}@${ww_font_bold_at_run_time}")
set_property(TARGET wordwheel APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library-funcs.json")

# The page and its icons.
find_program(WW_RSVG rsvg-convert REQUIRED)
set(ww_page_files)
foreach(file index.html page.js page.css manifest.webmanifest icon.svg)
  add_custom_command(OUTPUT "${WW_SITE_DIR}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${file}" "${WW_SITE_DIR}/${file}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/${file}")
  list(APPEND ww_page_files "${WW_SITE_DIR}/${file}")
endforeach()
foreach(size 192 512)
  add_custom_command(OUTPUT "${WW_SITE_DIR}/icon-${size}.png"
    COMMAND ${WW_RSVG} -w ${size} -h ${size} -o "${WW_SITE_DIR}/icon-${size}.png"
      "${CMAKE_SOURCE_DIR}/web/icon.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/icon.svg")
  list(APPEND ww_page_files "${WW_SITE_DIR}/icon-${size}.png")
endforeach()
# The service worker, versioned by a digest of every file it keeps offline: written after the
# program is linked and the page copied.
set(ww_cached_files index.html page.js page.css manifest.webmanifest icon.svg icon-192.png icon-512.png
  wordwheel.js wordwheel.wasm wordwheel.data)
list(JOIN ww_cached_files "," ww_cached_list)
add_custom_command(OUTPUT "${WW_SITE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js" "-DSITE=${WW_SITE_DIR}"
    "-DOUTPUT=${WW_SITE_DIR}/sw.js" "-DFILES=${ww_cached_list}"
    -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake" ${ww_page_files}
    wordwheel
  COMMENT "Versioning the service worker")
add_custom_target(ww_site ALL DEPENDS ${ww_page_files} "${WW_SITE_DIR}/sw.js")
add_dependencies(ww_site wordwheel)

# The bare SDL program of the browser test's figures (never part of the site).
add_executable(ww_barewindow tools/barewindow/main.cpp)
target_link_libraries(ww_barewindow PRIVATE SDL2::SDL2)
set_target_properties(ww_barewindow PROPERTIES OUTPUT_NAME barewindow
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/barewindow")
target_link_options(ww_barewindow PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
add_dependencies(ww_site ww_barewindow)
