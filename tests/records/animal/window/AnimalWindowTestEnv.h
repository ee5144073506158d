// What the animal window tests set up alike: the animal's windows as the kind's dialogs, the
// breed database open, and its Breed page prompt answered; taken down again at the end.
#pragma once

#include "foundation/MsgBox.h"

#include "registers/window/EntDlgRunner.h"

#include "breeding/BreedDoc.h"
#include "records/animal/window/AnimalEntSheet.h"

class CAnimalWindowTestEnv {
public:
    CAnimalWindowTestEnv()
    {
        RegisterAnimalEntDlgs();
        InstallEntDlgRunner();
        EnsureBreedDatabaseOpen();
        SetMessageBoxSetting("PromptAnimalBreedPage", FALSE, IDOK);
    }
    ~CAnimalWindowTestEnv()
    {
        DeleteBreedDatabase();
        ResetMessageBoxSettings();
    }
    CAnimalWindowTestEnv(const CAnimalWindowTestEnv&) = delete;
    CAnimalWindowTestEnv& operator=(const CAnimalWindowTestEnv&) = delete;
};
