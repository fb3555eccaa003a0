#!/usr/bin/env bash
# Set-up of the browser build: installs Debian's Emscripten, Chromium and the host packages
# (once), fetches the sources of the libraries the game links (SDL2, Bullet, Recast/Detour,
# SQLite, zlib) with `apt-get source`, builds each one for WebAssembly with its own build files,
# then configures and builds the game into BUILD_DIR (default build-web/). Everything downloaded or built is
# kept under BUILD_DIR/deps/, so a second run only rebuilds the game.
#
# Usage: tools/setup_web.sh [BUILD_DIR]    (prints the folder the page was written to)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root/${1:-build-web}"
deps="$build_dir/deps"
prefix="$deps/prefix"
jobs="${STILT_WEB_JOBS:-6}"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(
  emscripten node-acorn chromium dpkg-dev tcl python3 gzip cmake ninja-build build-essential
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-wqy-microhei python3-fonttools
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  updated=1
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# Debian's Emscripten finds its JavaScript helpers (acorn) among the shared node modules.
export NODE_PATH=/usr/share/nodejs
# Its own configuration keeps the cache of prebuilt system libraries frozen; ours is a copy
# that lets it add what it lacks into a cache folder of our own, seeded with links to the
# system libraries so nothing already built is built again.
mkdir -p "$deps"
em_system_config=/usr/share/emscripten/.emscripten
em_config="$deps/emscripten.config"
em_cache="$deps/emcache"
if [ ! -f "$em_config" ] || [ "$em_system_config" -nt "$em_config" ]; then
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' "$em_system_config" > "$em_config.tmp"
  printf "\nCACHE = %s\n" "'$em_cache'" >> "$em_config.tmp"
  mv "$em_config.tmp" "$em_config"
fi
if [ ! -d "$em_cache/sysroot" ]; then
  rm -rf "$em_cache.tmp"
  mkdir -p "$em_cache.tmp"
  # Headers and the prebuilt libraries are linked file by file, so a library built later
  # lands in our folder and the system's stays untouched.
  cp -rs /usr/share/emscripten/cache/sysroot "$em_cache.tmp/sysroot"
  cp /usr/share/emscripten/cache/sysroot_install.stamp "$em_cache.tmp/" 2>/dev/null || true
  mv "$em_cache.tmp" "$em_cache"
fi
export EM_CONFIG="$em_config"

# Library sources from Debian's source packages (a deb-src entry is added beside the
# existing Debian entries when there is none).
src="$deps/src"
mkdir -p "$src"
fetch_source() {  # fetch_source PACKAGE DIR_GLOB
  local package="$1" pattern="$2"
  if compgen -G "$src/$pattern/" > /dev/null; then return 0; fi
  if ! grep -rqs '^\(deb-src\|Types: *deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding a deb-src entry for the library sources" >&2
    local added=0
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      grep -q '^Types: *deb$' "$f" || continue
      sed 's/^Types: *deb$/Types: deb-src/' "$f" |
        "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/$(basename "$f" .sources)-src.sources" > /dev/null
      added=1
    done
    if [ "$added" -eq 0 ] && [ -f /etc/apt/sources.list ]; then
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/deb-src.list > /dev/null
    fi
    updated=0
  fi
  if [ "$updated" -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    updated=1
  fi
  echo "Fetching the source of $package" >&2
  # The newest version first; a mirror that lacks its files (security updates often are) is
  # answered by the older versions of the same release.
  local version
  for version in "" $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -V -r -u); do
    if (cd "$src" && apt-get source -qq "$package${version:+=$version}" > /dev/null 2>&1); then
      return 0
    fi
  done
  echo "setup_web.sh: no source of $package could be fetched (apt-get source $package)" >&2
  exit 1
}
fetch_source libsdl2 'libsdl2-*'
fetch_source bullet 'bullet-*'
fetch_source sqlite3 'sqlite3-*'
fetch_source zlib 'zlib-*'
fetch_source recastnavigation 'recastnavigation-*'
one_dir() { compgen -G "$src/$1/" | head -n 1; }
sdl_src="$(one_dir 'libsdl2-*')"
bullet_src="$(one_dir 'bullet-*')"
sqlite_src="$(one_dir 'sqlite3-*')"
zlib_src="$(one_dir 'zlib-*')"
recast_src="$(one_dir 'recastnavigation-*')"

mkdir -p "$prefix/lib" "$prefix/include" "$deps/build"
stamp() { echo "$deps/build/$1.done"; }

if [ ! -f "$(stamp sdl2)" ]; then
  echo "Building SDL2 for WebAssembly" >&2
  emcmake cmake -S "$sdl_src" -B "$deps/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" > "$deps/build/sdl2.log" 2>&1
  ninja -C "$deps/build/sdl2" -j "$jobs" install >> "$deps/build/sdl2.log" 2>&1 ||
    { tail -n 30 "$deps/build/sdl2.log" >&2; exit 1; }
  touch "$(stamp sdl2)"
fi

if [ ! -f "$(stamp bullet)" ]; then
  echo "Building Bullet for WebAssembly" >&2
  emcmake cmake -S "$bullet_src" -B "$deps/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" > "$deps/build/bullet.log" 2>&1
  ninja -C "$deps/build/bullet" -j "$jobs" install >> "$deps/build/bullet.log" 2>&1 ||
    { tail -n 30 "$deps/build/bullet.log" >&2; exit 1; }
  touch "$(stamp bullet)"
fi

if [ ! -f "$(stamp recast)" ]; then
  echo "Building Recast and Detour for WebAssembly" >&2
  # The same navigation mesh bake and path queries as the desktop's, so AI racers take the
  # same paths in both.
  emcmake cmake -S "$recast_src" -B "$deps/build/recast" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$prefix" > "$deps/build/recast.log" 2>&1
  ninja -C "$deps/build/recast" -j "$jobs" install >> "$deps/build/recast.log" 2>&1 ||
    { tail -n 30 "$deps/build/recast.log" >&2; exit 1; }
  touch "$(stamp recast)"
fi

if [ ! -f "$(stamp zlib)" ]; then
  echo "Building zlib for WebAssembly" >&2
  # zlib's CMake build renames zconf.h inside the source tree; its files are compiled directly.
  out="$deps/build/zlib"
  mkdir -p "$out"
  zconf="$zlib_src/zconf.h"
  [ -f "$zconf" ] || zconf="$zlib_src/zconf.h.in"
  mkdir -p "$out/include"
  cp "$zlib_src/zlib.h" "$out/include/"
  cp "$zconf" "$out/include/zconf.h"
  objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite inflate infback inftrees \
           inffast trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$out/include" -c "$zlib_src/$f.c" -o "$out/$f.o" &
    objects+=("$out/$f.o")
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
  done
  wait
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$out/include/zlib.h" "$out/include/zconf.h" "$prefix/include/"
  touch "$(stamp zlib)"
fi

if [ ! -f "$(stamp sqlite3)" ]; then
  echo "Building SQLite for WebAssembly" >&2
  # The one-file amalgamation is generated by SQLite's own build (with the host's tclsh), then
  # compiled for WebAssembly. Browsers have no shared memory for a write-ahead log: the store
  # there runs with a rollback journal, which is what SQLite picks when WAL is left out.
  out="$deps/build/sqlite3"
  mkdir -p "$out"
  (cd "$out" && "$sqlite_src/configure" --disable-tcl > configure.log 2>&1 &&
    make -j "$jobs" sqlite3.c > make.log 2>&1) || { tail -n 30 "$out/make.log" >&2; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
  touch "$(stamp sqlite3)"
fi

# Header-only libraries come from the host's Debian packages.
for header_dir in /usr/include/glm /usr/include/nlohmann /usr/include/stb; do
  ln -sfn "$header_dir" "$prefix/include/$(basename "$header_dir")"
done

if [ ! -f "$build_dir/CMakeCache.txt" ] || [ ! -f "$build_dir/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSTILT_WEB_DEPS="$prefix" >&2
fi
cmake --build "$build_dir" -j "$jobs" >&2
echo "$build_dir"
