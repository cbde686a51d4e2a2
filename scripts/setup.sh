#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing KOVA need.
# apt-get runs only when something is missing, so a prepared machine starts at once.
set -euo pipefail

packages=(
    # toolchain
    g++ cmake ninja-build pkg-config
    # the formatting check of ./test.sh (scripts/check-format.sh)
    clang-format
    # libraries
    qt6-base-dev qt6-svg-dev libgl-dev libqpdf-dev libsodium-dev
    libenchant-2-dev libbenchmark-dev
    # the zip container of the Word (.docx) and OpenDocument (.odt) exports
    libzip-dev
    # dictionaries for checking spelling as the user types
    hunspell-en-gb hunspell-en-us
    # aspell's English beside them, as many desktops have it: the tests check that Hunspell's is used
    aspell-en
    # fonts that stand in for Arial, Tahoma and MS Sans Serif with the same metrics
    fonts-liberation
    # tools the tests call on the files KOVA writes
    qpdf poppler-utils libxml2-utils pandoc
    # the maker's release signing (scripts/sign-release), which a test runs
    openssl
    # the desktop integration and the Debian package, and their validators
    desktop-file-utils appstream lintian dpkg-dev file
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
