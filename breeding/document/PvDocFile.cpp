// The breeding block of the database file and the steps after a file was read. The block's
// layout: database/FileFormat.h, section 3a.
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileImage.h"

#include "resources/breeding/ids/BreedingLoadErrors.h"

#include "foundation/MsgBox.h"
#include "foundation/PromptException.h"
#include "foundation/TermTables.h"

#include "database/NamedStringMapForm.h"
#include "registers/Reg.h"

#include "breeding/document/AncUserHighlight.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"
#include "typeset/StyleConfig.h"

#include <cstring>

namespace {
// The writer version files of block version 0 count as.
constexpr DWORD kBlockZeroWriterVersion = 302;
}  // namespace

void CPvDoc::SerializeFile(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << PVDOC_MAGIC << PVDOC_BLOCK_VERSION << CString(PVDOC_SPECIES) << PVDOC_WRITER_VERSION;
        m_acctConfig.Serialize(ar);
        ar << BYTE(m_nStoredByte1) << BYTE(m_nStoredByte2);
        ar << CString();  // the spare text
        ar << BYTE(m_bDatabaseTerms ? 1 : 0);
        if (m_bDatabaseTerms) {
            m_databaseTerms.RemoveAll();
            CollectChangedTerms(m_databaseTerms);
            WriteNamedStringMap(ar, m_databaseTerms);
        }
        ar << DWORD(m_highlights.GetSize());
        for (INT_PTR i = 0; i < m_highlights.GetSize(); ++i)
            GetHighlight(static_cast<int>(i))->Serialize(ar);
        // The highlights' generation ranges travel in the named strings of the core block.
        StoreHighlightRanges();
        CRegDoc::Serialize(ar);
        return;
    }
    ReadBreedingBlock(ar);
    ar.SetFormatFlag(m_wLoadedBlockVersion >= 2);
    try {
        CRegDoc::Serialize(ar);
    } catch (...) {
        ClearOwnData();
        throw;
    }
}

BOOL CPvDoc::IsFileOfAnotherKind(const BYTE* pHead, size_t n)
{
    if (n >= sizeof(WORD) && WORD(pHead[0] | pHead[1] << 8) == PVDOC_MAGIC)
        return FALSE;
    // After the first word and the version: the species as a string, its length byte first.
    const CString species(PVDOC_SPECIES);
    const size_t at = 2 * sizeof(WORD), length = size_t(species.GetLength());
    return !(n > at + length && pHead[at] == length && std::memcmp(pHead + at + 1, species.GetString(), length) == 0);
}

void CPvDoc::ReadBreedingBlock(CArchive& ar)
{
    ClearOwnData();
    WORD magic = 0, version = 0;
    // A file of another kind says so in words alone, with no check number (-1); a database
    // whose first word alone is damaged still shows its species after its version.
    if (ar.GetRemainingBytes() < sizeof magic)
        ThrowPromptException(IDS_LOADERR_NOT_PVDOC, -1);
    ar >> magic;
    if (magic != PVDOC_MAGIC) {
        const std::shared_ptr<CFileImage>& pImage = ar.GetFileImage();
        const bool bOtherKind = pImage && IsFileOfAnotherKind(pImage->GetData(), pImage->GetSize());
        ThrowPromptException(bOtherKind ? IDS_LOADERR_NOT_PVDOC : IDS_LOADERR_PVDOC_EXPECTED, bOtherKind ? -1 : 1);
    }
    ar >> version;
    if (version > PVDOC_BLOCK_VERSION)
        ThrowPromptException(IDS_LOADERR_PVDOC_FORMAT, 1);
    CString species;
    ar >> species;
    if (species != PVDOC_SPECIES)
        ThrowPromptException(IDS_LOADERR_PVDOC_FORMAT, 2);
    DWORD writer = kBlockZeroWriterVersion;
    if (version >= 1)
        ar >> writer;
    if (writer > PVDOC_WRITER_VERSION)
        ThrowPromptException(IDS_LOADERR_PVDOC_LATER_VERSION, -1);
    try {
        m_acctConfig.Serialize(ar);
        if (version >= 2) {
            BYTE b1 = 0, b2 = 0;
            ar >> b1 >> b2;
            m_nStoredByte1 = b1;
            m_nStoredByte2 = b2;
        }
        if (version >= 3) {
            CString spare;
            ar >> spare;
        }
        if (version >= 4) {
            BYTE terms = 0;
            ar >> terms;
            m_bDatabaseTerms = terms != 0;
            if (m_bDatabaseTerms)
                ReadNamedStringMap(ar, m_databaseTerms, IDS_LOADERR_PVDOC_DATA, 3);
        }
        if (version >= 12) {
            DWORD count = 0;
            ar >> count;
            // Each highlight takes at least its version word and its name's length byte.
            if (count > ar.GetRemainingBytes() / 3)
                ThrowPromptException(IDS_LOADERR_PVDOC_DATA, 4);
            for (DWORD i = 0; i < count; ++i) {
                auto pHighlight = std::make_unique<CPvRectAncUserHighlight>();
                pHighlight->Serialize(ar);
                m_highlights.Add(pHighlight.release());
            }
        }
    } catch (...) {
        ClearOwnData();
        throw;
    }
    m_wLoadedBlockVersion = version;
    m_dwLoadedWriterVersion = writer;
}

void CPvDoc::OnFileLoaded()
{
    const WORD block = m_wLoadedBlockVersion;
    const DWORD writer = m_dwLoadedWriterVersion;
    const BOOL bUi = !IsImportSource();
    if (block == 0) {
        if (bUi)
            InfoMsg(nullptr, "%s",
                    "This is a database written by an old version of Pedivar, for which indexes will need to be "
                    "rebuilt.\n\nThis may take many minutes.");
        for (int r = 0; r < GetRegCount(); ++r) {
            GetReg(r)->DeleteAllIndexes();
            GetReg(r)->SetIndexesChanged();
        }
        m_bOldVersion = TRUE;
        m_strOldVersion = "1.0";
    } else if (writer < PVDOC_WRITER_VERSION) {
        if (bUi && !(GetDocFlags() & docflagImportConfigWhole))
            InfoMsg(nullptr, "%s",
                    "This is a database written by an old version of Pedivar.\n\nIt could take longer than normal "
                    "to open this database as indexes may need to be rebuilt. If the database is large this could "
                    "take many minutes - depending on the speed of your computer.");
        if (bUi && GetHost().HasView()) {
            RefreshViewsWithoutHistory();
            RepaintActiveView();
        }
        SetChangedWhileLoading();
        m_bOldVersion = TRUE;
        m_strOldVersion.Format("%u.%02u", static_cast<unsigned>(writer / 100), static_cast<unsigned>(writer % 100));
    }
    if (bUi && (block < 10 || writer < PVDOC_WRITER_VERSION)) {
        // An older file is checked, but records are removed only when the user agrees to the
        // repair; its indexes are rebuilt either way.
        if (!CheckAndRepair(FALSE))
            CompleteLoad(TRUE);
        SetChangedWhileLoading();
    }
    if (block >= 12)
        ApplyHighlightRanges();
    // The details style options name the user fields by this database's labels.
    for (int r = 0; r < GetRegCount(); ++r)
        ResetStyleConfigMaps(GetReg(r));
}
