// Creating records in bulk from field ids and texts (the record kinds' sample records), with
// links given by the names of the linked contacts or animals.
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
constexpr int CONTACT_REG = 0;
constexpr int ANIMAL_REG = 1;
// The fields a record linked to by name is made with.
constexpr EField ANIMAL_NAME_FIELDS[] = {a_str_name};
constexpr EField CONTACT_NAME_FIELDS[] = {c_str_title, c_str_forename, c_str_surname};

// Whether the register's kind has the fields (a kind not built here has none).
template <size_t N> BOOL HasFields(const CReg& reg, const EField (&fields)[N])
{
    const CEntConfig* pConfig = reg.GetConfig();
    for (EField field : fields)
        if (!pConfig || pConfig->GetFieldPos(field) < 0)
            return FALSE;
    return TRUE;
}

// The first record of the register's "d-uniq" index whose fields hold the values; ENTRY_NONE
// when none.
int FindByValues(CReg& reg, CEnt& probe, std::initializer_list<EField> fields)
{
    CRegIndex* pIndex = reg.FindIndex("d-uniq");
    if (!pIndex)
        return ENTRY_NONE;
    CEntMatchData search;
    for (EField field : fields)
        if (probe.HasField(field))
            probe.GetFieldVal(field, CEnt::modeCurrent)->AddMatchDataForValue(search.m_conditions, &reg);
    const int pos = pIndex->FindMatch(search, 0, probe.GetEntryNo());
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

// The record that already holds the new record's values in the fields, the new one dropped;
// else the new record added. Gives its entry number.
int AddUnlessFound(CReg& reg, CEnt* pNew, std::initializer_list<EField> fields)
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

// Sets one field of the record from its sample text. FALSE when the text names a record to
// link to that the target register cannot hold (its kind is not built here): the link stays
// empty.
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
        if (pDoc && target == CONTACT_REG && target < pDoc->GetRegCount()) {
            bCanHold = HasFields(*pDoc->GetReg(CONTACT_REG), CONTACT_NAME_FIELDS);
            if (bCanHold)
                entry = FindOrAddContactByName(*pDoc->GetReg(CONTACT_REG), text);
        } else if (pDoc && target == ANIMAL_REG && target < pDoc->GetRegCount()) {
            bCanHold = HasFields(*pDoc->GetReg(ANIMAL_REG), ANIMAL_NAME_FIELDS);
            if (bCanHold)
                entry = FindOrAddAnimalByName(*pDoc->GetReg(ANIMAL_REG), text);
        }
        if (entry >= ENTRY_NONE) {
            ent.ClearFieldVal(field);
            return bCanHold || text.IsEmpty();
        }
        ent.SetRefFieldVal(field, entry);
    } else if (field == x_fullcontactname) {
        CString title, forenames, surname;
        SplitFullName(text, title, forenames, surname);
        ent.SetTextOrNullStr(c_str_title, title);
        ent.SetTextOrNullStr(c_str_forename, forenames);
        ent.SetTextOrNullStr(c_str_surname, surname);
    } else if (field == c_strmulti_addr)
        ent.SetTextOrNullStr(field, SplitAddress(text));
    else if (cfg.m_textFields.Contains(field)) {
        ent.SetTextOrNullStr(field, text);
        // Fields that other data hang on: the document's lookups follow them up.
        CRegDoc* pDoc = reg.GetDoc();
        if (pDoc && !text.IsEmpty()) {
            if (field == a_strpath_picture1)
                pDoc->OnSamplePictureSet(reg, ent);
            else if (field == a_str_breeddb_full)
                pDoc->ApplySampleBreed(ent, text);
            else if (field == a_str_title_full)
                pDoc->ApplySampleTitle(ent, text);
        }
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

void SplitFullName(const CString& text, CString& title, CString& forenames, CString& surname)
{
    title.Empty();
    forenames.Empty();
    surname.Empty();
    if (text.IsEmpty())
        return;
    const int first = text.Find('^');
    if (first < 0) {
        surname = text;
        return;
    }
    title = text.Left(first);
    const int second = text.Find('^', first + 1);
    if (second < 0) {
        forenames = text.Mid(first + 1);
        return;
    }
    forenames = text.Mid(first + 1, second - first - 1);
    surname = text.Mid(second + 1);
}

int FindOrAddAnimalByName(CReg& reg, const CString& name)
{
    if (name.IsEmpty())
        return ENTRY_NONE;
    CEnt* pNew = HasFields(reg, ANIMAL_NAME_FIELDS) ? reg.NewEnt() : nullptr;
    if (!pNew)
        return ENTRY_NONE;
    pNew->SetTextFieldVal(a_str_name, name);
    return AddUnlessFound(reg, pNew, {a_str_name});
}

int FindOrAddContactByName(CReg& reg, const CString& fullName)
{
    CString title, forenames, surname;
    SplitFullName(fullName, title, forenames, surname);
    if (surname.IsEmpty())
        return ENTRY_NONE;
    CEnt* pNew = HasFields(reg, CONTACT_NAME_FIELDS) ? reg.NewEnt() : nullptr;
    if (!pNew)
        return ENTRY_NONE;
    pNew->SetTextOrNullStr(c_str_title, title);
    pNew->SetTextOrNullStr(c_str_forename, forenames);
    pNew->SetTextOrNullStr(c_str_surname, surname);
    return AddUnlessFound(reg, pNew, {c_str_title, c_str_forename, c_str_surname});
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
            if (text.Find('~') >= 0)
                text = ExpandTerms(text, pTerms);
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
