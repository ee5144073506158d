#include "records/vetrec/window/VetRecKindWindows.h"

#include "resources/vetrec/ids/VetRecDialogs.h"

#include "ui/controls/MyMenu.h"

#include "records/vetrec/VetRecEnt.h"
#include "records/vetrec/window/VetRecEntSheet.h"

namespace {
// The kind's commands have their texts (its menus show no pictures).
void Install()
{
    LoadMenuCommandTexts(IDR_VETREC_COMMANDS);
}

const SEntKindWindows kVetRecKindWindows = {
    &GetVetRecEntConfig, &RegisterVetRecEntDlgs, &GetVetRecEntCmds, &NewVetRecMenuBuilder, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetVetRecKindWindows()
{
    return kVetRecKindWindows;
}
