#include "breeding/document/window/PvDocCmds.h"

#include "platform/base/StringTable.h"
#include "platform/window/Menu.h"
#include "platform/window/Messages.h"
#include "platform/window/Wnd.h"

#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ShellOpen.h"

#include "registers/Reg.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/InitialUpdate.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocKinds.h"
#include "breeding/document/PvDocPrefs.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/RecentContacts.h"
#include "breeding/document/window/AncHighlightDlgs.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/window/LookupConfigure.h"
#include "breeding/window/LookupListDlgs.h"
#include "records/RegisterNumbers.h"

#include <algorithm>
#include <vector>

namespace {
using CDocCmd = CCmd<CPvDocument>;

// ---- Configuration lists ----------------------------------------------------------------------

// Edits one of the breeding database's lists in its list dialog; the list marks the database
// changed when OK changed it.
template <int nList> class CPvDocConfigureListCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        CPvDoc& doc = GetOwner()->GetPvDoc();
        CRegDocConfigObjectMapMgr* pList = doc.GetPvList(nList);
        if (!pList)
            return;
        // Cancel is no failure: only a list that has no dialog at all says so.
        if (!pList->HasListDialog()) {
            ShowFeatureNotAvailable(ExpandTerms("Editing the list of " + pList->m_strPluralName));
            return;
        }
        pList->ShowListDialog(&doc, nullptr, CString());
    }
};
using CPvDocConfigureExpenseTypesCmd = CPvDocConfigureListCmd<pvlist_expensetypes>;
using CPvDocConfigureIncomeTypesCmd = CPvDocConfigureListCmd<pvlist_incometypes>;
using CPvDocConfigureJabTypesCmd = CPvDocConfigureListCmd<pvlist_jabtypes>;
using CPvDocConfigureVATCodesCmd = CPvDocConfigureListCmd<pvlist_vatcodes>;
using CPvDocConfigureContactTitlesCmd = CPvDocConfigureListCmd<pvlist_contacttitles>;
using CPvDocConfigureShowClassPlacingsCmd = CPvDocConfigureListCmd<pvlist_showclassplacings>;
using CPvDocConfigureShowClassTypesCmd = CPvDocConfigureListCmd<pvlist_showclasstypes>;
using CPvDocConfigureShowClassKindsCmd = CPvDocConfigureListCmd<pvlist_showkinds>;
using CPvDocConfigureShowStatusesCmd = CPvDocConfigureListCmd<pvlist_showstatuses>;
using CPvDocConfigureTextPedTextFieldMasksCmd = CPvDocConfigureListCmd<pvlist_textpedformats>;

// The address and phone formats need the field formats switched on first.
template <int nList> class CPvDocConfigureMaskListCmd : public CPvDocConfigureListCmd<nList> {
public:
    using CPvDocConfigureListCmd<nList>::CPvDocConfigureListCmd;
    void Execute() override
    {
        if (GetMaskFieldsEnabled()) {
            CPvDocConfigureListCmd<nList>::Execute();
            return;
        }
        WarningMsg(nullptr, 0, "%s",
                   ExpandTerms(CString("Before you can ~customise~ the ") +
                               (nList == pvlist_addressformats ? "address" : "phone") +
                               " field formats, you need to enable the overall use of field formats.\n\nTo do this, "
                               "select 'Preferences' from the Configure menu, move to the 'User Interface' tab, and "
                               "then check 'Enable field formats'."));
    }
};
using CPvDocConfigureAddressTextFieldMasksCmd = CPvDocConfigureMaskListCmd<pvlist_addressformats>;
using CPvDocConfigurePhoneTextFieldMasksCmd = CPvDocConfigureMaskListCmd<pvlist_phoneformats>;

// The registering bodies: their list window, after which the views show the changed names.
class CPvDocConfigureRegisteringBodiesCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { ConfigureRegisteringBodies(GetOwner()->GetPvDoc()); }
};

// ---- The lookup databases' lists ------------------------------------------------------------------

class CPvDocConfigureBreedsCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { ConfigureBreedDataFile(&GetOwner()->GetPvDoc(), AfxGetMainWnd()); }
};

class CPvDocConfigureTitlesCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { ConfigureTitleDataFile(&GetOwner()->GetPvDoc(), AfxGetMainWnd()); }
};

// ---- Features of other parts of the program that are still to come ---------------------------

// The command of a feature still to come says so when it is chosen.
class CPvDocFeatureCmd : public CDocCmd {
public:
    CPvDocFeatureCmd(CPvDocument* pDoc, UINT nID, LPCTSTR pszFeature) : CDocCmd(pDoc, nID), m_pszFeature(pszFeature) {}
    void Execute() override { ShowFeatureNotAvailable(m_pszFeature); }

private:
    LPCTSTR m_pszFeature;
};

// The exports need a current animal of the animals' list.
class CPvDocExportCmd : public CPvDocFeatureCmd {
public:
    using CPvDocFeatureCmd::CPvDocFeatureCmd;
    BOOL IsEnabled() override
    {
        return CPvDocFeatureCmd::IsEnabled() &&
               GetOwner()->GetRecordViews().GetCurrentRecord(breg_animals) != ENTRY_NONE;
    }
    void Execute() override
    {
        GetOwner()->GetRecordViews().ActivateRegView(breg_animals);
        CPvDocFeatureCmd::Execute();
    }
};

// The import of a version 2 database: never offered.
class CPvDocImportAdbFileCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    BOOL IsEnabled() override { return FALSE; }
    void Execute() override {}
};

// ---- Automatic save, initial update -----------------------------------------------------

class CPvDocFileAutoSave : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        // The Save As prompt of a database without a file says it is an automatic save.
        struct CFlag {
            CFlag() { AutomaticSaveFlag = TRUE; }
            ~CFlag() { AutomaticSaveFlag = FALSE; }
        } flag;
        GetOwner()->GetPvDoc().RunAutoSave();
    }
};

class CPvDocInitUpdateCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { RunInitialUpdate(GetOwner()->GetPvDoc(), GetOwner()->GetRecordViews()); }
};

// ---- Recently used e-mail addresses and web sites ---------------------------------------------

struct SRecentKind {
    LPCTSTR index;
    LPCTSTR feature;
    BOOL bEmail;
};
const SRecentKind kEmail = {"s-c-withemailaddresses-byname", "Choosing a contact to send e-mail to", TRUE};
const SRecentKind kWeb = {"s-c-withwebsites-byname", "Choosing a contact whose web site to visit", FALSE};

// Enabled while the contacts' index of the kind holds a contact.
class CPvDocRecentCmd : public CDocCmd {
public:
    CPvDocRecentCmd(CPvDocument* pDoc, UINT nID, const SRecentKind& kind) : CDocCmd(pDoc, nID), m_kind(kind) {}
    BOOL IsEnabled() override
    {
        CRegIndex* pIndex = GetOwner()->GetPvDoc().GetReg(breg_contacts)->FindIndex(m_kind.index);
        return CDocCmd::IsEnabled() && pIndex && pIndex->GetCount() > 0;
    }
    // The contact dialog of the index.
    void Execute() override { ShowFeatureNotAvailable(m_kind.feature); }

protected:
    const SRecentKind& m_kind;
};
using CPvDocEmailAddressesCmd = CPvDocRecentCmd;
using CPvDocWebSitesCmd = CPvDocRecentCmd;

// The drop-down menu of the recent items: the one picked moves to the front and is used.
class CPvDocRecentDropDownCmd : public CPvDocRecentCmd {
public:
    using CPvDocRecentCmd::CPvDocRecentCmd;
    void Execute() override
    {
        CWnd* pMain = AfxGetMainWnd();
        if (!pMain)
            return;
        CPvDocSettings& settings = GetOwner()->GetPvDoc().GetPvSettings();
        CRecentlyUsedItems& list = m_kind.bEmail ? settings.m_recentEmailAddresses : settings.m_recentWebSites;
        const CRecentlyUsedItems copy = list;
        CMenu menu;
        menu.CreatePopupMenu();
        std::vector<int> itemOf;
        for (int i = 0; i < copy.GetCount(); ++i) {
            const CString text = GetRecentContactMenuText(copy.GetAt(i));
            if (text.IsEmpty())
                continue;
            menu.AppendMenu(MF_STRING, ID_PVDOC_RECENT_FIRST + itemOf.size(), text);
            itemOf.push_back(i);
        }
        if (itemOf.empty()) {
            CPvDocRecentCmd::Execute();
            return;
        }
        POINT pt{};
        GetCursorPos(&pt);
        const int chosen = static_cast<int>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, pt.x, pt.y, pMain)) -
                           ID_PVDOC_RECENT_FIRST;
        if (chosen < 0 || chosen >= static_cast<int>(itemOf.size()))
            return;
        const CString item = copy.GetAt(itemOf[static_cast<size_t>(chosen)]);
        CString title, forename, surname, address;
        ParseRecentContactItem(item, title, forename, surname, address);
        if (address.IsEmpty())
            return;
        if (itemOf[static_cast<size_t>(chosen)] != 0)
            list.Add(item);
        if (m_kind.bEmail)
            SendMailTo(address);
        else
            OpenWebLink(address);
    }
};
using CPvDocEmailDropDownCmd = CPvDocRecentDropDownCmd;
using CPvDocWebSitesDropDownCmd = CPvDocRecentDropDownCmd;

// ---- Custom ancestor highlights ----------------------------------------------------------------

class CPvRectAncUserHighlightDataCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { EditAncUserHighlights(GetOwner()->GetPvDoc()); }
};

// ---- Configuration data: import and reset ----------------------------------------------------

class CPvDocMapMgrCmd : public CDocCmd {
public:
    CPvDocMapMgrCmd(CPvDocument* pDoc, UINT nID, int nKind) : CDocCmd(pDoc, nID), m_nKind(nKind) {}
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && GetOwner()->GetPvDoc().IsConfigKindAvailable(m_nKind); }

protected:
    int m_nKind;
};

class CPvDocMapMgrImportCmd : public CPvDocMapMgrCmd {
public:
    using CPvDocMapMgrCmd::CPvDocMapMgrCmd;
    void Execute() override { GetOwner()->GetPvDoc().ImportConfigData(m_nKind); }
};

class CPvDocMapMgrResetCmd : public CPvDocMapMgrCmd {
public:
    using CPvDocMapMgrCmd::CPvDocMapMgrCmd;
    void Execute() override { GetOwner()->GetPvDoc().ResetConfigData(m_nKind); }
};

// ---- The table of the database's own commands --------------------------------------------------

// Features of later parts of the program.
struct SFeatureId {
    UINT id;
    LPCTSTR feature;
};
const SFeatureId kFeatureIds[] = {
    {ID_PVDOC_CONFIGURE_ACCOUNTS, "The accounts setup"},
    {ID_PVDOC_CONFIGURE_GENETICS, "The gene configuration window"},
    {ID_PVDOC_IMPORT_PV_DATABASE, "Importing from another ~AppName~ database"},
    {ID_PVDOC_IMPORT_GEDCOM, "Importing from GEDCOM"},
    {ID_PVDOC_IMPORT_OPSX, "Importing from Lineovo"},
    {ID_PVDOC_IMPORT_TEXT_ACCTS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_ANIMALS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_APPTS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_CONTACTS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_JABRECS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_MATINGS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_SHOWINGS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_TRIALMATINGS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_VETRECS, "Importing from a text file"},
    {ID_PVDOC_IMPORT_TEXT_PEDIGREE, "Importing a text pedigree"},
    {ID_PVDOC_ADD_LITTER, "The ~litter~ tool"},
    {ID_PVDOC_SHOW_WIZARD, "The show records data entry tool"},
};

const UINT kOtherIds[] = {
    ID_PVDOC_CUSTOM_ANC_HIGHLIGHTS,
    ID_PVDOC_CONFIGURE_BREEDS,
    ID_PVDOC_CONFIGURE_TITLES,
    ID_PVDOC_CONFIGURE_CONTACT_TITLES,
    ID_PVDOC_CONFIGURE_EXPENSE_TYPES,
    ID_PVDOC_CONFIGURE_INCOME_TYPES,
    ID_PVDOC_CONFIGURE_JAB_TYPES,
    ID_PVDOC_CONFIGURE_REG_BODIES,
    ID_PVDOC_CONFIGURE_SHOW_CLASS_PLACINGS,
    ID_PVDOC_CONFIGURE_SHOW_CLASS_TYPES,
    ID_PVDOC_CONFIGURE_SHOW_KINDS,
    ID_PVDOC_CONFIGURE_SHOW_STATUSES,
    ID_PVDOC_CONFIGURE_ADDRESS_FORMATS,
    ID_PVDOC_CONFIGURE_PHONE_FORMATS,
    ID_PVDOC_CONFIGURE_TEXTPED_FORMATS,
    ID_PVDOC_CONFIGURE_VAT_CODES,
    ID_PVDOC_EXPORT_VELQUA,
    ID_PVDOC_EXPORT_OPSX,
    ID_PVDOC_IMPORT_ADB,
    ID_PVDOC_EMAIL_ADDRESSES,
    ID_PVDOC_EMAIL_DROPDOWN,
    ID_PVDOC_WEBSITES,
    ID_PVDOC_WEBSITES_DROPDOWN,
    ID_PVDOC_AUTOSAVE,
    ID_PVDOC_INIT_UPDATE,
};
}  // namespace

namespace {
std::vector<UINT>& CommandIds()
{
    static std::vector<UINT> ids = [] {
        std::vector<UINT> all(std::begin(kOtherIds), std::end(kOtherIds));
        for (const SFeatureId& f : kFeatureIds)
            all.push_back(f.id);
        return all;
    }();
    return ids;
}

std::vector<PvDocCmdFactory>& CmdFactories()
{
    static std::vector<PvDocCmdFactory> factories;
    return factories;
}

std::unique_ptr<CCmdBase> NewOwnPvDocCmd(CPvDocument& doc, UINT nID);
}  // namespace

const UINT* GetPvDocCommandIds(int& nCount)
{
    const std::vector<UINT>& ids = CommandIds();
    nCount = static_cast<int>(ids.size());
    return ids.data();
}

void RegisterPvDocCmds(PvDocCmdFactory factory, const UINT* ids, int nCount)
{
    std::vector<PvDocCmdFactory>& factories = CmdFactories();
    if (std::find(factories.begin(), factories.end(), factory) != factories.end())
        return;
    factories.push_back(factory);
    for (int i = 0; i < nCount; ++i)
        CommandIds().push_back(ids[i]);
}

std::unique_ptr<CCmdBase> NewPvDocCmd(CPvDocument& doc, UINT nID)
{
    if (std::unique_ptr<CCmdBase> pCmd = NewOwnPvDocCmd(doc, nID))
        return pCmd;
    for (PvDocCmdFactory factory : CmdFactories())
        if (std::unique_ptr<CCmdBase> pCmd = factory(doc, nID))
            return pCmd;
    return nullptr;
}

namespace {
std::unique_ptr<CCmdBase> NewOwnPvDocCmd(CPvDocument& doc, UINT nID)
{
    BOOL bReset = FALSE;
    const int kind = GetConfigKindOfCmd(nID, &bReset);
    if (kind >= 0) {
        if (bReset)
            return std::make_unique<CPvDocMapMgrResetCmd>(&doc, nID, kind);
        return std::make_unique<CPvDocMapMgrImportCmd>(&doc, nID, kind);
    }
    for (const SFeatureId& f : kFeatureIds)
        if (f.id == nID)
            return std::make_unique<CPvDocFeatureCmd>(&doc, nID, f.feature);
    switch (nID) {
    case ID_PVDOC_CUSTOM_ANC_HIGHLIGHTS:
        return std::make_unique<CPvRectAncUserHighlightDataCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_BREEDS:
        return std::make_unique<CPvDocConfigureBreedsCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_TITLES:
        return std::make_unique<CPvDocConfigureTitlesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_CONTACT_TITLES:
        return std::make_unique<CPvDocConfigureContactTitlesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_EXPENSE_TYPES:
        return std::make_unique<CPvDocConfigureExpenseTypesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_INCOME_TYPES:
        return std::make_unique<CPvDocConfigureIncomeTypesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_JAB_TYPES:
        return std::make_unique<CPvDocConfigureJabTypesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_REG_BODIES:
        return std::make_unique<CPvDocConfigureRegisteringBodiesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_SHOW_CLASS_PLACINGS:
        return std::make_unique<CPvDocConfigureShowClassPlacingsCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_SHOW_CLASS_TYPES:
        return std::make_unique<CPvDocConfigureShowClassTypesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_SHOW_KINDS:
        return std::make_unique<CPvDocConfigureShowClassKindsCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_SHOW_STATUSES:
        return std::make_unique<CPvDocConfigureShowStatusesCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_ADDRESS_FORMATS:
        return std::make_unique<CPvDocConfigureAddressTextFieldMasksCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_PHONE_FORMATS:
        return std::make_unique<CPvDocConfigurePhoneTextFieldMasksCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_TEXTPED_FORMATS:
        return std::make_unique<CPvDocConfigureTextPedTextFieldMasksCmd>(&doc, nID);
    case ID_PVDOC_CONFIGURE_VAT_CODES:
        return std::make_unique<CPvDocConfigureVATCodesCmd>(&doc, nID);
    case ID_PVDOC_EXPORT_VELQUA:
        return std::make_unique<CPvDocExportCmd>(&doc, nID, "Exporting a web database");
    case ID_PVDOC_EXPORT_OPSX:
        return std::make_unique<CPvDocExportCmd>(&doc, nID, "Exporting to Lineovo");
    case ID_PVDOC_IMPORT_ADB:
        return std::make_unique<CPvDocImportAdbFileCmd>(&doc, nID);
    case ID_PVDOC_EMAIL_ADDRESSES:
        return std::make_unique<CPvDocEmailAddressesCmd>(&doc, nID, kEmail);
    case ID_PVDOC_WEBSITES:
        return std::make_unique<CPvDocWebSitesCmd>(&doc, nID, kWeb);
    case ID_PVDOC_EMAIL_DROPDOWN:
        return std::make_unique<CPvDocEmailDropDownCmd>(&doc, nID, kEmail);
    case ID_PVDOC_WEBSITES_DROPDOWN:
        return std::make_unique<CPvDocWebSitesDropDownCmd>(&doc, nID, kWeb);
    case ID_PVDOC_AUTOSAVE:
        return std::make_unique<CPvDocFileAutoSave>(&doc, nID);
    case ID_PVDOC_INIT_UPDATE:
        return std::make_unique<CPvDocInitUpdateCmd>(&doc, nID);
    default:
        return nullptr;
    }
}
}  // namespace

// ---- The configuration data's submenus ----------------------------------------------------------

namespace {
// One entry: a kind with its menu text, a separator (kind -1) or a submenu (kind -2 with its
// entries after it, ended by kind -3).
struct SMenuEntry {
    int kind;
    LPCTSTR text;
};

void AppendRecordKindEntries(std::vector<SMenuEntry>& out, int base, LPCTSTR title, BOOL bAllRecordTypes)
{
    auto at = [&](int offset, int group) { return bAllRecordTypes ? group : base + offset; };
    out.push_back({-2, title});
    out.push_back({at(pvoff_exportlayouts, pvmm_allexportlayouts), "Text File Export Layouts..."});
    out.push_back({at(pvoff_importlayouts, pvmm_allimportlayouts), "Text File Import Layouts..."});
    out.push_back({at(pvoff_reportlayouts, pvmm_allreportlayouts), "Report Layouts..."});
    out.push_back({-1, nullptr});
    out.push_back({at(pvoff_docformtemplates, pvmm_alldocformtemplates), "Document Form Templates..."});
    out.push_back({at(pvoff_textformtemplates, pvmm_alltextformtemplates), "Text Form Templates..."});
    out.push_back({at(pvoff_htmlformtemplates, pvmm_allhtmlformtemplates), "HTML Form Templates..."});
    out.push_back({at(pvoff_allformtemplates, pvmm_allformtemplates), "All Form Templates..."});
    out.push_back({-1, nullptr});
    out.push_back({at(pvoff_docforms, pvmm_alldocforms), "Document Forms..."});
    out.push_back({at(pvoff_textforms, pvmm_alltextforms), "Text Forms..."});
    out.push_back({at(pvoff_htmlforms, pvmm_allhtmlforms), "HTML Forms..."});
    out.push_back({at(pvoff_allforms, pvmm_allforms), "All Forms..."});
    out.push_back({-3, nullptr});
}

const std::vector<SMenuEntry>& ConfigDataMenuLayout()
{
    static const std::vector<SMenuEntry> entries = [] {
        std::vector<SMenuEntry> e = {
            {pvmm_regbodies, "Registering Bodies..."},
            {pvmm_titlehighlights, "~AnimalTitle~ Highlight Styles..."},
            {pvmm_jabtypes, "Vaccination Types..."},
            {pvmm_printerconfigs, "Printer/Paper Configurations..."},
            {pvmm_textstyles, "Text Styles..."},
            {-1, nullptr},
            {-2, "Advanced"},
            {pvmm_contacttitles, "Contact ~ContactTitles~..."},
            {pvmm_labelsheettypes, "Label Sheet Types..."},
            {pvmm_phoneformats, "Phone Field Formats..."},
            {pvmm_addressformats, "Address Field Formats..."},
            {pvmm_textpedformats, "Text Pedigree Decoding Formats..."},
            {-3, nullptr},
            {-2, "Accounts Lists"},
            {pvmm_expensetypes, "Expense Types..."},
            {pvmm_incometypes, "Income Types..."},
            {pvmm_vatcodes, "~VAT~ Codes..."},
            {-3, nullptr},
            {-2, "Show Record Lists"},
            {pvmm_showkinds, "Kinds of Show..."},
            {pvmm_showstatuses, "Show Statuses..."},
            {-1, nullptr},
            {pvmm_showclassplacings, "Class Placings..."},
            {pvmm_showclasstypes, "Class Types..."},
            {-3, nullptr},
            {-1, nullptr},
        };
        const std::pair<int, LPCTSTR> kinds[] = {
            {pvmm_animals, "~Animals~"},           {pvmm_contacts, "Contacts"},   {pvmm_matings, "Matings"},
            {pvmm_jabrecs, "Vaccination Records"}, {pvmm_vetrecs, "Vet Records"}, {pvmm_trialmatings, "Trial Matings"},
            {pvmm_appts, "Appointments/Tasks"},    {pvmm_accts, "Accounts"},      {pvmm_showings, "Show Records"},
        };
        for (auto [base, title] : kinds)
            AppendRecordKindEntries(e, base, title, FALSE);
        AppendRecordKindEntries(e, 0, "All Record Types", TRUE);
        e.push_back({-1, nullptr});
        e.push_back({pvmm_all, "All Configuration Data..."});
        return e;
    }();
    return entries;
}
}  // namespace

void BuildConfigDataMenu(HMENU hMenu, BOOL bReset)
{
    std::vector<HMENU> stack{hMenu};
    std::vector<CString> titles;
    for (const SMenuEntry& e : ConfigDataMenuLayout()) {
        CMenu* pMenu = CMenu::FromHandle(stack.back());
        if (e.kind == -1)
            pMenu->AppendMenu(MF_SEPARATOR);
        else if (e.kind == -2) {
            stack.push_back(CreatePopupMenu());
            titles.push_back(ExpandTerms(e.text));
        } else if (e.kind == -3) {
            const HMENU hSub = stack.back();
            stack.pop_back();
            CMenu::FromHandle(stack.back())->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), titles.back());
            titles.pop_back();
        } else
            pMenu->AppendMenu(MF_STRING, bReset ? GetConfigResetCmdId(e.kind) : GetConfigImportCmdId(e.kind),
                              ExpandTerms(e.text));
    }
}

void RegisterConfigDataPrompts()
{
    static std::vector<CString> texts;
    static std::vector<AFX_STRING_RESOURCE> table;
    if (!table.empty())
        return;
    for (int k = 0; k < PVDOC_MAPMGR_COUNT; ++k)
        for (UINT id : {GetConfigImportCmdId(k), GetConfigResetCmdId(k)})
            texts.push_back(GetConfigCmdPrompt(id));
    size_t i = 0;
    for (int k = 0; k < PVDOC_MAPMGR_COUNT; ++k)
        for (UINT id : {GetConfigImportCmdId(k), GetConfigResetCmdId(k)}) {
            table.push_back({id, texts[i].GetString(), static_cast<UINT>(texts[i].GetLength())});
            ++i;
        }
    AfxRegisterStringTable(table.data(), table.size());
}
