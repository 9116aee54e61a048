#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the desktop files with
# the desktop's own validators; then builds the Debian package, unpacks it and
# runs the unpacked export tool.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.kelmaritor.Kelmaritor

cmake --install "$build" --prefix "$work/prefix" >/dev/null
p=$work/prefix
for f in bin/kelmaritor bin/kelmaritor-export share/man/man1/kelmaritor-export.1 \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [[ -e $p/$f ]] || fail "not installed: $f"
done
desktop-file-validate "$p/share/applications/$id.desktop"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >/dev/null
for size in 32 64 128 256; do
  icon=$p/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "icon $size is not ${size}x${size}"
  # scaled without smoothing: still only the two colours of the 32-pixel icon
  [[ $(identify -format '%k' "$icon") == 2 ]] || fail "icon $size has smoothed edges"
done
grep -q '^Categories=.*Education;.*Science;.*Physics;' "$p/share/applications/$id.desktop" || fail "categories"
"$p/bin/kelmaritor-export" --help >/dev/null

# The package: built from the same tree, its library dependencies worked out
# from the binaries.
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/package/kelmaritor_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# Besides the libraries: the fallback font and Qt's own German texts.
for lib in libqt6widgets6 libqt6gui6 libjpeg62-turbo libstdc++6 fonts-dejavu-core qt6-translations-l10n; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$work/unpacked"
tool=$work/unpacked/usr/bin/kelmaritor-export
[[ -x $work/unpacked/usr/bin/kelmaritor ]] || fail "the package has no kelmaritor"
[[ -e $work/unpacked/usr/share/applications/$id.desktop ]] || fail "the package has no desktop entry"
lines=$("$tool" path | wc -l)
[[ $lines == 6667 ]] || fail "the unpacked export tool printed $lines lines"
"$tool" frame --axes all --output "$work/frame.png"
[[ $(identify -format '%wx%h' "$work/frame.png") == 600x600 ]] || fail "the unpacked export tool's frame"
echo "installed tree and package are complete and valid"
