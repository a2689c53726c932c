# Shared by the Windows tests (sourced): the tools they need, the cross build
# and a private Wine prefix in a temporary folder.

# need_tools TOOL...: exits 77 (skipped) when one is not installed.
need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "Skipped: $tool is not installed (see docs/windows.md)."
            exit 77
        fi
    done
}

need_wine() {
    need_tools i686-w64-mingw32-g++ i686-w64-mingw32-objdump wine wineboot wineserver xvfb-run "$@"
}

# build_jobs: how many jobs a build runs: CMAKE_BUILD_PARALLEL_LEVEL when it is
# set (as cmake --build takes it), but never more than the processors this
# process may run on (nproc, which counts only a taskset's).
build_jobs() {
    jobs=$(nproc)
    level=${CMAKE_BUILD_PARALLEL_LEVEL:-}
    case $level in
    '' | *[!0-9]* | 0) ;;
    *) [ "$level" -ge "$jobs" ] || jobs=$level ;;
    esac
    echo "$jobs"
}

# cross_build SOURCE BUILD: calorith.exe and the Windows test programs, with
# warnings as errors.
cross_build() {
    echo "Building calorith.exe in $2"
    cmake -S "$1" -B "$2" -DCMAKE_TOOLCHAIN_FILE="$1/cmake/mingw-w64-i686.cmake" -DCMAKE_CXX_FLAGS=-Werror >/dev/null
    cmake --build "$2" -j "$(build_jobs)"
}

# use_private_prefix WORK: Wine keeps everything it makes inside WORK: no Mono
# or Gecko prompts, no menu entries in the user's home.
use_private_prefix() {
    mkdir -p "$1/home"
    export HOME="$1/home" WINEPREFIX="$1/prefix" WINEARCH=win32 WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# make_prefix (on a display): a fresh prefix in which "Courier New", which a
# fresh prefix lacks and every Windows has, is Liberation Mono.
make_prefix() {
    wineboot -i || { echo "FAIL: wineboot -i"; return 1; }
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /t REG_SZ /d "Liberation Mono" /f \
        >/dev/null 2>&1 || { echo "FAIL: the font replacement"; return 1; }
}

# The virtual display every Windows test runs on.
virtual_display() {
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -nolisten unix" "$@"
}

# enter_private_run: a temporary folder $work, removed on exit, holding the
# private prefix and the run folder, which becomes the current one.
enter_private_run() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/run"
    use_private_prefix "$work"
    cd "$work/run"
}
