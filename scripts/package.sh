#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools (dpkg-buildpackage and the
# debian/ folder) from a clean copy of the tree, so the tree itself stays as it is.
#   scripts/package.sh [--maintainer "Name <mail>"] [OUTPUT_DIR]   (default: build-deb)
# The maintainer is, in this order, --maintainer, "$DEBFULLNAME <$DEBEMAIL>"
# when DEBEMAIL is set, or the one in debian/control. DEB_BUILD_OPTIONS is
# passed on (nocheck skips the tests). The .deb lands in OUTPUT_DIR, which is
# created when missing and never emptied; the path of the .deb is the last line.
# Installs the build tools and the Build-Depends that are missing with apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD

maintainer=""
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --maintainer) [ $# -ge 2 ] || { echo "package.sh: --maintainer needs a value" >&2; exit 2; }
                  maintainer=$2; shift 2 ;;
    --maintainer=*) maintainer=${1#*=}; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "package.sh: unknown option: $1" >&2; exit 2 ;;
    *) [ -z "$out" ] || { echo "package.sh: one output folder only" >&2; exit 2; }
       out=$1; shift ;;
  esac
done
out=${out:-build-deb}
if [ -z "$maintainer" ] && [ -n "${DEBEMAIL:-}" ]; then
  # DEBEMAIL may hold "Name <mail>" by itself, as dch reads it.
  if [[ "$DEBEMAIL" == *"<"* ]]; then maintainer=$DEBEMAIL
  else maintainer="${DEBFULLNAME:-Quillmere developers} <$DEBEMAIL>"; fi
fi
if [ -n "$maintainer" ] && ! [[ "$maintainer" =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]]; then
  echo "package.sh: the maintainer must read \"Name <mail@example.org>\", not: $maintainer" >&2
  exit 2
fi

source scripts/deps.sh
mapfile -t tools < <(deps_for package)
install_missing "${tools[@]}"
# Build-Depends straight from debian/control, so the two cannot drift apart.
if ! dpkg-checkbuilddeps debian/control >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq "$src"
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)

# The copy lives in a folder of our own making; only that folder is removed.
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-package.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
tree="$work/quillmere"
mkdir "$tree"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked and new files, without the ignored ones (the build folders); a
  # file deleted but not yet committed is still listed, and left out.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; :; done |
    tar --null -T - -cf - | tar -C "$tree" -xf -
else
  tar --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$tree" -xf -
fi

if [ -n "$maintainer" ]; then
  esc=$(printf '%s' "$maintainer" | sed 's/[&|\\]/\\&/g')
  sed -i "s|^Maintainer: .*|Maintainer: $esc|" "$tree/debian/control"
  # The trailer line of every changelog entry names who made it.
  sed -i "s|^ -- .*>  | -- $esc  |" "$tree/debian/changelog"
fi

(cd "$tree" && dpkg-buildpackage -b -us -uc >&2)

debs=()
for f in "$work"/*.deb "$work"/*.ddeb "$work"/*.buildinfo "$work"/*.changes; do
  [ -e "$f" ] || continue
  cp -f -- "$f" "$out/"
  case "$f" in *-dbgsym_*) ;; *.deb) debs+=("$out/${f##*/}") ;; esac
done
[ ${#debs[@]} -eq 1 ] || { echo "package.sh: expected one package, got: ${debs[*]:-none}" >&2; exit 1; }
dpkg-deb --info "${debs[0]}" >&2
echo "${debs[0]}"
