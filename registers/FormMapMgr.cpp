/*
 * Manages, for one form type, either a register's own forms or the templates offered for it, as
 * two maps from name to definition and from name to number. In a templates manager an empty
 * definition marks a built-in entry: CreateDefaults enters its name and number, and the text is
 * made on request through GetRegBuiltInDefinition, from a sample row or else a stock form.
 * Serialize leaves such entries out of the archive, so they follow the program's tables and not
 * the stored data. Both maps must be changed together to stay matched.
 */
#include "registers/FormMapMgr.h"

#include "platform/base/Archive.h"
#include "platform/base/Assert.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

namespace {

// The definition of a built-in entry of one form type: the register passed as the owner.
template <int FormType> CString DefaultDefinition(const CString& name, void* pOwner, LPARAM)
{
    // The owner arrives as an untyped pointer, so whoever passes it must have started from a CReg
    // pointer. Without an owner the definition is empty.
    return pOwner ? CFormMapMgr::GetRegBuiltInDefinition(*static_cast<CReg*>(pOwner), FormType, name) : CString();
}
// Indexed by form type, so the order matters, and a further form type needs its own entry or its
// pointer would be null.
constexpr ConfigObjectDefaultDefinitionFn kDefaultDefinition[FORMTYPE_COUNT] = {
    &DefaultDefinition<0>, &DefaultDefinition<1>, &DefaultDefinition<2>};

// Sets both maps of a templates manager aside while its built-in entries are dropped for
// storing, and puts them back when it goes, whether the store succeeded or threw.
class CSetAsideMaps {
public:
    // Must be constructed before the first removal, since it restores whatever the maps held at
    // this moment.
    CSetAsideMaps(CNamedStringMap& definitions, CNamedIntMap& ids) : m_definitions(definitions), m_ids(ids)
    {
        CopyNamedMap(m_savedDefinitions, definitions);
        CopyNamedMap(m_savedIds, ids);
    }
    ~CSetAsideMaps()
    {
        CopyNamedMap(m_definitions, m_savedDefinitions);
        CopyNamedMap(m_ids, m_savedIds);
    }
    CSetAsideMaps(const CSetAsideMaps&) = delete;
    CSetAsideMaps& operator=(const CSetAsideMaps&) = delete;

private:
    CNamedStringMap& m_definitions;
    CNamedIntMap& m_ids;
    CNamedStringMap m_savedDefinitions;
    CNamedIntMap m_savedIds;
};

// Names are collected first and removed afterwards, because removing keys during the walk could
// upset the position. A definition that is not empty is the user's and stays.
void RemoveEmptyDefinitions(CNamedStringMap& definitions, CNamedIntMap& ids)
{
    CStringArray empty;
    for (POSITION pos = definitions.GetStartPosition(); pos;) {
        CString name, definition;
        definitions.GetNextAssoc(pos, name, definition);
        if (definition.IsEmpty())
            empty.Add(name);
    }
    for (INT_PTR i = 0; i < empty.GetSize(); ++i) {
        definitions.RemoveKey(empty[i]);
        ids.RemoveKey(empty[i]);
    }
}

}  // namespace

// The hash size is chosen before the body runs, so the initialiser tests the range itself and
// falls back to type 0 instead of reading past the table.
CFormMapMgr::CFormMapMgr(int nFormType, BOOL bHoldsForms, CReg* pReg)
    : CRegConfigObjectMapMgr(
          pReg, bHoldsForms ? kFormsHashSize
                            : kTemplatesHashSize[nFormType >= 0 && nFormType < FORMTYPE_COUNT ? nFormType : 0]),
      m_nFormType(nFormType), m_bHoldsForms(bHoldsForms)
{
    PV_ASSERT(nFormType >= 0 && nFormType < FORMTYPE_COUNT);
    m_strKindName = bHoldsForms ? "Form" : "Template";
    m_strPluralName = bHoldsForms ? "Forms" : "Templates";
    if (nFormType >= 0 && nFormType < FORMTYPE_COUNT)
        m_pfnDefaultDefinition = kDefaultDefinition[nFormType];
}

// Returns the slot itself, so assigning to the result installs a factory for that form type. A
// type out of range gets slot 0 where the assertion does not stop the program.
CFormMapMgr::CFactory& CFormMapMgr::Factory(int nFormType)
{
    static CFactory factories[FORMTYPE_COUNT];
    PV_ASSERT(nFormType >= 0 && nFormType < FORMTYPE_COUNT);
    return factories[nFormType >= 0 && nFormType < FORMTYPE_COUNT ? nFormType : 0];
}

// A factory may decline by returning null; the plain manager is then made, so the result is never
// null. The object comes from new and passes to the caller.
CFormMapMgr* CFormMapMgr::Create(int nFormType, BOOL bHoldsForms)
{
    const CFactory& factory = Factory(nFormType);
    if (factory)
        if (CFormMapMgr* pMgr = factory(nFormType, bHoldsForms))
            return pMgr;
    return new CFormMapMgr(nFormType, bHoldsForms);
}

const CEntConfig* CFormMapMgr::GetConfig() const
{
    return m_pReg ? m_pReg->GetConfig() : nullptr;
}

// A templates manager is its own answer. For a forms manager the result is null without a
// register, or when the register's manager is not a CFormMapMgr, so callers must test it.
CFormMapMgr* CFormMapMgr::GetTemplatesMgr() const
{
    if (!m_bHoldsForms)
        return const_cast<CFormMapMgr*>(this);
    return m_pReg ? dynamic_cast<CFormMapMgr*>(m_pReg->GetSampleFormMapMgr(m_nFormType)) : nullptr;
}

// Only storing a templates manager needs special care. With "Card" empty and "Mine" holding text,
// just "Mine" is written, yet both are in the maps again on return.
void CFormMapMgr::Serialize(CArchive& ar)
{
    if (!ar.IsStoring() || m_bHoldsForms) {
        CRegConfigObjectMapMgr::Serialize(ar);
        return;
    }
    // Lives to the end of the function, so the full maps come back only after the base class has
    // written the reduced ones.
    CSetAsideMaps aside(m_definitions, m_ids);
    // A number without a definition is dropped; so is a built-in entry.
    CStringArray orphans;
    // RemoveEmptyDefinitions goes through the definitions and would miss a number whose name has
    // none, hence this separate pass.
    for (POSITION pos = m_ids.GetStartPosition(); pos;) {
        CString name, definition;
        int id = 0;
        m_ids.GetNextAssoc(pos, name, id);
        if (!m_definitions.Lookup(name, definition))
            orphans.Add(name);
    }
    for (INT_PTR i = 0; i < orphans.GetSize(); ++i)
        m_ids.RemoveKey(orphans[i]);
    RemoveEmptyDefinitions(m_definitions, m_ids);
    CRegConfigObjectMapMgr::Serialize(ar);
}

// Does nothing without a record kind's configuration. A forms manager is filled only once; a
// templates manager has its built-in entries rebuilt on each call.
void CFormMapMgr::CreateDefaults(DWORD)
{
    const CEntConfig* pConfig = GetConfig();
    if (!pConfig)
        return;
    if (m_bHoldsForms) {
        // A single existing form or number is enough to stop this, so defaults are never mixed
        // into a list already in use.
        if (m_definitions.GetCount() > 0 || m_ids.GetCount() > 0)
            return;
        if (CFormMapMgr* pTemplates = GetTemplatesMgr())
            pConfig->CreateDefaultForms(*this, m_nFormType, *pTemplates);
        return;
    }
    // Dropping the old built-in entries first makes those that are no longer available disappear,
    // while the user's own definitions survive.
    RemoveEmptyDefinitions(m_definitions, m_ids);
    CString existing;
    for (int i = 0; i < pConfig->GetSampleFormCount(m_nFormType); ++i) {
        CString name;
        DWORD flags = 0;
        pConfig->GetSampleFormRow(m_nFormType, i, nullptr, nullptr, &name, nullptr, nullptr, &flags, nullptr, nullptr);
        // A name already present wins: a user's definition hides the sample of that name, and a
        // sample hides a stock form of that name in the loop below.
        if (!CEntConfig::IsFormEntryAvailable(flags) || m_definitions.Lookup(name, existing))
            continue;
        int number = -1;
        CString unused;
        // Only the number is asked for, which spares generating every sample's definition here. A
        // sample that cannot be made gets no entry.
        if (MakeSampleEntry(TRUE, i, number, unused)) {
            m_definitions.SetAt(name, CString());
            m_ids.SetAt(name, number);
        }
    }
    for (int n = 0; n < pConfig->CountStockForms(m_nFormType); ++n) {
        CString name;
        int id = 0;
        DWORD flags = 0;
        pConfig->GetStockForm(m_nFormType, n, &name, nullptr, &id, nullptr, &flags);
        if (!CEntConfig::IsFormEntryAvailable(flags) || m_definitions.Lookup(name, existing))
            continue;
        // A stock form brings its number with its row, so no template is consulted.
        m_definitions.SetAt(name, CString());
        m_ids.SetAt(name, id);
    }
}

void CFormMapMgr::GetFixedNames(CStringArray& names) const
{
    CRegConfigObjectMapMgr::GetFixedNames(names);
    const CEntConfig* pConfig = GetConfig();
    if (!m_bHoldsForms && pConfig)
        names.Append(pConfig->GetFixedFormNames(m_nFormType));
}

// Starts from an empty list, then joins the fixed and the protected names; a name in both would
// appear twice.
void CFormMapMgr::GetUndeletableNames(CStringArray& names) const
{
    names.RemoveAll();
    GetFixedNames(names);
    const CEntConfig* pConfig = GetConfig();
    if (!m_bHoldsForms && pConfig)
        names.Append(pConfig->GetProtectedFormNames(m_nFormType));
}

// Makes one sample row into a number or a full definition. With bNumberOnly the definition is left
// untouched; otherwise both outputs are filled by the template.
BOOL CFormMapMgr::MakeSampleEntry(BOOL bNumberOnly, int nEntry, int& nNumber, CString& definition)
{
    const CEntConfig* pConfig = GetConfig();
    if (!pConfig || nEntry < 0 || nEntry >= pConfig->GetSampleFormCount(m_nFormType))
        return FALSE;
    CString templateName, layout, printerPaper, param;
    int nStyle = -1;
    pConfig->GetSampleFormRow(m_nFormType, nEntry, &templateName, &layout, nullptr, &nStyle, &printerPaper, nullptr,
                              &param, nullptr);
    CFormTemplate* pTemplate = pConfig->FindFormTemplate(m_nFormType, templateName);
    // The record kind's tables name only registered templates.
    PV_ASSERT(pTemplate != nullptr);
    if (!pTemplate)
        return FALSE;
    // Only the sample's own layout: a template may have thousands.
    pTemplate->CallSetUpForLayout(layout);
    if (bNumberOnly) {
        nNumber = pTemplate->GetLayoutNumber(layout);
        return TRUE;
    }
    const std::unique_ptr<CFormTemplateData> choice = pTemplate->CreateChoice(layout, nStyle);
    pTemplate->GenerateFormDefinition(0, m_pReg, *choice, definition, nNumber, param);
    if (!printerPaper.IsEmpty()) {
        // Only a document form keeps a printer/paper configuration.
        std::unique_ptr<CForm> form = pTemplate->CreateFormObject();
        // The definition is replaced only when every step succeeds. If the form does not load or
        // refuses the printer paper, the generated definition stands as it was.
        if (form && form->GetFormType() == FORMTYPE_DOCUMENT && form->LoadFromString(definition) &&
            form->SetPrinterPaperName(printerPaper))
            definition = form->SaveToString();
    }
    return TRUE;
}

// The first row of that name decides, and a failure there ends the search. The outputs are written
// only on success, by way of the locals. Availability flags are not looked at, so a name can yield
// its definition although CreateDefaults would not list it.
BOOL CFormMapMgr::GetBuiltInDefinition(BOOL bNumberOnly, const CString& name, int& nNumber, CString& definition)
{
    const CEntConfig* pConfig = GetConfig();
    if (!pConfig)
        return FALSE;
    for (int i = 0; i < pConfig->GetSampleFormCount(m_nFormType); ++i) {
        CString entryName;
        pConfig->GetSampleFormRow(m_nFormType, i, nullptr, nullptr, &entryName, nullptr, nullptr, nullptr, nullptr,
                                  nullptr);
        if (entryName == name) {
            int number = -1;
            CString text;
            if (!MakeSampleEntry(bNumberOnly, i, number, text))
                return FALSE;
            nNumber = number;
            if (!bNumberOnly)
                definition = text;
            return TRUE;
        }
    }
    return FALSE;
}

void CFormMapMgr::RemoveObjects(BOOL bAll)
{
    if (bAll)
        RemoveAll();
    else
        RemoveEmptyDefinitions(m_definitions, m_ids);
}

// Both removals run before the results are combined; joining the calls with && would leave the
// number behind when there was no definition. TRUE means the name was in both maps.
BOOL CFormMapMgr::RemoveObject(const CString& name)
{
    const BOOL bDefinition = m_definitions.RemoveKey(name);
    const BOOL bNumber = m_ids.RemoveKey(name);
    return bDefinition && bNumber;
}

// Sample rows come before stock forms, the same precedence as in CreateDefaults.
CString CFormMapMgr::GetRegBuiltInDefinition(CReg& reg, int nFormType, const CString& name)
{
    CString definition;
    int number = -1;
    if (auto* pTemplates = dynamic_cast<CFormMapMgr*>(reg.GetSampleFormMapMgr(nFormType)))
        if (pTemplates->GetBuiltInDefinition(FALSE, name, number, definition))
            return definition;
    const CEntConfig* pConfig = reg.GetConfig();
    return pConfig && nFormType >= 0 && nFormType < FORMTYPE_COUNT ? pConfig->GetStockFormDefinition(nFormType, name)
                                                                   : CString();
}

// Looks rows up by their object name, not by the entry name that GetBuiltInDefinition compares. A
// matching row that cannot be made gives an empty text and does not fall through to the stock
// forms; without a templates manager the stock forms answer at once.
CString CFormMapMgr::GetRegDefaultFormDefinition(CReg& reg, int nFormType, const CString& name)
{
    const CEntConfig* pConfig = reg.GetConfig();
    auto* pTemplates = dynamic_cast<CFormMapMgr*>(reg.GetSampleFormMapMgr(nFormType));
    if (!pConfig || nFormType < 0 || nFormType >= FORMTYPE_COUNT)
        return CString();
    for (int i = 0; pTemplates && i < pConfig->GetSampleFormCount(nFormType); ++i) {
        CString objectName;
        pConfig->GetSampleFormRow(nFormType, i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  &objectName);
        CString definition;
        int id = 0;
        if (objectName == name)
            return pTemplates->CreateFormFromSampleRow(nFormType, i, definition, id) ? definition : CString();
    }
    return pConfig->GetStockFormDefinition(nFormType, name);
}

// The form type only checks the call: the row is read for the manager's own type, so the two must
// agree.
BOOL CFormMapMgr::CreateFormFromSampleRow(int nFormType, int nRow, CString& definition, int& nId)
{
    PV_ASSERT(nFormType == m_nFormType && !m_bHoldsForms);
    return MakeSampleEntry(FALSE, nRow, nId, definition);
}
