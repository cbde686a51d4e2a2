#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr and compares what was
# installed with the expected list; the help pages must be those of the build, every one.
#   check-install.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build=$1
expected=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

actual=$(cd "$stage" && find . -type f | sed 's|^\./|/|' | grep -v '^/usr/share/kova/help/' | sort)
wanted=$(grep -v '^#' "$expected" | sed '/^$/d' | sort)
if [[ "$actual" != "$wanted" ]]; then
    echo "Installed files differ from $expected:"
    diff <(echo "$wanted") <(echo "$actual") || true
    exit 1
fi

built_help=$(cd "$build/bin/help" && find . -type f | sort)
installed_help=$(cd "$stage/usr/share/kova/help" && find . -type f | sort)
if [[ "$built_help" != "$installed_help" ]]; then
    echo "Installed help pages differ from the build's:"
    diff <(echo "$built_help") <(echo "$installed_help") || true
    exit 1
fi
[[ -x "$stage/usr/bin/kova" ]] || { echo "/usr/bin/kova is not executable"; exit 1; }
echo "Installed $(echo "$actual" | wc -l) files and $(echo "$installed_help" | wc -l) help files."
