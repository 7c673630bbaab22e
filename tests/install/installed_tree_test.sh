#!/usr/bin/env bash
# Installs a build folder into a temporary DESTDIR with the prefix /usr, as a
# package does, and checks the tree: exactly the expected files, each one
# accepted by the tool that reads it on a desktop, the names that tie them
# together agreeing, and both programs running from the installed bin/.
# Usage: installed_tree_test.sh CMAKE BUILD_DIR VERSION
set -uo pipefail
cmake=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
usr=$root/usr
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Runs a checker that must succeed and say nothing: desktop-file-validate's
# hints, groff's warnings and update-mime-database's complaints all count.
quiet() {
  local what=$1
  shift
  if ! "$@" > "$work/out" 2>&1 || [ -s "$work/out" ]; then
    fail "$what"
    cat "$work/out"
  fi
}
require() {
  command -v "$1" > /dev/null || { echo "FAIL: $1 is not installed (scripts/install-deps installs it)"; exit 1; }
}
require desktop-file-validate
require xmllint
require groff

DESTDIR=$root "$cmake" --install "$build" --prefix /usr > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

# Exactly these files, so that nothing is missing and no library, test or
# benchmark of the build slips into the package.
id=org.example.quillbox
expected="usr/bin/quillbox
usr/bin/quillbox-export
usr/share/applications/$id.desktop
usr/share/icons/hicolor/scalable/apps/quillbox.svg
usr/share/man/man1/quillbox-export.1.gz
usr/share/man/man1/quillbox.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/quillbox.xml
usr/share/quillbox/quillbox-doc.schema.json"
installed=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] ||
  fail "installed files differ from the expected ones:$(diff <(echo "$expected") <(echo "$installed") | sed 's/^/ /')"
for program in quillbox quillbox-export; do
  [ -x "$usr/bin/$program" ] || fail "$program is not executable"
done

# The desktop entry: valid, and naming the program, icon and type installed.
desktop=$usr/share/applications/$id.desktop
mime=$usr/share/mime/packages/quillbox.xml
metainfo=$usr/share/metainfo/$id.metainfo.xml
quiet "desktop-file-validate $id.desktop" desktop-file-validate "$desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "quillbox %f" ] || fail "Exec=$(entry Exec), not the installed quillbox with one file"
[ -f "$usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] || fail "Icon=$(entry Icon) is not the installed icon"
type=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$mime" 2>/dev/null)
[ -n "$type" ] && [ "$(entry MimeType)" = "$type;" ] || fail "MimeType=$(entry MimeType), but the MIME package defines '$type'"

# The MIME type: well-formed, and read by shared-mime-info as *.qbx.
quiet "xmllint quillbox.xml" xmllint --noout "$mime"
quiet "xmllint quillbox.svg" xmllint --noout "$usr/share/icons/hicolor/scalable/apps/quillbox.svg"
if command -v update-mime-database > /dev/null; then
  cp -r "$usr/share/mime" "$work/mime"
  quiet "update-mime-database" env XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
  grep -qx "[0-9]*:$type:\*\.qbx" "$work/mime/globs2" || fail "shared-mime-info does not map *.qbx to '$type'"
fi

# The metainfo: valid where appstreamcli is installed, launching the entry
# and naming this version as its newest release.
quiet "xmllint $id.metainfo.xml" xmllint --noout "$metainfo"
if command -v appstreamcli > /dev/null; then
  # It reports success in words; its status is what counts.
  appstream() { appstreamcli "$@" > "$work/out" 2>&1 || { fail "appstreamcli $*"; cat "$work/out"; }; }
  appstream validate --no-net --pedantic "$metainfo"
  appstream validate-tree --no-net --pedantic "$root"
else
  echo "skipped: appstreamcli is not installed, so the metainfo was not validated"
fi
launchable=$(xmllint --xpath 'string(//launchable[@type="desktop-id"])' "$metainfo" 2>/dev/null)
[ "$launchable" = "$id.desktop" ] || fail "the metainfo launches '$launchable', not $id.desktop"
release=$(xmllint --xpath 'string(//releases/release[1]/@version)' "$metainfo" 2>/dev/null)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', the project's version $version"

# The manual pages: formatted without a warning, each under its own name.
for page in quillbox quillbox-export; do
  gz=$usr/share/man/man1/$page.1.gz
  quiet "groff $page.1" bash -c "gzip -dc '$gz' | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8"
  title=$(gzip -dc "$gz" | sed -n 's/^\.TH \([^ ]*\) 1 .*/\1/p' | sed 's/\\-/-/g')
  [ "$title" = "${page^^}" ] || fail "$page.1 is titled '$title'"
done

# The installed programs run from bin/, nothing of the build folder needed
# (--version answers before a window is asked for).
for program in quillbox quillbox-export; do
  out=$("$usr/bin/$program" --version 2>&1)
  [ "$out" = "$program $version" ] || fail "installed $program --version said: $out"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "installed tree: all checks passed"
