#!/usr/bin/env bash
# The web build: WebAssembly through Debian's Emscripten, with the SDL2 family, freetype,
# pugixml, libxml2 and SQLite compiled from Debian's own source packages.
#
#   scripts/web.sh          installs what is missing, builds the libraries (once) and the game;
#                           the site is left in build/web/dist/
#   scripts/web.sh serve [PORT]   serves build/web/dist/ on 127.0.0.1 (default port 8080), compressed,
#                           with cache headers and the page's Content-Security-Policy
#   scripts/web.sh test     builds, then plays the site in headless Chromium (tests/web/)
#   scripts/web.sh audit    builds, then audits the page with Lighthouse (mobile; installed from npm
#                           into build/web-audit/, never committed): its scores and report
#   scripts/web.sh libs     only the library prefix (build/web-prefix)
#   scripts/web.sh install  only the packages the web build and its test need
#
# WEB_JOBS (default: the number of cores) sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
what="${1:-build}"

src_dir="$root/build/web-src"        # Debian source packages and their apt state
prefix="$root/build/web-prefix"      # the libraries, static, for wasm32
site="$root/build/web/dist"

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

install_packages() {
    # emcc; tclsh for SQLite's amalgamation; oggenc for the music; rsvg-convert for the icons;
    # pyftsubset for the fonts;
    # Chromium for the browser test.
    local want=(emscripten tcl vorbis-tools librsvg2-bin fonttools chromium dpkg-dev xz-utils python3 nodejs npm
                fonts-dejavu-core cmake make)
    local missing=()
    for p in "${want[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Node and npm may come from elsewhere than Debian; what matters is that they run.
    if command -v node >/dev/null && command -v npm >/dev/null; then
        local kept=()
        for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || kept+=("$p"); done
        missing=("${kept[@]+"${kept[@]}"}")
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        echo "web: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        "${as_root[@]}" apt-get update -qq
        "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

emscripten_env() {
    # emcc's own tools load acorn and friends from Debian's node modules.
    if [ -d /usr/share/nodejs ]; then export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"; fi
    unset EM_CACHE  # Debian's emcc uses its prebuilt, frozen cache
}

# ---- Debian source packages -----------------------------------------------------------------
source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype pugixml sqlite3 libxml2)

fetch_sources() {
    local missing=0
    for p in "${source_packages[@]}"; do
        ls "$src_dir"/"${p}"_*.dsc >/dev/null 2>&1 || missing=1
    done
    [ "$missing" -eq 0 ] && return
    mkdir -p "$src_dir/lists/partial" "$src_dir/archives"
    # The machine's own Debian suite and mirror, as a deb-src entry in a sources file of
    # our own: the system's sources and package lists stay as they are.
    local suite mirror
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    mirror="$(grep -hoE '^URIs:[[:space:]]*[^[:space:]]+' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '{print $2}' | grep -v security | head -1 || true)"
    if [ -z "$mirror" ]; then
        mirror="$(grep -hoE '^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]+' /etc/apt/sources.list 2>/dev/null |
            awk '{print $NF}' | grep -v security | head -1 || true)"
    fi
    mirror="${mirror:-http://deb.debian.org/debian}"
    echo "deb-src $mirror $suite main" >"$src_dir/sources.list"
    apt_opts=(-o "Dir::Etc::SourceList=$src_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$src_dir/lists" -o "Dir::Cache::Archives=$src_dir/archives"
              -o APT::Sandbox::User=root)
    apt-get "${apt_opts[@]}" update -qq
    (cd "$src_dir" && apt-get "${apt_opts[@]}" source --download-only -qq "${source_packages[@]}")
}

# The unpacked source folder of a package, unpacked from its .dsc on first use.
unpacked() {
    local pkg="$1" dsc dir
    dsc="$(ls "$src_dir"/"${pkg}"_*.dsc | head -1)"
    dir="$src_dir/unpacked/$(basename "$dsc" .dsc)"
    if [ ! -d "$dir" ]; then
        mkdir -p "$src_dir/unpacked"
        dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
    fi
    echo "$dir"
}

# What a library in the prefix was built from: its Debian source, the compiler and the
# recipe (raise a library's recipe number with any change to how it is built).
stamp() {  # package recipe
    echo "$(basename "$(ls "$src_dir"/"$1"_*.dsc | head -1)") $(emcc --version | head -1) recipe $2"
}

# Builds a library unless the prefix holds it from the same source and recipe.
library() {  # name package recipe build-command...
    local name="$1" pkg="$2" recipe="$3"
    shift 3
    local file="$prefix/stamps/$name"
    if [ -f "$file" ] && [ "$(cat "$file")" = "$(stamp "$pkg" "$recipe")" ]; then return; fi
    local started=$SECONDS
    "$@"
    mkdir -p "$prefix/stamps"
    stamp "$pkg" "$recipe" >"$file"
    echo "web: $name built in $((SECONDS - started)) s"
}

cmake_lib() {  # name package cmake-options...
    local name="$1" dir
    dir="$(unpacked "$2")"
    shift 2
    echo "web: building $name"
    local b="$root/build/web-libs/$name"
    rm -rf "$b"
    mkdir -p "$root/build/web-libs"
    # Optimised for size: every byte of the program comes before the first frame.
    emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node "$@" >"$b.log" 2>&1 ||
        { tail -30 "$b.log"; exit 1; }
    cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
    cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
}

build_sqlite() {
    echo "web: building sqlite3"
    local dir b="$root/build/web-libs/sqlite3"
    dir="$(unpacked sqlite3)"
    rm -rf "$b" && mkdir -p "$b"
    # The amalgamation is generated on the host (tclsh), then compiled for wasm.
    (cd "$b" && "$dir/configure" >"$b.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$b.log" 2>&1) ||
        { tail -30 "$b.log"; exit 1; }
    # Exclusive locking: the browser's file system has no shared memory between processes,
    # and the game is the store's only user; the WAL index then lives in the heap. Optimised
    # for size, without the parts the game never calls (JSON, shared cache, deprecated calls).
    emcc -Oz -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_JSON -DSQLITE_OMIT_SHARED_CACHE \
        -DSQLITE_OMIT_DEPRECATED >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
    mkdir -p "$prefix/lib" "$prefix/include"
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
    cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

lib_sdl2() {
    # Its configure makes about 300 checks, one at a time: the longest step of all. Without the
    # parts the game never uses (joysticks, haptics, sensors, power, locales, shared objects).
    library SDL2 libsdl2 2 cmake_lib SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF
}
lib_freetype() {
    library freetype freetype 2 cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
lib_image() {
    # PNG and SVG only, through the built-in readers.
    library SDL2_image libsdl2-image 2 cmake_lib SDL2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
}
lib_ttf() {
    library SDL2_ttf libsdl2-ttf 2 cmake_lib SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_DEPS_SHARED=OFF
}
lib_mixer() {
    # WAV for the effects; OGG through the built-in stb_vorbis for the music loop.
    library SDL2_mixer libsdl2-mixer 2 cmake_lib SDL2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
}
lib_pugixml() {
    library pugixml pugixml 2 cmake_lib pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
}
lib_libxml2() {
    # The parser alone: no network, compression, character sets or programs. Its build without
    # threads does not compile (2.9.14); with them it calls the single-threaded stubs.
    library libxml2 libxml2 2 cmake_lib libxml2 libxml2 -DLIBXML2_WITH_PYTHON=OFF \
        -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF \
        -DLIBXML2_WITH_THREADS=ON -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF \
        -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_MODULES=OFF
}
lib_sqlite() { library sqlite3 sqlite3 2 build_sqlite; }
lib_others() { lib_freetype && lib_libxml2 && lib_pugixml && lib_sqlite; }

# Runs the steps side by side and waits for all of them: configure checks run one at a time,
# so two configures at once use two cores.
side_by_side() {
    local pids=() failed=0
    for step in "$@"; do
        ( "$step" ) &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    if [ "$failed" -ne 0 ]; then
        echo "web: a library did not build (its log is in build/web-libs/)" >&2
        exit 1
    fi
}

build_libraries() {
    mkdir -p "$prefix" "$root/build/web-libs"
    local started=$SECONDS
    # SDL2 beside the libraries that need none of it; then the three that build on SDL2
    # (SDL2_ttf on freetype too).
    side_by_side lib_sdl2 lib_others
    side_by_side lib_image lib_ttf lib_mixer
    echo "web: libraries ready in $prefix ($((SECONDS - started)) s)"
}

build_game() {
    echo "web: building the game"
    emcmake cmake --preset web -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
        -DWW_WEB_PREFIX="$prefix" >/dev/null
    cmake --build --preset web -j"$jobs"
    echo "web: site in $site"
}

case "$what" in
    install)
        install_packages
        ;;
    build | libs | test | audit)
        install_packages
        emscripten_env
        fetch_sources
        build_libraries
        [ "$what" = libs ] && exit 0
        build_game
        if [ "$what" = test ]; then
            (cd tests/web && [ -d node_modules/puppeteer-core ] ||
                PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
            node tests/web/browser-test.mjs "$site"
        fi
        if [ "$what" = audit ]; then
            audit="$root/build/web-audit"
            [ -x "$audit/node_modules/.bin/lighthouse" ] ||
                npm install --prefix "$audit" --no-audit --no-fund --silent lighthouse@12
            port=8093
            node web/serve.mjs "$site" "$port" &
            server=$!
            trap 'kill "$server" 2>/dev/null || true' EXIT
            sleep 1
            chrome_flags="--headless=new --disable-gpu --disable-quic --no-first-run --disable-background-networking"
            chrome_flags+=" --disable-component-update --disable-sync --user-data-dir=$(mktemp -d)"
            [ "$(id -u)" -eq 0 ] && chrome_flags+=" --no-sandbox"
            CHROME_PATH="$(command -v chromium)" "$audit/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" \
                --quiet --chrome-flags="$chrome_flags" --output=json --output=html \
                --output-path="$audit/report" --only-categories=performance,accessibility,best-practices,seo
            node -e 'const r = require(process.argv[1]); for (const [k, c] of Object.entries(r.categories))
                console.log(`${k}: ${Math.round(c.score * 100)}`);
                for (const a of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "interactive"])
                console.log(`${a}: ${r.audits[a].displayValue}`);' "$audit/report.report.json"
            echo "web: the report is in $audit/report.report.html"
        fi
        ;;
    serve)
        [ -f "$site/index.html" ] || { echo "web: no site yet; run scripts/web.sh first" >&2; exit 1; }
        port="${2:-8080}"
        exec node web/serve.mjs "$site" "$port"
        ;;
    *)
        echo "usage: scripts/web.sh [build|serve [PORT]|test|audit|libs|install]" >&2
        exit 2
        ;;
esac
