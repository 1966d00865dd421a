#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need, and the
# packages named as arguments (what a script needs beyond them, such as the fuzz build's).
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth fonts-dejavu-core adwaita-icon-theme librsvg2-bin
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev nlohmann-json3-dev
  libssl-dev openssl libcurl4-openssl-dev libsqlite3-dev
  libpq-dev postgresql
  unixodbc-dev tdsodbc odbc-postgresql
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  portaudio19-dev libasound2-dev libjack-jackd2-dev libpulse-dev libsoundtouch-dev libtag1-dev
  ffmpeg jackd2 pulseaudio
  libasio-dev
  xdg-utils python3 python3-pyftpdlib python3-aiosmtpd
  git clang-format clang-tidy
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup-deps: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
