#!/usr/bin/env bash
# Feeds the layering check one include at a time in a scratch source tree and checks what it
# says: nothing for an include the layers allow, else the file, the line and the rule broken.
#   tests/scripts/check-includes-test.sh <path of scripts/check-includes.sh>
set -uo pipefail
check="$1"
tree="$(mktemp -d "${TMPDIR:-/tmp}/includesXXXXXX")"
trap 'rm -rf "$tree"' EXIT

window="headless code never includes a window header"
gdi="never include platform/gdi"
qt="Qt is used only in the .cpp files"
private="a private header of platform/gdi or platform/window"
tests="the program never includes tests"
engines="reads records through its own record-source interface"
nofloor="the folder is on no layer of the layer table"
below="may include only its own layer and the layers below it, not"

# file | include | what the check says ("" when the include is allowed)
cases=(
  "database/RegDoc.cpp|\"ui/Cmd.h\"|$window"
  "records/animal/AnimalEnt.cpp|\"records/animal/window/AnimalSheet.h\"|$window"
  "breeding/PvDoc.cpp|\"window/PvFrame.h\"|$window"
  "genetics/Coi.h|\"platform/window/Wnd.h\"|$window"
  "tests/registers/RegTest.cpp|\"database/window/EntMenus.h\"|$window"
  "exchange/gedcom/Reader.cpp|\"app/MainFrame.h\"|$window"
  "fields/DateFieldVal.cpp|\"platform/gdi/DC.h\"|$gdi"
  "tests/support/TestKind.cpp|\"platform/gdi/DC.h\"|$gdi"
  "foundation/Terms.h|<QString>|$qt"
  "platform/window/Wnd.h|<QtWidgets/QWidget>|$qt"
  "platform/window/WindowInternal.h|<QWidget>|"
  "platform/window/Wnd.cpp|<QWidget>|"
  "ui/MyDialog.h|\"platform/window/WindowInternal.h\"|$private"
  "platform/window/Frame.cpp|\"platform/gdi/DCInternal.h\"|"
  "tests/platform/gdi/DCTest.cpp|\"platform/gdi/DCInternal.h\"|"
  "foundation/ItemVector.cpp|\"database/RegDoc.h\"|foundation may include only its own layer and the layers below it, not database"
  "foundation/window/WindowUtil.cpp|\"ui/Cmd.h\"|foundation/window may include only its own layer and the layers below it, not ui"
  "ui/MyDialog.cpp|\"ui/pages/NotesPage.h\"|ui may include only its own layer and the layers below it, not ui/pages"
  "database/RegDoc.cpp|\"tests/support/TestKind.h\"|$tests"
  "registers/Reg.cpp|\"database/RegDoc.h\"|"
  "fields/FieldVal.cpp|\"registers/Reg.h\"|"
  "database/window/EntMenus.cpp|\"ui/Cmd.h\"|"
  "records/animal/window/AnimalSheet.cpp|\"records/animal/AnimalEnt.h\"|"
  "records/animal/window/AnimalSheet.cpp|\"ui/pages/NotesPage.h\"|"
  "records/animal/window/AnimalSheet.cpp|\"platform/window/Dialog.h\"|"
  "genetics/window/CoiDlg.cpp|\"records/animal/window/AnimalSheet.h\"|genetics/window $below records/animal/window"
  "records/animal/window/AnimalSheet.cpp|\"genetics/window/CoiDlg.h\"|"
  "exchange/gedcom/Reader.cpp|\"records/animal/AnimalEnt.h\"|"
  "typeset/Typesetter.cpp|\"platform/gdi/DC.h\"|"
  "tests/ui/EntMenusTest.cpp|\"database/window/EntMenus.h\"|"
  "app/MainFrame.cpp|\"records/animal/window/AnimalSheet.h\"|"
  "foundation/ItemVector.h|\"resources/foundation/ids/LoadErrors.h\"|"
  "bench/drawing_bench.cpp|\"platform/gdi/DCInternal.h\"|"
  "population/PopBuild.cpp|\"records/animal/AnimalRegTransientState.h\"|$engines"
  "genetics/AnimalGenotype.h|\"records/animal/AnimalEnt.h\"|$engines"
  "tests/population/PopTest.cpp|\"tests/records/animal/AnimalTestDoc.h\"|$engines"
  "population/Pop.cpp|\"registers/Reg.h\"|"
  "population/window/PopDlg.cpp|\"records/animal/window/AnimalSheet.h\"|population/window $below records/animal/window"
  "records/animal/window/AnimalSheet.cpp|\"population/window/PopDlg.h\"|"
  # Each program folder has a layer of its own (Layers.txt): the shared kind headers lie below the
  # kinds, the kinds below the exchange formats, the forms framework below each kind's forms.
  "records/KindIndexes.h|\"records/animal/AnimalEnt.h\"|records $below records/animal"
  "records/animal/AnimalEntConfig.cpp|\"exchange/text/TextLayouts.h\"|records/animal $below exchange"
  "records/animal/AnimalEntConfig.cpp|\"exchange/layouts/TextLayouts.h\"|"
  "exchange/layouts/TextLayouts.cpp|\"exchange/text/TextImport.h\"|exchange/layouts $below exchange"
  "records/contact/ContactIndexes.cpp|\"records/animal/AnimalEnt.h\"|records/contact $below records/animal"
  "records/animal/AnimalEnt.cpp|\"records/contact/ContactEnt.h\"|"
  "forms/DocForm.cpp|\"records/animal/forms/AnimalFormTemplates.h\"|forms $below records/animal/forms"
  "records/animal/forms/AnimalFormTemplates.cpp|\"forms/DocForm.h\"|"
  "breeding/document/PvDoc.cpp|\"forms/DocForm.h\"|breeding/document $below forms"
  # A kind the table does not list yet is above every kind it lists, its shares likewise.
  "records/newkind/NewEnt.cpp|\"records/showing/ShowingEnt.h\"|"
  "records/showing/ShowingEnt.cpp|\"records/newkind/NewEnt.h\"|records/showing $below records/newkind"
  "records/newkind/forms/NewForms.cpp|\"records/animal/forms/AnimalStockForms.h\"|"
  "records/newkind/window/NewSheet.cpp|\"records/trialmating/window/TrialMatingSheet.h\"|"
  "records/mating/window/MatingSheet.cpp|\"records/newkind/window/NewSheet.h\"|records/mating/window $below records/newkind/window"
  "newfolder/Thing.cpp|\"platform/base/String.h\"|$nofloor"
  "breeding/document/AnalysisPopulation.cpp|\"records/animal/AnimalRegTransientState.h\"|"
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$c"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a file\n#include %s\n' "$include" >"$tree/$file"
  out="$("$check" "$tree" 2>&1)"
  rc=$?
  if [ -z "$expected" ]; then
    if [ $rc -ne 0 ] || [ -n "$out" ]; then
      echo "FAIL: $file including $include is allowed, but the check said (exit $rc): $out"
      failed=1
    fi
  elif [ $rc -eq 0 ] || [[ "$out" != "$file:2: #include $include: "*"$expected"* ]]; then
    echo "FAIL: $file including $include should break \"$expected\", but the check said (exit $rc): $out"
    failed=1
  fi
done

# A circle between two program folders fails the check at the include that goes up, and only
# there; the same two folders on one layer of a tree's own table may include each other.
rm -rf "${tree:?}"/*
mkdir -p "$tree/records/animal" "$tree/exchange/text"
printf '#include "exchange/text/TextLayouts.h"\n' >"$tree/records/animal/AnimalEntConfig.cpp"
printf '#include "records/animal/AnimalEnt.h"\n' >"$tree/exchange/text/TextImport.cpp"
out="$("$check" "$tree" 2>&1)"
if [ $? -eq 0 ] || [ "$(grep -c ': #include ' <<<"$out")" -ne 1 ] ||
   ! grep -q '^records/animal/AnimalEntConfig.cpp:1: #include "exchange/text/TextLayouts.h": records/animal '"$below"' exchange$' <<<"$out"; then
  echo "FAIL: a circle between records/animal and exchange should fail at the kind's include, got: $out"
  failed=1
fi
printf 'platform/base\nrecords exchange\n' >"$tree/Layers.txt"
out="$("$check" "$tree" 2>&1)"
if [ $? -ne 0 ] || [ -n "$out" ]; then
  echo "FAIL: folders of one layer in the tree's own table may include each other, got: $out"
  failed=1
fi
printf 'platform/base\nexchange\nrecords\n' >"$tree/Layers.txt"
out="$("$check" "$tree" 2>&1)"
if [ $? -eq 0 ] || ! grep -q '^exchange/text/TextImport.cpp:1: .*exchange '"$below"' records$' <<<"$out"; then
  echo "FAIL: the tree's own table should put exchange below records, got: $out"
  failed=1
fi

# Every broken rule is listed, each with its own place, before the check fails.
rm -rf "${tree:?}"/*
mkdir -p "$tree/database"
printf '#include "ui/Cmd.h"\n#include "platform/base/String.h"\n#include <QWidget>\n' >"$tree/database/A.cpp"
out="$("$check" "$tree" 2>&1)"
if [ $? -eq 0 ] || [ "$(grep -c '^database/A.cpp:[13]: ' <<<"$out")" -ne 2 ] ||
   ! grep -q '^2 include(s) break the layering rules' <<<"$out"; then
  echo "FAIL: two broken rules in one file should both be listed, got: $out"
  failed=1
fi

[ $failed -eq 0 ] && echo "all ${#cases[@]} cases and the circles as expected"
exit $failed
