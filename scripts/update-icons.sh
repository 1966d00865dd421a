#!/usr/bin/env bash
# Rebuilds the program's built-in icons in src/GUI/images: copies the Adwaita images it uses
# from the installed icon theme and renders the program's own drawings (SVG) to PNG.
# The PNGs are kept in the tree; run this only after changing the lists or a drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
THEME=/usr/share/icons/Adwaita
OUT=src/GUI/images

# Colour images at 32 pixels where the theme has them, else at 24.
ADWAITA=(
  audio-x-generic text-x-generic application-x-generic package-x-generic x-office-document
  x-office-spreadsheet x-office-calendar user-trash-full folder folder-documents user-home network-server
  network-workgroup drive-harddisk audio-headphones dialog-error dialog-warning dialog-information
  dialog-question media-record window-close network-transmit-receive
  utilities-terminal audio-volume-muted audio-volume-high system-users appointment-soon document-open
  document-save document-new document-properties starred emblem-default emblem-important
  process-stop preferences-desktop-theme
)
rm -f "$OUT"/adwaita/*.png
for name in "${ADWAITA[@]}"; do
  file=$(ls "$THEME"/32x32/*/"$name".png 2>/dev/null | head -1 || true)
  [[ -n "$file" ]] || file=$(ls "$THEME"/24x24/*/"$name".png 2>/dev/null | head -1 || true)
  [[ -n "$file" ]] || { # The splash screen's and the about box's pictures at their own sizes.
rsvg-convert -o "$OUT/oem/splash.png" "$OUT/oem/splash.svg"
rsvg-convert -o "$OUT/oem/about.png" "$OUT/oem/about.svg"
echo "update-icons: $name is not in $THEME" >&2; exit 1; }
  cp "$file" "$OUT/adwaita/$name.png"
done

for svg in "$OUT"/ondalis/*.svg; do
  rsvg-convert -w 32 -h 32 -o "${svg%.svg}.png" "$svg"
done
# The splash screen's and the about box's pictures at their own sizes.
rsvg-convert -o "$OUT/oem/splash.png" "$OUT/oem/splash.svg"
rsvg-convert -o "$OUT/oem/about.png" "$OUT/oem/about.svg"
echo "update-icons: $(ls "$OUT"/adwaita/*.png | wc -l) theme images, $(ls "$OUT"/ondalis/*.png | wc -l) drawings"
