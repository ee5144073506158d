#include "database/EntConfig.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/FormTemplate.h"
#include "database/RegDoc.h"
#include "fields/FieldValKinds.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CEntConfig, CObject)

namespace {
// Words shown and accepted for the user flags.
const char s_yesWords[] = "Yes";
const char s_noWords[] = "No";

CString Expand(LPCTSTR text)
{
    return ExpandTerms(text ? text : "");
}

const char s_formFamilyHelp[] =
    "The recommended way to add a new %s is to make a copy of one of the sample %s, and then ~customise~ that copy. "
    "To do this:\n1. Select '~Organise~ Forms' from the Form menu (at the top of the screen).\n2. Locate the %s you "
    "want to copy in the list and click on it once so it is selected.\n3. Click the Duplicate button.\n4. Enter a name "
    "for the new form. We suggest that you make sure it starts with '%s - ', including spaces either side of the -, so "
    "that it will appear in the same place as the other %s on the Display button menu.\n5. Now click OK.\n6. Your new "
    "%s will now be displayed in the main screen - you can tell this by looking at the name of the form as displayed "
    "above it, even though at this point it will look identical to the %s you copied.\n7. Now select 'Design Mode' "
    "from the Form menu.\n8. Then double-click over the parts of the form you want to change.\n9. When you're "
    "finished, select 'Design Mode' again from the Form menu.\n\nYou can also make changes to the form as a whole by "
    "selecting 'Form Properties' (also on the Form menu). Use this if you want to include a background image, or to "
    "change the printer setup for the form.";
}  // namespace

CEntConfig::CEntConfig() : m_descriptions(503), m_tokens(503), m_secondTokens(503)
{
    m_defaultTexts = std::make_unique<CString[]>(FIELD_ID_COUNT);
    for (int i = 0; i < REF_COUNT; ++i)
        m_refTargetReg[i] = -1;
    for (int i = 0; i < FIELD_ID_COUNT; ++i) {
        m_boolOption1[i] = -1;
        m_boolOption2[i] = -1;
        m_boolOption3[i] = -1;
    }
    ComputeResidentLimits(0, 5, m_nResidentLimit, m_nTrimTarget);
}

CEntConfig::~CEntConfig() = default;

void CEntConfig::ComputeResidentLimits(int settingThousands, int versionLevel, int& limit, int& trimTarget)
{
    if (settingThousands > 0)
        limit = settingThousands * 1000;
    else if (versionLevel == 0 || versionLevel == 1)
        limit = 1000;
    else if (versionLevel == 3)
        limit = 10000;
    else if (versionLevel == 4)
        limit = 20000;
    else
        limit = 5000;
    trimTarget = limit / 2;
}

CString CEntConfig::DescriptionLine(const CString& description, int line)
{
    int start = 0;
    for (int i = 0; i < line; ++i) {
        const int nl = description.Find('\n', start);
        if (nl < 0)
            return CString();
        start = nl + 1;
    }
    const int end = description.Find('\n', start);
    return end < 0 ? description.Mid(start) : description.Mid(start, end - start);
}

// ---- Registration -------------------------------------------------------------------------

void CEntConfig::RegisterField(EField field, DWORD flags, LPCTSTR description, const void* valueA, const void* valueB)
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    ++m_nRegistered;
    const CString desc(description ? description : "");
    if (flags & eff_backrefcount)
        m_backRefs.AddField(field);
    else if (flags & eff_importcomposite)
        m_importComposite.AddField(field);
    else {
        m_fields.AddField(field);
        if (!(flags & eff_hidden) && !m_linkFields.Contains(field))
            AddNamedString(DescriptionLine(desc, 0), DescriptionLine(desc, 3), (flags & eff_inherit) != 0,
                           m_firstList.Contains(field));
    }
    if (flags & eff_hidden)
        m_hidden.AddField(field);
    if (!desc.IsEmpty())
        m_descriptions.SetAt(GetRefKindName(field), desc);
    if (flags & eff_userdefined)
        m_userDefined.AddField(field);
    if (flags & eff_sortable) {
        m_sortable.AddField(field);
        if (!(flags & eff_hidden))
            m_visibleSortable.AddField(field);
    }
    if (flags & eff_searchable) {
        m_searchable.AddField(field);
        if (!(flags & eff_hidden)) {
            m_visibleSearchable.AddField(field);
            if (!(flags & eff_noquicksearch) && !m_linkFields.Contains(field))
                m_quickSearch.AddField(field);
        }
    }
    if (flags & eff_column)
        m_columns.AddField(field);
    if (flags & eff_required) {
        m_keys.AddField(field);
        m_required.AddField(field);
    }
    if (flags & eff_unique)
        m_unique.AddField(field);
    if (flags & eff_list100)
        m_list100.AddField(field);
    if (flags & eff_list200)
        m_list200.AddField(field);
    m_fieldValueA[field] = valueA;
    m_fieldFlags[field] = flags;
    m_fieldValueB[field] = valueB;
}

void CEntConfig::AddField(EField field, DWORD flags, LPCTSTR description)
{
    RegisterField(field, flags, description, nullptr, nullptr);
}

void CEntConfig::AddTextField(EField field, DWORD flags, LPCTSTR description, LPCTSTR defaultText)
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    const void* valueA = nullptr;
    if (defaultText && *defaultText) {
        // The schema's own copy: the caller's text may be a temporary (a default made at start-up).
        m_defaultTexts[field] = defaultText;
        valueA = m_defaultTexts[field].GetString();
    } else if (!defaultText && !(flags & (eff_multiline | eff_importcomposite | eff_unique | eff_required))) {
        m_textFieldsNoDefault.AddField(field);
        m_defaultTexts[field].Empty();
    }
    m_textFields.AddField(field);
    if (!(flags & eff_notextlist2))
        m_textFields2.AddField(field);
    RegisterField(field, flags, description, valueA, nullptr);
}

void CEntConfig::AddTextFieldWithParam(EField field, DWORD flags, LPCTSTR description, LPCTSTR param)
{
    m_textFields.AddField(field);
    m_textFieldsWithParam.AddField(field);
    RegisterField(field, flags, description, nullptr, param);
}

void CEntConfig::AddBOOLField(EField field, DWORD flags, LPCTSTR description, LPCTSTR setWords, LPCTSTR notSetWords,
                              int option1, int option2, int option3)
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    m_boolFields.AddField(field);
    RegisterField(field, flags, description, setWords, notSetWords);
    m_boolOption1[field] = option1;
    m_boolOption2[field] = option2;
    m_boolOption3[field] = option3;
    if (flags & eff_flaglist)
        m_flagList100000.AddField(field);
}

void CEntConfig::AddDateField(EField field, DWORD flags, LPCTSTR description)
{
    m_dateFields.AddField(field);
    RegisterField(field, flags, description, nullptr, nullptr);
}

void CEntConfig::AddTimeField(EField field, DWORD flags, LPCTSTR description)
{
    m_timeFields.AddField(field);
    RegisterField(field, flags, description, nullptr, nullptr);
}

void CEntConfig::AddCurrencyField(EField field, DWORD flags, LPCTSTR description)
{
    m_currencyFields.AddField(field);
    RegisterField(field, flags, description, nullptr, nullptr);
}

void CEntConfig::AddCountField(EField field, DWORD flags, LPCTSTR description)
{
    m_countFields.AddField(field);
    RegisterField(field, flags, description, nullptr, nullptr);
}

void CEntConfig::AddRefField(EField field, DWORD flags, LPCTSTR description, int targetReg, ERef ref, LPCTSTR linkTerm,
                             int value, int roleMask, UINT commandId)
{
    if (!IsFieldIdInRange(field) || ref < 0 || ref >= REF_COUNT)
        AfxThrowInvalidArgException();
    m_linkFields.AddField(field);
    RegisterField(field, flags, description, nullptr, nullptr);
    m_refs.Add(ref);
    m_fieldRef[field] = ref;
    m_refField[ref] = field;
    m_refTargetReg[ref] = targetReg;
    m_refTerm[ref] = linkTerm;
    m_refValue[ref] = value;
    m_refRoleMask[ref] = roleMask;
    m_fieldCommand[field] = commandId;
    // The link key is the fourth line of the field's description.
    m_linkKeys.Add(GetFieldDescriptionLine(field, 3));
}

void CEntConfig::AddStandardFields()
{
    AddTextField(g_str_source, fldPlain, "~Source~\n~Source~\n~Source~\nSource\n20", nullptr);
    AddDateField(g_date_created, fldStamp,
                 "~Date~ ~Record~ ~Created~\n~Date~ ~Record~ ~Created~\n~Date~ ~Created~\nDateCreated\n10");
    AddTimeField(g_tod_created, fldStamp,
                 "~Time~ ~Record~ ~Created~\n~Time~ ~Record~ ~Created~\n~Time~ ~Created~\nTimeCreated\n8");
    AddDateField(g_date_updated, fldStamp,
                 "~Date~ ~Record~ ~Updated~\n~Date~ ~Record~ ~Updated~\n~Date~ ~Updated~\nDateUpdated\n10");
    AddTimeField(g_tod_updated, fldStamp,
                 "~Time~ ~Record~ ~Updated~\n~Time~ ~Record~ ~Updated~\n~Time~ ~Updated~\nTimeUpdated\n8");
    AddTextField(g_strmulti_history, fldHistory, "~History~\n~History~\n~History~\nHistory\n0", nullptr);
}

namespace {
// "User Date 1\nUser Date 1\nUser Date 1\nUserDate1\n10" and the like.
CString UserDescription(const char* kind, const char* key, const char* shortest, int n, int width)
{
    CString s;
    s.Format("User %s %d\nUser %s %d\n%s%d\n%s%d\n%d", kind, n, kind, n, shortest, n, key, n, width);
    return s;
}
}  // namespace

void CEntConfig::AddUserFields1To3()
{
    const EField ids[] = {g_str_u1, g_str_u2, g_str_u3};
    for (int i = 0; i < 3; ++i)
        AddTextField(ids[i], fldUser, UserDescription("Field", "User", "User", i + 1, 10), nullptr);
}

void CEntConfig::AddUserFields4And5()
{
    AddTextField(g_str_u4, fldUser, UserDescription("Field", "User", "User", 4, 10), nullptr);
    AddTextField(g_str_u5, fldUser, UserDescription("Field", "User", "User", 5, 10), nullptr);
}

void CEntConfig::AddUserDateFields()
{
    for (int i = 0; i < 5; ++i)
        AddDateField(static_cast<EField>(g_date_u1 + i), fldUser,
                     UserDescription("Date", "UserDate", "User Date ", i + 1, 10));
}

void CEntConfig::AddUserFlagFields()
{
    for (int i = 0; i < 5; ++i)
        AddBOOLField(static_cast<EField>(g_flag_u1 + i), fldUserYesNo,
                     UserDescription("Flag", "UserFlag", "User Flag ", i + 1, 4), s_yesWords, s_noWords, -1, -1, -1);
}

void CEntConfig::AddUserCurrencyFields()
{
    for (int i = 0; i < 5; ++i)
        AddCurrencyField(static_cast<EField>(g_currency_u1 + i), fldUser,
                         UserDescription("Currency", "UserCurrency", "User Currency ", i + 1, 8));
}

void CEntConfig::AddUserCountFields()
{
    for (int i = 0; i < 5; ++i)
        AddCountField(static_cast<EField>(g_int_u1 + i), fldUser,
                      UserDescription("Count", "UserCount", "User Count ", i + 1, 8));
}

void CEntConfig::AppendFieldsVa(CFieldArray& list, int first, va_list args)
{
    for (int f = first; f != 0; f = va_arg(args, int))
        list.AddField(f);
}

void CEntConfig::SetFieldListWithUserFields(BOOL bWithUserFields, int field, ...)
{
    if (bWithUserFields)
        m_firstList.AddFields(g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 0);
    va_list args;
    va_start(args, field);
    AppendFieldsVa(m_firstList, field, args);
    va_end(args);
    m_firstList.BuildIndex();
}

void CEntConfig::SetFieldList(BOOL bWithUser1, int field, ...)
{
    if (bWithUser1)
        m_secondList.AddField(g_str_u1);
    va_list args;
    va_start(args, field);
    AppendFieldsVa(m_secondList, field, args);
    va_end(args);
    m_secondList.BuildIndex();
}

void CEntConfig::AppendFieldList(int field, ...)
{
    va_list args;
    va_start(args, field);
    AppendFieldsVa(m_thirdList, field, args);
    va_end(args);
    m_thirdList.BuildIndex();
}

void CEntConfig::AddPackedPair(int high, int low)
{
    m_packedPairs.Add((static_cast<DWORD>(high) << 16) | (static_cast<DWORD>(low) & 0xFFFF));
}

void CEntConfig::AddNamedString(LPCTSTR label, LPCTSTR key, BOOL bInherit, BOOL bSecond)
{
    const CString l = Expand(label), k = Expand(key);
    m_tokens.SetAt(k, l);
    if (bInherit)
        m_inheritedKeys.Add(k);
    if (bSecond) {
        m_secondTokens.SetAt(k, l);
        if (bInherit)
            m_secondInheritedKeys.Add(k);
    }
}

void CEntConfig::CopyNamedStringsTo(CEntConfig& target, LPCTSTR labelPrefix, LPCTSTR keyPrefix, BOOL bSecond) const
{
    const CString lp(labelPrefix ? labelPrefix : ""), kp(keyPrefix ? keyPrefix : "");
    for (INT_PTR i = 0; i < m_inheritedKeys.GetSize(); ++i) {
        CString label;
        m_tokens.Lookup(m_inheritedKeys[i], label);
        target.AddNamedString((lp + ", " + label).GetString(), (kp + m_inheritedKeys[i]).GetString(), FALSE, FALSE);
    }
    if (!bSecond)
        return;
    for (INT_PTR i = 0; i < m_secondInheritedKeys.GetSize(); ++i) {
        CString label;
        m_secondTokens.Lookup(m_secondInheritedKeys[i], label);
        target.AddNamedString((lp + ", " + label).GetString(), (kp + m_secondInheritedKeys[i]).GetString(), FALSE,
                              TRUE);
    }
}

void CEntConfig::AddSortOrderName(LPCTSTR name, LPCTSTR groupName, LPCTSTR definition, BOOL bNotInFirst,
                                  BOOL bNotInSecond)
{
    CString stored = Expand(name);
    const CString group = Expand(groupName);
    if (!group.IsEmpty()) {
        CString lower(group);
        lower.MakeLower();
        stored += ", grouped by " + lower;
    }
    CString existing;
    const bool known = m_sortOrders.Lookup(stored, existing) != FALSE;
    m_sortOrders.SetAt(stored, definition ? definition : "");
    if (known)
        return;
    if (!bNotInFirst)
        m_sortOrderNames1.Add(stored);
    if (!bNotInSecond)
        m_sortOrderNames2.Add(stored);
}

void CEntConfig::AddDefaultExportLayout(LPCTSTR name, LPCTSTR definition, BOOL bEditable, BOOL bDeletable)
{
    m_defaultExportLayouts.push_back({Expand(name), definition ? definition : "", bEditable, bDeletable});
}

void CEntConfig::AddDefaultReportLayout(LPCTSTR name, LPCTSTR groupLabel, const CString& definition, BOOL bNotFixed,
                                        BOOL bNotStandard)
{
    CString stored = Expand(name);
    if (groupLabel && *groupLabel) {
        CString lower = Expand(groupLabel);
        lower.MakeLower();
        stored += ", grouped by " + lower;
    }
    CString held;
    const bool known = m_defaultReportLayouts.Lookup(stored, held) != FALSE;
    m_defaultReportLayouts.SetAt(stored, definition);
    if (known)
        return;
    if (!bNotFixed)
        m_fixedReportLayoutNames.Add(stored);
    if (!bNotStandard)
        m_standardReportLayoutNames.Add(stored);
}

void CEntConfig::AddReportName(LPCTSTR name, LPCTSTR layout, BOOL bNotInFirst, BOOL bNotInSecond)
{
    const CString stored = Expand(name);
    m_reports.SetAt(stored, layout ? layout : "");
    if (!bNotInFirst)
        m_reportNames1.Add(stored);
    if (!bNotInSecond)
        m_reportNames2.Add(stored);
}

void CEntConfig::AddNamedInt(int value, LPCTSTR text)
{
    m_namedIntNames.Add(text ? text : "");
    m_namedIntValues.Add(value);
}

void CEntConfig::SetTitleTemplate(LPCTSTR text)
{
    m_strTitleTemplate = Expand(text);
}

void CEntConfig::SetShortTitleTemplate(LPCTSTR text)
{
    m_strShortTitleTemplate = Expand(text);
}

void CEntConfig::AddFormFamily(LPCTSTR singular, LPCTSTR plural, LPCTSTR extraHelp, BOOL bGenerateHelp)
{
    const CString s(singular ? singular : ""), p(plural ? plural : "");
    m_formFamilySingular.Add(s);
    m_formFamilyPlural.Add(p);
    CString help(extraHelp ? extraHelp : "");
    if (bGenerateHelp) {
        CString sl(s), pl(p);
        sl.MakeLower();
        pl.MakeLower();
        CString generated;
        generated.Format(s_formFamilyHelp, sl, pl, sl, s, pl, sl, sl);
        if (!help.IsEmpty())
            help += "\n\n";
        help += generated;
    }
    m_formFamilyHelp.Add(help);
}

void CEntConfig::SetKindPointers(const LPCTSTR* names, const LPCTSTR* definitions, const int* ids, const int* formKinds,
                                 const LPCTSTR* secondNames, const DWORD* flags)
{
    m_stockNames = names;
    m_stockDefinitions = definitions;
    m_stockIds = ids;
    m_stockFormKinds = formKinds;
    m_stockSecondNames = secondNames;
    m_stockFlags = flags;
}

int CEntConfig::StockFormRow(int formKind, int n) const
{
    if (!m_stockNames || !m_stockFormKinds || n < 0)
        return -1;
    for (int row = 0; m_stockNames[row]; ++row) {
        if (m_stockFormKinds[row] == formKind && n-- == 0)
            return row;
    }
    return -1;
}

int CEntConfig::CountStockForms(int formKind) const
{
    int count = 0;
    while (StockFormRow(formKind, count) >= 0)
        ++count;
    return count;
}

void CEntConfig::GetStockForm(int formKind, int n, CString* name, CString* definition, int* id, CString* secondName,
                              DWORD* flags) const
{
    const int row = StockFormRow(formKind, n);
    if (row < 0)
        AfxThrowInvalidArgException();
    if (name)
        *name = m_stockNames[row];
    if (definition)
        *definition = m_stockDefinitions && m_stockDefinitions[row] ? m_stockDefinitions[row] : "";
    if (id)
        *id = m_stockIds ? m_stockIds[row] : -1;
    if (secondName)
        *secondName = m_stockSecondNames && m_stockSecondNames[row] ? m_stockSecondNames[row] : "";
    if (flags)
        *flags = m_stockFlags ? m_stockFlags[row] : 0;
}

int CEntConfig::FindStockFormRow(int formKind, LPCTSTR name, bool bySecondName) const
{
    if (!name)
        return -1;
    const CString wanted(name);
    for (int n = 0;; ++n) {
        const int row = StockFormRow(formKind, n);
        if (row < 0)
            return -1;
        const LPCTSTR candidate =
            bySecondName ? (m_stockSecondNames ? m_stockSecondNames[row] : nullptr) : m_stockNames[row];
        if (candidate && wanted == candidate)
            return n;
    }
}

int CEntConfig::FindStockForm(int formKind, LPCTSTR name) const
{
    return FindStockFormRow(formKind, name, false);
}

int CEntConfig::FindStockFormBySecondName(int formKind, LPCTSTR secondName) const
{
    return FindStockFormRow(formKind, secondName, true);
}

CString CEntConfig::GetStockFormDefinition(int formKind, LPCTSTR name) const
{
    const int n = FindStockForm(formKind, name);
    CString definition;
    if (n >= 0)
        GetStockForm(formKind, n, nullptr, &definition, nullptr, nullptr, nullptr);
    return definition;
}

CString CEntConfig::GetNamedEntryText(int formKind, LPCTSTR secondName) const
{
    const int n = FindStockFormBySecondName(formKind, secondName);
    CString definition;
    if (n >= 0)
        GetStockForm(formKind, n, nullptr, &definition, nullptr, nullptr, nullptr);
    return definition;
}

void CEntConfig::BuildIndexes()
{
    for (CFieldArray* list : {&m_fields,
                              &m_userDefined,
                              &m_sortable,
                              &m_visibleSortable,
                              &m_searchable,
                              &m_visibleSearchable,
                              &m_quickSearch,
                              &m_columns,
                              &m_keys,
                              &m_unique,
                              &m_hidden,
                              &m_importComposite,
                              &m_list100,
                              &m_linkFields,
                              &m_list200,
                              &m_flagList100000,
                              &m_boolFields,
                              &m_currencyFields,
                              &m_dateFields,
                              &m_countFields,
                              &m_timeFields,
                              &m_textFields,
                              &m_textFieldsWithParam,
                              &m_backRefs,
                              &m_textFields2,
                              &m_textFieldsNoDefault})
        list->BuildIndex();

    // Keys shortest first, so that a backward scan finds the longest key that matches.
    const CStringArray registered(m_linkKeys);
    std::vector<CString> keys;
    for (INT_PTR i = 0; i < m_linkKeys.GetSize(); ++i)
        keys.push_back(m_linkKeys[i]);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CString& a, const CString& b) { return a.GetLength() < b.GetLength(); });
    m_linkKeys.RemoveAll();
    m_linkFieldsByKey.RemoveAll();
    for (const CString& k : keys) {
        m_linkKeys.Add(k);
        for (INT_PTR j = 0; j < registered.GetSize(); ++j) {
            if (registered[j] == k) {
                m_linkFieldsByKey.AddField(m_linkFields[j]);
                break;
            }
        }
    }
    m_linkFieldsByKey.BuildIndex();
    m_bIndexesBuilt = TRUE;
}

// ---- Queries ------------------------------------------------------------------------------

CFieldVal* CEntConfig::NewFieldVal(EField field) const
{
    if (m_textFields.Contains(field))
        return new CTextFieldVal(field);
    if (m_boolFields.Contains(field))
        return new CBOOLFieldVal(field);
    if (m_dateFields.Contains(field))
        return new CDateFieldVal(field);
    if (m_linkFields.Contains(field))
        return new CRefFieldVal(field);
    if (m_currencyFields.Contains(field))
        return new CCurrencyFieldVal(field);
    if (m_timeFields.Contains(field))
        return new CTimeOfDayFieldVal(field);
    if (m_countFields.Contains(field))
        return new CIntFieldVal(field);
    if (m_importComposite.Contains(field))
        return new CImportAmalgamFieldVal(field);
    return nullptr;
}

const std::vector<EField>& CEntConfig::DefaultFields() const
{
    if (m_nDefaultFieldsOf == m_nRegistered)
        return m_defaultFields;
    m_defaultFields.clear();
    for (INT_PTR i = 0; i < m_fields.GetSize(); ++i) {
        const EField field = m_fields[i];
        if ((m_textFields.Contains(field) && !m_defaultTexts[field].IsEmpty()) ||
            (m_boolFields.Contains(field) && (m_fieldFlags[field] & (eff_defaultno | eff_defaultyes))))
            m_defaultFields.push_back(field);
    }
    m_nDefaultFieldsOf = m_nRegistered;
    return m_defaultFields;
}

BOOL CEntConfig::ApplyDefaultTexts(CEnt& ent) const
{
    BOOL any = FALSE;
    for (const EField field : DefaultFields()) {
        const CFieldVal* value = ent.PeekFieldVal(field);
        if (value && !value->IsNull())
            continue;
        if (m_textFields.Contains(field) && !m_defaultTexts[field].IsEmpty()) {
            ent.SetTextOrNull(field, m_defaultTexts[field]);
            any = TRUE;
        } else {
            auto* flag = static_cast<CBOOLFieldVal*>(ent.GetFieldValForEdit(field));
            if (!flag)
                continue;
            flag->SetBOOL((m_fieldFlags[field] & eff_defaultno) ? FALSE : TRUE);
            any = TRUE;
        }
    }
    return any;
}

void CEntConfig::GetFieldsWithDefaults(CFieldArray& out) const
{
    out.RemoveAll();
    for (const EField field : DefaultFields())
        out.AddField(field);
}

void CEntConfig::GetBOOLFieldOptions(EField field, int* option1, int* option2, int* option3) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    if (option1)
        *option1 = m_boolOption1[field];
    if (option2)
        *option2 = m_boolOption2[field];
    if (option3)
        *option3 = m_boolOption3[field];
}

CString CEntConfig::GetExpandedName(ERef ref) const
{
    if (ref < 0 || ref >= REF_COUNT)
        AfxThrowInvalidArgException();
    return Expand(m_refTerm[ref]);
}

CString CEntConfig::GetLinkTermForField(EField field) const
{
    if (!m_linkFields.Contains(field))
        return CString();
    return GetExpandedName(static_cast<ERef>(m_fieldRef[field]));
}

CString CEntConfig::GetTitleTemplate() const
{
    return m_strShortTitleTemplate.IsEmpty() ? m_strTitleTemplate : m_strShortTitleTemplate;
}

namespace {
// Whether the token starts with the key, letter case ignored as CompareNoCase ignores it. Link
// keys are ASCII, so the common case compares in place; a byte beyond ASCII takes the full
// comparison. Pedigree pages resolve thousands of prefixed tokens each.
bool StartsWithKeyNoCase(const CString& token, const CString& key)
{
    const int n = key.GetLength();
    if (token.GetLength() < n)
        return false;
    const char* t = token.GetString();
    const char* k = key.GetString();
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(k[i]);
        if (a >= 0x80 || b >= 0x80)
            return token.Left(n).CompareNoCase(key) == 0;
        if (a != b) {
            // Only letters differ by case.
            const unsigned la = a | 0x20u, lb = b | 0x20u;
            if (la != lb || la < 'a' || la > 'z')
                return false;
        }
    }
    return true;
}
}  // namespace

int CEntConfig::FindLinkKey(const CString& token) const
{
    // Most keys differ from the token in their first letter, which is told at once.
    const auto first = static_cast<unsigned char>(*token.GetString());
    for (INT_PTR k = m_linkKeys.GetSize() - 1; k >= 0; --k) {
        const CString& key = m_linkKeys[k];
        const auto keyFirst = static_cast<unsigned char>(*key.GetString());
        if (keyFirst == 0 || (first < 0x80 && keyFirst < 0x80 && (first | 0x20u) != (keyFirst | 0x20u)))
            continue;
        // The key alone (options at most after it) is no prefix: it names the link field itself,
        // whose text is the linked record's name ("<Contact>").
        const int n = key.GetLength();
        if (StartsWithKeyNoCase(token, key) && token.GetLength() > n && token[n] != ',')
            return static_cast<int>(k);
    }
    return -1;
}

namespace {
// The entry that a record's link field points to; FALSE for an invalid or unallocated entry
// or an unset link. "No record" leads to "no record".
BOOL FollowLink(CReg* pReg, int entry, EField field, int& linked)
{
    if (entry == ENTRY_NONE) {
        linked = ENTRY_NONE;
        return TRUE;
    }
    if (!IsEntryNo(entry) || !pReg->IsEntAllocated(entry))
        return FALSE;
    CEntFieldValPtr value;  // read in place, not copied
    pReg->GetEntFieldVal(value, entry, field, CEnt::modeCurrent);
    const auto* ref = dynamic_cast<const CRefFieldVal*>(value.Get());
    if (!ref || ref->IsNull())
        return FALSE;
    linked = ref->m_nEntryNo;
    return TRUE;
}
}  // namespace

BOOL CEntConfig::ResolveLinkPrefix(CReg* pReg, int entry, CString& token, int& linkedEntry, CReg*& pLinkedReg) const
{
    const int k = FindLinkKey(token);
    if (k < 0 || !pReg)
        return FALSE;
    const int keyLength = m_linkKeys[k].GetLength();
    if (token.GetLength() >= keyLength + 2 && token[keyLength] == '.' && token[keyLength + 1] == '.') {
        token = token.Mid(keyLength + 2);
        linkedEntry = entry;
        pLinkedReg = pReg;
        return TRUE;
    }
    const EField field = m_linkFieldsByKey[k];
    int linked = ENTRY_NONE;
    if (!FollowLink(pReg, entry, field, linked))
        return FALSE;
    const int target = m_refTargetReg[m_fieldRef[field]];
    if (!pReg->GetDoc() || target < 0 || target >= pReg->GetDoc()->GetRegCount())
        return FALSE;
    token = token.Mid(keyLength);
    linkedEntry = linked;
    pLinkedReg = pReg->GetDoc()->GetReg(target);
    return TRUE;
}

void CEntConfig::GetTokenValue(CString& out, CReg* pReg, int entry, const CString& token, UINT flags) const
{
    out.Empty();
    if (token.IsEmpty() || !pReg)
        return;
    if (FindLinkKey(token) >= 0) {
        CString rest = token;
        int linked = ENTRY_NONE;
        CReg* pLinkedReg = nullptr;
        if (ResolveLinkPrefix(pReg, entry, rest, linked, pLinkedReg) && pLinkedReg && pLinkedReg->GetConfig())
            pLinkedReg->GetConfig()->GetTokenValue(out, pLinkedReg, linked, rest, flags);
        return;
    }
    CReg* pRelatedReg = nullptr;
    int related = ENTRY_NONE;
    CEnt* pSample = pReg->GetSampleEnt();
    if (pSample && pSample->ResolveRelatedToken(token, pRelatedReg, related)) {
        if (related != ENTRY_NONE && pRelatedReg)
            out = pRelatedReg->GetTokenValue(related, token, flags);
        return;
    }
    out = pReg->GetTokenValue(entry, token, flags);
}

CReg* CEntConfig::WalkTokenLinks(CReg* pReg, CString& rest, std::vector<CTokenPath::CLink>* pLinks) const
{
    CReg* pAt = pReg;
    const CEntConfig* pConfig = this;
    // Each turn strips a key of at least one character, so the walk ends with the token.
    for (;;) {
        if (rest.IsEmpty() || !pAt || !pConfig)
            return nullptr;
        const int k = pConfig->FindLinkKey(rest);
        if (k < 0)
            return pAt;
        const int keyLength = pConfig->m_linkKeys[k].GetLength();
        if (rest.GetLength() >= keyLength + 2 && rest[keyLength] == '.' && rest[keyLength + 1] == '.') {
            rest = rest.Mid(keyLength + 2);
            continue;
        }
        const EField field = pConfig->m_linkFieldsByKey[k];
        const int target = pConfig->m_refTargetReg[pConfig->m_fieldRef[field]];
        CRegDoc* pDoc = pAt->GetDoc();
        if (!pDoc || target < 0 || target >= pDoc->GetRegCount())
            return nullptr;
        if (pLinks)
            pLinks->push_back({pAt, field});
        pAt = pDoc->GetReg(target);
        pConfig = pAt ? pAt->GetConfig() : nullptr;
        rest = rest.Mid(keyLength);
    }
}

BOOL CEntConfig::ResolveTokenPath(CReg* pReg, const CString& token, CTokenPath& path) const
{
    path.links.clear();
    path.options.RemoveAll();
    path.pFieldReg = nullptr;
    path.field = invalid;
    CString rest = token;
    CReg* pAt = WalkTokenLinks(pReg, rest, &path.links);
    if (!pAt)
        return FALSE;
    CReg* pRelatedReg = nullptr;
    int related = ENTRY_NONE;
    CEnt* pSample = pAt->GetSampleEnt();
    if (pSample && pSample->ResolveRelatedToken(rest, pRelatedReg, related))
        return FALSE;
    if (!ResolveFieldToken(*pAt, rest, path.field, path.options))
        return FALSE;
    path.pFieldReg = pAt;
    return TRUE;
}

void CEntConfig::GetTokenPathValue(CString& out, int entry, const CTokenPath& path, UINT flags)
{
    out.Empty();
    for (const CTokenPath::CLink& link : path.links)
        if (!FollowLink(link.pReg, entry, link.field, entry))
            return;
    if (path.pFieldReg)
        out = FormatFieldForToken(*path.pFieldReg, entry, path.field, path.options, flags);
}

BOOL CEntConfig::ParseEntryNumber(LPCTSTR text, int& entry)
{
    if (!text || !*text)
        return FALSE;
    long long v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return FALSE;
        v = v * 10 + (*p - '0');
        if (v > ENTRY_NONE)
            return FALSE;
    }
    entry = static_cast<int>(v);
    return TRUE;
}

CString CEntConfig::FormatNumber(int value)
{
    CString s;
    s.Format("%d", value);
    return s;
}

void CEntConfig::GetNamedIntsByMask(CStringArray& names, int value, int mask) const
{
    names.RemoveAll();
    for (INT_PTR i = 0; i < m_namedIntNames.GetSize(); ++i) {
        if ((m_namedIntValues[i] & mask) == value)
            names.Add(m_namedIntNames[i]);
    }
}

void CEntConfig::GetFormFamilyNames(int index, CString* singular, CString* plural, CString* help) const
{
    if (index < 0 || index >= GetFormFamilyCount())
        AfxThrowInvalidArgException();
    if (singular)
        *singular = Expand(m_formFamilySingular[index]);
    if (plural)
        *plural = Expand(m_formFamilyPlural[index]);
    if (help)
        *help = Expand(m_formFamilyHelp[index]);
}

CString CEntConfig::GetFieldDescription(EField field) const
{
    CString desc;
    m_descriptions.Lookup(GetRefKindName(field), desc);
    return desc;
}

CString CEntConfig::GetFieldDescriptionLine(EField field, int line) const
{
    return DescriptionLine(GetFieldDescription(field), line);
}

EField CEntConfig::FindFieldByKey(const CString& key) const
{
    if (key.IsEmpty())
        return FIELD_NONE;
    for (const CFieldArray* pList : {&m_fields, &m_backRefs})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if (GetFieldDescriptionLine((*pList)[i], 3).CompareNoCase(key) == 0)
                return (*pList)[i];
    return FIELD_NONE;
}

DWORD CEntConfig::GetFieldFlags(EField field) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    return m_fieldFlags[field];
}

const CString& CEntConfig::GetDefaultText(EField field) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    return m_defaultTexts[field];
}

ERef CEntConfig::GetFieldRef(EField field) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    return static_cast<ERef>(m_fieldRef[field]);
}

EField CEntConfig::GetRefField(ERef ref) const
{
    if (ref < 0 || ref >= REF_COUNT)
        AfxThrowInvalidArgException();
    return m_refField[ref];
}

int CEntConfig::GetRefTargetReg(ERef ref) const
{
    if (ref < 0 || ref >= REF_COUNT)
        AfxThrowInvalidArgException();
    return m_refTargetReg[ref];
}

DWORD CEntConfig::GetRefNewRecordKind(ERef ref) const
{
    if (ref < 0 || ref >= REF_COUNT)
        AfxThrowInvalidArgException();
    return static_cast<DWORD>(m_refRoleMask[ref]);
}

UINT CEntConfig::GetFieldCommandId(EField field) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    return m_fieldCommand[field];
}

const void* CEntConfig::GetFieldValueA(EField field) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    return m_fieldValueA[field];
}

const void* CEntConfig::GetFieldValueB(EField field) const
{
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    return m_fieldValueB[field];
}

BOOL CEntConfig::LookupToken(LPCTSTR key, CString& label) const
{
    return m_tokens.Lookup(key, label);
}

BOOL CEntConfig::LookupSecondToken(LPCTSTR key, CString& label) const
{
    return m_secondTokens.Lookup(key, label);
}

BOOL CEntConfig::LookupSortOrder(LPCTSTR name, CString& definition) const
{
    return m_sortOrders.Lookup(name, definition);
}

BOOL CEntConfig::LookupReport(LPCTSTR name, CString& layout) const
{
    return m_reports.Lookup(name, layout);
}

// ---- Form templates and sample forms -------------------------------------------------------

void CEntConfig::CheckFormKind(int formKind)
{
    if (formKind < 0 || formKind >= nFormKinds)
        AfxThrowInvalidArgException();
}

void CEntConfig::AddFormTemplate(CFormTemplate* pTemplate)
{
    std::unique_ptr<CFormTemplate> owned(pTemplate);
    if (!owned)
        AfxThrowInvalidArgException();
    const int kind = owned->GetFormType();
    CheckFormKind(kind);
    m_formTemplates[kind].push_back(std::move(owned));
}

CFormTemplate* CEntConfig::FindFormTemplate(int formKind, LPCTSTR name) const
{
    CheckFormKind(formKind);
    const CString wanted(name ? name : "");
    if (m_pCachedTemplate != nullptr && m_nCachedTemplateKind == formKind && m_strCachedTemplateName == wanted)
        return m_pCachedTemplate;
    for (const auto& t : m_formTemplates[formKind]) {
        if (t->GetName() == wanted) {
            m_nCachedTemplateKind = formKind;
            m_strCachedTemplateName = wanted;
            m_pCachedTemplate = t.get();
            return t.get();
        }
    }
    return nullptr;
}

void CEntConfig::AddSampleForms(CFormTemplate* pTemplate, int nGroupIndex, LPCTSTR groupName, LPCTSTR spec)
{
    if (pTemplate == nullptr)
        AfxThrowInvalidArgException();
    const CString group = Expand(groupName);
    SSampleFormGroup g;
    g.m_nIndex = nGroupIndex;
    g.m_pClass = pTemplate->GetRuntimeClass();
    g.m_strName = group;
    m_sampleFormGroups.push_back(g);
    // The first style registered for the template is its default style.
    if (pTemplate->m_data.m_nStyle < 0)
        pTemplate->m_data.m_nStyle = nGroupIndex;

    CStringArray entries;
    if (spec != nullptr && *spec != 0)
        SplitString(spec, entries, ';', SPLIT_KEEPEMPTY, 0, '(', ')');
    if (entries.GetSize() == 0)
        entries.Add(CString());
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CStringArray parts;
        SplitString(entries[i], parts, ':', SPLIT_KEEPEMPTY, 6);
        while (parts.GetSize() < 6)
            parts.Add(CString());
        if (entries[i].Find(':') < 0)
            parts[1] = parts[0];  // a lone name is its title too
        UINT flags = 0;
        if (!parts[3].IsEmpty() && !StrToUnsigned(parts[3], flags))
            flags = 0;
        SSampleFormRow row;
        row.m_strTemplateName = pTemplate->GetName();
        if (parts[0].IsEmpty()) {
            // No layout named: the template's default layout.
            pTemplate->CallSetUpIfNoLayouts();
            row.m_strName = pTemplate->m_data.m_strLayout;
        } else {
            row.m_strName = Expand(parts[0]);
        }
        row.m_strDisplayName = pTemplate->GetName() + " - " + group + Expand(parts[1]);
        row.m_nGroupIndex = nGroupIndex;
        row.m_strParam2 = parts[2];
        row.m_dwFlags = flags;
        row.m_strParam4 = parts[4];
        row.m_strObjectName = parts[5];
        const int kind = pTemplate->GetFormTypeForParam(parts[4]);
        CheckFormKind(kind);
        m_sampleFormSecondList[kind].Add(row.m_strDisplayName);
        m_sampleForms[kind].push_back(row);
    }
}

void CEntConfig::SetSampleFormTitle(CFormTemplate* pTemplate, LPCTSTR displayName, LPCTSTR title, BOOL bMakeDefault)
{
    if (pTemplate == nullptr)
        AfxThrowInvalidArgException();
    const int kind = pTemplate->GetFormType();
    CheckFormKind(kind);
    const CString wanted = Expand(displayName);
    for (SSampleFormRow& row : m_sampleForms[kind]) {
        if (row.m_strDisplayName != wanted)
            continue;
        CString text = pTemplate->GetDescription();
        if (!text.IsEmpty())
            text += " - ";
        text += title ? title : "";
        row.m_strObjectName = Expand(text);
        if (bMakeDefault)
            m_defaultSampleForm[kind] = row.m_strObjectName;
        return;
    }
}

int CEntConfig::GetSampleFormCount(int formKind) const
{
    CheckFormKind(formKind);
    return static_cast<int>(m_sampleForms[formKind].size());
}

void CEntConfig::GetSampleFormRow(int formKind, int row, CString* templateName, CString* name, CString* displayName,
                                  int* groupIndex, CString* param2, DWORD* flags, CString* param4,
                                  CString* objectName) const
{
    CheckFormKind(formKind);
    if (row < 0 || row >= GetSampleFormCount(formKind))
        AfxThrowInvalidArgException();
    const SSampleFormRow& r = m_sampleForms[formKind][static_cast<size_t>(row)];
    if (templateName)
        *templateName = r.m_strTemplateName;
    if (name)
        *name = r.m_strName;
    if (displayName)
        *displayName = r.m_strDisplayName;
    if (groupIndex)
        *groupIndex = r.m_nGroupIndex;
    if (param2)
        *param2 = r.m_strParam2;
    if (flags)
        *flags = r.m_dwFlags;
    if (param4)
        *param4 = r.m_strParam4;
    if (objectName)
        *objectName = r.m_strObjectName;
}

BOOL CEntConfig::FindSampleForm(int formKind, LPCTSTR displayName, CString* templateName, CString* name,
                                CString* display, int* groupIndex, CString* param2, DWORD* flags, CString* param4,
                                CString* objectName) const
{
    CheckFormKind(formKind);
    const CString wanted(displayName ? displayName : "");
    for (int row = 0; row < GetSampleFormCount(formKind); ++row) {
        if (m_sampleForms[formKind][static_cast<size_t>(row)].m_strDisplayName == wanted) {
            GetSampleFormRow(formKind, row, templateName, name, display, groupIndex, param2, flags, param4, objectName);
            return TRUE;
        }
    }
    return FALSE;
}

void CEntConfig::GetSampleFormGroups(const CFormTemplate* pTemplate, CArray<int, int>& indexes,
                                     CStringArray& names) const
{
    indexes.RemoveAll();
    names.RemoveAll();
    if (pTemplate == nullptr)
        return;
    const CRuntimeClass* pClass = pTemplate->GetRuntimeClass();
    for (const SSampleFormGroup& g : m_sampleFormGroups) {
        if (g.m_pClass == pClass) {
            indexes.Add(g.m_nIndex);
            names.Add(g.m_strName);
        }
    }
}

CString CEntConfig::GetDefaultSampleFormName(int formKind) const
{
    CheckFormKind(formKind);
    return m_defaultSampleForm[formKind];
}

void CEntConfig::SetDefaultSampleFormName(int formKind, LPCTSTR name)
{
    CheckFormKind(formKind);
    m_defaultSampleForm[formKind] = name ? name : "";
}

void CEntConfig::CreateDefaultForms(CConfigObjectMapMgr& formList, int formKind, CFormManager& formManager) const
{
    CheckFormKind(formKind);
    formList.RemoveAll();
    auto offered = [&](const CString& name, DWORD flags) {
        CString definition;
        int id = 0;
        return !name.IsEmpty() && IsFormEntryAvailable(flags) && !formList.m_definitions.Lookup(name, definition) &&
               !formList.m_ids.Lookup(name, id);
    };
    for (int row = 0; row < GetSampleFormCount(formKind); ++row) {
        const SSampleFormRow& r = m_sampleForms[formKind][static_cast<size_t>(row)];
        if (!offered(r.m_strObjectName, r.m_dwFlags))
            continue;
        CString definition;
        int id = 0;
        if (!formManager.CreateFormFromSampleRow(formKind, row, definition, id))
            continue;
        formList.m_definitions.SetAt(r.m_strObjectName, definition);
        formList.m_ids.SetAt(r.m_strObjectName, id);
    }
    for (int n = 0; n < CountStockForms(formKind); ++n) {
        CString name;
        int id = 0;
        DWORD flags = 0;
        GetStockForm(formKind, n, &name, nullptr, &id, nullptr, &flags);
        if (!offered(name, flags))
            continue;
        formList.m_definitions.SetAt(name, CString());
        formList.m_ids.SetAt(name, id);
    }
}

int CEntConfig::s_nSystemLevel = 6;

BOOL CEntConfig::IsFormEntryAvailable(DWORD flags, int nSystemLevel)
{
    if (flags & (formentry_never | formentry_hidden))
        return FALSE;
    if ((flags & formentry_level2) && nSystemLevel <= 1)
        return FALSE;
    if ((flags & formentry_level5) && nSystemLevel <= 4)
        return FALSE;
    if ((flags & formentry_level7) && nSystemLevel <= 6)
        return FALSE;
    return TRUE;
}

int CEntConfig::GetFormTemplateCount(int formType) const
{
    CheckFormKind(formType);
    return static_cast<int>(m_formTemplates[formType].size());
}

CFormTemplate* CEntConfig::GetFormTemplate(int formType, int n) const
{
    CheckFormKind(formType);
    if (n < 0 || n >= GetFormTemplateCount(formType))
        AfxThrowInvalidArgException();
    return m_formTemplates[formType][static_cast<size_t>(n)].get();
}

void CEntConfig::AddFixedFormName(int formType, LPCTSTR name)
{
    CheckFormKind(formType);
    m_fixedFormNames[formType].Add(Expand(name));
}

void CEntConfig::AddProtectedFormName(int formType, LPCTSTR name)
{
    CheckFormKind(formType);
    m_protectedFormNames[formType].Add(Expand(name));
}

const CStringArray& CEntConfig::GetFixedFormNames(int formType) const
{
    CheckFormKind(formType);
    return m_fixedFormNames[formType];
}

const CStringArray& CEntConfig::GetProtectedFormNames(int formType) const
{
    CheckFormKind(formType);
    return m_protectedFormNames[formType];
}
