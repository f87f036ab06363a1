#!/usr/bin/env bash
# Long headless play with random input: plays [game-seconds] (default 3600) of game time in
# segments on one save, sampling the game's resident memory while it runs and checking the
# save and scene dumps after each segment: money >= 0, 0 <= fish in a tank <= its capacity,
# no NaN in any transform, no NPC standing still for 60 s (when the map has NPCs: the segment
# is played again from a copy of the save, 60 s longer, and their positions compared).
# Exits non-zero on the first breach. Not part of the test command.
# Usage: tools/soak.sh [game-seconds]
# Env: SOAK_BUILD (default build), SOAK_SEGMENT (game seconds per run, default 600),
#      SOAK_SEED (default 1), SOAK_DIR (kept work dir; default a temp dir removed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SOAK_BUILD:-build}
game=$build/app/aquarium
[[ -x $game ]] || { echo "soak.sh: $game not built" >&2; exit 1; }
exec python3 - "$game" "${1:-3600}" "${SOAK_SEGMENT:-600}" "${SOAK_SEED:-1}" "${SOAK_DIR:-}" <<'PY'
import json, math, os, random, re, shutil, subprocess, sys, tempfile, time

game, total, segment, seed, keep = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
work = keep or tempfile.mkdtemp(prefix="aquarium-soak-")
os.makedirs(work, exist_ok=True)
data = os.path.join(work, "data")
rng = random.Random(seed)
targets = ["Tank Clownfish", "Tank Blue Tang", "Tank Angelfish", "Tank Butterflyfish", "Swim Area Clownfish",
           "Swim Area Blue Tang", "Swim Area Butterflyfish", "Sea/Swim Areas/Swim Area Clownfish/Fish",
           "Pier Deck", "Buy Zone Tank Clownfish", "Buy Zone Tank Blue Tang"]
taps = ["PlayGUI/ShopButton", "PlayGUI/UpgradeButton", "PlayGUI/SettingButton"]

def script(length):
    lines, t = [], 0.0
    while t < length:
        r = rng.random()
        if r < 0.4:
            lines.append({"t": round(t, 2), "walk_to": rng.choice(targets), "radius": rng.choice([0.5, 1.5, 3])})
            t += rng.uniform(4, 20)
        elif r < 0.8:
            a = rng.uniform(0, 2 * math.pi)
            lines.append({"t": round(t, 2), "move": [round(math.cos(a), 3), round(math.sin(a), 3)]})
            t += rng.uniform(0.5, 6)
            lines.append({"t": round(t, 2), "move": [0, 0]})
        elif r < 0.9:
            lines.append({"t": round(t, 2), "key": "space"})
            t += rng.uniform(0.5, 3)
        else:
            lines.append({"t": round(t, 2), "tap": rng.choice(taps)})
            t += rng.uniform(0.5, 3)
    return "".join(json.dumps(l) + "\n" for l in lines)

def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0

def play(data_dir, seconds, script_file, run_seed):
    cmd = [game, "--headless", "--seconds", str(seconds), "--seed", str(run_seed), "--data-dir", data_dir,
           "--script", script_file, "--dump-scene", "--dump-prefs"]
    out, err = open(os.path.join(work, "out.txt"), "w+"), open(os.path.join(work, "err.txt"), "w+")
    p = subprocess.Popen(cmd, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    samples, start = [], time.time()
    while p.poll() is None:
        samples.append(rss_kb(p.pid))
        time.sleep(0.02)
    out.seek(0)
    err.seek(0)
    lines = out.read().splitlines()
    if p.returncode != 0 or len(lines) < 2:
        fail(f"run ended with {p.returncode}: {err.read()[-2000:]}")
    return json.loads(lines[0]), json.loads(lines[1]), [s for s in samples if s], time.time() - start

def fail(why):
    print(f"SOAK BREACH: {why}  (work dir {work})", file=sys.stderr)
    sys.exit(1)

def objects(scene_dump):
    for s in scene_dump.get("scenes", []):
        for o in s.get("objects", []):
            yield o

def is_npc(o):
    return any(any(w in str(c.get("type", c) if isinstance(c, dict) else c) for w in ("Npc", "NPC", "Visitor", "Customer", "Buyer"))
               for c in o.get("components", []))

def check(scene_dump, prefs):
    for key in ("COIN", "TOTAL_COIN_EARN"):
        v = prefs.get(key)
        if isinstance(v, (int, float)) and v < 0:
            fail(f"{key} = {v}")
    for key, v in prefs.items():
        if key.startswith("FishCount") and isinstance(v, (int, float)) and v < 0:
            fail(f"{key} = {v}")
    capacity = 0
    for o in objects(scene_dump):
        # A tank's label reads "<fish>/<capacity>" (the capacity coloured when full).
        if o.get("path", "").endswith("Count Canvas/Count") and isinstance(o.get("text"), str):
            parts = re.sub(r"<[^>]*>", "", o["text"]).split("/")
            if len(parts) == 2 and all(p.strip().lstrip("-").isdigit() for p in parts):
                fish, cap = int(parts[0]), int(parts[1])
                capacity += cap
                if fish < 0 or fish > cap:
                    fail(f"{o['path']} shows {fish} fish of {cap}")
        for field in ("position", "rotation", "scale", "localPosition", "localRotation", "localScale"):
            v = o.get(field)
            if isinstance(v, list) and any(not isinstance(x, (int, float)) or not math.isfinite(x) for x in v):
                fail(f"{o.get('path')} {field} = {v}")
    stocked = sum(v for k, v in prefs.items() if k.startswith("FishCount") and isinstance(v, (int, float)))
    if capacity and stocked > capacity:
        fail(f"{stocked} fish saved in tanks holding {capacity}")

played, n, peak, growth = 0.0, 0, 0, []
print(f"soak: {total:.0f} game seconds in segments of {segment:.0f}, seed {seed}, work dir {work}")
while played < total:
    n += 1
    length = min(segment, total - played)
    sfile = os.path.join(work, f"segment{n}.jsonl")
    with open(sfile, "w") as f:
        f.write(script(length + 60))
    before = os.path.join(work, "before")
    shutil.rmtree(before, ignore_errors=True)
    if os.path.isdir(data):
        shutil.copytree(data, before)
    scene_dump, prefs, rss, wall = play(data, length, sfile, seed + n)
    check(scene_dump, prefs)
    npcs = {o["path"]: o.get("position") for o in objects(scene_dump) if is_npc(o)}
    if npcs:
        twin = os.path.join(work, "twin")
        shutil.rmtree(twin, ignore_errors=True)
        if os.path.isdir(before):
            shutil.copytree(before, twin)
        later, later_prefs, _, _ = play(twin, length + 60, sfile, seed + n)
        check(later, later_prefs)
        for o in objects(later):
            p0 = npcs.get(o.get("path"))
            p1 = o.get("position")
            if p0 and p1 and is_npc(o) and math.dist(p0, p1) < 0.05:
                fail(f"NPC {o['path']} has not moved in 60 s (at {p1})")
    played += length
    peak = max([peak] + rss)
    fish = sum(v for k, v in prefs.items() if k.startswith("FishCount") and isinstance(v, (int, float)))
    # Memory once the map is up (a quarter into the run) against the end of the run.
    settled = rss[len(rss) // 4] if rss else 0
    growth.append((rss[-1] - settled) if rss else 0)
    print(f"segment {n}: {played:.0f}/{total:.0f} s played in {wall:.1f} s wall; RSS settled/last/max "
          f"{settled / 1024:.1f}/{(rss[-1] if rss else 0) / 1024:.1f}/{(max(rss) if rss else 0) / 1024:.1f} MB "
          f"({len(rss)} samples); "
          f"COIN {prefs.get('COIN')} TOTAL_COIN_EARN {prefs.get('TOTAL_COIN_EARN')} fish in tanks {fish} "
          f"NPCs {len(npcs)}", flush=True)
print(f"soak OK: {played:.0f} game seconds, {n} segments, peak RSS {peak / 1024:.1f} MB, "
      f"growth within a segment at most {max(growth) / 1024:.1f} MB")
if not keep:
    shutil.rmtree(work, ignore_errors=True)
PY
