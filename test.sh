#!/usr/bin/env bash
# Installs what is missing, builds KARVO and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
