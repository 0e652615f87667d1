#!/usr/bin/env bash
# Installs what is missing, builds KARVO and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "KARVO is built (build/karvo) but there is no display to show its window on." >&2
    echo "Run it from a desktop session, or set DISPLAY." >&2
    exit 1
fi
exec build/karvo "$@"
