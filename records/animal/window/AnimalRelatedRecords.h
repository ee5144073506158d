// Records related to an animal: the seven commands that add a record of another kind already
// linked to the animal (mating, trial mating, vaccination, vet, appointment, accounting, show),
// and the animal's part of the main window's Record and Tag menus.
#pragma once

#include "resources/animal/ids/AnimalCommands.h"

#include "ui/Cmd.h"

#include "records/animal/window/AnimalEntMenus.h"

#include <memory>

class CAnimalEnt;
class CMenu;

// One of the seven: the target register, its link to the animal (a male's father link or a
// female's mother link for matings) and, for vaccination and vet records, the usual vet.
class CAnimalEntCreateRecordCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntCreateRecordCmd(CAnimalEnt* pEnt, UINT nID);
    // A real record (not the register's sample); matings need the animal's sex.
    BOOL IsEnabled() override;
    // The target kind's new-record window with the links preset; a kind this program does not
    // have yet is said so.
    void Execute() override;
    // The status text of the command.
    CString GetStatusText() const;

    static BOOL IsCreateCommand(UINT nID);
};

// The items of "Add Associated Record" in menu order.
std::vector<CEntMenuEntry> GetCreateMenuEntries();

class CAnimalEntRecordMenus : public CAnimalEntMenuBuilder {
public:
    // The Record menu for the animal (or the register's sample when none is selected): the
    // data entry items, the father, mother, breeder and owner submenus, the associated and
    // add-associated submenus and the linked records.
    void FillRecordMenu(CEnt& ent, CMenu& recordMenu, CMenu* pDataEntry, CMenu* pAdvanced = nullptr) override;
    // The Tag menu: "Tag Associated Records", then "Tag Ancestors..." and "Tag Descendants..."
    // in its "Advanced" submenu.
    void FillTagMenu(CEnt& ent, CMenu& tagMenu, CMenu* pSubmenu) override;
};
