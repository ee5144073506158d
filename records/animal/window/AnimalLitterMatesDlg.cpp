/*
 * Shows one litter in a temporary index and asks for the data of a new one. Father, mother and
 * date of birth identify a litter, and the same three members feed both the index and the presets
 * for new animals. Both constructors of the litter window fill them first and end in SetPresets.
 * The window's commands look the selected animal up again on each call and do nothing when there
 * is none. The Add Litter dialog gathers the same three values through its data exchange, which
 * refuses to close with OK while a parent is missing.
 */
#include "records/animal/window/AnimalLitterMatesDlg.h"

#include "platform/base/Settings.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"

#include "forms/window/DocFormChooserPrintDlg.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/LitterMatesIndex.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalTradeDlgs.h"

IMPLEMENT_DYNAMIC(CAnimalEntLitterMatesDlg, CEntsWithTempIndexDlg)
IMPLEMENT_DYNAMIC(CAddLitterDlg, CRefCtrlsBaseDlg)

namespace {
// An empty field skips the read, so the caller gets a default-constructed date; SetPresets tests
// the litter's date with IsEmpty before copying it.
CDateYMD DateOf(CEnt& ent, EField field)
{
    CDateYMD date;
    if (!ent.IsFieldEmpty(field))
        ent.GetDateFieldVal(field, date.m_year, date.m_month, date.m_day);
    return date;
}

// The new value is handed to the array and not deleted here; SetPresets clears the array with
// DeleteAll. The entry number is stored unchecked, so a parent of ENTRY_NONE still adds a preset
// for its field.
void AddLink(CFieldValArray& presets, EField field, int nEntry)
{
    auto* pLink = new CRefFieldVal(field);
    pLink->SetEntryNo(nEntry);
    presets.Add(pLink);
}

// Prints the selected animal with a form chosen in "Print Form", starting from the one the
// database remembers, and remembers the form used.
void PrintSelected(CReg* pReg, int nEntry, CWnd* pParent, CString (CAnimalEnt::*get)(),
                   void (CAnimalEnt::*set)(const CString&))
{
    // The number is tested before the record is fetched, so a call with nothing selected ends
    // quietly at the null check below.
    auto* pAnimal = pReg && pReg->IsEntAllocated(nEntry) ? dynamic_cast<CAnimalEnt*>(pReg->GetEnt(nEntry)) : nullptr;
    if (!pAnimal)
        return;
    CString used;
    // The remembered name changes only when the call reports success. The two member pointers let
    // pedigree and sale agreement share this code while using separate accessors.
    if (PrintRecordWithChosenForm(pReg, nEntry, pParent, (pAnimal->*get)(), used))
        (pAnimal->*set)(used);
}
}  // namespace

// ---- The litter mates window ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnimalEntLitterMatesDlg, CEntsWithTempIndexDlg)
    ON_COMMAND(IDC_LITTER_MATES_SELL, &CAnimalEntLitterMatesDlg::OnSell)
    ON_COMMAND(IDC_LITTER_MATES_PRINT_PEDIGREE, &CAnimalEntLitterMatesDlg::OnPrintPedigree)
    ON_COMMAND(IDC_LITTER_MATES_PRINT_AGREEMENT, &CAnimalEntLitterMatesDlg::OnPrintAgreement)
    ON_UPDATE_COMMAND_UI(IDC_LITTER_MATES_SELL, &CAnimalEntLitterMatesDlg::OnUpdateSell)
    ON_UPDATE_COMMAND_UI(IDC_LITTER_MATES_PRINT_PEDIGREE, &CEntsDlg::OnUpdateRequiresSelected)
    ON_UPDATE_COMMAND_UI(IDC_LITTER_MATES_PRINT_AGREEMENT, &CEntsDlg::OnUpdateRequiresSelected)
END_MESSAGE_MAP()

CAnimalEntLitterMatesDlg::CAnimalEntLitterMatesDlg(CWnd* pParent, CReg* pMatings, int nMating)
    : CEntsWithTempIndexDlg(IDD_LITTER_MATES, pParent, nullptr)
{
    // The register passed in holds matings while the list shows animals, so the base class gets
    // null and the animal register is found through the document. It stays null when the document
    // has too few registers.
    CRegDoc* pDoc = pMatings ? pMatings->GetDoc() : nullptr;
    m_pReg = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    CEnt* pMating = pMatings && pMatings->IsEntAllocated(nMating) ? pMatings->GetEnt(nMating) : nullptr;
    // With an unallocated mating the title stays empty, both parents stay ENTRY_NONE and the date
    // keeps its default.
    if (pMating) {
        m_strTitle = pMatings->GetEntName(nMating);
        m_nFather = pMating->GetRefOrDefault(m_refanimal_father, ENTRY_NONE);
        m_nMother = pMating->GetRefOrDefault(m_refanimal_mother, ENTRY_NONE);
        m_born = DateOf(*pMating, m_date_birth);
    }
    // Must come last: it reads the register, the parents and the date set above.
    SetPresets();
}

CAnimalEntLitterMatesDlg::CAnimalEntLitterMatesDlg(CWnd* pParent, CReg* pAnimals, int nFather, int nMother,
                                                   const CDateYMD& born)
    : CEntsWithTempIndexDlg(IDD_LITTER_MATES, pParent, pAnimals), m_nFather(nFather), m_nMother(nMother), m_born(born)
{
    // Without a register there are no names to look up, and the title stays empty.
    if (pAnimals)
        m_strTitle.Format("%s x %s, %s", pAnimals->GetEntName(nFather).GetString(),
                          pAnimals->GetEntName(nMother).GetString(),
                          born.Format(GetDateFormatPreference("OutputDateFormat")).GetString());
    SetPresets();
}

// Stops early in two cases: without a register no presets are added at all, and without a stored
// mother only the date and the two parents are.
void CAnimalEntLitterMatesDlg::SetPresets()
{
    m_strSettingsName = "littermatesdlg";
    // A litter mate's window keeps the litter's date of birth and writes nothing back to the
    // ancestors; with the mother's owner as breeder the breeder is fixed too.
    m_dwSheetFlags = awf_no_ancestors | awf_no_birth_date;
    m_presetVals.DeleteAll();
    if (!m_pReg)
        return;
    // The date preset is added even for an empty date; it then simply carries no value.
    auto* pBorn = new CDateFieldVal(a_date_birth);
    if (!m_born.IsEmpty())
        pBorn->SetDate(m_born.m_year, m_born.m_month, m_born.m_day);
    m_presetVals.Add(pBorn);
    AddLink(m_presetVals, a_refanimal_father, m_nFather);
    AddLink(m_presetVals, a_refanimal_mother, m_nMother);
    // The mother's owners, as her stored record names them, breed and own the litter.
    CEnt* pMother = m_nMother != ENTRY_NONE && m_pReg->IsEntAllocated(m_nMother) ? m_pReg->GetEnt(m_nMother) : nullptr;
    if (!pMother)
        return;
    // A missing setting reads as 1, so the simplified sheet is assumed and only the first owner is
    // passed on.
    const BOOL bSimplified = CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedAnimalEntSheet", 1) != 0;
    // Each row reads one owner of the mother and writes it to two fields of the new animal. With
    // owners 12 and 15, the full sheet presets breeder and owner to 12 and the second breeder and
    // owner to 15; the simplified sheet presets only the two fields with 12.
    const struct {
        EField owner, breeder, newOwner;
        BOOL bAlways;
    } pairs[] = {
        {a_refcontact_owner, a_refcontact_breeder, a_refcontact_owner, TRUE},
        {a_refcontact_owner2, a_refcontact_breeder2, a_refcontact_owner2, FALSE},
        {a_refcontact_owner3, a_refcontact_breeder3, a_refcontact_owner3, FALSE},
    };
    // Only the first owner counts here: a mother with just a second owner leaves both breeder
    // flags off.
    if (pMother->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE) != ENTRY_NONE)
        m_dwSheetFlags |= awf_no_breeder | awf_no_auto_breeder;
    for (const auto& p : pairs) {
        if (!p.bAlways && bSimplified)
            continue;
        const int owner = pMother->GetRefOrDefault(p.owner, ENTRY_NONE);
        if (owner == ENTRY_NONE)
            continue;
        AddLink(m_presetVals, p.breeder, owner);
        AddLink(m_presetVals, p.newOwner, owner);
    }
}

// Returns null without a register. No starting record is proposed, and pBase is not read after the
// call.
CRegIndex* CAnimalEntLitterMatesDlg::CreateTempIndex(int& nStartEnt)
{
    nStartEnt = ENTRY_NONE;
    CRegIndex* pBase = nullptr;
    return m_pReg ? CreateLitterMatesIndex(*m_pReg, pBase, m_nFather, m_nMother, m_born) : nullptr;
}

BOOL CAnimalEntLitterMatesDlg::OnInitDialog()
{
    const BOOL bResult = CEntsWithTempIndexDlg::OnInitDialog();
    if (CWnd* pLabel = GetDlgItem(IDC_LITTER_MATES_LABEL)) {
        CString format, text;
        // The label's own text serves as the format string, so it must hold exactly one %s, which
        // the title replaces. Any further specifier would read an argument that is not passed.
        pLabel->GetWindowText(format);
        text.Format(format.GetString(), m_strTitle.GetString());
        pLabel->SetWindowText(text);
    }
    // The button is greyed for most litter mates at first: the tip says when it is not.
    AddButtonTips(this, {{IDC_LITTER_MATES_SELL,
                          "Click here to record the sale of the selected ~animal~, with its accounting record, "
                          "invoice and receipt if you wish.\n\nOnly ~animals~ that one of the own users owns can be "
                          "sold: the own users are the people this database is kept for, named under Configure, "
                          "Advanced, Own Users..., and ~aanimal~ bought by one of them is best recorded with "
                          "'Record Purchase' on the Tools menu."}});
    return bResult;
}

// Also null when the selected number is no longer allocated or the record is not an animal, so
// callers must test the result.
CAnimalEnt* CAnimalEntLitterMatesDlg::GetSelectedAnimal()
{
    const int nSelected = GetSelectedEnt();
    return m_pReg && IsEntryNo(nSelected) && m_pReg->IsEntAllocated(nSelected)
               ? dynamic_cast<CAnimalEnt*>(m_pReg->GetEnt(nSelected))
               : nullptr;
}

// Only a litter mate that one of the own users owns can be sold.
void CAnimalEntLitterMatesDlg::OnUpdateSell(CCmdUI* pCmdUI)
{
    CAnimalEnt* pAnimal = GetSelectedAnimal();
    pCmdUI->Enable(pAnimal && CanRecordTradeOf(*pAnimal, trade_sale));
}

void CAnimalEntLitterMatesDlg::OnSell()
{
    CAnimalEnt* pAnimal = GetSelectedAnimal();
    if (!pAnimal)
        return;
    // Repeats the test of OnUpdateSell, because a command message can arrive whatever state the
    // button shows.
    if (!CanRecordTradeOf(*pAnimal, trade_sale)) {
        InfoMsg(nullptr, "%s", ExpandTerms("Only ~animals~ owned by one of this database's own users can be sold."));
        return;
    }
    // Declared outside the call so that a lock placed in it by AfterChange is held until OnSell
    // returns.
    std::unique_ptr<CRegDocUpdateLock> lock;
    AfterChange(RecordAnimalTrade(*pAnimal, trade_sale, this), lock);
}

void CAnimalEntLitterMatesDlg::OnPrintPedigree()
{
    PrintSelected(m_pReg, GetSelectedEnt(), this, &CAnimalEnt::GetLitterPedigreeFormName,
                  &CAnimalEnt::SetLitterPedigreeFormName);
}

void CAnimalEntLitterMatesDlg::OnPrintAgreement()
{
    PrintSelected(m_pReg, GetSelectedEnt(), this, &CAnimalEnt::GetLitterSaleAgreementFormName,
                  &CAnimalEnt::SetLitterSaleAgreementFormName);
}

// ---- Add Litter ------------------------------------------------------------------------------------

CAddLitterDlg::CAddLitterDlg(CReg* pAnimals, CWnd* pParent)
    : CRefCtrlsBaseDlg(IDD_ADD_LITTER, pParent), m_pAnimals(pAnimals)
{}

void CAddLitterDlg::CreateLinks()
{
    const struct {
        CRefCtrls* pGroup;
        int nIDC;
        BOOL bFather;
    } links[] = {{&m_father, IDC_ADD_LITTER_FATHER, TRUE}, {&m_mother, IDC_ADD_LITTER_MOTHER, FALSE}};
    // Both parents go through the same calls; bFather alone selects flags, texts and the by-name
    // string.
    for (const auto& l : links) {
        l.pGroup->Create(this, l.nIDC, m_pAnimals, 0x3, nullptr, ParentLinkDialogFlags(l.bFather),
                         ExpandTerms(l.bFather ? "~Father~ unknown." : "~Mother~ unknown."),
                         l.bFather ? "d-a-male-byname" : "d-a-female-byname", nullptr);
        l.pGroup->SetTipSuffix(ExpandTerms(l.bFather ? "Click here to select the ~father~ of the ~children~ in this "
                                                       "~litter~."
                                                     : "Click here to select the ~mother~ of the ~children~ in this "
                                                       "~litter~."));
    }
}

CString CAddLitterDlg::GetToolTipText(UINT nID)
{
    if (nID == IDC_ADD_LITTER_DOB || nID == IDC_ADD_LITTER_DOB_CALENDAR)
        return ExpandTerms("This is where you enter the ~dateofbirth~ of the ~children~ in this ~litter~.");
    return CRefCtrlsBaseDlg::GetToolTipText(nID);
}

BOOL CAddLitterDlg::OnInitDialog()
{
    // MFC's OnInitDialog calls UpdateData(FALSE), which runs DoDataExchange on both link groups.
    // They must therefore be created and listed before the base call.
    CreateLinks();
    m_refCtrls.RemoveAll();
    // The list holds pointers to members of this dialog, so they stay valid as long as it does.
    m_refCtrls.Add(&m_father);
    m_refCtrls.Add(&m_mother);
    const BOOL bResult = CRefCtrlsBaseDlg::OnInitDialog();
    m_father.Layout();
    m_mother.Layout();
    m_father.UpdateButtonStates();
    m_mother.UpdateButtonStates();
    return bResult;
}

// Runs in both directions: it loads the controls on opening and reads them on OK. The members are
// written one after another, so after a refused OK some may already hold new values.
void CAddLitterDlg::DoDataExchange(CDataExchange* pDX)
{
    CRefCtrlsBaseDlg::DoDataExchange(pDX);
    DDX_DateButton(pDX, IDC_ADD_LITTER_DOB_CALENDAR, m_calendar);
    DDX_Date(pDX, IDC_ADD_LITTER_DOB, m_born, DDXDATE_REQUIRED);
    m_father.DDX_Ref(pDX, IDC_ADD_LITTER_FATHER, m_nFather, ExpandTerms("~father~"));
    // Checked only when saving, since both parents start as ENTRY_NONE when the dialog opens. Fail
    // throws, so the warning has to come first, and the mother is not examined until a father is
    // given.
    if (pDX->m_bSaveAndValidate && m_nFather == ENTRY_NONE) {
        WarningMsg(nullptr, 0, "%s", ExpandTerms("You must specify the ~father~."));
        pDX->Fail();
    }
    m_mother.DDX_Ref(pDX, IDC_ADD_LITTER_MOTHER, m_nMother, ExpandTerms("~mother~"));
    if (pDX->m_bSaveAndValidate && m_nMother == ENTRY_NONE) {
        WarningMsg(nullptr, 0, "%s", ExpandTerms("You must specify the ~mother~."));
        pDX->Fail();
    }
}
