#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet, with apt-get (through
# sudo when not run as root).
# Usage: scripts/install-missing.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
apt_get=(apt-get)
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Missing packages: ${missing[*]}. Run this as root to install them." >&2; exit 1; }
  apt_get=(sudo apt-get)
fi
# Another apt may hold the lock for a while (unattended upgrades, a second install): wait for it.
apt_get+=(-o DPkg::Lock::Timeout=300)
if ! { "${apt_get[@]}" update -qq && DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"; }; then
  echo "Could not install: ${missing[*]}. Install them with apt-get and run this again." >&2
  exit 1
fi
