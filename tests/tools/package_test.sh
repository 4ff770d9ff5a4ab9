#!/usr/bin/env bash
# The install tree and the Debian package: `cmake --install` into a scratch prefix puts every
# file where the README says; scripts/package builds the .deb of the build tree, dpkg-deb
# lists the same files, and the binaries unpacked with dpkg -x convert the shipped samples
# exactly as the tests of the templates expect, draft a template, and convert a folder.
#
#   tests/tools/package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the install puts under the prefix; the checker and its page join when they exist.
expected=(
  bin/velmora
  bin/velmora-draft
  share/man/man1/velmora.1
  share/man/man1/velmora-draft.1
  share/velmora/convert-folder
  share/velmora/templates/README.md
  share/velmora/templates/samples/MANIFEST.tsv
  share/doc/velmora/README.md
  share/doc/velmora/templates.md
  share/doc/velmora/examples/node-x12__850.edi
)
[ -x "$build_dir/velmora-check" ] && expected+=(bin/velmora-check)
[ -f "$source_dir/man/velmora-check.1" ] && expected+=(share/man/man1/velmora-check.1)
for file in "$source_dir"/templates/*.tpl "$source_dir"/templates/*.xml "$source_dir"/templates/samples/*; do
  expected+=("share/velmora/templates/${file#"$source_dir"/templates/}")
done

check_tree() {
  local root=$1 file
  for file in "${expected[@]}"; do
    [ -e "$root/$file" ] || fail "$root has no $file"
  done
  for file in bin/velmora bin/velmora-draft share/velmora/convert-folder; do
    [ -x "$root/$file" ] || fail "$root/$file is not executable"
  done
  [ ! -e "$root/share/velmora/templates/.gitattributes" ] || fail "$root holds a .gitattributes"
}

# 1. cmake --install
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

# 2. The package and its contents.
deb=$("$source_dir/scripts/package" "$build_dir" 2>"$work/package.log") ||
  fail "scripts/package failed: $(cat "$work/package.log")"
[ -f "$deb" ] || fail "scripts/package printed no package: $deb"
version=$(grep -oE 'velmora Version [0-9.]+' "$source_dir/src/run/run.h" | grep -oE '[0-9.]+$')
[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "the package is not named velmora"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "the package does not depend on libc6"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in "${expected[@]}"; do
  grep -qx "./usr/$file" "$work/contents" || fail "the package has no /usr/$file"
done
! grep -E '/(tests|bench|fuzz)/|_tests$|\.a$' "$work/contents" || fail "the package holds test or build files"

# 3. Unpacked into a scratch root, the binaries work on what the package ships.
root=$work/root
dpkg -x "$deb" "$root"
check_tree "$root/usr"
bin=$root/usr/bin
share=$root/usr/share/velmora
cd "$work"
for syntax in line markup; do
  if [ $syntax = line ]; then option=-t extension=tpl; else option=-m extension=xml; fi
  "$bin/velmora" $option"$share/templates/x12_850_purchase_order.$extension" -o850.$syntax.xml \
    "$share/templates/samples/node-x12__850.edi" >/dev/null || fail "the unpacked velmora failed ($syntax)"
  cmp -s 850.$syntax.xml "$source_dir/tests/e2e/golden/templates/x12_850_purchase_order.$syntax.xml" ||
    fail "the unpacked velmora converts the 850 sample differently ($syntax)"
done
"$bin/velmora-draft" "$root/usr/share/doc/velmora/examples/pydifact__wikipedia_de.edi" >draft.tpl ||
  fail "the unpacked velmora-draft failed"
"$bin/velmora" -tdraft.tpl -odraft.xml "$root/usr/share/doc/velmora/examples/pydifact__wikipedia_de.edi" >/dev/null ||
  fail "the draft of the unpacked velmora-draft does not convert"
grep -q '<Message>' draft.xml || fail "the draft's conversion holds no message"
if [ -x "$bin/velmora-check" ]; then
  "$bin/velmora-check" -t"$share/templates/x12_850_purchase_order.tpl" >check.out ||
    fail "the unpacked velmora-check refuses a shipped template: $(cat check.out)"
fi
if command -v man >/dev/null; then
  for page in "$root"/usr/share/man/man1/*.1; do
    man -l "$page" >/dev/null 2>&1 || fail "man cannot show the unpacked $page"
  done
fi
if command -v parallel >/dev/null; then
  mkdir folder
  cp "$share"/templates/samples/node-x12__85*.edi folder/
  "$share/convert-folder" -t"$share/templates/x12_850_purchase_order.tpl" --velmora "$bin/velmora" \
    folder converted >/dev/null 2>convert.err || fail "the unpacked convert-folder failed: $(cat convert.err)"
  cmp -s converted/node-x12__850.edi.xml 850.line.xml || fail "the unpacked convert-folder converts differently"
fi

echo "install tree and package $(basename "$deb"): ${#expected[@]} files in place, binaries work"
