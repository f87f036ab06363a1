#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer) in their own build dir and runs each for a bounded time, starting
# from seeds made of the shipped content and a few saved values. Not part of the test command.
# Usage: tools/fuzz.sh [--setup] [seconds-per-target] [target...]
#   --setup      install clang first (only fuzzing needs it, so tools/setup.sh leaves it out)
#   seconds      per target, default 60
#   target       fuzz_saved_values fuzz_script fuzz_content fuzz_remote_values fuzz_store_file
#                (default: all)
# Findings land in build-fuzz/findings/<target>/; each becomes a regression test in tests/.
# Env: FUZZ_BUILD (default build-fuzz), JOBS (build jobs, default 4), FUZZ_PARALLEL (targets run at once, default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --setup ]]; then
    shift
    bash tools/setup.sh
    missing=()
    for p in clang-14 libclang-rt-14-dev; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
    if [[ ${#missing[@]} -gt 0 ]]; then
        sudo_cmd=()
        [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
        "${sudo_cmd[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    fi
fi
command -v clang++-14 >/dev/null || { echo "fuzz.sh: clang++-14 not found (run tools/fuzz.sh --setup)" >&2; exit 1; }

seconds=${1:-60}
shift || true
all=(fuzz_saved_values fuzz_script fuzz_content fuzz_remote_values fuzz_store_file)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")
build=${FUZZ_BUILD:-build-fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DAQUARIUM_FUZZ=ON -DAQUARIUM_TESTS=OFF -DAQUARIUM_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-4}" --target "${targets[@]}"

# Seeds: every shipped content file in its place, saved values of each kind, scripts, remote
# values and a real save file when a normal build is there to make one.
seeds=$build/seeds
rm -rf "$seeds"
python3 - "$seeds" <<'PY'
import json, os, pathlib, sqlite3, struct, sys
seeds = pathlib.Path(sys.argv[1])
def put(target, name, data):
    d = seeds / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data if isinstance(data, bytes) else data.encode())
places = {"scenes": 0, "templates": 1, "GUI": 2, "Datas": 3, "anim": 4, "Physics": 5}
for f in sorted(pathlib.Path("content").rglob("*.json")):
    top = f.relative_to("content").parts[0]
    if top in places:
        put("fuzz_content", f"{top}-{f.stem}".replace(" ", "_"), bytes([places[top]]) + f.read_bytes())
bags = ['{"Datas":[{"DataID":"Clownfish","Quantity":3},{"DataID":"BlueTang","Quantity":1}]}',
        '{"Datas":[{"DataID":"Clownfish","Quantity":2147483647},{"DataID":"Clownfish","Quantity":5}]}',
        '{"Datas":[]}', '{"Datas":[{"DataID":"Gone","Quantity":1},{"DataID":"Starfish","Quantity":-4}]}']
for i, b in enumerate(bags):
    put("fuzz_saved_values", f"bag{i}", bytes([0, 10]) + b.encode())
for i, v in enumerate([5249258093000000000, -8, 0, 4611686018427387904 + 638000000000000000]):
    put("fuzz_saved_values", f"date{i}", bytes([1, 0]) + json.dumps({"value": v}).encode())
put("fuzz_saved_values", "vector", bytes([2, 0]) + struct.pack("<3f", 1.5, -2.0, 30.0))
records = {"ListUpgradeDatas": 3, "AquariumConfigs": 4, "ListMarinerData": 5}
for f in sorted(pathlib.Path("content/Datas").glob("*.json")):
    t = json.loads(f.read_text()).get("$type")
    if t in records:
        put("fuzz_saved_values", f"record-{f.stem}", bytes([records[t], 0]) + f.read_bytes())
put("fuzz_saved_values", "record-locked", bytes([6, 0]) + b'{"ID":"Shop","Name":"Shop","Description":""}')
scripts = ['{"t":0,"move":[0,1]}\n{"t":0.05,"key":"space"}\n{"t":0.1,"quit":true}\n',
           '{"t":0,"down":[10,10]}\n{"t":0,"drag":[40,60]}\n{"t":0.02,"up":[40,60]}\n',
           '# comment\n{"t":0,"tap":"PlayGUI/ShopButton"}\n{"t":0,"walk_to":"Tank Clownfish","radius":1.5}\n',
           '{"t":0,"move":[1e30,-1e30]}\n', '{"t":0,"move":[1e300,0]}\n']
for i, s in enumerate(scripts):
    put("fuzz_script", f"script{i}", s)
remotes = ['{"money_stack_to_bonus":10,"time_delay_bonus_money":12.5,"turn_on_pipe_mini_game":true}',
           '{"test_android":"{\\"ads\\":false}","level_unlock_daily_reward":"7"}', '{}', '[]',
           '{"a":' + '[' * 300 + ']' * 300 + '}', '{"f":"1e300","g":"inf","h":-1e300}']
for i, r in enumerate(remotes):
    put("fuzz_remote_values", f"remote{i}", r)
# A plain SQLite file that is not our store, in case no game build can make a real one.
p = seeds / "fuzz_store_file" / "other.db"
p.parent.mkdir(parents=True, exist_ok=True)
con = sqlite3.connect(p)
con.execute("create table t(k text primary key, v)")
con.executemany("insert into t values(?,?)", [("COIN", 10), ("NAME", "x" * 300)])
con.commit()
con.close()
PY
game=""
for g in "$build/app/aquarium" build/app/aquarium build-release/app/aquarium; do
    [[ -x $g ]] && { game=$g; break; }
done
if [[ -n $game ]]; then
    tmp=$(mktemp -d)
    printf '{"t":0,"move":[0,1]}\n{"t":3,"quit":true}\n' >"$tmp/s.jsonl"
    if "$game" --headless --seconds 4 --seed 1 --data-dir "$tmp/d" --script "$tmp/s.jsonl" >/dev/null 2>&1; then
        cp "$tmp/d/prefs.db" "$seeds/fuzz_store_file/game.db"
    fi
    rm -rf "$tmp"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_one() {
    local t=$1
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    local log=$build/findings/$t.log
    if "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "$seeds/$t" >"$log" 2>&1; then
        echo "ok    $t  ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
    else
        echo "FAIL  $t  (see $log; inputs in $build/findings/$t/)"
        return 1
    fi
}

failed=0
parallel=${FUZZ_PARALLEL:-1}
pids=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
    if [[ ${#pids[@]} -ge $parallel ]]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
