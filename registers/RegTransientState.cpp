#include "registers/RegTransientState.h"

#include "database/SmartEntNoArray.h"
#include "foundation/ItemVector.h"
#include "foundation/MsgBox.h"
#include "foundation/PromptException.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "registers/Reg.h"
#include "resources/ids/RegisterLoadErrors.h"

IMPLEMENT_DYNCREATE(CRegTransientState, CObject)

void CRegTransientState::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << BYTE(0xA4) << BYTE(0);
        ar.BeginCrcBlock();
        ar << ar.EndCrcBlock();
        return;
    }
    BYTE magic = 0, version = 0;
    ar >> magic;
    if (magic != 0xA4)
        ThrowPromptException(IDS_LOADERR_TRANSIENT_EXPECTED, 1);
    ar >> version;
    if (version > 0)
        ThrowPromptException(IDS_LOADERR_TRANSIENT_FORMAT, 2);
    ar.BeginCrcBlock();
    ar.EndCrcBlock();
    WORD stored = 0;
    ar >> stored;
    if (stored != 0)
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CRegTransientState::OnBeginEntChanges(int)
{
    m_bInBatch = TRUE;
}

void CRegTransientState::OnCancelEntChanges(const CSmartEntNoArray&, const CSmartEntNoArray&)
{
    m_bInBatch = FALSE;
}

void CRegTransientState::OnCommitEntChanges(int, const CSmartEntNoArray&, const CSmartEntNoArray&) {}

void CRegTransientState::ApplyFollowUpChanges(int, const CSmartEntNoArray&, const CSmartEntNoArray&) {}

void CRegTransientState::OnEndEntChanges(int)
{
    m_bInBatch = FALSE;
}

void CRegTransientState::OnEntAdded(int) {}
void CRegTransientState::OnEntStored(int) {}
void CRegTransientState::OnBeforeDeleteEnt(int) {}
void CRegTransientState::OnAfterDeleteEnt(int) {}
void CRegTransientState::OnAllEntsDeleted() {}

void CRegTransientState::FindSimilarEnts(int, CItemVector& entries, CItemVector& percentages, BOOL* pbMore)
{
    entries.FreeAll();
    percentages.FreeAll();
    if (pbMore)
        *pbMore = FALSE;
}

void CRegTransientState::RunKindChecks() {}
void CRegTransientState::AddCheckChoices(CStringArray&) {}

int CRegTransientState::EstimateCheckWork(DWORD dwFlags)
{
    // The duplicate check comes with the duplicate-detection settings of the text fields.
    (void)dwFlags;
    return 0;
}

BOOL CRegTransientState::DetectInconsistencies(CProgressWnd*, DWORD, CInconsistencyReport*)
{
    return TRUE;
}

void CRegTransientState::ReadOldFormat(CArchive&) {}

int CRegTransientState::CountLinking(int nEntry, EField countField) const
{
    if (!m_pReg)
        return 0;
    CEntFieldValPtr value;
    m_pReg->GetEntFieldVal(value, nEntry, countField, 0);
    return value.GetInt(0);
}

BOOL CRegTransientState::AskAddAccountingRecord(BOOL bNew, int nEntry, EField countField, BOOL bAmountChanged,
                                                BOOL bAmountValid, long long amount, LPCTSTR pszKindName)
{
    static const char kAsk[] = "Do you want to add an accounting record for this %s?";
    BOOL bResult = FALSE;
    const BOOL bHasAmount = bAmountValid && amount != 0;
    if (bNew && bHasAmount)
        bResult = YesNoMsg(nullptr, 0, kAsk, pszKindName);
    if (bAmountChanged)
    {
        const int c = CountLinking(nEntry, countField);
        if (bHasAmount)
        {
            if (c > 0)
                return YesNoMsgDefaultNo(
                    nullptr, 0,
                    "Do you want to add an accounting record for this %s?\n\nNOTE: you may not want to do this, as "
                    "you appear to have already entered such an accounting record in the past. If, instead, you "
                    "want to update that accounting record, you should click 'No' here, and then go and manually "
                    "update that record.",
                    pszKindName);
            return YesNoMsg(nullptr, 0, kAsk, pszKindName);
        }
        if (c > 0)
            InfoMsg(nullptr,
                    "You have cleared the %s field, for which you added an accounting record in the past.\n\nYou "
                    "may wish to manually remove that accounting record now.",
                    pszKindName);
    }
    return bResult;
}

BOOL CRegTransientState::AskAddDiaryEntry(BOOL bNew, int nEntry, EField countField, LPCTSTR pszKindName,
                                          LPCTSTR pszWhat)
{
    if (bNew || CountLinking(nEntry, countField) == 0)
        return YesNoMsg(nullptr, 0, "Do you want to add %s to the appointments/tasks diary for this %s?", pszWhat,
                        pszKindName);
    return YesNoMsgDefaultNo(
        nullptr, 0,
        "Do you want to add %s to the appointments/tasks diary for this %s?\n\nNOTE: you may not want to do this, "
        "as you appear to have already entered such an entry in the past. If, instead, you want to update that "
        "record in the appointments/tasks diary, you should click 'No' here, and then go and manually update that "
        "record.",
        pszWhat, pszKindName);
}

BOOL CRegTransientState::AskAddLinkedRecord(BOOL bNew, int nEntry, EField countField, LPCTSTR pszKindName,
                                            LPCTSTR pszWhat)
{
    if (bNew || CountLinking(nEntry, countField) == 0)
        return YesNoMsg(nullptr, 0, "Do you want to add %s for this %s?", pszWhat, pszKindName);
    return YesNoMsgDefaultNo(
        nullptr, 0,
        "Do you want to add %s for this %s?\n\nNOTE: you may not want to do this, as you appear to have already "
        "entered such an entry in the past. If, instead, you want to update that record, you should click 'No' "
        "here, and then go and manually update that record.",
        pszWhat, pszKindName);
}
