#!/usr/bin/env bash
# Installs every Debian package the build needs that is not installed yet.
#   scripts/setup.sh                 what the build on this machine needs
#   scripts/setup.sh arm64 SYSROOT   and what the arm64 build needs as well:
#       the cross compiler, the emulator and the arm64 libraries (multiarch,
#       scripts/packages-arm64.txt), and, unpacked into SYSROOT, the arm64
#       packages that cannot be installed beside their amd64 twins
#       (scripts/sysroot-arm64.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sudo_cmd=""
if [ "$(id -u)" != 0 ]; then sudo_cmd="sudo"; fi

package_list() {
  cat "$@" 2>/dev/null | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u
}

missing_packages() {
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      echo "$pkg"
    fi
  done
}

# apt waits for a lock another install holds instead of failing at once.
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 "$@"
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    apt_get update -qq
    # A foreign architecture's package may conflict with a native one; apt
    # would then remove the native one. Refuse instead.
    local removals
    removals=$(apt_get install -s "${missing[@]}" | sed -n 's/^Remv //p')
    if [ -n "$removals" ]; then
      echo "setup: installing ${missing[*]} would remove: $removals; nothing installed" >&2
      exit 1
    fi
    apt_get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# Unpacks the arm64 packages of a list into a folder, with their pkg-config
# files pointing there.
unpack_sysroot() {
  local sysroot=$1; shift
  local stamp="$sysroot/.packages" wanted="$*"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then return; fi
  echo "setup: unpacking $wanted into $sysroot"
  rm -rf "$sysroot"
  mkdir -p "$sysroot/debs"
  chmod 777 "$sysroot/debs"  # apt downloads as its own user
  local pkg
  for pkg in "$@"; do
    (cd "$sysroot/debs" && $sudo_cmd apt-get download -qq "$pkg:arm64")
  done
  for deb in "$sysroot"/debs/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  rm -rf "$sysroot/debs"
  find "$sysroot" -name '*.pc' -exec sed -i "s|^prefix=/usr|prefix=$sysroot/usr|" {} +
  echo "$wanted" >"$stamp"
}

mapfile -t wanted < <(package_list "$root/scripts/packages.txt" "$root"/engine/*/packages.txt \
                      "$root/resources/packages.txt" "$root/host/packages.txt")
install_packages "${wanted[@]}"

if [ "${1:-}" = arm64 ]; then
  sysroot=$(realpath -m "${2:?scripts/setup.sh arm64 SYSROOT}")
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding the arm64 architecture"
    $sudo_cmd dpkg --add-architecture arm64
    apt_get update -qq
  fi
  mapfile -t wanted < <(package_list "$root/scripts/packages-arm64.txt")
  install_packages "${wanted[@]}"
  mapfile -t wanted < <(package_list "$root/scripts/sysroot-arm64.txt")
  unpack_sysroot "$sysroot" "${wanted[@]}"
fi
