// For tests of the mating kinds' windows: a new breeding database with the kinds' windows and
// the animal's dialogs in place, and a sire and a dam in it.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/window/Menu.h"

#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "records/animal/window/AnimalEntSheet.h"
#include "records/mating/window/MatingKindWindows.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/records/TestAnimals.h"

#include <gtest/gtest.h>
#include <vector>

class CMatingWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterKindWindows();
        RegisterAnimalEntDlgs();
        InstallEntDlgRunner();
        doc.SetHost(&host);
        CMessageBoxScript script;
        doc.OnNewDocument();
        sire = AddAnimal("Sire", TRUE);
        dam = AddAnimal("Dam", FALSE);
    }
    // The windows of the kinds under test.
    virtual void RegisterKindWindows() { RegisterEntKindWindows(GetMatingKindWindows()); }
    int AddAnimal(const CString& name, BOOL bMale) { return AddSexedAnimal(doc, Animals(), name, bMale); }
    // The texts of the menu's items, in order.
    static std::vector<CString> MenuTexts(const CMenu& menu)
    {
        std::vector<CString> out;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString s;
            menu.GetMenuString(UINT(i), s, MF_BYPOSITION);
            out.push_back(s);
        }
        return out;
    }
    CReg& Animals() { return *doc.GetReg(breg_animals); }
    CReg& Matings() { return *doc.GetReg(breg_matings); }

    CPvTestHost host;
    CPvDoc doc;
    int sire = ENTRY_NONE;
    int dam = ENTRY_NONE;
};
