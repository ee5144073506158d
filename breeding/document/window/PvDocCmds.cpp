/*
 * Turns the breeding database's command ids into command objects and builds the menus whose
 * entries come from the record kinds and configuration kinds. NewPvDocCmd looks an id up in the
 * command tables, whose row makes the object; its IsEnabled and Execute then work on the document
 * that owns it. Imports and exports are reached through service slots that other code fills at
 * start. The tables, the menu layout and the prompts are statics built on first use, so the record
 * kinds must be complete before the first call that needs them.
 */
#include "breeding/document/window/PvDocCmds.h"

#include "platform/base/StringTable.h"
#include "platform/window/Menu.h"
#include "platform/window/Messages.h"
#include "platform/window/Wnd.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/breeding/ids/OwnUsersDialog.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ShellOpen.h"

#include "database/EntConfig.h"
#include "database/window/RegDocCmds.h"
#include "registers/Reg.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/EntsDlg.h"

#include "ui/controls/MyMenu.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/InitialUpdate.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocKinds.h"
#include "breeding/document/PvDocPrefs.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/RecentContacts.h"
#include "breeding/document/window/AcctDialogs.h"
#include "breeding/document/window/AncHighlightDlgs.h"
#include "breeding/document/window/OwnUsersDlg.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/window/LookupConfigure.h"
#include "breeding/window/LookupListDlgs.h"
#include "genetics/window/GeneticsDlg.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"

#include <algorithm>
#include <vector>

// This and the following slots return a reference to a function object that is empty until
// something is assigned through that reference. Being a static inside the function, it is made at
// the first call, so it can be filled while the program starts, whatever order the source files
// are initialised in.
std::function<BOOL(CPvDocument& doc, int nReg)>& PvDocTextImportService()
{
    static std::function<BOOL(CPvDocument & doc, int nReg)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc)>& PvDocGedcomImportService()
{
    static std::function<BOOL(CPvDocument & doc)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc)>& PvDocTextPedigreeImportService()
{
    static std::function<BOOL(CPvDocument & doc)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc)>& PvDocOPSXImportService()
{
    static std::function<BOOL(CPvDocument & doc)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc)>& PvDocOPSXExportService()
{
    static std::function<BOOL(CPvDocument & doc)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc)>& PvDocVelquaExportService()
{
    static std::function<BOOL(CPvDocument & doc)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc, LPCTSTR pszFile)>& PvDocPvDatabaseImportService()
{
    static std::function<BOOL(CPvDocument & doc, LPCTSTR pszFile)> service;
    return service;
}

std::function<BOOL(CPvDocument& doc, int nReg)>& PvDocNewDatabaseTextImportService()
{
    static std::function<BOOL(CPvDocument & doc, int nReg)> service;
    return service;
}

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
        // A database without this list gives null here, and the command then ends without a
        // message.
        CRegDocConfigObjectMapMgr* pList = doc.GetPvList(nList);
        if (!pList)
            return;
        // The lists' dialog is installed at start (the start checks it).
        if (!pList->HasListDialog()) {
            return;
        }
        pList->ShowListDialog(&doc, nullptr, CString());
    }
};
// The people the database is kept for.
class CPvDocConfigureOwnUsersCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { ConfigureOwnUsers(&GetOwner()->GetPvDoc()); }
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
        // The preference is read at each call, so switching it on takes effect the next time the
        // command is chosen.
        if (GetMaskFieldsEnabled()) {
            CPvDocConfigureListCmd<nList>::Execute();
            return;
        }
        // The word in the message follows from the template argument: the address list says
        // "address" and any other list says "phone". A third list using this class would need a
        // word of its own.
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

// Configure Mendelian Genetics, for this database.
class CPvDocConfigureGeneticsCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        CGeneticsDlg dlg(&GetOwner()->GetPvDoc(), AfxGetMainWnd());
        dlg.DoModal();
        // This runs after the dialog closes by OK or by Cancel alike, because the result of
        // DoModal is not looked at.
        NoteWhereGenotypesAreEntered();
    }
};

// ---- The exchange's commands -------------------------------------------------------------------

// A command whose service the exchange windows install at start (the start checks them): without
// it (a test of this layer alone) the command does nothing.
class CPvDocFeatureCmd : public CDocCmd {
public:
    // The feature's name is accepted so that the derived commands can say what they are, but it is
    // not kept. The empty Execute below is what they fall back on when their service slot is
    // empty.
    CPvDocFeatureCmd(CPvDocument* pDoc, UINT nID, LPCTSTR /*pszFeature*/) : CDocCmd(pDoc, nID) {}
    void Execute() override {}
};

// The exports need a current animal of the animals' list.
class CPvDocExportCmd : public CPvDocFeatureCmd {
public:
    using CPvDocFeatureCmd::CPvDocFeatureCmd;
    BOOL IsEnabled() override
    {
        // The base class is asked first; after that the export is offered only while the animals'
        // list has a current record, ENTRY_NONE meaning that it has none.
        return CPvDocFeatureCmd::IsEnabled() &&
               GetOwner()->GetRecordViews().GetCurrentRecord(breg_animals) != ENTRY_NONE;
    }
    void Execute() override
    {
        // The animals' view is brought to the front before the work, since the export concerns the
        // animals and another register may be showing.
        GetOwner()->GetRecordViews().ActivateRegView(breg_animals);
        CPvDocFeatureCmd::Execute();
    }
};

// The feature's name as a template argument: each feature still to come is a command class of
// its own, with its row in the table.
template <size_t N> struct SFeatureName {
    constexpr SFeatureName(const char (&text)[N]) { std::copy_n(text, N, m_text); }
    char m_text[N];
};
template <class TBase, SFeatureName Name> class CPvDocFeatureCmdOf : public TBase {
public:
    CPvDocFeatureCmdOf(CPvDocument* pDoc, UINT nID) : TBase(pDoc, nID, Name.m_text) {}
};
template <SFeatureName Name> using CPvDocFeature = CPvDocFeatureCmdOf<CPvDocFeatureCmd, Name>;
template <SFeatureName Name> using CPvDocExport = CPvDocFeatureCmdOf<CPvDocExportCmd, Name>;

// The text import of one register, offered where the database has the register.
class CPvDocImportTextCmd : public CPvDocFeatureCmd {
public:
    CPvDocImportTextCmd(CPvDocument* pDoc, UINT nID, int nReg)
        : CPvDocFeatureCmd(pDoc, nID, "Importing from a text file"), m_nReg(nReg)
    {}
    // Register numbers count from 0, so the number must be below the count: in a database with 5
    // registers, register 4 can be imported and register 5 is disabled.
    BOOL IsEnabled() override { return CPvDocFeatureCmd::IsEnabled() && m_nReg < GetOwner()->GetPvDoc().GetRegCount(); }
    void Execute() override
    {
        // The reference binds to the slot itself and copies nothing. An empty std::function tests
        // false, which matters because calling one throws std::bad_function_call.
        if (const auto& service = PvDocTextImportService())
            service(*GetOwner(), m_nReg);
        else
            CPvDocFeatureCmd::Execute();
    }

private:
    int m_nReg;
};

// The text import of the kind whose entry the id is (SRecordKind::nImportTextCmd).
std::unique_ptr<CCmdBase> MakeImportTextCmd(CPvDocument* pDoc, UINT nID)
{
    // The id alone tells which register is meant: the kind whose import command equals it supplies
    // the register number. An id that belongs to no kind gives a null pointer, so no command is
    // made.
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->nImportTextCmd == nID)
            return std::make_unique<CPvDocImportTextCmd>(pDoc, nID, pKind->nRegNo);
    return nullptr;
}

// The GEDCOM import of the animals.
class CPvDocImportGedcomCmd : public CPvDocFeatureCmd {
public:
    CPvDocImportGedcomCmd(CPvDocument* pDoc, UINT nID) : CPvDocFeatureCmd(pDoc, nID, "Importing from GEDCOM") {}
    void Execute() override
    {
        if (const auto& service = PvDocGedcomImportService())
            service(*GetOwner());
        else
            CPvDocFeatureCmd::Execute();
    }
};

// A pedigree pasted or read as text into the animals.
class CPvDocImportTextPedigreeCmd : public CPvDocFeatureCmd {
public:
    CPvDocImportTextPedigreeCmd(CPvDocument* pDoc, UINT nID) : CPvDocFeatureCmd(pDoc, nID, "Importing a text pedigree")
    {}
    void Execute() override
    {
        if (const auto& service = PvDocTextPedigreeImportService())
            service(*GetOwner());
        else
            CPvDocFeatureCmd::Execute();
    }
};

// The exchange file's import and export; the export works on the animals, which the main window
// shows first.
class CPvDocImportOPSXCmd : public CPvDocFeatureCmd {
public:
    CPvDocImportOPSXCmd(CPvDocument* pDoc, UINT nID) : CPvDocFeatureCmd(pDoc, nID, "Importing from Lineovo") {}
    void Execute() override
    {
        // The slot is tested before the view is switched, so without a service the main window
        // stays on the register it was showing.
        if (const auto& service = PvDocOPSXImportService()) {
            GetOwner()->GetRecordViews().ActivateRegView(breg_animals);
            service(*GetOwner());
        } else
            CPvDocFeatureCmd::Execute();
    }
};
class CPvDocExportOPSXCmd : public CPvDocExportCmd {
public:
    CPvDocExportOPSXCmd(CPvDocument* pDoc, UINT nID) : CPvDocExportCmd(pDoc, nID, "Exporting to Lineovo") {}
    void Execute() override
    {
        // With a service in place this override does both steps itself, switching the view and
        // then exporting; the base class's Execute is used only when the slot is empty.
        if (const auto& service = PvDocOPSXExportService()) {
            GetOwner()->GetRecordViews().ActivateRegView(breg_animals);
            service(*GetOwner());
        } else
            CPvDocExportCmd::Execute();
    }
};

class CPvDocImportPvDatabaseCmd : public CPvDocFeatureCmd {
public:
    CPvDocImportPvDatabaseCmd(CPvDocument* pDoc, UINT nID)
        : CPvDocFeatureCmd(pDoc, nID, "Importing from another ~AppName~ database")
    {}
    void Execute() override
    {
        // The menu command has no file to name, so the service receives null for it.
        if (const auto& service = PvDocPvDatabaseImportService())
            service(*GetOwner(), nullptr);
        else
            CPvDocFeatureCmd::Execute();
    }
};
class CPvDocExportVelquaCmd : public CPvDocExportCmd {
public:
    CPvDocExportVelquaCmd(CPvDocument* pDoc, UINT nID) : CPvDocExportCmd(pDoc, nID, "Exporting a web database") {}
    void Execute() override
    {
        if (const auto& service = PvDocVelquaExportService()) {
            GetOwner()->GetRecordViews().ActivateRegView(breg_animals);
            service(*GetOwner());
        } else
            CPvDocExportCmd::Execute();
    }
};

// The import of a version 2 database: never offered.
class CPvDocImportAdbFileCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    // The Database menu's table still has a row for this command, so its id makes an object, and
    // that object reports itself disabled.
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
            // The flag is tied to the lifetime of the local object, so it is cleared on the way
            // out of Execute even when the save leaves by an exception. Left set, it would make a
            // later Save As prompt by the user look like an automatic save.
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
    // The name under which the contacts register finds its index of the contacts that have such an
    // address; it serves both the enabling test and the picker.
    LPCTSTR index;
    UINT nPicker;      // the contact list's dialog
    UINT nContactCmd;  // the contact's own command, which opens the address and notes it
    BOOL bEmail;
    UINT nButtonCmd;  // the tool-bar button's, whose picture the drop-down's entries show
};
// The two kinds are constants that live for the whole run. The commands rely on this twice: they
// keep a reference to their kind, and the kind is a template argument further down, which needs an
// object with a fixed address.
const SRecentKind kEmail = {"s-c-withemailaddresses-byname", IDD_SEND_EMAIL_PICKER, ID_SEND_EMAIL, TRUE,
                            ID_PVDOC_EMAIL_ADDRESSES};
const SRecentKind kWeb = {"s-c-withwebsites-byname", IDD_VISIT_WEBSITE_PICKER, ID_VISIT_WEBSITE, FALSE,
                          ID_PVDOC_WEBSITES};

// Enabled while the contacts' index of the kind holds a contact.
class CPvDocRecentCmd : public CDocCmd {
public:
    CPvDocRecentCmd(CPvDocument* pDoc, UINT nID, const SRecentKind& kind) : CDocCmd(pDoc, nID), m_kind(kind) {}
    BOOL IsEnabled() override
    {
        // The contacts register must exist, as it is used without a test. The index is tested:
        // when it is missing or empty the command is disabled.
        CRegIndex* pIndex = GetOwner()->GetPvDoc().GetReg(breg_contacts)->FindIndex(m_kind.index);
        return CDocCmd::IsEnabled() && pIndex && pIndex->GetCount() > 0;
    }
    // The contacts of the index, the one used last chosen; the chosen contact's own command
    // opens its address (only a plain e-mail address or a web address) and puts it first in
    // the recent list.
    void Execute() override
    {
        CPvDoc& doc = GetOwner()->GetPvDoc();
        CReg& contacts = *doc.GetReg(breg_contacts);
        CRegIndex* pIndex = contacts.FindIndex(m_kind.index);
        if (!pIndex)
            return;
        const CRecentlyUsedItems& list = RecentList();
        // The row stays at -1 unless the newest recent item leads to a contact: the list must hold
        // an item, the item must have a surname, and that name must still belong to a contact.
        // Only then is the contact's place in the index looked up.
        int nRow = -1;
        if (list.GetCount() > 0) {
            CString title, forename, surname, address;
            ParseRecentContactItem(list.GetAt(0), title, forename, surname, address);
            const int nLast = surname.IsEmpty() ? ENTRY_NONE : FindContactByName(doc, title, forename, surname);
            if (IsEntryNo(nLast))
                nRow = pIndex->FindEnt(nLast);
        }
        // The dialog works on the same index that IsEnabled counted, so it lists just the contacts
        // with an address of this kind.
        CRegIndexDlg dlg(m_kind.nPicker, AfxGetMainWnd(), pIndex, nRow);
        if (dlg.DoModal() != IDOK)
            return;
        // OK can also come back without a usable contact, so the number is checked before a
        // command is sent to it.
        const int nContact = dlg.GetSelectedEnt();
        if (!IsEntryNo(nContact))
            return;
        // The contact's commands come with its kind's windows, installed at start (the start
        // checks every kind's windows).
        RouteCmdToEnt(contacts, nContact, m_kind.nContactCmd, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    }

protected:
    CRecentlyUsedItems& RecentList()
    {
        // The reference leads into the database's own settings, so what the drop-down adds or
        // removes there changes the stored list and not a copy.
        CPvDocSettings& settings = GetOwner()->GetPvDoc().GetPvSettings();
        return m_kind.bEmail ? settings.m_recentEmailAddresses : settings.m_recentWebSites;
    }

    // Only a reference is held, so the kind must outlive the command; kEmail and kWeb do.
    const SRecentKind& m_kind;
};

// A command of the recent items with its kind fixed.
template <class TBase, const SRecentKind& Kind> class CPvDocRecentCmdOf : public TBase {
public:
    // Binding the kind here leaves a constructor with just the document and the id, the same form
    // that the other command classes in the tables have.
    CPvDocRecentCmdOf(CPvDocument* pDoc, UINT nID) : TBase(pDoc, nID, Kind) {}
};
using CPvDocEmailAddressesCmd = CPvDocRecentCmdOf<CPvDocRecentCmd, kEmail>;
using CPvDocWebSitesCmd = CPvDocRecentCmdOf<CPvDocRecentCmd, kWeb>;

// The drop-down menu of the recent items: the one picked moves to the front and is used.
class CPvDocRecentDropDownCmd : public CPvDocRecentCmd {
public:
    using CPvDocRecentCmd::CPvDocRecentCmd;
    void Execute() override
    {
        CWnd* pMain = AfxGetMainWnd();
        if (!pMain)
            return;
        CRecentlyUsedItems& list = RecentList();
        // The menu is filled and the choice read from this copy, so the text that is used is the
        // text that was shown, even if the list changes while the menu is open.
        const CRecentlyUsedItems copy = list;
        CMyPopupMenu menu;
        // Maps a menu position to a position in the list, as the two part company when an item has
        // no text. With three items of which the second is empty, it holds 0 and 2, and picking
        // the second entry leads to item 2.
        std::vector<int> itemOf;
        for (int i = 0; i < copy.GetCount(); ++i) {
            const CString text = GetRecentContactMenuText(copy.GetAt(i));
            if (text.IsEmpty())
                continue;
            // The id is taken from the number of entries so far, before this one is counted, so
            // the ids run without gaps from ID_PVDOC_RECENT_FIRST and skipped items use none.
            // Every entry shows the picture of the tool-bar button.
            menu.AppendItem(MF_STRING, ID_PVDOC_RECENT_FIRST + UINT(itemOf.size()), 0, text, -1,
                            int(m_kind.nButtonCmd));
            itemOf.push_back(i);
        }
        // With nothing to show, an empty menu would be of no use, so the button opens the contact
        // picker of the base class instead.
        if (itemOf.empty()) {
            CPvDocRecentCmd::Execute();
            return;
        }
        // Below the tool-bar button, as the main window opens its drop-downs.
        const int chosen = TrackRegDocDropDownMenu(menu);
        // A negative result means that nothing was picked. The upper test keeps the index into
        // itemOf within range.
        if (chosen < 0 || chosen >= static_cast<int>(itemOf.size()))
            return;
        const int at = itemOf[static_cast<size_t>(chosen)];
        const CString item = copy.GetAt(at);
        CString title, forename, surname, address;
        ParseRecentContactItem(item, title, forename, surname, address);
        // An item without an address has nothing to open, and the list is left as it was.
        if (address.IsEmpty())
            return;
        // The list comes with the database: an address the program would not open (another
        // scheme, a mail link with more than the address) is refused with its message and leaves
        // the list rather than moving to its front.
        CString target;
        // Only success or failure counts here: target receives the finished link but is not used
        // afterwards, and the opening calls below start again from the address.
        const BOOL bUsable =
            m_kind.bEmail ? MakeMailLink(address, nullptr, target) : MakeWebLinkAddress(address, target);
        // A usable item moves to the front by being added again; at position 0 it is there already
        // and the list stays untouched.
        if (!bUsable)
            list.RemoveAt(at);
        else if (at != 0)
            list.Add(item);
        // This runs for an address just removed from the list as well, which is how the refusal
        // gets its message. The address is a string of its own, so the removal does not affect it.
        if (m_kind.bEmail)
            SendMailTo(address);
        else
            OpenWebLink(address);
    }
};
using CPvDocEmailDropDownCmd = CPvDocRecentCmdOf<CPvDocRecentDropDownCmd, kEmail>;
using CPvDocWebSitesDropDownCmd = CPvDocRecentCmdOf<CPvDocRecentDropDownCmd, kWeb>;

// ---- Custom ancestor highlights ----------------------------------------------------------------

class CPvRectAncUserHighlightDataCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { EditAncUserHighlights(GetOwner()->GetPvDoc()); }
};

// ---- Accounts setup ---------------------------------------------------------------------------

class CPvDocConfigureAccountsCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { EditAcctConfig(GetOwner()->GetPvDoc(), AfxGetMainWnd()); }
};

// ---- Configuration data: import and reset ----------------------------------------------------

class CPvDocMapMgrCmd : public CDocCmd {
public:
    CPvDocMapMgrCmd(CPvDocument* pDoc, UINT nID, int nKind) : CDocCmd(pDoc, nID), m_nKind(nKind) {}
    // Import and reset share this test: both are disabled while the database does not have the
    // configuration kind available.
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && GetOwner()->GetPvDoc().IsConfigKindAvailable(m_nKind); }

protected:
    // The number of the configuration kind, worked out from the command id by MakeConfigDataCmd.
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

std::unique_ptr<CCmdBase> MakeConfigDataCmd(CPvDocument* pDoc, UINT nID)
{
    // One factory serves the import ids and the reset ids. GetConfigKindOfCmd gives the kind and
    // sets bReset when the id belongs to the reset menu; a negative kind means that the id is not
    // a configuration command, and then no object is made.
    BOOL bReset = FALSE;
    const int kind = GetConfigKindOfCmd(nID, &bReset);
    if (kind < 0)
        return nullptr;
    if (bReset)
        return std::make_unique<CPvDocMapMgrResetCmd>(pDoc, nID, kind);
    return std::make_unique<CPvDocMapMgrImportCmd>(pDoc, nID, kind);
}

// ---- The database's command tables, one per menu -------------------------------------------------

// The "Configuration Data" and "Reset Configuration Data" submenus: the ranges of their ids
// (breeding/document/ConfigKinds.h: the database's own and each record kind's), each id making
// the command of its kind.
const std::vector<SCmdRow<CPvDocument>>& ConfigDataRows()
{
    // The rows are built at the first call and kept for the run, so a configuration kind added
    // after that would have no command.
    static const std::vector<SCmdRow<CPvDocument>> rows = [] {
        std::vector<UINT> ids;
        for (int k = 0; k < GetConfigKindCount(); ++k)
            for (UINT id : {GetConfigImportCmdId(k), GetConfigResetCmdId(k)})
                ids.push_back(id);
        // The ids must be in rising order, because the loop below compares each one only with the
        // end of the last row.
        std::sort(ids.begin(), ids.end());
        std::vector<SCmdRow<CPvDocument>> out;
        // Neighbouring ids join into one row and a gap starts a new one. The ids 100, 101, 102 and
        // 110 give the rows 100 to 102 and 110 alone: 101 and 102 each extend the first row, while
        // 102 + 1 is below 110. An id that occurs twice is absorbed without a second row, and no
        // row covers an id that belongs to no kind.
        for (UINT id : ids)
            if (!out.empty() && out.back().GetLastID() + 1 >= id)
                out.back().nLastID = std::max(out.back().GetLastID(), id);
            else
                out.push_back({id, &MakeConfigDataCmd});
        return out;
    }();
    return rows;
}

// Configure menu.
const SCmdRow<CPvDocument> kConfigureMenu[] = {
    {ID_PVDOC_CUSTOM_ANC_HIGHLIGHTS, &Make<CPvRectAncUserHighlightDataCmd>},
    {ID_PVDOC_CONFIGURE_ACCOUNTS, &Make<CPvDocConfigureAccountsCmd>},
    {ID_PVDOC_CONFIGURE_BREEDS, &Make<CPvDocConfigureBreedsCmd>},
    {ID_PVDOC_CONFIGURE_CONTACT_TITLES, &Make<CPvDocConfigureContactTitlesCmd>},
    {ID_PVDOC_CONFIGURE_OWN_USERS, &Make<CPvDocConfigureOwnUsersCmd>},
    {ID_PVDOC_CONFIGURE_EXPENSE_TYPES, &Make<CPvDocConfigureExpenseTypesCmd>},
    {ID_PVDOC_CONFIGURE_GENETICS, &Make<CPvDocConfigureGeneticsCmd>},
    {ID_PVDOC_CONFIGURE_INCOME_TYPES, &Make<CPvDocConfigureIncomeTypesCmd>},
    {ID_PVDOC_CONFIGURE_JAB_TYPES, &Make<CPvDocConfigureJabTypesCmd>},
    {ID_PVDOC_CONFIGURE_REG_BODIES, &Make<CPvDocConfigureRegisteringBodiesCmd>},
    {ID_PVDOC_CONFIGURE_SHOW_CLASS_PLACINGS, &Make<CPvDocConfigureShowClassPlacingsCmd>},
    {ID_PVDOC_CONFIGURE_SHOW_CLASS_TYPES, &Make<CPvDocConfigureShowClassTypesCmd>},
    {ID_PVDOC_CONFIGURE_SHOW_KINDS, &Make<CPvDocConfigureShowClassKindsCmd>},
    {ID_PVDOC_CONFIGURE_SHOW_STATUSES, &Make<CPvDocConfigureShowStatusesCmd>},
    {ID_PVDOC_CONFIGURE_ADDRESS_FORMATS, &Make<CPvDocConfigureAddressTextFieldMasksCmd>},
    {ID_PVDOC_CONFIGURE_PHONE_FORMATS, &Make<CPvDocConfigurePhoneTextFieldMasksCmd>},
    {ID_PVDOC_CONFIGURE_TEXTPED_FORMATS, &Make<CPvDocConfigureTextPedTextFieldMasksCmd>},
    {ID_PVDOC_CONFIGURE_TITLES, &Make<CPvDocConfigureTitlesCmd>},
    {ID_PVDOC_CONFIGURE_VAT_CODES, &Make<CPvDocConfigureVATCodesCmd>},
};

// Database menu: imports and exports.
const SCmdRow<CPvDocument> kDatabaseMenu[] = {
    {ID_PVDOC_IMPORT_PV_DATABASE, &Make<CPvDocImportPvDatabaseCmd>},
    {ID_PVDOC_IMPORT_GEDCOM, &Make<CPvDocImportGedcomCmd>},
    {ID_PVDOC_IMPORT_OPSX, &Make<CPvDocImportOPSXCmd>},
    {ID_PVDOC_IMPORT_TEXT_PEDIGREE, &Make<CPvDocImportTextPedigreeCmd>},
    {ID_PVDOC_EXPORT_VELQUA, &Make<CPvDocExportVelquaCmd>},
    {ID_PVDOC_EXPORT_OPSX, &Make<CPvDocExportOPSXCmd>},
    {ID_PVDOC_IMPORT_ADB, &Make<CPvDocImportAdbFileCmd>},
};

// Tool bars and the commands the program posts to the database.
const SCmdRow<CPvDocument> kToolBarAndPostedCmds[] = {
    {ID_PVDOC_EMAIL_ADDRESSES, &Make<CPvDocEmailAddressesCmd>},
    {ID_PVDOC_EMAIL_DROPDOWN, &Make<CPvDocEmailDropDownCmd>},
    {ID_PVDOC_WEBSITES, &Make<CPvDocWebSitesCmd>},
    {ID_PVDOC_WEBSITES_DROPDOWN, &Make<CPvDocWebSitesDropDownCmd>},
    {ID_PVDOC_AUTOSAVE, &Make<CPvDocFileAutoSave>},
    {ID_PVDOC_INIT_UPDATE, &Make<CPvDocInitUpdateCmd>},
};

// Database > Import > Text File: each record kind's entry.
const std::vector<SCmdRow<CPvDocument>>& TextImportRows()
{
    static const std::vector<SCmdRow<CPvDocument>> rows = [] {
        std::vector<SCmdRow<CPvDocument>> out;
        // A command id of 0 marks a kind without a text import. BuildTextImportMenu leaves out the
        // same kinds, so every entry of that menu has a row here.
        for (const SRecordKind* pKind : GetRecordKinds())
            if (pKind->nImportTextCmd)
                out.push_back({pKind->nImportTextCmd, &MakeImportTextCmd});
        return out;
    }();
    return rows;
}

// The database's own tables first, then those that libraries built on this one registered.
std::vector<CCmdTable<CPvDocument>>& CmdTables()
{
    // The rows themselves live in constants and in the statics of the two functions, so they stay
    // in place for the whole run. RegisterPvDocCmds depends on this, as it recognises a table by
    // where its rows begin.
    static std::vector<CCmdTable<CPvDocument>> tables = {ConfigDataRows(), kConfigureMenu, kDatabaseMenu,
                                                         TextImportRows(), kToolBarAndPostedCmds};
    return tables;
}
}  // namespace

CCmdTables<CPvDocument> GetPvDocCmdTables()
{
    return CmdTables();
}

void RegisterPvDocCmds(CCmdTable<CPvDocument> table)
{
    // This must be a reference, or the new table would be added to a copy and lost. A table whose
    // first row has the same address as a known one is taken as already registered, so registering
    // it twice does no harm; a copy of the same rows elsewhere in memory would be added again.
    std::vector<CCmdTable<CPvDocument>>& tables = CmdTables();
    for (CCmdTable<CPvDocument> known : tables)
        if (known.data() == table.data())
            return;
    tables.push_back(table);
}

std::unique_ptr<CCmdBase> NewPvDocCmd(CPvDocument& doc, UINT nID)
{
    // The tables are fetched at each call, so the search includes those that were registered since
    // the last one.
    return NewCmdFromTables(GetPvDocCmdTables(), &doc, nID);
}

// ---- The configuration data's submenus ----------------------------------------------------------

namespace {
// One entry: a kind with its menu text, a separator (kind -1) or a submenu (kind -2 with its
// entries after it, ended by kind -3).
struct SMenuEntry {
    // The markers are negative so that they cannot collide with the numbers of real kinds, which
    // select the command ids when the menu is built.
    int kind;
    // Holds the text with its ~terms~ still unexpanded; null for separators and submenu ends,
    // which show none.
    LPCTSTR text;
};

void AppendRecordKindEntries(std::vector<SMenuEntry>& out, int base, LPCTSTR title, BOOL bAllRecordTypes)
{
    // Picks the kind number for one entry. For a single record kind it is the start of that kind's
    // block plus the offset: base 40 and offset 2 give 42. For the submenu of all record types it
    // is the group's own number, and base is not used.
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
    // Closes the submenu opened by the -2 above. The two must stay paired, because
    // BuildConfigDataMenu attaches a submenu only when it meets this mark.
    out.push_back({-3, nullptr});
}

const std::vector<SMenuEntry>& ConfigDataMenuLayout()
{
    // One layout serves both the import menu and the reset menu, which differ only in the ids
    // their entries get. It is put together once, so the record kinds known at the first call are
    // the ones that appear.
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
        // Each record kind's submenu, in the kinds' order of these menus (SRecordKindPlaces::nConfigMenu).
        const std::vector<const SRecordKind*> kinds = GetRecordKindsInPlaceOrder(&SRecordKindPlaces::nConfigMenu);
        // The block number is where the kind's own configuration kinds start, and the helper adds
        // its offsets to it. Each submenu takes the record kind's menu name as its title.
        for (const SRecordKind* pKind : kinds)
            AppendRecordKindEntries(e, GetConfigKindBlock(pKind->nRegNo), pKind->pszMenuName, FALSE);
        // The base of 0 is only a filler, as TRUE makes the helper use the group numbers.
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
    // The last handle is the menu being filled. The caller's menu stays at the bottom, so the
    // stack holds one handle more than there are titles waiting.
    std::vector<HMENU> stack{hMenu};
    std::vector<CString> titles;
    for (const SMenuEntry& e : ConfigDataMenuLayout()) {
        CMenu* pMenu = CMenu::FromHandle(stack.back());
        if (e.kind == -1)
            pMenu->AppendMenu(MF_SEPARATOR);
        else if (e.kind == -2) {
            // A submenu is opened by making it the one that receives entries; its title waits
            // until the submenu is complete. For "Advanced", the five entries that follow go into
            // the new popup and not into the caller's menu.
            stack.push_back(CreatePopupMenu());
            titles.push_back(ExpandTerms(e.text));
        } else if (e.kind == -3) {
            // The filled submenu is taken off first, so that the top of the stack is its parent
            // again and can receive it. Once attached it belongs to the parent and is destroyed
            // with it, so nothing here frees it.
            const HMENU hSub = stack.back();
            stack.pop_back();
            CMenu::FromHandle(stack.back())->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), titles.back());
            titles.pop_back();
        } else
            pMenu->AppendMenu(MF_STRING, bReset ? GetConfigResetCmdId(e.kind) : GetConfigImportCmdId(e.kind),
                              ExpandTerms(e.text));
    }
}

void BuildTextImportMenu(HMENU hMenu)
{
    // The kinds in the order of their keys.
    std::vector<const SRecordKind*> kinds;
    // Only kinds with an import command are collected, so the order below is worked out on exactly
    // the entries that will appear.
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->nImportTextCmd)
            kinds.push_back(pKind);
    // The kinds sort by their internal key and not by the text shown, so the menu keeps its order
    // when a term in the text is changed. The comparison counts letter case.
    std::sort(kinds.begin(), kinds.end(), [](const SRecordKind* a, const SRecordKind* b) {
        return a->pfnConfig().m_strKindKey < b->pfnConfig().m_strKindKey;
    });
    for (const SRecordKind* pKind : kinds)
        CMenu::FromHandle(hMenu)->AppendMenu(MF_STRING, pKind->nImportTextCmd,
                                             ExpandTerms(CString(pKind->pszMenuName) + "..."));
}

void BuildGotoMenu(HMENU hMenu)
{
    // A kind with no command of its own has no place in this menu. RegisterRecordKindGotoCmds
    // applies the same test, so the entries made here and the commands registered there match.
    for (const SRecordKind* pKind : GetRecordKindsInPlaceOrder(&SRecordKindPlaces::nGotoMenu))
        if (pKind->goTo.nCommand)
            CMenu::FromHandle(hMenu)->AppendMenu(MF_STRING, pKind->goTo.nCommand, ExpandTerms(pKind->goTo.pszMenuText));
}

void RegisterRecordKindGotoCmds()
{
    // Ties each kind's command to its register number; without this an entry of the Go To menu
    // would have an id that leads to no register.
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->goTo.nCommand)
            RegisterRegDocGotoCmd(pKind->goTo.nCommand, pKind->nRegNo);
}

void RegisterConfigDataPrompts()
{
    // Both are static because the table's rows hold bare pointers into these strings, so the
    // strings have to last as long as the registered table is used.
    static std::vector<CString> texts;
    static std::vector<AFX_STRING_RESOURCE> table;
    // A filled table shows that the prompts are registered already, so a second call changes
    // nothing.
    if (!table.empty())
        return;
    for (int k = 0; k < GetConfigKindCount(); ++k)
        for (UINT id : {GetConfigImportCmdId(k), GetConfigResetCmdId(k)})
            texts.push_back(GetConfigCmdPrompt(id));
    // The strings are all in place before the first pointer is taken, so no later growth of the
    // vector can disturb one. This loop visits the ids in the same order as the one above, which
    // lets a plain counter pair them: kind 0 takes texts 0 and 1, kind 1 takes texts 2 and 3. A
    // change to one loop's order must be made in both.
    size_t i = 0;
    for (int k = 0; k < GetConfigKindCount(); ++k)
        for (UINT id : {GetConfigImportCmdId(k), GetConfigResetCmdId(k)}) {
            table.push_back({id, texts[i].GetString(), static_cast<UINT>(texts[i].GetLength())});
            ++i;
        }
    AfxRegisterStringTable(table.data(), table.size());
}
