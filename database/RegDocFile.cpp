// The registers document block of the database file, opening and saving a database and the
// messages of load and save errors. The file's layout and its save rules: FileFormat.h.
#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileImage.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"
#include "platform/base/TempFile.h"

#include "resources/storage/ids/RegisterLoadErrors.h"

#include "foundation/ByteBuffer.h"
#include "foundation/MsgBox.h"
#include "foundation/PromptException.h"
#include "foundation/Terms.h"

#include "database/ArchiveWithProgress.h"
#include "database/NamedStringMapForm.h"
#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

namespace {
// The registers document as the object that an archive serialises: its file form.
class CRegDocFileObject : public CObject {
public:
    explicit CRegDocFileObject(CRegDoc& doc) : m_doc(doc) {}
    void Serialize(CArchive& ar) override { m_doc.SerializeFile(ar); }
    void CountSerializedBytes(CArchive& ar) override { m_doc.CountSerializedBytes(ar); }

private:
    CRegDoc& m_doc;
};

void WriteEmptyByteBuffer(CArchive& ar)
{
    ar << BYTE(1) << DWORD(0);
}

// The reserved block's byte buffers: their contents are not used, only skipped.
void SkipByteBuffer(CArchive& ar)
{
    BYTE version = 0;
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    DWORD length = 0;
    ar >> length;
    // Longer than what the file still holds: the file ends too soon.
    if (length > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    BYTE chunk[4096];
    while (length > 0) {
        const UINT n = length > sizeof(chunk) ? UINT(sizeof(chunk)) : UINT(length);
        ar.ReadExact(chunk, n);
        length -= n;
    }
}

void ReadConfigLists(CArchive& ar, CRegDoc& doc, WORD v)
{
    BOOL bLists = TRUE;
    if (v >= 6) {
        BYTE present = 0;
        ar >> present;
        bLists = present != 0;
    }
    if (!bLists)
        return;
    WORD count = 0;
    if (v == 0)
        count = static_cast<WORD>(doc.GetVersion0ListCount());
    else
        ar >> count;
    for (int i = 0; i < count; ++i) {
        if (CRegDocConfigObjectMapMgr* pMgr = doc.GetConfigObjectMapMgr(i))
            pMgr->Serialize(ar);
        else {
            // A newer program's list that this one does not know.
            CRegDocConfigObjectMapMgr spare;
            spare.Serialize(ar);
        }
    }
}

// The file's marker and version: a file of another kind or of a later version is refused.
WORD ReadFileVersion(CArchive& ar)
{
    return ReadStoredWordHead(ar, CRegDoc::REGDOC_MAGIC, CRegDoc::REGDOC_VERSION, IDS_LOADERR_REGDOC_EXPECTED,
                              IDS_LOADERR_REGDOC_FORMAT);
}
}  // namespace

void CRegDoc::ClearAll()
{
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->Clear();
    m_autocomplete.RemoveAll();
    m_namedStrings.RemoveAll();
    ResetHistory();
    for (INT_PTR i = 0; i < m_configMgrs.GetSize(); ++i)
        static_cast<CRegDocConfigObjectMapMgr*>(m_configMgrs.GetAt(i))->RemoveAll();
    m_dwDocFlags = 0;
    m_dwFilePosition = 0;
    m_nRecordTotal = 0;
    m_bIndexRebuild = FALSE;
    m_bModified = FALSE;
    m_bDamageReported = FALSE;
    m_bRepairRequested = FALSE;
    // A database opened anew is checked again from its first register.
    m_batchDoc.nCheckReg = -1;
}

BOOL CRegDoc::ConfirmOldVersion(LPCTSTR pszPath)
{
    return YesNoMsgDefaultNo(nullptr, 0,
                             "%s was written by an old version of the software, for which indexes will need to be "
                             "rebuilt.\n\nThis may take many minutes.\n\nDo you want to continue?",
                             pszPath ? pszPath : "");
}

void CRegDoc::SerializeFile(CArchive& ar)
{
    if (ar.IsLoading())
        ar.SetFormatFlag(TRUE);
    Serialize(ar);
}

void CRegDoc::ReadBlockStart(CArchive& ar, WORD& v, BOOL bHeaderOnly)
{
    ReadConfigLists(ar, *this, v);
    if (v >= 5) {
        BYTE kind = 0, second = 0;
        ar >> kind >> second;
        SkipByteBuffer(ar);
        if (kind > 2 || (bHeaderOnly && kind != 0))
            ThrowPromptException(IDS_LOADERR_REG_DATA, 2);
        // Further data of the kinds 1 and 2 is not supported.
        if (kind != 0)
            ThrowPromptException(IDS_LOADERR_REG_DATA, 2);
        SkipByteBuffer(ar);
    }
}

void CRegDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << REGDOC_MAGIC << REGDOC_VERSION;
        const BOOL bLists = !(m_dwDocFlags & docflagNoConfigLists);
        ar << BYTE(bLists ? 1 : 0);
        if (bLists) {
            ar << WORD(m_configMgrs.GetSize());
            for (INT_PTR i = 0; i < m_configMgrs.GetSize(); ++i)
                static_cast<CRegDocConfigObjectMapMgr*>(m_configMgrs.GetAt(i))->Serialize(ar);
        }
        ar << BYTE(0) << BYTE(0);
        WriteEmptyByteBuffer(ar);
        WriteEmptyByteBuffer(ar);
        for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
            m_regs.GetAt(i)->Serialize(ar);
        ar.WriteCount(static_cast<DWORD>(m_autocomplete.GetSize()));
        for (INT_PTR i = 0; i < m_autocomplete.GetSize(); ++i)
            ar << m_autocomplete[i];
        ar << m_dwDocFlags;
        WriteNamedStringMap(ar, m_namedStrings);
        m_dwFilePosition = ar.GetFile() ? static_cast<DWORD>(ar.GetFile()->GetPosition()) : 0;
        m_nRecordTotal = CountAllEnts();
        return;
    }

    WORD v = 0;
    try {
        v = ReadFileVersion(ar);
    } catch (...) {
        ClearAll();
        throw;
    }
    // Declining an old file leaves the document as it was; the open is only cancelled.
    if (v < 2 && !ConfirmOldVersion(ar.GetFile() ? ar.GetFile()->GetFilePath() : CString()))
        AfxThrowUserException();

    ClearAll();
    try {
        ReadBlockStart(ar, v, FALSE);
        for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
            m_regs.GetAt(i)->Serialize(ar);

        const DWORD count = ar.ReadCount();
        if (count > ar.GetRemainingBytes())
            ThrowPromptException(IDS_LOADERR_REG_DATA, 3);
        for (DWORD i = 0; i < count; ++i) {
            CString word;
            ar >> word;
            m_autocomplete.Add(word);
        }
        if (v >= 3)
            ar >> m_dwDocFlags;
        if (v >= 4)
            ReadNamedStringMap(ar, m_namedStrings, IDS_LOADERR_REG_DATA, 4);
        m_dwFilePosition = ar.GetFile() ? static_cast<DWORD>(ar.GetFile()->GetPosition()) : 0;
        m_nRecordTotal = CountAllEnts();
        // Damaged indexes whose definitions were read are built again from the records, now that
        // every register is read (their keys may be read through links into other registers);
        // a save then writes them whole.
        for (INT_PTR i = 0; i < m_regs.GetSize(); ++i) {
            CReg* pReg = m_regs.GetAt(i);
            if (!pReg->GetDamagedIndexes().empty())
                m_bChangedWhileLoading = TRUE;
            pReg->RebuildDamagedIndexes();
        }
        // Of the file read into memory only the records' bytes stay, where the registers' clusters
        // point into it, and the entries of the indexes not used yet; the rest was read into the
        // objects it describes.
        if (ar.GetFileImage())
            ar.GetFileImage()->ReleaseUnheld();
        if (v < 2) {
            for (INT_PTR i = 0; i < m_regs.GetSize(); ++i) {
                m_regs.GetAt(i)->DeleteAllIndexes();
                m_regs.GetAt(i)->SetIndexesChanged();
            }
            m_bIndexRebuild = TRUE;
        }
    } catch (...) {
        ClearAll();
        throw;
    }
    InvalidateDerivedData();
}

void CRegDoc::ReadHeader(CArchive& ar)
{
    ClearAll();
    try {
        WORD v = ReadFileVersion(ar);
        ReadBlockStart(ar, v, TRUE);
        for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
            m_regs.GetAt(i)->ReadForPreview(ar);
    } catch (...) {
        ClearAll();
        throw;
    }
}

void CRegDoc::CountSerializedBytes(CArchive& ar)
{
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->CountSerializedBytes(ar);
}

BOOL CRegDoc::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    UpdateAllViewsAndHistory(0);
    SetPathName(nullptr);
    ResetHistory();
    UpdateAllRegs();
    NotifyEntKinds();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL& CRegDoc::ResetPrintersOption()
{
    static BOOL bReset = FALSE;
    return bReset;
}

CRegDoc::PrinterConfigChecker& CRegDoc::PrinterConfigCheck()
{
    static PrinterConfigChecker checker = nullptr;
    return checker;
}

namespace {
// Each stored configuration that the printers of this computer cannot serve is reset, keeping
// its name and place; the names are listed in one message.
void CheckPrinterConfigs(CRegDocConfigObjectMapMgr& list)
{
    CRegDoc::PrinterConfigChecker check = CRegDoc::PrinterConfigCheck();
    if (!check)
        return;
    CStringArray names;
    for (POSITION pos = list.m_definitions.GetStartPosition(); pos;) {
        CString name, definition;
        list.m_definitions.GetNextAssoc(pos, name, definition);
        names.Add(name);
    }
    CString invalid;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString definition;
        list.m_definitions.Lookup(names[i], definition);
        if (!check(names[i], definition))
            continue;
        list.m_definitions.SetAt(names[i], definition);
        if (!invalid.IsEmpty())
            invalid += "\n- ";
        invalid += names[i];
    }
    if (invalid.IsEmpty())
        return;
    CString text;
    text.Format("The following printer/paper configuration(s) were found to be invalid:\n- %s.\n\nIf you are "
                "seeing this error message after transferring your database to a new computer, or after "
                "reinstalling Windows, probably what has happened is that your printer settings within ~AppName~ "
                "were specifically configured for the printer you were previously using.\n\nThe invalid printer "
                "configurations have all been reset to use the system default printer.",
                invalid.GetString());
    InfoMsg(nullptr, "%s", ExpandTerms(text));
}

// The size of the file just written or read; 0 when it cannot be asked.
unsigned long long FileSizeOf(LPCTSTR pszPath)
{
    CFileStatus status;
    return CFile::GetStatus(pszPath, status) && status.m_size > 0 ? static_cast<unsigned long long>(status.m_size) : 0;
}
}  // namespace

CRegDoc::COpeningScope::COpeningScope(CRegDoc& doc, LPCTSTR pszPath) : m_doc(doc)
{
    m_doc.m_bGatheringDamage = TRUE;
    m_doc.m_strDamageGathered.Empty();
    m_doc.m_strOpeningPath = pszPath ? pszPath : "";
}

CRegDoc::COpeningScope::~COpeningScope()
{
    // What was gathered stays with what was read, for the document it becomes.
    m_doc.m_bGatheringDamage = FALSE;
    m_doc.m_strOpeningPath.Empty();
}

BOOL CRegDoc::OnOpenDocument(LPCTSTR pszPath)
{
    COpeningScope opening(*this, pszPath);
    return FinishOpening(pszPath, ReadDatabaseFile(pszPath));
}

BOOL CRegDoc::ReadDatabaseFile(LPCTSTR pszPath)
{
    // Loading empties the document first, and a failed load leaves it empty (save rule 12),
    // except that declining to open an old file leaves it as it was.
    m_bChangedWhileLoading = FALSE;
    // Records read while the file is opened (by the views, by the indexes built from them) are
    // not reported one at a time: the damage is named whole once the file is open.
    PV_ASSERT(m_bGatheringDamage);
    CRegDocFileObject file(*this);
    return LoadWithProgress(pszPath, this, &file);
}

void CRegDoc::SwapDatabase(CRegDoc& other)
{
    PV_ASSERT(other.m_regs.GetSize() == m_regs.GetSize() && other.m_configMgrs.GetSize() == m_configMgrs.GetSize());
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->SwapContents(*other.m_regs.GetAt(i));
    for (INT_PTR i = 0; i < m_configMgrs.GetSize(); ++i) {
        auto* pMine = static_cast<CRegDocConfigObjectMapMgr*>(m_configMgrs.GetAt(i));
        auto* pTheirs = static_cast<CRegDocConfigObjectMapMgr*>(other.m_configMgrs.GetAt(i));
        std::swap(pMine->m_definitions, pTheirs->m_definitions);
        std::swap(pMine->m_ids, pTheirs->m_ids);
    }
    m_autocomplete.Swap(other.m_autocomplete);
    std::swap(m_namedStrings, other.m_namedStrings);
    std::swap(m_dwDocFlags, other.m_dwDocFlags);
    std::swap(m_dwFilePosition, other.m_dwFilePosition);
    std::swap(m_nRecordTotal, other.m_nRecordTotal);
    std::swap(m_bIndexRebuild, other.m_bIndexRebuild);
    std::swap(m_bChangedWhileLoading, other.m_bChangedWhileLoading);
    std::swap(m_bDamageReported, other.m_bDamageReported);
    std::swap(m_bRepairRequested, other.m_bRepairRequested);
    std::swap(m_strDamageGathered, other.m_strDamageGathered);
    InvalidateDerivedData();
    other.InvalidateDerivedData();
}

BOOL CRegDoc::FinishOpening(LPCTSTR pszPath, BOOL bOk)
{
    if (bOk)
        OnFileLoaded();
    // An import's source makes no standard indexes: what was held of its damaged ones is added.
    for (INT_PTR r = 0; bOk && m_bImportSource && r < m_regs.GetSize(); ++r) {
        std::vector<CString> none;
        m_regs.GetAt(r)->AdoptHeldIndexes(none);
    }
    UpdateAllViews(0);
    ResetHistory();
    if (!m_bImportSource) {
        if (bOk) {
            if (ResetPrintersOption())
                GetPrinterConfigMapMgr()->RemoveAll();
            else
                CheckPrinterConfigs(*GetPrinterConfigMapMgr());
        }
        UpdateAllRegs();
        // The indexes there were before the record kinds make their missing standard ones:
        // those made now in a register that lost a damaged index are its rebuilt ones.
        std::vector<std::vector<CString>> before(static_cast<size_t>(m_regs.GetSize()));
        for (INT_PTR r = 0; bOk && r < m_regs.GetSize(); ++r)
            for (int i = 0; i < m_regs.GetAt(r)->GetIndexCount(); ++i)
                before[size_t(r)].push_back(m_regs.GetAt(r)->GetIndex(i)->GetName());
        NotifyEntKinds();
        for (INT_PTR r = 0; bOk && r < m_regs.GetSize(); ++r)
            m_regs.GetAt(r)->AdoptHeldIndexes(before[size_t(r)]);
        m_indexesBeforeKinds = std::move(before);
    }
    if (!bOk)
        return FALSE;
    SetPathName(pszPath);
    m_nLastFileSize = FileSizeOf(pszPath);
    m_bModified = m_bChangedWhileLoading;
    if (!m_bImportSource) {
        WarnIfReadOnly(pszPath);
        m_bGatheringDamage = FALSE;
        ReportDamageFoundOnLoad();
        ReportDamagedIndexesOnLoad();
    }
    return TRUE;
}

void CRegDoc::ReportDamagedIndexesOnLoad()
{
    const std::vector<std::vector<CString>> before = std::move(m_indexesBeforeKinds);
    m_indexesBeforeKinds.clear();
    CString rebuilt, removed;
    for (INT_PTR r = 0; r < m_regs.GetSize(); ++r) {
        CReg& reg = *m_regs.GetAt(r);
        if (reg.GetDamagedIndexes().empty())
            continue;
        // The indexes the record kind made again, for those left out.
        std::vector<const CRegIndex*> made;
        for (int i = 0; i < reg.GetIndexCount(); ++i) {
            const CRegIndex* pIndex = reg.GetIndex(i);
            const std::vector<CString>& had = size_t(r) < before.size() ? before[size_t(r)] : std::vector<CString>();
            if (std::find(had.begin(), had.end(), pIndex->GetName()) == had.end())
                made.push_back(pIndex);
        }
        const auto line = [&](const CString& title, const CString& name) {
            CString text;
            text.Format("\n%s: '%s'", reg.GetTitle().GetString(),
                        ExpandTerms(title.IsEmpty() ? name : title).GetString());
            return text;
        };
        // Each left out is matched with one made again: by its name as read, else by its title,
        // else (a name or title damaged too) with one of those left over.
        std::vector<const CReg::CDamagedIndex*> left;
        for (const CReg::CDamagedIndex& damaged : reg.GetDamagedIndexes())
            if (damaged.bDefinitionKept)
                rebuilt += line(damaged.title, damaged.name);
            else
                left.push_back(&damaged);
        using CSame = bool (*)(const CReg::CDamagedIndex&, const CRegIndex&);
        const CSame byName = [](const CReg::CDamagedIndex& d, const CRegIndex& p) {
            return d.bRead && p.GetName().CompareNoCase(d.name) == 0;
        };
        const CSame byTitle = [](const CReg::CDamagedIndex& d, const CRegIndex& p) {
            return d.bRead && !d.title.IsEmpty() && p.GetTitle() == d.title;
        };
        const CSame any = [](const CReg::CDamagedIndex&, const CRegIndex&) { return true; };
        for (const CSame same : {byName, byTitle, any})
            for (auto d = left.begin(); d != left.end();) {
                const auto it =
                    std::find_if(made.begin(), made.end(), [&](const CRegIndex* p) { return same(**d, *p); });
                if (it == made.end()) {
                    ++d;
                    continue;
                }
                rebuilt += line((*it)->GetTitle(), (*it)->GetName());
                made.erase(it);
                d = left.erase(d);
            }
        for (const CReg::CDamagedIndex* d : left) {
            CString text;
            if (d->bRead)
                text = line(d->title, d->name);
            else
                text.Format("\n%s: an index that could not be read", reg.GetTitle().GetString());
            removed += text;
        }
    }
    if (rebuilt.IsEmpty() && removed.IsEmpty())
        return;
    // The terms are expanded in the program's own words, not in the path or the titles.
    CString text = ExpandTerms("Some indexes of %s were damaged. An index is made from the records alone, so no "
                               "record is lost.");
    text.Replace("%s", GetPathName());
    if (!rebuilt.IsEmpty())
        text += ExpandTerms("\n\nThese indexes have been rebuilt from the records:") + rebuilt;
    if (!removed.IsEmpty())
        text += ExpandTerms("\n\nThese indexes could not be read and have been removed (they were not among the "
                            "standard indexes, which are made again):") +
                removed;
    text += ExpandTerms(rebuilt.IsEmpty() ? "\n\nA save stores the database without them."
                                          : "\n\nSave the database to keep the rebuilt indexes.");
    DispatchMessageBox(text, GetFileTypeName(), MB_OK | MB_ICONEXCLAMATION, 0, 0, 0, nullptr);
}

long long CRegDoc::GetClockNow() const
{
    return static_cast<long long>(time(nullptr));
}

BOOL CRegDoc::DoIdleWork(int nPhase)
{
    if (nPhase > 0) {
        const long long now = GetClockNow();
        if (now == m_lastIdleSecond)
            return FALSE;
        m_lastIdleSecond = now;
    }
    BOOL bWorked = FALSE;
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        if (m_regs.GetAt(i)->RunIdleWork(nPhase))
            bWorked = TRUE;
    return bWorked;
}

void CRegDoc::HandleStaleSaveFiles(LPCTSTR pszPath)
{
    CSaveTempFile::RemoveStale(pszPath);
}

BOOL CRegDoc::WarnIfReadOnly(LPCTSTR pszPath)
{
    if (!FileExists(pszPath) || IsFileWritable(pszPath))
        return FALSE;
    InfoMsg("WarnOpenReadOnlyFile",
            "%s is a read only file, and so any changes you make cannot be saved to this location.\n\nYou will "
            "need to use 'Save As' on the Database menu to save the database elsewhere if you wish to keep any "
            "changes you make.",
            CString(pszPath));
    return TRUE;
}

BOOL CRegDoc::OnSaveDocument(LPCTSTR pszPath)
{
    if (FileExists(pszPath) && !IsFileWritable(pszPath)) {
        // Replacing the file by a rename would succeed in a writable folder: refused here.
        if (YesNoMsg(nullptr, 0,
                     "%s is a read only file, and so the database cannot be saved to it.\n\nDo you want to use "
                     "'Save As' to save the database elsewhere?",
                     CString(pszPath)))
            return DoSaveAs();
        return FALSE;
    }
    CRegDocFileObject file(*this);
    if (!SaveWithProgress(pszPath, this, &file))
        return FALSE;
    SetPathName(pszPath);
    m_nLastFileSize = FileSizeOf(pszPath);
    m_bModified = FALSE;
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->SetModified(FALSE);
    return TRUE;
}

void CRegDoc::ReportSaveLoadException(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId)
{
    // The file and what failed, as every load and save message says them: "Error loading
    // <path>." and the load error's text ("Corrupt file (...) (n)"), the step of a file error
    // with its reason, or the standard prompt and what the file is.
    const UINT nDefault =
        nDefaultId ? nDefaultId : static_cast<UINT>(bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC);
    CString text = GetSaveLoadErrorText(pszPath, e, bSaving, nDefault);
    if (text.IsEmpty())
        return;
    // A file that is damaged, or not whole: what the words say, what was kept and what to do.
    const auto* pPrompt = dynamic_cast<const CPromptException*>(e);
    CString family;
    if (pPrompt)
        AfxLoadString(pPrompt->m_nStringId, family);
    if (!bSaving && pPrompt && pPrompt->m_nCode >= 0 && family.Find("Corrupt file (") == 0)
        text += ExpandTerms("\n\nThe file is damaged: the words in brackets name the part of it that does not read, "
                            "and the number after them the check that found it. It was not opened, and it is left "
                            "as it was. Open a backup of the database, or a previous version of it, instead.");
    else if (!bSaving && dynamic_cast<const CArchiveException*>(e))
        text += ExpandTerms("\n\nIt was not opened, and it is left as it was. If it is your database, open a backup "
                            "of it, or a previous version of it, instead.");
    DispatchMessageBox(text, GetFileTypeName(), MB_OK | MB_ICONEXCLAMATION, 0, 0, 0, nullptr);
}
