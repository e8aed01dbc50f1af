#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clean_build_check.sh DSC JOBS [LOG]: the source package built as a build daemon builds it, in a
# clean chroot of this machine's Debian release (main only) that holds essential and
# build-essential and, beside them, only what the package's Build-Depends name (no recommends),
# by a user who is not root and without a display: `dpkg-buildpackage -b` with the tests it
# runs. A package the build or its tests use and Build-Depends leave out fails the build, or
# leaves tests skipped: a test skipped for another reason than those of a build daemon (not
# root, no display) fails the check too. The whole build log goes to LOG. Root only (77
# without); the chroot is removed again. It installs nothing on this machine.
set -uo pipefail
dsc=$(realpath "${1:?usage: clean_build_check.sh DSC JOBS [LOG]}")
jobs=${2:?usage: clean_build_check.sh DSC JOBS [LOG]}
log=$(realpath "${3:-clean-build.log}")
[ "$(id -u)" -eq 0 ] || { echo "skipped: a chroot needs root"; exit 77; }
command -v debootstrap >/dev/null || { echo "FAIL debootstrap is missing (./kit installs it)"; exit 1; }
. "$(dirname "$0")/debian_sources.sh"

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=""
sources=""
while read -r site suite components; do
  [[ " $components " == *" main "* ]] || continue
  [ "$suite" != "$release" ] || [ -n "$mirror" ] || mirror=$site
  sources+="deb $site $suite main"$'\n'
done < <(debian_sources)
[ -n "$release" ] && [ -n "$mirror" ] ||
  { echo "FAIL apt here has no Debian source for the release ${release:-(unknown)}"; exit 1; }

root=$(mktemp -d /var/cache/wordkit-clean-build.XXXXXX) || exit 1
chroot=$root/chroot
# Whatever the build left running in the chroot (a test's server) ends with it; the mounts go
# before the folder, which is removed without crossing into another file system.
remove_chroot() {
  local process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" != "$chroot" ] || kill -9 "${process#/proc/}" 2>/dev/null
  done
  for mount in dev/shm dev/pts proc; do
    ! mountpoint -q "$chroot/$mount" || umount -l "$chroot/$mount"
  done
  rm -rf --one-file-system "$root"
}
trap remove_chroot EXIT
in_chroot() { chroot "$chroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
as_builder() {
  chroot --userspec=builder:builder "$chroot" env -i PATH=/usr/bin:/bin HOME=/nonexistent "$@"
}
phase_start=$SECONDS
phase() {  # what was done
  echo "ok   $1 ($((SECONDS - phase_start)) s)"
  phase_start=$SECONDS
}
fail() {  # what failed
  echo "FAIL $1; the end of the log ($log):"
  tail -n 60 "$log"
  exit 1
}

: >"$log" || exit 1
debootstrap --variant=buildd --components=main "$release" "$chroot" "$mirror" >>"$log" 2>&1 ||
  fail "debootstrap $release from $mirror"
printf '%s' "$sources" >"$chroot/etc/apt/sources.list"
cp /etc/resolv.conf "$chroot/etc/resolv.conf"
# The chroot is thrown away: dpkg need not sync each file it unpacks.
echo force-unsafe-io >"$chroot/etc/dpkg/dpkg.cfg.d/unsafe-io"
printf 'APT::Install-Recommends "false";\nAcquire::Languages "none";\n' \
  >"$chroot/etc/apt/apt.conf.d/90build-daemon"
mount -t proc proc "$chroot/proc" && mount -t devpts -o newinstance devpts "$chroot/dev/pts" &&
  mount -t tmpfs tmpfs "$chroot/dev/shm" || fail "the chroot's /proc, /dev/pts and /dev/shm"
in_chroot useradd --no-create-home --home-dir /nonexistent builder >>"$log" 2>&1 || fail "useradd"
phase "a clean $release chroot (buildd: essential and build-essential) from $mirror"

export DEBIAN_FRONTEND=noninteractive
mkdir "$chroot/build"
cp "$dsc" "$chroot/build/"
# The files the .dsc names (its tarball) lie beside it.
sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$dsc" | while read -r file; do
  cp "$(dirname "$dsc")/$file" "$chroot/build/"
done
in_chroot chown -R builder /build || fail "the source package in the chroot"
{ in_chroot apt-get update -q && in_chroot apt-get upgrade -y -q &&
  in_chroot apt-get build-dep -y -q "/build/$(basename "$dsc")"; } >>"$log" 2>&1 ||
  fail "apt-get build-dep"
phase "the Build-Depends installed: $(in_chroot dpkg-query -W -f='.\n' | wc -l) packages in all"

tree=/build/$(sed -n 's/^Source: //p' "$dsc")-$(sed -n 's/^Version: //p' "$dsc")
as_builder dpkg-source -x "/build/$(basename "$dsc")" "$tree" >>"$log" 2>&1 ||
  fail "dpkg-source -x"
as_builder DEB_BUILD_OPTIONS="parallel=$jobs" sh -c "cd $tree && dpkg-buildpackage -us -uc -b" \
  >>"$log" 2>&1 || fail "dpkg-buildpackage in the clean chroot"
phase "built and tested as a build daemon would: $(grep -E '^[0-9]+% tests passed' "$log" | tail -n1)"

# Each test that did not run, with the reason it gave: a GTest skip's message, or the last line
# of a script's output.
skipped=$(sed -n '/^The following tests did not run:/,/^[^\t]/s/^\t[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
unexplained=0
while IFS= read -r name; do
  [ -n "$name" ] || continue
  reason=$(awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); inside = ($0 == name); next }
    inside && /^<end of output>/ { inside = 0 }
    inside && after_skip { print; exit }
    inside { after_skip = / Skipped$/; if (NF) last = $0 }
    END { if (!after_skip) print last }' "$chroot$tree/build-deb/Testing/Temporary/LastTest.log" |
    head -n1)
  if [[ "$reason" =~ needs\ root|no\ X\ display ]]; then
    echo "     skipped, as on a build daemon: $name ($reason)"
  else
    echo "FAIL skipped in the clean build: $name (${reason:-no reason given})"
    unexplained=$((unexplained + 1))
  fi
done <<<"$skipped"
[ "$unexplained" -eq 0 ] || exit 1
echo "ok   the Build-Depends are all the clean build needs"
