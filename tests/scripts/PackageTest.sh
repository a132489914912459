#!/usr/bin/env bash
# tests/scripts/PackageTest.sh BUILD-DIR: builds the Debian package from the build as it is, checks
# it with Debian's tools, unpacks it into a scratch root and plays a level with the unpacked game
# from another folder, then compares the package's Depends with what that game opened.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fault() {
    echo "FAULT: $*" >&2
    failures=$((failures + 1))
}

deb=$("$root/scripts/package" --no-build --build-dir "$build" --output "$scratch/out")
echo "package: $deb ($(du -k "$deb" | cut -f1) kB)"

# Errors and warnings fail; each one Debian's tools may not mend is overridden with its reason.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 || fault "lintian"
grep -v '^running with root privileges' "$scratch/lintian.txt" || true

tree=$scratch/root
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree/usr/share/applications/tavrino.desktop" || fault "desktop-file-validate"
metainfo=$(ls "$tree"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.txt" || { cat "$scratch/appstream.txt"; fault "appstreamcli validate"; }

# Every screenshot the metainfo names is one the package build made, at the size it says.
while read -r width height name; do
    shot=$scratch/out/screenshots/$name
    [[ -f "$shot" ]] || { fault "no screenshot $name"; continue; }
    size=$(od -An -tu1 -j16 -N8 "$shot" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [[ "$size" == "$width $height" ]] || fault "screenshot $name is $size, the metainfo says $width $height"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
grep -q '<release version="[0-9.]*" date="[0-9-]*">' "$metainfo" || fault "the metainfo has no release with its date"

# The manual page is the --help: every option of the one is in the other.
manual=$(zcat "$tree/usr/share/man/man6/tavrino.6.gz" | sed 's/\\-/-/g')
for option in $("$tree/usr/games/tavrino" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort -u); do
    grep -q -- "\\\\fB$option\\\\fR" <<<"$manual" || fault "the manual page has no $option"
done

# What the package links to in another package is there once its Depends are installed: here
# the file of this machine's package, which must be one of the Depends.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *\([^ ]*\).*/\1/')
linked_packages=()
while read -r link; do
    target=$(realpath -m "/${link#"$tree"/}/../$(readlink "$link")")
    [[ -e "$tree$target" ]] && continue
    holder=$(dpkg -S "$target" 2>/dev/null | cut -d: -f1)
    grep -qx "$holder" <<<"$depends" || { fault "${link#"$tree"} links to $target, which no package in Depends holds"; continue; }
    mkdir -p "$(dirname "$tree$target")"
    cp "$target" "$tree$target"
    linked_packages+=("$holder")
done < <(find "$tree" -type l)

# A level with its winning replay (music, sounds and text) and a screenshot, from a folder with
# no assets in it; the dynamic loader lists every library it opens.
mkdir "$scratch/elsewhere"
(cd "$scratch/elsewhere" &&
    LD_DEBUG=files "$tree/usr/games/tavrino" --headless --verbose --level 2 --frames 400 \
        --replay "$root/tests/replays/brastelin.standard/ring-road.replay" --data-dir "$scratch/data" \
        --screenshot "400:$scratch/level.png" 2>"$scratch/run.txt") || fault "the unpacked game did not run: $(grep -v '^ *[0-9]*:' "$scratch/run.txt")"
[[ -s "$scratch/level.png" ]] || fault "the unpacked game made no screenshot"
if grep -v '^ *[0-9]*:' "$scratch/run.txt" | grep -i "missing"; then fault "the unpacked game misses files"; fi

# Each library the game opened is held by a package in Depends or by one they depend on...
opened=$(sed -n 's/.*calling init: \(\/.*\)$/\1/p' "$scratch/run.txt" | sort -u)
holders=$(for library in $opened; do
    dpkg -S "*/$(basename "$library")" 2>/dev/null | sed -n "s/^\([^:]*\):$(dpkg --print-architecture): .*/\1/p" | head -n 1
done | sort -u)
# What Depends brings: its packages, what they depend on, and for a name that other packages
# provide (libjack-0.125), the installed package that provides it.
providers=$(dpkg-query -W -f='${Package} ${Provides}\n' | awk '{ for (i = 2; i <= NF; ++i) { gsub(/[,(].*/, "", $i); if ($i != "" && $i !~ /^[(=<>]/) print $i, $1 } }')
closure=$depends
frontier=$depends
while [[ -n "$frontier" ]]; do
    named=$(for package in $frontier; do dpkg-query -W -f='${Depends},${Pre-Depends}\n' "$package" 2>/dev/null; done |
        tr ',|' '\n\n' | sed -n 's/^ *\([a-z0-9][a-z0-9+.-]*\).*/\1/p' | sed 's/:any$//' | sort -u)
    next=$( (echo "$named"; awk 'NR == FNR { wanted[$1] = 1; next } $1 in wanted { print $2 }' <(echo "$named") <(echo "$providers")) |
        sed '/^$/d' | sort -u | comm -23 - <(sort -u <<<"$closure"))
    closure=$(printf '%s\n%s\n' "$closure" "$next" | sed '/^$/d' | sort -u)
    frontier=$next
done
for holder in $holders; do
    grep -qx "$holder" <<<"$closure" && continue
    # SDL looks for udev itself when the system has it, to find controllers; without it SDL
    # still runs, so no package names it.
    [[ "$holder" == libudev1 ]] && continue
    fault "the game opened a library of $holder, which Depends does not bring"
done
# ...and each package in Depends holds a library the game opened, or a file the package links to.
for package in $depends; do
    grep -qx "$package" <<<"$holders" && continue
    [[ " ${linked_packages[*]} " == *" $package "* ]] && continue
    fault "Depends names $package, which the game never opened"
done

if [[ $failures -gt 0 ]]; then
    echo "$failures faults" >&2
    exit 1
fi
echo "the package is sound: Depends: $(dpkg-deb -f "$deb" Depends)"
