#!/usr/bin/env bash
# Installs the build into a fresh temporary root — with cmake --install, or by unpacking the
# Debian package CPack makes of it — and runs the installed gravelurk --self-check from there,
# far from the source and build trees: the program must find its own resources.
set -euo pipefail
build=$1
mode=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

case "$mode" in
    install)
        cmake --install "$build" --prefix "$root/usr" >/dev/null
        ;;
    deb)
        cpack --config "$build/CPackConfig.cmake" -B "$root/package" >/dev/null
        deb=$(ls "$root"/package/*.deb)
        echo "package: $(basename "$deb")"
        echo "depends: $(dpkg-deb -f "$deb" Depends)"
        dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "no SDL2 dependency"; exit 1; }
        dpkg-deb -x "$deb" "$root"
        ;;
    *)
        echo "usage: $0 BUILD_DIR install|deb" >&2
        exit 2
        ;;
esac

for file in usr/bin/gravelurk usr/share/applications/gravelurk.desktop \
            usr/share/icons/hicolor/256x256/apps/gravelurk.png \
            usr/share/gravelurk/Resources/weapon_rating.plist; do
    [ -e "$root/$file" ] || { echo "not installed: $file"; exit 1; }
done
# The game server goes with the game wherever the build made it.
if [ -x "$build/gameserver/gravelurk-server" ]; then
    [ -x "$root/usr/bin/gravelurk-server" ] || { echo "not installed: usr/bin/gravelurk-server"; exit 1; }
    "$root/usr/bin/gravelurk-server" --help | head -1
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/gravelurk.desktop"
fi

cd "$root"
output=$(HOME="$root/home" "$root/usr/bin/gravelurk" --self-check)
echo "$output"
grep -q "resources $root/usr/share/gravelurk/Resources: ok" <<<"$output"
