#!/usr/bin/env bash
# Sets up a fresh machine, builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DAQUARIUM_TESTS=OFF -DAQUARIUM_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target aquarium
exec ./build-release/app/aquarium "$@"
