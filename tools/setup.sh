#!/usr/bin/env bash
# Installs what building and testing KARVO needs on Debian, when it is missing.
set -euo pipefail

packages=(g++ cmake make qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
          qt6-translations-l10n fonts-wqy-microhei fonts-liberation2 xdg-utils poppler-utils
          xvfb openbox libxcb1-dev libxcb-xtest0-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
