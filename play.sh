#!/usr/bin/env bash
# Installs what is missing, builds the Release game into build/ and starts it.
# Extra arguments go to the game (./play.sh --headless --frames 600, ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTITAN_TESTS=OFF > build.log 2>&1 || { cat build.log; exit 1; }
cmake --build build -j"$(nproc)" --target titan
exec build/titan "$@"
