#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (gdb: the random play's
# watchdog writes every thread's stack with it); only what is missing.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config ccache lld libsdl2-dev libsdl2-mixer-dev libgl1-mesa-dri
  libstb-dev libfreetype-dev libfontconfig-dev fonts-wqy-microhei fonts-liberation2
  fonts-dejavu-core liblua5.1-0-dev libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libfluidsynth-dev timgm6mb-soundfont
  libboost-dev libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pil vorbis-tools xvfb xauth gdb)
echo "==> Checking the packages the build, the game and the tests need"
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "==> Installing what is missing (a minute or more): ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # Another package manager may be at work (a desktop's automatic updates): wait for its locks, up
  # to ten minutes, instead of failing at once.
  LOCK_WAIT=(-o DPkg::Lock::Timeout=600)
  echo "Reading the package lists..."
  for try in $(seq 120); do
    $SUDO apt-get "${LOCK_WAIT[@]}" update -qq && break
    [ "$try" -lt 120 ] || exit 1
    echo "Waiting for the package lists to be free..."
    sleep 5
  done
  # A line for each package fetched, unpacked and set up.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${LOCK_WAIT[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
