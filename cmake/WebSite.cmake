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

# The two fonts, cut down to the characters the game can show (its designs, texts, levels and
# the program's own strings): about a twelfth of their size.
find_program(WW_PYFTSUBSET pyftsubset REQUIRED)
find_program(WW_PYTHON python3 REQUIRED)
set(ww_page_fonts "${CMAKE_BINARY_DIR}/page-fonts")
file(GLOB_RECURSE ww_shown_sources CONFIGURE_DEPENDS ${WW_ASSET_DIR}/*
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp
  ${CMAKE_SOURCE_DIR}/home/*.cpp ${CMAKE_SOURCE_DIR}/play/*.cpp ${CMAKE_SOURCE_DIR}/levels/*.cpp
  ${CMAKE_SOURCE_DIR}/progress/*.cpp ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/state/*.cpp
  ${CMAKE_SOURCE_DIR}/common/*.cpp ${CMAKE_SOURCE_DIR}/sound/*.cpp ${CMAKE_SOURCE_DIR}/ads/*.cpp
  ${CMAKE_SOURCE_DIR}/shared/*.cpp ${CMAKE_SOURCE_DIR}/sdl/*.cpp ${CMAKE_SOURCE_DIR}/web/*.cpp)
add_custom_command(OUTPUT "${ww_page_fonts}/characters.txt"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ww_page_fonts}"
  COMMAND ${WW_PYTHON} "${CMAKE_SOURCE_DIR}/scripts/font-characters.py" "${ww_page_fonts}/characters.txt"
    ${ww_shown_sources}
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/font-characters.py" ${ww_shown_sources}
  COMMENT "Listing the characters the game shows")
set(ww_page_font_files)
foreach(font IN ITEMS "${WW_FONT_FILE}" "${WW_FONT_BOLD_FILE}")
  get_filename_component(name "${font}" NAME)
  add_custom_command(OUTPUT "${ww_page_fonts}/${name}"
    COMMAND ${WW_PYFTSUBSET} "${font}" "--text-file=${ww_page_fonts}/characters.txt"
      "--output-file=${ww_page_fonts}/${name}" "--name-IDs=*" --notdef-outline "--layout-features=*"
    DEPENDS "${font}" "${ww_page_fonts}/characters.txt"
    COMMENT "Cutting ${name} down to the game's characters")
  list(APPEND ww_page_font_files "${ww_page_fonts}/${name}")
endforeach()
add_custom_target(ww_page_fonts DEPENDS ${ww_page_font_files})
get_filename_component(ww_font_name "${WW_FONT_FILE}" NAME)
get_filename_component(ww_font_bold_name "${WW_FONT_BOLD_FILE}" NAME)

# What the first screen needs comes with the program (wordwheel.data): the designs, pictures,
# level and daily files and the fonts. The sounds and the meanings come after the first frame
# (wordwheel-late.data, fetched by the page); until then a sound is silent and a word's card
# has no meaning to show.
set(ww_first_text "${CMAKE_BINARY_DIR}/page-first-text")
add_custom_command(OUTPUT "${ww_first_text}/levels.xml" "${ww_first_text}/daily.xml" "${ww_first_text}/WORDNET-LICENSE"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ww_first_text}"
  COMMAND ${CMAKE_COMMAND} -E copy "${WW_ASSET_DIR}/text/levels.xml" "${WW_ASSET_DIR}/text/daily.xml"
    "${WW_ASSET_DIR}/text/WORDNET-LICENSE" "${ww_first_text}/"
  DEPENDS "${WW_ASSET_DIR}/text/levels.xml" "${WW_ASSET_DIR}/text/daily.xml" "${WW_ASSET_DIR}/text/WORDNET-LICENSE")
add_custom_target(ww_first_text DEPENDS "${ww_first_text}/levels.xml" "${ww_first_text}/daily.xml"
  "${ww_first_text}/WORDNET-LICENSE")
set(ww_file_packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
add_custom_command(OUTPUT "${WW_SITE_DIR}/wordwheel-late.data" "${WW_SITE_DIR}/wordwheel-late.js"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${WW_SITE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E chdir "${WW_SITE_DIR}" ${WW_PYTHON} "${ww_file_packager}" wordwheel-late.data
    --preload "${ww_page_sounds}@/sounds" "${WW_ASSET_DIR}/text/meanings.txt@/assets/text/meanings.txt"
    --js-output=wordwheel-late.js --no-node
  DEPENDS ${ww_page_sound_files} "${WW_ASSET_DIR}/text/meanings.txt"
  COMMENT "Packing the files that come after the first frame")

set_target_properties(wordwheel PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${WW_SITE_DIR}")
add_dependencies(wordwheel ww_page_fonts ww_first_text)
target_link_options(wordwheel PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
  # SDL's web audio calls these helpers of emscripten's library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:--preload-file ${WW_ASSET_DIR}/screens@/assets/screens"
  "SHELL:--preload-file ${WW_ASSET_DIR}/pictures@/assets/pictures"
  "SHELL:--preload-file ${ww_first_text}@/assets/text"
  "SHELL:--preload-file ${ww_page_fonts}/${ww_font_name}@${ww_font_at_run_time}"
  "SHELL:--preload-file ${ww_page_fonts}/${ww_font_bold_name}@${ww_font_bold_at_run_time}")
# emcc's own pass over the linked program stops after one round; more rounds until nothing
# shrinks take another 8 KB off the download (brotli). Only the features it already uses.
find_program(WW_WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET wordwheel POST_BUILD
  COMMAND ${WW_WASM_OPT} --mvp-features --enable-mutable-globals -Oz --converge
    "${WW_SITE_DIR}/wordwheel.wasm" -o "${WW_SITE_DIR}/wordwheel.wasm"
  COMMENT "Shrinking the program until it shrinks no more")
set_property(TARGET wordwheel APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  ${ww_page_font_files})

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
  wordwheel.js wordwheel.wasm wordwheel.data wordwheel-late.js wordwheel-late.data)
list(JOIN ww_cached_files "," ww_cached_list)
add_custom_command(OUTPUT "${WW_SITE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js" "-DSITE=${WW_SITE_DIR}"
    "-DOUTPUT=${WW_SITE_DIR}/sw.js" "-DFILES=${ww_cached_list}"
    -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake" ${ww_page_files}
    wordwheel "${WW_SITE_DIR}/wordwheel-late.data" "${WW_SITE_DIR}/wordwheel-late.js"
  COMMENT "Versioning the service worker")
# The large files compressed once, at the strongest settings, for the server to send as they are.
find_program(WW_NODE node REQUIRED)
set(ww_precompressed)
foreach(file wordwheel.js wordwheel.wasm wordwheel.data wordwheel-late.js wordwheel-late.data)
  list(APPEND ww_precompressed "${WW_SITE_DIR}/${file}.br" "${WW_SITE_DIR}/${file}.gz")
endforeach()
add_custom_command(OUTPUT ${ww_precompressed}
  COMMAND ${WW_NODE} "${CMAKE_SOURCE_DIR}/web/precompress.mjs" wordwheel.js wordwheel.wasm wordwheel.data
    wordwheel-late.js wordwheel-late.data
  WORKING_DIRECTORY "${WW_SITE_DIR}"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/precompress.mjs" wordwheel "${WW_SITE_DIR}/wordwheel-late.data"
    "${WW_SITE_DIR}/wordwheel-late.js"
  COMMENT "Compressing the program and its files")
add_custom_target(ww_site ALL DEPENDS ${ww_page_files} "${WW_SITE_DIR}/sw.js" ${ww_precompressed})
add_dependencies(ww_site wordwheel ww_page_sounds)

# The bare SDL program of the browser test's figures (never part of the site).
add_executable(ww_barewindow tools/barewindow/main.cpp)
target_link_libraries(ww_barewindow PRIVATE SDL2::SDL2)
set_target_properties(ww_barewindow PROPERTIES OUTPUT_NAME barewindow
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/barewindow")
target_link_options(ww_barewindow PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
add_dependencies(ww_site ww_barewindow)
