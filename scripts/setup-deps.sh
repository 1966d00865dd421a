#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need, and the
# packages named as arguments (what a script needs beyond them, such as the fuzz build's).
# Idempotent: when everything is present it asks dpkg once, or not at all when nothing changed
# since the last run that found everything.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth fonts-dejavu-core adwaita-icon-theme librsvg2-bin imagemagick
  libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev
  libpugixml-dev nlohmann-json3-dev
  libssl-dev openssl libcurl4-openssl-dev libsqlite3-dev sqlite3
  libpq-dev postgresql
  unixodbc-dev tdsodbc odbc-postgresql
  mdbtools-dev mdbtools
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  portaudio19-dev libasound2-dev libjack-jackd2-dev libpulse-dev libsoundtouch-dev libtag1-dev
  ffmpeg jackd2 pulseaudio
  lame twolame vorbis-tools opus-tools flac
  libasio-dev libboost-dev
  librtmidi-dev libhidapi-dev libevdev-dev
  liblilv-dev lilv-utils mda-lv2
  libxcb1-dev libxcb-keysyms1-dev xdotool
  libshout3-dev libcpp-httplib-dev icecast2
  xdg-utils python3 python3-pyftpdlib python3-aiosmtpd dbus-daemon
  git clang-format clang-tidy gdb stress-ng
  lua5.4
  wrk nginx-light
  "$@"
)

# The list as last found installed, beside the build folders: while dpkg's database is older
# than the stamp and the list is the same, nothing was installed or removed since, and dpkg
# is not asked at all.
here=${BASH_SOURCE[0]%/*}
[[ "$here" != "${BASH_SOURCE[0]}" ]] || here=.
stamp="$here/../build/.setup-deps.stamp"
status_file=/var/lib/dpkg/status
wanted="${PACKAGES[*]}"
if [[ -f "$stamp" && "$stamp" -nt "$status_file" ]] && [[ "$(<"$stamp")" == "$wanted" ]]; then
  exit 0
fi

# One query for every package: a query each costs a second on a busy machine.
declare -A installed=()
while IFS=$'\t' read -r name status; do
  if [[ "$status" == "install ok installed" ]]; then
    installed["$name"]=1
  fi
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup-deps: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
mkdir -p "$here/../build"
printf '%s' "$wanted" >"$stamp.tmp" && mv "$stamp.tmp" "$stamp"
