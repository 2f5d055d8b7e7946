#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks that the translation catalogues are complete: every text of the
# sources is in the catalogue and every message is translated.
#   scripts/check-translations.sh [TS_FILE ...]     (default: lang/selvane_de.ts)
# Runs lupdate on a temporary copy, with the arguments of the selvane-lupdate
# target (src/libselvane/utils/translation.cmake), so the tree is never
# changed. Exits 1 naming each unfinished, missing or stale message; fix it with
#   cmake --build build --target selvane-lupdate
# and translate what is unfinished. Entries marked "vanished" are allowed: they
# hold translations for texts that are not in these sources yet, lrelease
# leaves them out and the update drops them.
# LUPDATE names another lupdate binary (Qt 5's is the default).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    for candidate in /usr/lib/qt5/bin/lupdate lupdate-qt5 lupdate; do
        if command -v "$candidate" >/dev/null; then
            lupdate=$candidate
            break
        fi
    done
fi
if [ -z "$lupdate" ] || ! command -v "$lupdate" >/dev/null; then
    echo "check-translations: lupdate not found (Debian package qttools5-dev-tools)" >&2
    exit 2
fi

if [ $# -eq 0 ]; then
    set -- lang/selvane_de.ts
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
for ts in "$@"; do
    if [ ! -f "$ts" ]; then
        echo "check-translations: $ts not found" >&2
        exit 2
    fi
    copy="$tmp/$(basename "$ts")"
    cp "$ts" "$copy"
    if ! "$lupdate" -no-obsolete -locations none src -ts "$copy" >"$tmp/lupdate.log" 2>&1; then
        cat "$tmp/lupdate.log" >&2
        echo "check-translations: lupdate failed on $ts" >&2
        exit 2
    fi
    python3 - "$ts" "$copy" <<'PYTHON' || status=1
import sys
import xml.etree.ElementTree as ET

def messages(path):
    """Live messages of a catalogue: (context, source, comment) -> message."""
    result = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            key = (name, message.findtext("source", ""), message.findtext("comment", ""))
            result[key] = message
    return result

def untranslated(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") == "unfinished":
        return True
    if message.get("numerus") == "yes":
        forms = translation.findall("numerusform")
        return not forms or any(not (form.text or "").strip() for form in forms)
    return not (translation.text or "").strip()

def show(key):
    name, source, comment = key
    text = source.replace("\n", "\\n")
    return f"  [{name}] {text}" + (f" ({comment})" if comment else "")

path = sys.argv[1]
catalogue = messages(path)
current = messages(sys.argv[2])

faults = [
    ("not in the catalogue (new in the sources)", sorted(set(current) - set(catalogue))),
    ("in the catalogue but no longer in the sources", sorted(set(catalogue) - set(current))),
    ("unfinished", [k for k, m in catalogue.items() if k in current and untranslated(m)]),
]
failed = False
for what, keys in faults:
    if keys:
        failed = True
        print(f"check-translations: {path}: {len(keys)} message(s) {what}:")
        for key in keys:
            print(show(key))
if failed:
    print("Update with: cmake --build build --target selvane-lupdate, then translate in " + path)
    sys.exit(1)
print(f"check-translations: {path}: all {len(catalogue)} messages translated")
PYTHON
done
exit $status
