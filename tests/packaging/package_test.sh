#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# package_test.sh SOURCE_DIR JOBS, which ./kit package-test runs (as root): the Debian packages
# of SOURCE_DIR's commit, built from a clean clone of it by the clone's own `./kit package`;
# lintian on the .changes, the .dsc and the .debs; a previous build for piuparts' upgrade test,
# from the same tree with the version lowered to VERSION~previous; piuparts in a clean chroot;
# then the packages installed on this machine, their programs tried from a desktop, and purged.
# Everything is left in SOURCE_DIR/build-package-test/. What installs runs under the machine's
# system lock (tools/system-lock).
set -uo pipefail
source_dir=$(cd "${1:?usage: package_test.sh SOURCE_DIR JOBS}" && pwd)
jobs=${2:?usage: package_test.sh SOURCE_DIR JOBS}
if [ "$(id -u)" -ne 0 ]; then
  echo "./kit package-test installs packages, into a chroot and on this machine: run it as root" >&2
  exit 1
fi
work=$source_dir/build-package-test
clone=$work/wordkit
rm -rf "$work"
mkdir -p "$work"
step() { echo; echo "== $*"; }
failed=()

step "a clean clone of $(git -C "$source_dir" rev-parse --short HEAD)"
git init -q "$clone" &&
  git -C "$clone" fetch -q --no-tags "$source_dir" HEAD &&
  git -C "$clone" checkout -q --detach FETCH_HEAD || exit 1
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  echo "note: the changes not committed in $source_dir are not in these packages"
fi

step "./kit package in the clone"
start=$SECONDS
(cd "$clone" && WORDKIT_JOBS=$jobs WORDKIT_WERROR=ON ./kit package) || exit 1
echo "built in $((SECONDS - start)) s"
out=$clone/build-package
version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Version)
tree=$out/wordkit-$version

step "the previous build: the same tree as version $version~previous"
start=$SECONDS
previous=$work/previous
mkdir -p "$previous"
sed -i "1s/^wordkit ($version)/wordkit ($version~previous)/" "$tree/debian/changelog"
if (cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY \
  dpkg-buildpackage -us -uc -b -nc -j"$jobs" >"$work/previous.log" 2>&1); then
  mv "$out"/*_"$version~previous"_* "$previous"/
  ls -1 "$previous"
else
  tail -n 40 "$work/previous.log"
  failed+=("the previous build")
fi
cp "$clone/debian/changelog" "$tree/debian/changelog"
echo "built in $((SECONDS - start)) s"

step "lintian"
"$clone/tests/packaging/lintian_check.sh" "$out" "$clone" || failed+=(lintian)

if ls "$previous"/*.deb >/dev/null 2>&1; then
  step "piuparts"
  start=$SECONDS
  "$clone/tools/system-lock" "$clone/tests/packaging/piuparts_check.sh" "$out" "$previous" \
    "$work/piuparts.log" ||
    failed+=(piuparts)
  echo "took $((SECONDS - start)) s"
fi

step "installed on this machine, tried from a desktop, purged"
start=$SECONDS
"$clone/tools/system-lock" "$clone/tools/with-desktop" "$clone/tests/packaging/debian_package.sh" "$out"
status=$?
case $status in
  0) ;;
  77) echo "(skipped: nothing was installed on this machine)" ;;
  *) failed+=("the installed packages") ;;
esac
echo "took $((SECONDS - start)) s"

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "package-test FAILED: ${failed[*]}"
  exit 1
fi
echo "package-test passed: packages in $out, the previous build in $previous"
