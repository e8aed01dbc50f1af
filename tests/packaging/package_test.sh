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

step "new installed files: under a folder a package takes they go there, elsewhere they fail"
# The built tree installs three more files: a data file under share/wordkit, a manual page in
# another language and a file under a folder no package takes. dh_install puts the first two
# into their packages; dh_missing fails the build on the third, and only on it.
start=$SECONDS
cat >>"$tree/packaging/CMakeLists.txt" <<'CMAKE'
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/wordkit RENAME new-data.txt)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/wordnote.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/unclaimed RENAME stray.txt)
CMAKE
(cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY \
  dpkg-buildpackage -us -uc -b -nc -j"$jobs" >"$work/unclaimed.log" 2>&1)
status=$?
. "$clone/tests/support/checks.sh"
check "the build fails" test $status -ne 0
check "... in dh_missing, which names the file no package takes" \
  grep -qE 'dh_missing: .*usr/share/unclaimed/stray.txt' "$work/unclaimed.log"
check "... and that file alone" bash -c "! grep -E 'dh_missing: .*(new-data.txt|ja/man1)' '$work/unclaimed.log'"
check "a new file under share/wordkit goes to wordkit-data" \
  test -f "$tree/debian/wordkit-data/usr/share/wordkit/new-data.txt"
check "a manual page in a new language goes to its program" \
  test -f "$tree/debian/wordnote/usr/share/man/ja/man1/wordnote.1.gz"
[ "$failures" -eq 0 ] || { grep -E 'dh_missing|error' "$work/unclaimed.log" | tail -n 20; failed+=("new installed files"); }
cp "$clone/packaging/CMakeLists.txt" "$tree/packaging/CMakeLists.txt"
echo "took $((SECONDS - start)) s"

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
# A machine may have reasons to skip it (one of the packages installed already); CI may not.
case $status in
  0) ;;
  77)
    echo "(skipped: nothing was installed on this machine)"
    [ "${CI:-}" != true ] || failed+=("the installed packages (skipped in CI)")
    ;;
  *) failed+=("the installed packages") ;;
esac
echo "took $((SECONDS - start)) s"

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "package-test FAILED: ${failed[*]}"
  exit 1
fi
echo "package-test passed: packages in $out, the previous build in $previous"
