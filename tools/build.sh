# Sourced by the commands at the root, which it leaves in the project's folder.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_packages [LIST]: the Debian packages of that list, packages.txt by default, that are not yet installed.
install_packages() {
  local wanted missing as_root=()
  mapfile -t wanted < <(grep -Ev '^(#|$)' "${1:-packages.txt}")
  mapfile -t missing < <(
    comm -23 <(printf '%s\n' "${wanted[@]}" | sort) \
      <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null | sed -n 's/^installed //p' | sort))
  ((${#missing[@]} == 0)) && return
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET TARGET...
build() {
  local preset=$1
  shift
  install_packages
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" >&2
  ninja -C "build/$preset" "$@" >&2
}
