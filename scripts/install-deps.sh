#!/usr/bin/env bash
# Installs the Debian packages that building and running need, and only those missing.
#   --tests     also what the tests and the benchmark need
#   --fuzz      also clang and its fuzzing runtime, for the fuzzer that CI runs
#   --pictures  also what remaking the pictures needs
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libsleef-dev
  fonts-dejavu-core fonts-liberation
)
for arg in "$@"; do
  case "$arg" in
    --tests) packages+=(libgtest-dev libbenchmark-dev) ;;
    # clang and its fuzzing runtime both unversioned, so they follow Debian's default together.
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --pictures) packages+=(python3 python3-matplotlib python3-pil) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
