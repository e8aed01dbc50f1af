#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# piuparts_check.sh FOLDER PREVIOUS_FOLDER [LOG]: piuparts, in a clean chroot that debootstrap makes
# from this machine's own Debian package sources (the same release and mirrors apt uses here),
# installs the .debs in FOLDER and purges them, then installs those of PREVIOUS_FOLDER (an
# earlier build, offered to the chroot's apt as a local repository), upgrades them to FOLDER's
# and purges them: each step without an error, and nothing left behind; its whole log goes to
# LOG. Root only (77 without). The caller holds the machine's system lock.
set -uo pipefail
folder=$(cd "${1:?usage: piuparts_check.sh FOLDER PREVIOUS_FOLDER}" && pwd)
previous=$(cd "${2:?usage: piuparts_check.sh FOLDER PREVIOUS_FOLDER}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "skipped: piuparts needs root"; exit 77; }
for tool in piuparts debootstrap dpkg-scanpackages apt-get; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is missing (./kit installs it)"; exit 1; }
done

# The release and mirrors of this machine's apt sources: the release's own for debootstrap, its
# updates and security suites beside it, as apt here has them.
. "$(dirname "$0")/debian_sources.sh"
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=""
extra=()
while read -r site suite components; do
  if [ "$suite" = "$release" ] && [ -z "$mirror" ]; then
    mirror="$site $components"
  else
    extra+=(--extra-repo "deb $site $suite $components")
  fi
done < <(debian_sources)
if [ -z "$release" ] || [ -z "$mirror" ]; then
  echo "FAIL apt here has no Debian source for the release ${release:-(unknown)}"
  exit 1
fi

shopt -s nullglob
debs=("$folder"/*.deb)
old=("$previous"/*.deb)
[ ${#debs[@]} -gt 0 ] && [ ${#old[@]} -gt 0 ] ||
  { echo "FAIL no .debs in $folder or in $previous"; exit 1; }
(cd "$previous" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null) ||
  { echo "FAIL dpkg-scanpackages $previous"; exit 1; }

log=${3:-}
if [ -z "$log" ]; then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
fi
echo "piuparts $(piuparts --version 2>/dev/null | awk '{print $2}') on $release from $mirror" \
  "(and $((${#extra[@]} / 2)) more suites), upgrading from $(dpkg-deb -f "${old[0]}" Version)" \
  "to $(dpkg-deb -f "${debs[0]}" Version)"
piuparts --distribution="$release" --mirror="$mirror" "${extra[@]}" \
  --bindmount="$previous" --extra-repo="deb [trusted=yes] file://$previous ./" \
  --pedantic-purge-test --fail-on-broken-symlinks --log-level=info \
  "${debs[@]}" >"$log" 2>&1
status=$?
# What it did, in short: its steps and its verdict, the packages' folders left out.
grep -E 'INFO: (Installation of|apt-cache knows|PASS|FAIL)|ERROR|FAIL' "$log" |
  sed 's/^[0-9:.]* *[0-9hms.]* *//; s|\./tmp/||g; s/^/     /' | tail -n 40
if [ $status -ne 0 ]; then
  echo "FAIL piuparts (exit $status); the end of its log ($log):"
  tail -n 150 "$log"
  exit 1
fi
for verdict in 'PASS: Installation and purging test.' \
  'PASS: Installation, upgrade and purging tests.' 'PASS: All tests.'; do
  grep -qF "$verdict" "$log" || { echo "FAIL piuparts did not say \"$verdict\""; exit 1; }
done
echo "ok   piuparts: installed and purged; the previous build installed, upgraded and purged"
