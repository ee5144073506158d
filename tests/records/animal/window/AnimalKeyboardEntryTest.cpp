// Twenty animals with their pedigrees entered through the keyboard alone, in the compact
// dialog (name, sex, date of birth, then sire and dam typed into their links' lists), give
// the same database as the same animals added through the record API.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "registers/window/EntDlgRunner.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/RegIndexPopup.h"

#include "records/animal/window/AnimalEntSheet.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Name, sex, sire and dam (indexes into the list, -1 none), year of birth.
struct SBred {
    const char* name;
    int sex;
    int sire;
    int dam;
    int year;
};
const SBred kAnimals[] = {
    {"Amber", sex_female, -1, -1, 2015},  {"Bruno", sex_male, -1, -1, 2015},    {"Clover", sex_female, -1, -1, 2015},
    {"Duke", sex_male, -1, -1, 2015},     {"Ember", sex_female, 1, 0, 2016},    {"Flint", sex_male, 1, 0, 2016},
    {"Ginger", sex_female, 3, 2, 2016},   {"Hector", sex_male, 3, 2, 2016},     {"Iris", sex_female, 5, 6, 2017},
    {"Jasper", sex_male, 7, 4, 2017},     {"Kiwi", sex_female, 5, 6, 2017},     {"Lupin", sex_male, 9, 8, 2018},
    {"Maple", sex_female, 9, 10, 2018},   {"Nutmeg", sex_female, 11, 12, 2019}, {"Oscar", sex_male, 11, 12, 2019},
    {"Pepper", sex_female, 14, 13, 2020}, {"Quill", sex_male, 14, 13, 2020},    {"Rosie", sex_female, 16, 15, 2021},
    {"Sage", sex_male, 16, 15, 2021},     {"Tansy", sex_female, 18, 17, 2022},
};

// The link's list opened with the name's first letter on its select button, the rest typed
// into the list, Enter to take it.
void TypeIntoLink(CRefCtrls& group, const char* name)
{
    AfxSimulateTyping(group.m_select.GetSafeHwnd(), CString(name).Left(1));
    auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(group.m_hPopup));
    ASSERT_NE(pPopup, nullptr) << name;
    AfxSimulateTyping(pPopup->GetSafeHwnd(), CString(name).Mid(1));
    AfxSimulateKey(pPopup->GetSafeHwnd(), VK_RETURN);
    AfxPumpFor(5);
}

void EnterByKeyboard(CAnimalEntCompactDlg_Pv& dlg, const SBred& a)
{
    AfxSimulateTyping(dlg.GetDlgItem(IDC_ANIMAL_NAME)->GetSafeHwnd(), a.name);
    const int sexButton = a.sex == sex_male ? IDC_ANIMAL_SEX_MALE : IDC_ANIMAL_SEX;
    AfxSimulateKey(dlg.GetDlgItem(sexButton)->GetSafeHwnd(), VK_SPACE);
    CString born;
    born.Format("01/06/%d", a.year);
    AfxSimulateTyping(dlg.GetDlgItem(IDC_ANIMAL_BORN)->GetSafeHwnd(), born);
    if (a.sire >= 0)
        TypeIntoLink(dlg.m_father, kAnimals[a.sire].name);
    if (a.dam >= 0)
        TypeIntoLink(dlg.m_mother, kAnimals[a.dam].name);
    AfxSimulateKey(dlg.GetDlgItem(IDC_ANIMAL_NAME)->GetSafeHwnd(), VK_RETURN);  // the default button, OK
    AfxPumpFor(5);
}

// What a record holds, with its parents by name, for comparing two databases.
std::map<CString, CString> Describe(CAnimalTestDoc& doc)
{
    std::map<CString, CString> out;
    CReg& reg = doc.Animals();
    for (int n = 0, found = 0; found < reg.GetEntCount() && n < 100000; ++n) {
        if (!reg.IsEntAllocated(n))
            continue;
        ++found;
        CAnimalEnt& a = doc.Ent(n);
        int y = 0, m = 0, d = 0;
        a.GetDateFieldVal(a_date_birth, y, m, d);
        CString text;
        text.Format(
            "sex %d born %04d-%02d-%02d sire %s dam %s", a.GetSex(), y, m, d,
            a.IsFieldEmpty(a_refanimal_father) ? "-" : reg.GetEntName(a.GetRefFieldVal(a_refanimal_father)).GetString(),
            a.IsFieldEmpty(a_refanimal_mother) ? "-"
                                               : reg.GetEntName(a.GetRefFieldVal(a_refanimal_mother)).GetString());
        out[a.GetTextFieldVal(a_str_name)] = text;
    }
    return out;
}

TEST(AnimalKeyboardEntryTest, TwentyAnimalsTypedGiveTheDatabaseTheRecordApiBuilds)
{
    RegisterAnimalEntDlgs();
    InstallEntDlgRunner();
    CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    CMessageBoxScript script;
    CAnimalTestDoc typed;
    for (const SBred& a : kAnimals) {
        CDialogSteps steps({[&](CWnd& wnd) { EnterByKeyboard(dynamic_cast<CAnimalEntCompactDlg_Pv&>(wnd), a); }});
        int nEntry = ENTRY_NONE;
        ASSERT_TRUE(typed.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_compact_dialog, 0, nullptr, &nEntry))
            << a.name;
    }
    EXPECT_TRUE(script.GetAsked().empty());

    CAnimalTestDoc built;
    std::vector<SAnimal> list;
    for (const SBred& a : kAnimals)
        list.push_back({a.name, a.sex, a.sire < 0 ? ENTRY_NONE : -(a.sire + 1), a.dam < 0 ? ENTRY_NONE : -(a.dam + 1),
                        a.year, 6, 1});
    AddAnimals(built, list);

    const auto described = Describe(typed);
    ASSERT_EQ(described.size(), 20u);
    EXPECT_EQ(described.at("Tansy"), "sex 0 born 2022-06-01 sire Sage dam Rosie");
    EXPECT_EQ(described, Describe(built));
    // The linkage the pedigree engine works on agrees too (entries are given in the same order).
    for (int n = 0, found = 0; found < 20 && n < 100000; ++n) {
        if (!built.Animals().IsEntAllocated(n))
            continue;
        ++found;
        EXPECT_EQ(typed.State().GetSire(n), built.State().GetSire(n)) << n;
        EXPECT_EQ(typed.State().GetDam(n), built.State().GetDam(n)) << n;
    }
}

}  // namespace
