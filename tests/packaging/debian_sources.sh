# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the chroot checks: debian_sources prints this machine's Debian package sources as
# apt has them, one line per site and suite, "SITE SUITE COMPONENT...", in apt's order; a
# chroot made from them has the machine's release, mirrors and updates.
debian_sources() {
  apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' 'Origin: Debian' 'Target-Of: deb' |
    sort -u | awk '{ key = $1 " " $2; if (!(key in parts)) order[++n] = key; parts[key] = parts[key] " " $3 }
      END { for (i = 1; i <= n; i++) print order[i] parts[order[i]] }'
}
