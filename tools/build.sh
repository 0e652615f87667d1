#!/usr/bin/env bash
# Configures and builds KARVO into ./build (or the folder in KARVO_BUILD_DIR), warnings as errors.
# Extra arguments go to the configure step, e.g. -DKARVO_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${KARVO_BUILD_DIR:-build}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVO_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
