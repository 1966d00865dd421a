#!/usr/bin/env bash
# Shows the program's windows on a virtual X screen and saves a PNG of each top-level window.
# Usage: scripts/screenshot.sh ROOT_FOLDER OUTPUT_FOLDER [scene...]
#   ROOT_FOLDER    the instance's root folder (its "config" folder is made when missing)
#   OUTPUT_FOLDER  where the PNGs go, one per window: <scene>-<n>.png
#   scene          message, progress, password, icons, meter, toolbar, playlist, playlistmenu, albumart,
#                  playbackform, players, mainwindow, autolayout, browsers, cartwall,
#                  freelayout, settings, remotes, remotedevices, restdialogs, consoles, logging, encoder, dspdialogs, mixdown, events, autocue, email, regions, audiosettings, corepages,
#                  smallpages, guipages, audiodevices, devicepages, merge, waveform, cueeditor, mixeditor,
#                  itemproperties, studioscreen, studiobuttons, toolwindowdialogs, ledclockbrowser,
#                  configutility, systemlog, streaming, streammonitor, aircheck, cartdialogs, livefeed,
#                  databasebrowsers, dblibrary, dbmodes, dbmain, dbfilesettings, dbtemplates, dbtools, dbscheduling,
#                  dbcalendar, dbactions (all when none is given)
# BUILD_DIR overrides the build folder (default build/debug); the screen is 1920 x 1200.
set -euo pipefail
if (($# < 2)); then
  sed -n '3,14p' "$0" >&2
  exit 2
fi
ROOT=$(realpath -m "$1")
OUT=$(realpath -m "$2")
shift 2
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build/debug}
[[ -f "$BUILD_DIR/build.ninja" ]] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD_DIR" --target gui_screenshots --parallel 6
mkdir -p "$ROOT" "$OUT"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1200x24" "$BUILD_DIR/tests/gui_screenshots" "$ROOT" "$OUT" "$@"
