#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks every C++ source under src/ and tools/ against .clang-format.
#   scripts/check-format.sh
# Lists the files that clang-format would change and exits 1 if there are
# any; fix them with
#   clang-format-14 -i <files>
# CLANG_FORMAT names another clang-format binary (the style is written for 14).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format not found (Debian package clang-format)" >&2
    exit 2
fi

unformatted=()
while IFS= read -r -d '' f; do
    if ! "$clang_format" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
        unformatted+=("$f")
    fi
done < <(find src tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: ${#unformatted[@]} file(s) not formatted with .clang-format:"
    printf '  %s\n' "${unformatted[@]}"
    echo "Run: $clang_format -i <files>"
    exit 1
fi
echo "check-format: all files formatted"
