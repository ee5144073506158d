#include "breeding/document/PvDoc.h"

#include "platform/base/Assert.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/TermTables.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/RegConfigObjectMapMgr.h"

#include "breeding/TitleHighLight.h"
#include "breeding/document/AncUserHighlight.h"
#include "breeding/document/OwnUsers.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocHost.h"
#include "breeding/document/PvDocKinds.h"
#include "breeding/document/PvDocLookups.h"
#include "breeding/document/PvDocPrefs.h"
#include "breeding/document/PvDocSettings.h"
#include "exchange/text/TextLayoutMapMgrs.h"
#include "genetics/GeneConfigLoader.h"
#include "print/LabelSheetType.h"
#include "print/PrinterConfig.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctDocParts.h"
#include "typeset/TextStyle.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

namespace {
long long SystemNow()
{
    return static_cast<long long>(time(nullptr));
}
}  // namespace

long long (*CPvDoc::s_pfnNow)() = &SystemNow;
BOOL CPvDoc::s_bDisableCheck = FALSE;

void CPvDocHost::SendAutoSaveCommand(CPvDoc& doc)
{
    doc.RunAutoSave();
}

CPvDocHost& GetDefaultPvDocHost()
{
    static CPvDocHost host;
    return host;
}

// ---- Construction ---------------------------------------------------------------------------

namespace {
// Where the accounting records find the accounts configuration and lists of their database.
BOOL PvDocAcctParts(CRegDoc& doc, SAcctDocParts& parts)
{
    auto* pDoc = dynamic_cast<CPvDoc*>(&doc);
    if (!pDoc)
        return FALSE;
    parts.pConfig = &pDoc->m_acctConfig;
    parts.pVATCodes = pDoc->GetPvList(pvlist_vatcodes);
    parts.pIncomeTypes = pDoc->GetPvList(pvlist_incometypes);
    parts.pExpenseTypes = pDoc->GetPvList(pvlist_expensetypes);
    return TRUE;
}
}  // namespace

CPvDoc::CPvDoc()
{
    SetAcctDocPartsSource(&PvDocAcctParts);
    for (int r = 0; r < PVDOC_REG_COUNT; ++r) {
        auto* pReg = new CReg;
        pReg->Init(this, &PreparePvDocKindConfig(r));
        // The register's layout, form-template and form lists (CPvDoc::GetConfigMapMgr).
        for (int k = 0; k < CReg::nListManagers; ++k) {
            if (k >= CReg::listDocFormTemplates && k <= CReg::listHtmlFormTemplates)
                pReg->AddListManager(CFormMapMgr::Create(k - CReg::listDocFormTemplates, FALSE));
            else if (k >= CReg::listDocForms && k <= CReg::listHtmlForms)
                pReg->AddListManager(CFormMapMgr::Create(k - CReg::listDocForms, TRUE));
            else if (k == CReg::listExportLayouts)
                pReg->AddListManager(new CExportTextFileLayoutMapMgr);
            else if (k == CReg::listImportLayouts)
                pReg->AddListManager(new CImportTextFileLayoutMapMgr);
            else
                pReg->AddListManager(NewRegListManager(k));
        }
    }
    ReplaceConfigObjectMapMgr(configTitleHighlights, new CTitleHighLightMapMgr);
    ReplaceConfigObjectMapMgr(configTextStyles, new CTextStyleMapMgr);
    ReplaceConfigObjectMapMgr(configLabelSheets, new CLabelSheetTypeMapMgr);
    ReplaceConfigObjectMapMgr(configPrinters, new CPrinterConfigMapMgr);
    m_nFirstList = GetConfigObjectMapMgrCount();
    for (int n = 0; n < PVDOC_LIST_COUNT; ++n) {
        CRegDocConfigObjectMapMgr* pMgr = NewPvDocListMapMgr(n);
        if (auto* pPvMgr = dynamic_cast<CPvDocConfigObjectMapMgr*>(pMgr))
            pPvMgr->m_pOwner = this;
        AddConfigObjectMapMgr(pMgr);
    }
    SetSettings(new CPvDocSettings);
    // Nothing to check until a database is loaded or created.
    m_batchDoc.nCheckReg = PVDOC_REG_COUNT;
}

CPvDoc::~CPvDoc()
{
    ClearOwnData();
}

void CPvDoc::SetHost(CPvDocHost* pHost)
{
    m_pHost = pHost;
}

CPvDocHost& CPvDoc::GetHost() const
{
    return m_pHost ? *m_pHost : GetDefaultPvDocHost();
}

CPvDocSettings& CPvDoc::GetPvSettings() const
{
    return *static_cast<CPvDocSettings*>(GetSettings());
}

CRegDocConfigObjectMapMgr* CPvDoc::GetPvList(int nList) const
{
    if (nList < 0 || nList >= PVDOC_LIST_COUNT)
        return nullptr;
    return GetConfigObjectMapMgr(m_nFirstList + nList);
}

// ---- Clearing -------------------------------------------------------------------------------

void CPvDoc::ClearOwnData()
{
    m_acctConfig.SetDefaults();
    m_bAutoSaveArmed = FALSE;
    m_databaseTerms.RemoveAll();
    m_bDatabaseTerms = FALSE;
    m_bOldVersion = FALSE;
    m_strOldVersion.Empty();
    m_bAutoSaved = FALSE;
    m_nStoredByte1 = m_nStoredByte2 = 0;
    m_bSampleData = FALSE;
    m_highlights.RemoveAndDeleteAll();
    m_wLoadedBlockVersion = PVDOC_BLOCK_VERSION;
    m_dwLoadedWriterVersion = PVDOC_WRITER_VERSION;
    InvalidateDerivedData();
}

void CPvDoc::DeleteContents()
{
    CRegDoc::DeleteContents();
    ClearOwnData();
}

// ---- Settings -------------------------------------------------------------------------------

void CPvDoc::SaveDocSettings()
{
    GetPvSettings().LoadOrSave(GetPathName(), FALSE);
}

void CPvDoc::LoadDocSettings(LPCTSTR pszPath)
{
    // An empty path keeps nothing in the store: the defaults.
    if (!GetPvSettings().LoadOrSave(pszPath, TRUE))
        ResetDocSettings();
}

void CPvDoc::ResetDocSettings()
{
    GetPvSettings().Clear();
}

// ---- New, open, close -----------------------------------------------------------------------

long long CPvDoc::Now() const
{
    return s_pfnNow();
}

void CPvDoc::ArmAutoSave()
{
    m_bAutoSaveArmed = FALSE;
    m_autoSaveDue = Now() + static_cast<long long>(GetAutoSaveMinutes()) * 60;
    m_bAutoSaved = FALSE;
}

void CPvDoc::RefreshViewsWithoutHistory(LPARAM lHint)
{
    SuspendHistory();
    UpdateAllViews(lHint);
    ResumeHistory();
}

void CPvDoc::SwapDatabase(CRegDoc& other)
{
    CRegDoc::SwapDatabase(other);
    auto& doc = static_cast<CPvDoc&>(other);
    std::swap(m_acctConfig, doc.m_acctConfig);
    std::swap(m_nStoredByte1, doc.m_nStoredByte1);
    std::swap(m_nStoredByte2, doc.m_nStoredByte2);
    std::swap(m_bDatabaseTerms, doc.m_bDatabaseTerms);
    std::swap(m_databaseTerms, doc.m_databaseTerms);
    m_highlights.Swap(doc.m_highlights);
    std::swap(m_wLoadedBlockVersion, doc.m_wLoadedBlockVersion);
    std::swap(m_dwLoadedWriterVersion, doc.m_dwLoadedWriterVersion);
}

BOOL CPvDoc::OnOpenDocument(LPCTSTR pszPath)
{
    const BOOL bUi = !IsImportSource();
    // Opening clears the database that is open: a file that cannot be read must not cost it, so
    // it is read into a document of its own first, with nothing shown but the messages of a
    // file that does not read. What was read there then becomes this document's database, so
    // that the file is read once.
    std::unique_ptr<CPvDoc> pRead;
    std::optional<COpeningScope> opening;
    if (bUi) {
        CWaitCursorScope wait;
        pRead = std::make_unique<CPvDoc>();
        pRead->SetImportSource();
        // The file as read, without the steps of an open after it: they run here once what was
        // read is this document's, and what reading it met of damage is named once they have.
        COpeningScope reading(*pRead, pszPath);
        if (!pRead->ReadDatabaseFile(pszPath))
            return FALSE;
        opening.emplace(*this, pszPath);
    }
    SaveDocSettings();
    if (bUi) {
        DeleteContents();
        RefreshViewsWithoutHistory();
        EnsurePvDocLookupDatabases();
        ReloadGeneConfiguration(FALSE, FALSE);
        // What saves of the file that were killed left beside it is offered now, as the open of
        // the file itself offers it (the read into a document of its own leaves it alone).
        HandleStaleSaveFiles(pszPath);
        SwapDatabase(*pRead);
    }
    const BOOL bOk = bUi ? FinishOpening(pszPath, TRUE) : CRegDoc::OnOpenDocument(pszPath);
    if (bOk) {
        EnsureOwnerContactRecords(*this);
        if (bUi)
            OfferAutoSave(FALSE);
    } else {
        // An import source that did not read (the user's database never gets here): empty, and
        // nothing changed, so that closing it asks nothing.
        DeleteContents();
        SetModifiedFlag(FALSE);
        for (int r = 0; r < GetRegCount(); ++r)
            GetReg(r)->SetModified(FALSE);
    }
    if (bUi) {
        if (bOk)
            LoadDocSettings(pszPath);
        else
            ResetDocSettings();
        RefreshViewsWithoutHistory();
        if (GetHost().HasView())
            GetHost().PostInitialUpdate();
    }
    ArmAutoSave();
    ResetHistory();
    if (bUi && bOk && m_bDatabaseTerms)
        ApplyDatabaseTerminology(m_databaseTerms);
    return bOk;
}

BOOL CPvDoc::OnNewDocument()
{
    SaveDocSettings();
    DeleteContents();
    RefreshViewsWithoutHistory();
    EnsurePvDocLookupDatabases();
    ReloadGeneConfiguration(FALSE, FALSE);
    return SetUpNewDatabase();
}

void CPvDoc::OnCloseDocument()
{
    SaveDocSettings();
}

BOOL CPvDoc::SaveWithoutPrompt() const
{
    return GetDontPromptToSave();
}

// ---- The idle pass --------------------------------------------------------------------------

BOOL CPvDoc::OnIdle(LONG lCount)
{
    BOOL bResult = DoIdleWork(static_cast<int>(lCount));

    const int minutes = GetAutoSaveMinutes();
    if (IsModified() && minutes > 0) {
        const long long now = Now();
        if (!m_bAutoSaveArmed) {
            m_autoSaveDue = now + static_cast<long long>(minutes) * 60;
            m_bAutoSaveArmed = TRUE;
        } else if (now > m_autoSaveDue) {
            GetHost().SendAutoSaveCommand(*this);
            m_autoSaveDue = Now() + static_cast<long long>(minutes) * 60;
            // The save wrote the file, but the user still decides about the changes on closing.
            SetModifiedFlag(TRUE);
        }
        // Waiting for the due time is no work: the next pass comes with the next event or the
        // main window's one-second wake, so asking for more here would spin the processor.
    }

    if (GetUpdateLockCount() > 0 || IsChangesInProgress() || m_batchDoc.nDeletionDepth > 0 || s_bDisableCheck)
        return bResult;

    // One step of the background check per pass; a register that reports damage leads to the
    // repair, which asks before it changes anything.
    if (m_batchDoc.nCheckReg < GetRegCount()) {
        BOOL bRepair = FALSE;
        const BOOL bMore = CheckIndexesIdleStep(bRepair);
        if (bRepair) {
            CheckAndRepair(FALSE);
            m_batchDoc.nCheckReg = -1;
            return TRUE;
        }
        if (!bMore && m_batchDoc.nCheckReg < 0)
            m_batchDoc.nCheckReg = GetRegCount();  // the cycle is over until the next load or bulk change
        return TRUE;
    }
    return bResult;
}

// ---- Small overrides ------------------------------------------------------------------------

CString CPvDoc::GetFileTypeName() const
{
    return ExpandTerms("~Animal~ Database File");
}

void CPvDoc::GetGlobalTokenValue(CString& value, const CString& name, const CStringArray& options, UINT flags)
{
    if (name == "VATNumber") {
        value = m_acctConfig.m_strVATNumber;
        return;
    }
    if (GetLicencedUserCode(*this, name, value))
        return;
    CRegDoc::GetGlobalTokenValue(value, name, options, flags);
}

void CPvDoc::InvalidateDerivedData()
{
    ReleaseExclusionReport();
}

CRegDocConfigObjectMapMgr* CPvDoc::GetTextMaskMgr(const CString& fieldName) const
{
    if (fieldName == "AddressFormat")
        return GetPvList(pvlist_addressformats);
    if (fieldName == "PhoneFormat" || fieldName == "FaxFormat" || fieldName == "MobileFormat")
        return GetPvList(pvlist_phoneformats);
    return nullptr;
}

const CConfigObjectMapMgr* CPvDoc::FindTextFieldMaskList(const CReg& reg, EField formatField) const
{
    const CEntConfig* pConfig = reg.GetConfig();
    return pConfig ? GetTextMaskMgr(pConfig->GetFieldDescriptionLine(formatField, 3)) : nullptr;
}

void CPvDoc::GetRegisteringBodyNames(CStringArray& names) const
{
    names.RemoveAll();
    if (const CRegDocConfigObjectMapMgr* pList = GetPvList(pvlist_regbodies))
        for (POSITION pos = pList->m_definitions.GetStartPosition(); pos;) {
            CString name, definition;
            pList->m_definitions.GetNextAssoc(pos, name, definition);
            names.Add(name);
        }
    std::vector<CString> sorted(names.GetData(), names.GetData() + names.GetSize());
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (size_t i = 0; i < sorted.size(); ++i)
        names[static_cast<INT_PTR>(i)] = sorted[i];
}

// ---- Views ----------------------------------------------------------------------------------

// The host's record views answer first; without them the record views of the register pane
// that the database finds by itself.
int CPvDoc::GetActiveRegNo() const
{
    const int nReg = GetHost().GetActiveRegNo();
    return nReg >= 0 ? nReg : CRegDoc::GetActiveRegNo();
}

BOOL CPvDoc::GetActiveViewPosition(CString& index, int& nEntry) const
{
    return GetHost().GetActiveViewPosition(index, nEntry) || CRegDoc::GetActiveViewPosition(index, nEntry);
}

void CPvDoc::UpdateAllViews(LPARAM lHint)
{
    GetHost().UpdateAllViews(lHint);
}

BOOL CPvDoc::ShowHistoryElt(const CRegDocHistoryElt& elt)
{
    return GetHost().ShowHistoryElt(elt) || CRegDoc::ShowHistoryElt(elt);
}

BOOL CPvDoc::ActivateRegView(int nRegNo)
{
    // The register pane's own view first: switching to it refreshes it and records the place.
    return CRegDoc::ActivateRegView(nRegNo) || GetHost().ActivateRegView(nRegNo);
}

BOOL CPvDoc::CanShowRegister(int nRegNo) const
{
    return CRegDoc::CanShowRegister(nRegNo) && IsPvDocRecordKindBuilt(nRegNo);
}

// ---- Custom ancestor highlights -------------------------------------------------------------

CPvRectAncUserHighlight* CPvDoc::GetHighlight(int i) const
{
    PV_ASSERT(i >= 0 && i < GetHighlightCount());
    return static_cast<CPvRectAncUserHighlight*>(m_highlights.GetAt(i));
}

void CPvDoc::SetHighlights(const CObArray& highlights)
{
    m_highlights.CloneFrom(highlights);
}

void CPvDoc::StoreHighlightRanges()
{
    // Values of highlights that were deleted, renamed or left without ranges go first, so that
    // they never come back to a highlight they no longer describe.
    CStringArray stale;
    for (POSITION pos = m_namedStrings.GetStartPosition(); pos;) {
        CString key, value;
        m_namedStrings.GetNextAssoc(pos, key, value);
        if (key.Find(ANC_HIGHLIGHT_RANGES_PREFIX) == 0)
            stale.Add(key);
    }
    for (INT_PTR i = 0; i < stale.GetSize(); ++i)
        m_namedStrings.RemoveKey(stale[i]);
    for (int i = 0; i < GetHighlightCount(); ++i) {
        const CString text = GetHighlight(i)->GetRangesText();
        if (!text.IsEmpty())
            m_namedStrings.SetAt(GetAncHighlightRangesKey(GetHighlight(i)->m_strName), text);
    }
}

void CPvDoc::ApplyHighlightRanges()
{
    for (int i = 0; i < GetHighlightCount(); ++i) {
        const CString text = GetNamedString(GetAncHighlightRangesKey(GetHighlight(i)->m_strName));
        if (!text.IsEmpty())
            GetHighlight(i)->ApplyRangesText(text);
    }
}
