#!/usr/bin/env bash
# update_translations on a copy of the .ts file: lupdate with the target's own
# project (the window's sources and web/page_texts.h) and options must keep
# every finished translation in use, the page's included; the page reads its
# English from the same file.
#   update_translations_test.sh LUPDATE PROJECT_CMAKE GENERATE_SCRIPT TS_FILE SOURCE_DIR OPTIONS...
set -euo pipefail
lupdate=$1 project=$2 generate=$3 ts=$4 source=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "update_translations_test: $*" >&2; exit 1; }

cmake -DIN_FILE="$project" -DOUT_FILE="$work/project.json" -P "$generate" >/dev/null
cp "$ts" "$work/copy.ts"
(cd "$source/app" && "$lupdate" -project "$work/project.json" "$@" -ts "$work/copy.ts" >"$work/log" 2>&1) ||
  fail "lupdate failed: $(cat "$work/log")"

# German -> English of both files, as the page's build reads them.
node --input-type=module -e '
  import { englishTexts } from "'"$source"'/web/page/texts_source.mjs";
  const before = englishTexts(process.argv[1]), after = englishTexts(process.argv[2]);
  const lost = Object.keys(before).filter((german) => after[german] !== before[german]);
  if (lost.length) { console.error("lost: " + lost.join(" | ")); process.exit(1); }
  if (!Object.keys(before).some((german) => german === "Link kopieren")) { console.error("no page text read"); process.exit(1); }
' "$ts" "$work/copy.ts" || fail "lupdate would drop or change these translations (add the page's texts to web/page_texts.h)"
# Nothing new and unfinished either: every text in use has its English.
! grep -q 'type="unfinished"' "$work/copy.ts" || fail "texts without English: $(grep -B1 'type="unfinished"' "$work/copy.ts")"
