#!/usr/bin/env bash
# Feeds the command-id check one source file at a time in a scratch tree and checks what it
# says: nothing where a command id is named as the rules allow, else the file, the line and the
# id that has its number outside the resource headers.
#   tests/scripts/check-command-ids-test.sh <path of scripts/check-command-ids.sh>
set -uo pipefail
check="$1"
tree="$(mktemp -d "${TMPDIR:-/tmp}/cmdidsXXXXXX")"
trap 'rm -rf "$tree"' EXIT

outside="is numbered outside resources/<area>/ids/"

# file | its text (\n between lines) | what the check says ("" when the file passes)
cases=(
  "records/mating/window/MatingCmds.h|#pragma once\nenum EMatingCmd : UINT {\n    ID_MATING_LITTER_MATES = 35234,\n};|records/mating/window/MatingCmds.h:3: command id ID_MATING_LITTER_MATES $outside"
  "forms/GizmoDesign.h|enum : UINT { ID_GIZMO_ADD = 0x8173 };|forms/GizmoDesign.h:1: command id ID_GIZMO_ADD $outside"
  "records/contact/window/ContactEntMenus.cpp|namespace {\nconstexpr UINT ID_ADVANCED_ADD = 34468;\n}|records/contact/window/ContactEntMenus.cpp:2: command id ID_ADVANCED_ADD $outside"
  "database/window/RegDocCmds.h|constexpr UINT ID_A = ID_B + 1, ID_C = (40);|database/window/RegDocCmds.h:1: command id ID_C $outside"
  "population/PopInputSections.h|#define ID_POP_VIEW_FIRST 41935u|population/PopInputSections.h:1: command id ID_POP_VIEW_FIRST $outside"
  "resources/mating/ids/MatingCommands.h|#pragma once\n#define ID_MATING_LITTER_MATES 35234|"
  "platform/window/Messages.h|constexpr UINT ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101;|"
  "tests/ui/CmdTableTest.cpp|constexpr UINT ID_A = 41001, ID_B = 41002;|"
  "records/mating/window/MatingCmds.cpp|    {ID_MATING_LITTER_MATES, \&Make<CMatingEntEditLitterMatesCmd>},\n    if (nID == ID_MATING_LITTER_MATES)\n    m_nID = ID_MATING_LITTER_MATES;|"
  "records/trialmating/window/TrialMatingCmds.h|#define ID_TRIALMATING_SEARCH_FIRST ID_TRIALMATING_SEARCH_SAME_PARENTS|"
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file text expected <<<"$c"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '%b\n' "$text" >"$tree/$file"
  said="$("$check" "$tree" 2>&1)"
  status=$?
  if [[ -z "$expected" ]]; then
    if [[ $status -ne 0 || -n "$said" ]]; then
      echo "FAIL: $file should pass, the check said: $said (status $status)"
      failed=1
    fi
  elif [[ $status -eq 0 || "$said" != "$expected"* ]]; then
    echo "FAIL: $file: expected \"$expected\", the check said: \"$said\" (status $status)"
    failed=1
  fi
done
if [[ $failed -eq 0 ]]; then
  echo "check-command-ids: all ${#cases[@]} cases as expected"
fi
exit $failed
