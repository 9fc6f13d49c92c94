#!/usr/bin/env bash
# Installs the Debian packages the console needs, only those that are missing.
#   install-deps.sh         what building and running the console needs
#   install-deps.sh --test  that, plus what the tests need
set -euo pipefail

packages=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libinih-dev fonts-ipafont-gothic qt6-translations-l10n)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev valgrind xvfb xauth xdotool x11-utils imagemagick tesseract-ocr)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
