#include "breeding/document/GotoDesc.h"

#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/EntryNo.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"

#include <memory>
#include <string>

namespace {
// The first non-empty line of the file, trimmed; FALSE (reported) when it cannot be read. Only
// an ordinary file of at most CPvDocGotoDesc::nMaxFileBytes is read: a device, a pipe or a
// folder named by mistake would never end or never begin (CFile opens nothing else).
BOOL ReadFirstLine(const CString& path, CString& line)
{
    line.Empty();
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        // The reason for the words only: the open itself has refused what it found.
        if (PathExists(path) && !IsRegularFile(path))
            WarningMsg(nullptr, 0, "%s is not an ordinary file, so the record to go to cannot be read from it.", path);
        else
            WarningMsg(nullptr, 0, "Failed to open file %s", path);
        return FALSE;
    }
    std::string bytes;
    try {
        // One byte more than the limit tells a file that is too large, even one that grew.
        bytes.resize(CPvDocGotoDesc::nMaxFileBytes + 1);
        bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    } catch (CFileException&) {
        WarningMsg(nullptr, 0, "Failed to read file %s", path);
        return FALSE;
    }
    if (bytes.size() > CPvDocGotoDesc::nMaxFileBytes) {
        WarningMsg(nullptr, 0, "%s is too large to name a record to go to (the limit is %d KB).", path,
                   int(CPvDocGotoDesc::nMaxFileBytes / 1024));
        return FALSE;
    }
    size_t pos = 0;
    for (int n = 0; n < CPvDocGotoDesc::nMaxFileLines && pos < bytes.size(); ++n) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        CString text(bytes.data() + pos, static_cast<int>(end - pos));
        pos = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        text.Trim();
        if (!text.IsEmpty()) {
            line = text;
            return TRUE;
        }
    }
    return TRUE;
}

// The text up to the first space, and the rest trimmed.
void SplitWord(const CString& text, CString& word, CString& rest)
{
    const int space = text.Find(' ');
    if (space < 0) {
        word = text;
        rest.Empty();
        return;
    }
    word = text.Left(space);
    rest = text.Mid(space + 1);
    rest.Trim();
}

}  // namespace

CString GetGotoKindName(CPvDoc& doc, int nRegNo)
{
    const CEntConfig* pConfig = doc.GetReg(nRegNo)->GetConfig();
    CString name = pConfig ? ExpandTerms(pConfig->m_strSingularName) : CString();
    const int slash = name.Find('/');
    if (slash >= 0)
        name = name.Left(slash);
    name.Replace(" ", "-");
    return name;
}

void CPvDocGotoDesc::Reset()
{
    m_nReg = -1;
    m_bValid = FALSE;
    m_strFieldKey.Empty();
    m_strRecordKey.Empty();
    m_bIndirect = FALSE;
}

BOOL CPvDocGotoDesc::Parse(CPvDoc& doc, const CString& textIn)
{
    Reset();
    CString text = textIn;
    text.Trim();
    if (text.IsEmpty())
        return FALSE;
    BOOL bIndirect = FALSE;
    if (text[0] == '@') {
        bIndirect = TRUE;
        CString path = text.Mid(1);
        path.Trim();
        if (!ReadFirstLine(path, text))
            return FALSE;
    }
    CString kind, rest, field, key;
    SplitWord(text, kind, rest);
    SplitWord(rest, field, key);
    if (kind.IsEmpty() || field.IsEmpty() || key.IsEmpty())
        return FALSE;
    for (int r = 0; r < doc.GetRegCount(); ++r)
        if (GetGotoKindName(doc, r).CompareNoCase(kind) == 0) {
            m_bValid = TRUE;
            m_nReg = r;
            m_strFieldKey = field;
            m_strRecordKey = key;
            m_bIndirect = bIndirect;
            return TRUE;
        }
    return FALSE;
}

int CPvDocGotoDesc::Resolve(CPvDoc& doc, CString* pIndexName) const
{
    if (!m_bValid || m_nReg < 0 || m_nReg >= doc.GetRegCount() || m_strFieldKey.IsEmpty() || m_strRecordKey.IsEmpty())
        return ENTRY_NONE;
    CReg& reg = *doc.GetReg(m_nReg);
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return ENTRY_NONE;

    // Only the user's own fields can be keyed: a stored, searchable text or number field.
    EField field = FIELD_NONE;
    for (INT_PTR i = 0; i < pConfig->m_userDefined.GetSize() && field == FIELD_NONE; ++i) {
        const EField f = pConfig->m_userDefined[i];
        const BOOL bKind = pConfig->m_textFields.Contains(f) || pConfig->m_countFields.Contains(f);
        if (bKind && pConfig->m_searchable.Contains(f) &&
            GetFieldDefinitionLine(reg, f, 3).CompareNoCase(m_strFieldKey) == 0)
            field = f;
    }
    if (field == FIELD_NONE)
        return ENTRY_NONE;

    CEntMatchData search;
    if (pConfig->m_textFields.Contains(field)) {
        auto* pCondition = new CTextFieldMatchData(field, fcond_specific);
        pCondition->m_nFlags = MT_EXACT | MT_NOCASE;
        pCondition->m_strPattern = m_strRecordKey;
        search.AddCondition(pCondition);
    } else {
        int value = 0;
        if (!ParseIntValue(m_strRecordKey, value))
            return ENTRY_NONE;
        auto* pCondition = new CIntFieldMatchData(field, fcond_specific);
        pCondition->m_nValue = value;
        search.AddCondition(pCondition);
    }

    // The index to show the record in: the current one, unless it filters the records.
    CRegIndex* pShow = reg.FindIndex(doc.GetSettings()->GetIndexName(m_nReg));
    if (!pShow || pShow->m_matchData.GetConditionCount() > 0)
        pShow = reg.FindIndex("");
    if (!pShow)
        return ENTRY_NONE;
    // The index to search: one of every record sorted by the field first, else that one.
    CRegIndex* pSearch = pShow;
    for (int i = 0; i < reg.GetIndexCount(); ++i) {
        CRegIndex* p = reg.GetIndex(i);
        if (p->m_matchData.GetConditionCount() == 0 && p->m_compareData.GetKeyCount() > 0 &&
            p->m_compareData.GetKey(0).GetField() == field) {
            pSearch = p;
            break;
        }
    }
    const int pos = pSearch->FindMatch(search, 0, ENTRY_NONE);
    if (pos < 0)
        return ENTRY_NONE;
    if (pIndexName)
        *pIndexName = pShow->GetName();
    return pSearch->GetEntryAt(pos);
}
