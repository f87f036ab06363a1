#!/usr/bin/env bash
# Builds with AddressSanitizer + UndefinedBehaviorSanitizer (plus float-to-int overflow, which
# GCC leaves out of "undefined") and runs every test binary, one at a time.
# Usage: tools/sanitize.sh [build-dir]   (default build-asan)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null || exit 1
ninja -C "$build" -j"${JOBS:-6}" || exit 1

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=0}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
# Mesa unloads its software driver when the GL display goes; what the driver still held then
# shows up as leaks from an unknown module. Keeping it loaded lets LeakSanitizer see it is held.
driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
preload=
if [[ -f $driver ]]; then
    preload="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so):$driver"
fi

failed=0
for t in "$build"/tests/tests_*; do
    [[ -x $t && -f $t ]] || continue
    log="$build/$(basename "$t").sanitize.log"
    if LD_PRELOAD=$preload "$t" >"$log" 2>&1 && ! grep -q "runtime error" "$log"; then
        echo "ok    $(basename "$t")"
    else
        echo "FAIL  $(basename "$t")  (see $log)"
        failed=1
    fi
done
exit $failed
