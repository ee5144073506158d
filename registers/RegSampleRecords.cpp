// Creating records in bulk from field ids and texts (the record kinds' sample records), with
// links given by the names of the linked records, in the name fields of their kind.
#include "foundation/CurrencyText.h"
#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/TimeOfDay.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

namespace {
// The first record of the register's "d-uniq" index whose fields hold the values; ENTRY_NONE
// when none.
int FindByValues(CReg& reg, CEnt& probe, const CFieldArray& fields)
{
    CRegIndex* pIndex = reg.FindIndex("d-uniq");
    if (!pIndex)
        return ENTRY_NONE;
    CEntMatchData search;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (probe.HasField(fields[i]))
            probe.GetFieldVal(fields[i], CEnt::modeCurrent)->AddMatchDataForValue(search.m_conditions, &reg);
    const int pos = pIndex->FindMatch(search, 0, probe.GetEntryNo());
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

// The record that already holds the new record's values in the fields, the new one dropped;
// else the new record added. Gives its entry number.
int AddUnlessFound(CReg& reg, CEnt* pNew, const CFieldArray& fields)
{
    const int found = FindByValues(reg, *pNew, fields);
    if (found < ENTRY_NONE) {
        reg.DiscardNewEnt(pNew);
        return found;
    }
    const int n = pNew->GetEntryNo();
    reg.AddNewEnt(pNew);
    return n;
}

// "\," stands for a comma inside a line; every other comma starts a new line, except
// between "(" and ")". Lines are trimmed and joined with "\r\n".
CString SplitAddress(const CString& text)
{
    CString result;
    CString line;
    int depth = 0;
    auto flush = [&]() {
        line.Trim();
        if (!result.IsEmpty())
            result += "\r\n";
        result += line;
        line.Empty();
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.GetLength() && text[i + 1] == ',') {
            line += ',';
            ++i;
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            flush();
            continue;
        }
        line += c;
    }
    flush();
    return result;
}

// Fills the kind's name fields from a sample name text.
void SetNameFields(CEnt& ent, const CFieldArray& nameFields, const CString& text)
{
    CStringArray parts;
    SplitSampleName(text, static_cast<int>(nameFields.GetSize()), parts);
    for (INT_PTR i = 0; i < nameFields.GetSize(); ++i)
        ent.SetTextOrNullStr(nameFields[i], parts[i]);
}

// Sets one field of the record from its sample text. FALSE when the text names a record to
// link to that the target register cannot hold (its kind declares no name fields, as a kind not
// built here): the link stays empty.
BOOL SetFromText(CReg& reg, CEnt& ent, EField field, const CString& text)
{
    const CEntConfig& cfg = *reg.GetConfig();
    if (!ent.HasField(field) && field != x_fullcontactname)
        return TRUE;
    if (cfg.m_linkFields.Contains(field)) {
        const int target = cfg.GetRefTargetReg(cfg.GetFieldRef(field));
        CRegDoc* pDoc = reg.GetDoc();
        int entry = ENTRY_NONE;
        BOOL bCanHold = TRUE;
        if (pDoc && target >= 0 && target < pDoc->GetRegCount() && pDoc->GetReg(target)) {
            CReg& targetReg = *pDoc->GetReg(target);
            bCanHold = targetReg.GetConfig() && targetReg.GetConfig()->m_sampleNameFields.GetSize() > 0;
            entry = FindOrAddByName(targetReg, text);
        }
        if (entry >= ENTRY_NONE) {
            ent.ClearFieldVal(field);
            return bCanHold || text.IsEmpty();
        }
        ent.SetRefFieldVal(field, entry);
    } else if (field == x_fullcontactname)
        SetNameFields(ent, cfg.m_sampleNameFields, text);
    else if (cfg.m_sampleLineFields.Contains(field))
        ent.SetTextOrNullStr(field, SplitAddress(text));
    else if (cfg.m_textFields.Contains(field)) {
        ent.SetTextOrNullStr(field, text);
        // Fields that other data hang on: the document's lookups follow them up.
        if (CRegDoc* pDoc = reg.GetDoc(); pDoc && !text.IsEmpty())
            pDoc->OnSampleTextSet(reg, ent, field, text);
    } else if (cfg.m_dateFields.Contains(field)) {
        CDateYMD date;
        if (date.SetFromText(text, "dd/mm/yyyy"))
            ent.SetDateOrNull(field, date.m_year, date.m_month, date.m_day);
    } else if (cfg.m_currencyFields.Contains(field)) {
        CCurrencyAmount amount;
        // "-X.Y" is the form of a negative amount; a positive one is written "X.Y".
        if (ParseCurrencyAmount(amount, text, "X.Y", "-X.Y"))
            ent.SetCurrencyOrNull(field, amount.m_dwAmount, amount.m_dwPresent);
    } else if (cfg.m_timeFields.Contains(field)) {
        int minutes = -1;
        if (ParseTimeOfDay(minutes, text))
            ent.SetTimeOfDayOrNull(field, minutes);
    } else if (cfg.m_boolFields.Contains(field)) {
        const char c = text.IsEmpty() ? '2' : static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
        const int value = (c == '1' || c == 'T' || c == 'Y') ? 1 : (c == '0' || c == 'F' || c == 'N') ? 0 : 2;
        ent.SetBOOLOrNull(field, value, 2);
    }
    return TRUE;
}
}  // namespace

void SplitSampleName(const CString& text, int nParts, CStringArray& parts)
{
    parts.RemoveAll();
    if (nParts <= 0)
        return;
    parts.SetSize(nParts);
    if (text.Find('^') < 0) {
        parts[nParts - 1] = text;
        return;
    }
    int start = 0;
    for (int i = 0; i < nParts - 1; ++i) {
        const int end = text.Find('^', start);
        if (end < 0) {
            parts[i] = text.Mid(start);
            return;
        }
        parts[i] = text.Mid(start, end - start);
        start = end + 1;
    }
    parts[nParts - 1] = text.Mid(start);
}

void SplitFullName(const CString& text, CString& title, CString& forenames, CString& surname)
{
    CStringArray parts;
    SplitSampleName(text, 3, parts);
    title = parts[0];
    forenames = parts[1];
    surname = parts[2];
}

int FindOrAddByName(CReg& reg, const CString& text)
{
    const CFieldArray& nameFields = reg.GetConfig()->m_sampleNameFields;
    const INT_PTR nFields = nameFields.GetSize();
    if (nFields == 0)
        return ENTRY_NONE;
    CStringArray parts;
    SplitSampleName(text, static_cast<int>(nFields), parts);
    if (parts[nFields - 1].IsEmpty())
        return ENTRY_NONE;
    CEnt* pNew = reg.NewEnt();
    if (!pNew)
        return ENTRY_NONE;
    for (INT_PTR i = 0; i < nFields; ++i)
        pNew->SetTextOrNullStr(nameFields[i], parts[i]);
    return AddUnlessFound(reg, pNew, nameFields);
}

void CReg::AddSampleRecords(const CMapStringToString* pTerms, const CFieldArray& fields, const CStringArray& texts,
                            int nRecords, CDWordArray* pEntries)
{
    const INT_PTR nFields = fields.GetSize();
    if (pEntries)
        pEntries->RemoveAll();
    int nUnlinked = 0, nFailed = 0;
    for (int r = 0; r < nRecords; ++r) {
        // Texts beyond what was given count as empty.
        auto textOf = [&](INT_PTR f) {
            const INT_PTR i = r * nFields + f;
            CString text = i < texts.GetSize() ? texts[i] : CString();
            // A sample value may itself hold terms ("~animal1name~" is "~myprefix~ Acorn"); a
            // few passes resolve them, and a term that names itself cannot loop.
            for (int pass = 0; pass < 4 && text.Find('~') >= 0; ++pass) {
                const CString expanded = ExpandTerms(text, pTerms);
                if (expanded == text)
                    break;
                text = expanded;
            }
            return text;
        };
        // The number of links that could not be set.
        auto setFields = [&](CEnt& ent) {
            int unlinked = 0;
            for (INT_PTR f = 0; f < nFields; ++f)
                if (fields[f] != FIELD_NONE && !SetFromText(*this, ent, fields[f], textOf(f)))
                    ++unlinked;
            return unlinked;
        };
        CEnt* pEnt = NewEnt();
        if (!pEnt)
            break;
        // A sample record that cannot be made is left out; the others are still added.
        int unlinked = 0;
        try {
            unlinked = setFields(*pEnt);
        } catch (const CException&) {
            DiscardNewEnt(pEnt);
            ++nFailed;
            continue;
        }
        int clash = ENTRY_NONE;
        int entry = pEnt->GetEntryNo();
        if (pEnt->CheckUniqueFields(&clash).IsEmpty() || clash >= ENTRY_NONE) {
            pEnt->SetCreatedStamp();
            AddNewEnt(pEnt);
        } else {
            // The record exists already: it is brought up to date instead.
            DiscardNewEnt(pEnt);
            CEnt* pCopy = BeginEditEnt(clash);
            if (!pCopy)
                continue;
            try {
                unlinked = setFields(*pCopy);
            } catch (const CException&) {
                CancelEditEnt(pCopy);
                ++nFailed;
                continue;
            }
            pCopy->SetUpdatedStamp();
            StoreEditedEnt(pCopy);
            entry = clash;
        }
        nUnlinked += unlinked;
        if (pEntries)
            pEntries->Add(static_cast<DWORD>(entry));
    }
    if (nUnlinked > 0 || nFailed > 0) {
        CString text;
        if (nFailed > 0)
            text.Format("%d of the sample %s could not be added.", nFailed, m_strTitle.GetString());
        if (nUnlinked > 0) {
            CString links;
            links.Format("%d link%s of the sample %s could not be set, because the records they name cannot be "
                         "kept in this database yet. %s left empty.",
                         nUnlinked, nUnlinked == 1 ? "" : "s", m_strTitle.GetString(),
                         nUnlinked == 1 ? "It is" : "They are");
            text += text.IsEmpty() ? links : "\n\n" + links;
        }
        WarningMsg(nullptr, 0, "%s", text);
    }
}
