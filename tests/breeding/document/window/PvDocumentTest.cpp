// The breeding database's document windows: the first-run questions worked as a user works
// them, the configuration import's questions, the commands' states and their prompts, and the
// configuration data's submenus.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Menu.h"
#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "registers/Reg.h"

#include "breeding/document/AncUserHighlight.h"
#include "breeding/document/ConfigKinds.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocDialogs.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {
// Chooses the radio button at the place and presses OK.
CDialogSteps::Step Choose(int place)
{
    // The step runs later, when the dialog is up, so the place is captured by value. Starting at
    // the first radio button it moves on one sibling window per count: Choose(0) clicks the first
    // button, Choose(3) the fourth. If the siblings run out, nothing is clicked and OK accepts the
    // choice the dialog came up with.
    return [place](CMyDialog& d) {
        CWnd* w = d.GetDlgItem(IDC_RADIO_QUESTION_FIRST);
        for (int i = 0; i < place && w; ++i)
            w = w->GetWindow(GW_HWNDNEXT);
        if (w)
            AfxSimulateClick(w->GetSafeHwnd());
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    };
}

// New, with the start question cancelled as a user would: an empty database (its auto-save
// note answered).
BOOL NewEmptyDatabase(CPvDocument& doc)
{
    // Both scripts have to exist before OnNewDocument runs its dialogs. As locals they end with
    // this function, so a caller's own scripts start fresh.
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
    CMessageBoxScript script;
    return doc.OnNewDocument();
}

// The file dialog of Save As answered with the path (until the hook is taken away).
void AnswerFileSave(const CString& path, int& asked)
{
    // The hook outlives this function. The path is therefore copied into it, but the counter is
    // held by reference and must live until the caller removes the hook.
    AfxSetDialogDriverHook([&asked, path](CDialogDriver& d) {
        // Other kinds of file dialog pass through unanswered and uncounted.
        if (d.GetKind() != CDialogDriver::FileSave)
            return;
        ++asked;
        d.SetFileName(path);
        d.Click(IDOK);
    });
}

BOOL IsEnabled(CPvDocument& doc, UINT nID)
{
    // The state is asked through the same command routing a menu uses, so no menu or tool bar has
    // to exist. The answer is whatever the update handler leaves in the state object.
    CCmdUIState state;
    state.m_nID = nID;
    doc.OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state.m_bEnabled;
}

TEST(PvDocumentTest, TheStartQuestionLeadsToSampleDataOrAnEmptyDatabase)
{
    // One document goes through all three starts, so a later start also has to replace what an
    // earlier one left, such as the sample data mark.
    CPvDocument doc;
    {
        // "By adding some sample data": no auto-save note afterwards.
        CDialogSteps steps;
        steps.Add(Choose(1));
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(steps.GetDoneCount(), 1u);
        EXPECT_TRUE(doc.GetPvDoc().m_bSampleData);
        EXPECT_TRUE(script.GetAsked().empty());
    }
    {
        // Cancel counts as an empty start: the auto-save note.
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_FALSE(doc.GetPvDoc().m_bSampleData);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        // Find returning 0 means that the text begins with the phrase, not merely that it contains
        // it.
        EXPECT_EQ(script.GetAsked()[0].text.Find("PLEASE NOTE:"), 0);
    }
    {
        // Import: the record kinds question; its Cancel asks the start question again.
        CDialogSteps steps;
        steps.Add(Choose(0));
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        // Third dialog: the start question again, now answered with its fourth choice, the empty
        // database. Three steps done and no extra dialog prove that the cancel led back exactly
        // once.
        steps.Add(Choose(3));
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(steps.GetDoneCount(), 3u);
        EXPECT_EQ(steps.GetExtraCount(), 0u);
    }
}

TEST(PvDocumentTest, TheConfigurationImportAsksHowAndWhichItemsWithCancelAll)
{
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) {
            CString text;
            d.GetDlgItemText(IDC_RADIO_QUESTION_MESSAGE, text);
            EXPECT_EQ(text, "Importing Text Styles from /tmp/other.cav");
            // Choose only builds a step, so it is called here at once with the open dialog.
            Choose(1)(d);
        });
        // The result is the place of the button counted from 0, so Choose(1) comes back as 1.
        EXPECT_EQ(AskConfigImportModeDlg("Importing Text Styles from /tmp/other.cav"), 1);
    }
    CStringArray names, chosen;
    names.Add("Heading");
    names.Add("Body");
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) {
            // The unchecked cast holds because ChooseConfigItemsDlg is what brings up this step's
            // dialog.
            auto& dlg = static_cast<CSelectImportConfigItemsDlg&>(d);
            // Sorted: "Body" first.
            dlg.GetList().SetSel(0, TRUE);
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        });
        EXPECT_EQ(ChooseConfigItemsDlg(names, chosen), CPvDocHost::itemsOk);
        EXPECT_EQ(chosen.GetSize(), 1);
        // "Heading" was added first but "Body" stands at row 0, so the chosen name has to come
        // from the sorted list and not from the same position in the names passed in.
        EXPECT_EQ(chosen[0], "Body");
    }
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_SELECT_IMPORT_CANCEL_ALL)); });
        EXPECT_EQ(ChooseConfigItemsDlg(names, chosen), CPvDocHost::itemsCancelAll);
    }
}

TEST(PvDocumentTest, TheConfigurationImportCommandReadsTheChosenDatabase)
{
    // Another database with a registering body of its own.
    const CString other = TempFolder("configimport") + "/other.cav";
    {
        CPvDocument doc;
        // OnCloseDocument deletes a document whose auto-delete flag is set. This one lives on the
        // stack, so the flag must be off before it is closed.
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(NewEmptyDatabase(doc));
        CRegDocConfigObjectMapMgr* pBodies = doc.GetPvDoc().GetPvList(pvlist_regbodies);
        ASSERT_NE(pBodies, nullptr);
        // Definitions and ids are separate maps keyed by the same name, so a new entry is put into
        // both.
        pBodies->m_definitions.SetAt("Cavy Club", "");
        pBodies->m_ids.SetAt("Cavy Club", 77);
        ASSERT_TRUE(doc.OnSaveDocument(other));
        doc.OnCloseDocument();
    }
    CPvDocument doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(NewEmptyDatabase(doc));
    CString title, okText;
    // The hook writes into title and okText by reference. They are checked after the command has
    // returned and the hook has been removed.
    AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() != CDialogDriver::FileOpen)
            return;
        title = d.GetTitle();
        okText = d.GetOkText();
        d.SetFileName(other);
        d.Click(IDOK);
    });
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        CString question;
        d.GetDlgItemText(IDC_RADIO_QUESTION_MESSAGE, question);
        EXPECT_EQ(question.Find("Importing Registering Bodies from "), 0) << question;
        Choose(0)(d);  // import all
    });
    CMessageBoxScript script;
    script.Answer(IDYES);  // the customisations are lost
    // The import command's id is worked out from the kind of configuration data, so the test
    // follows the program's own mapping instead of a fixed number.
    const UINT cmd = GetConfigImportCmdId(pvmm_regbodies);
    EXPECT_TRUE(IsEnabled(doc, cmd));
    doc.OnCmdMsg(cmd, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    AfxSetDialogDriverHook(nullptr);
    EXPECT_EQ(title, "Import Registering Bodies");
    EXPECT_EQ(okText, "Import");
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    CString definition;
    // The name was added to the other database alone, so finding it here shows that the import
    // read that file.
    EXPECT_TRUE(doc.GetPvDoc().GetPvList(pvlist_regbodies)->m_definitions.Lookup("Cavy Club", definition));
    EXPECT_TRUE(doc.IsModified());
    doc.OnCloseDocument();
}

TEST(PvDocumentTest, SaveOnAReadOnlyFileAsksForAnotherName)
{
    const CString folder = TempFolder("readonlysave");
    const CString path = folder + "/herd.cav";
    const CString elsewhere = folder + "/copy.cav";
    CWinApp app("Save As");  // asks for the name
    CPvDocument doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(NewEmptyDatabase(doc));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // The path is set by hand so that Save has a file to write to. FALSE keeps the temporary file
    // out of the recent files list.
    doc.SetPathName(path, FALSE);
    SetFileReadOnly(path, TRUE);
    // Marked as changed so that the cleared flag checked at the end can only come from the save
    // under the other name.
    doc.SetModifiedFlag(TRUE);
    int asked = 0;
    AnswerFileSave(elsewhere, asked);
    CMessageBoxScript script;
    doc.OnCmdMsg(ID_FILE_SAVE, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    AfxSetDialogDriverHook(nullptr);
    // A read-only file cannot be overwritten or deleted on Windows, so the attribute is taken off
    // again for whatever uses the folder next.
    SetFileReadOnly(path, FALSE);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(FileExists(elsewhere));
    // The document moves to the new name: from here on it belongs to the copy, not to the
    // read-only file.
    EXPECT_EQ(doc.GetPathName(), elsewhere);
    EXPECT_FALSE(doc.IsModified());
    doc.OnCloseDocument();
}

TEST(PvDocumentTest, SaveStoresTheFileAndSaveAsStoresItUnderTheNameChosen)
{
    const CString folder = TempFolder("saveas");
    const CString path = folder + "/herd.cav";
    const CString elsewhere = folder + "/herd two.cav";
    CWinApp app("Save As");
    CPvDocument doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(NewEmptyDatabase(doc));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.SetPathName(path, FALSE);
    auto fileSize = [](const CString& file) { return std::filesystem::file_size(file.GetString()); };
    const auto before = fileSize(path);
    // The longer text makes the saved file bigger, so comparing sizes is enough to show that Save
    // wrote it.
    doc.GetPvDoc().SetNamedString("Breeder", "A long enough name to make the file grow");
    doc.SetModifiedFlag(TRUE);
    CMessageBoxScript script;
    doc.OnCmdMsg(ID_FILE_SAVE, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    EXPECT_GT(fileSize(path), before);
    EXPECT_FALSE(doc.IsModified());

    int asked = 0;
    // Installed after the plain Save, so the count of 1 belongs to Save As alone.
    AnswerFileSave(elsewhere, asked);
    doc.SetModifiedFlag(TRUE);
    doc.OnCmdMsg(ID_FILE_SAVE_AS, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    AfxSetDialogDriverHook(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(FileExists(elsewhere));
    EXPECT_EQ(doc.GetPathName(), elsewhere);
    EXPECT_FALSE(doc.IsModified());
    doc.OnCloseDocument();
}

// A failed open leaves the window on the database that was open: its title and its file, which
// Save writes again without asking for a name.
TEST(PvDocumentTest, AfterAFailedOpenTheWindowKeepsItsDatabaseAndSaveWritesIt)
{
    const CString folder = TempFolder("failedopen");
    const CString path = folder + "/herd.cav";
    const CString bad = folder + "/notes.cav";
    // The extension is right but the content is five bytes of plain text, so the open has to fail
    // on what the file holds.
    WriteFileBytes(bad, {'N', 'o', 't', 'e', 's'});
    CWinApp app("Save As");
    CPvDocument doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(NewEmptyDatabase(doc));
    // One animal tells the old database from an empty one: the count of 1 checked after the failed
    // open means that the records are still there.
    AddTestAnimal(doc.GetPvDoc(), "Apricot");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.SetPathName(path, FALSE);
    const CString title = doc.GetTitle();
    const std::vector<BYTE> before = ReadFileBytes(path);
    {
        // This script ends with the block, so messages from the failed open stay apart from those
        // of the save below.
        CMessageBoxScript script;
        EXPECT_FALSE(doc.OnOpenDocument(bad));
    }
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), title);
    EXPECT_EQ(doc.GetPvDoc().GetReg(breg_animals)->GetEntCount(), 1);
    int asked = 0;
    AfxSetDialogDriverHook([&asked](CDialogDriver& d) {
        if (d.GetKind() != CDialogDriver::FileSave)
            return;
        ++asked;
        // A name dialog would be counted and then cancelled. The count matters because a cancelled
        // save would leave the file's bytes just as equal as a successful one.
        d.Click(IDCANCEL);
    });
    CMessageBoxScript script;
    doc.OnCmdMsg(ID_FILE_SAVE, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    AfxSetDialogDriverHook(nullptr);
    EXPECT_EQ(asked, 0);
    // The records have not changed since the first save, so the bytes must match. This holds only
    // while saving the same data twice gives the same file, so nothing that varies from save to
    // save may be written.
    EXPECT_EQ(ReadFileBytes(path), before);
    doc.OnCloseDocument();
}

TEST(PvDocumentTest, CommandsAreEnabledAsTheirDatabaseAllows)
{
    // This document is never passed to OnCloseDocument, so its auto-delete flag can stay as it is.
    CPvDocument doc;
    ASSERT_TRUE(NewEmptyDatabase(doc));
    // HTML forms exist for animals, not for accounts; the version 2 import never.
    EXPECT_TRUE(IsEnabled(doc, GetConfigImportCmdId(GetConfigKindBlock(breg_animals) + pvoff_htmlforms)));
    EXPECT_FALSE(IsEnabled(doc, GetConfigImportCmdId(GetConfigKindBlock(breg_accts) + pvoff_htmlforms)));
    // Import and reset ids are built from the same number: the block of the record kind plus the
    // offset of the sort of data within it.
    EXPECT_FALSE(IsEnabled(doc, GetConfigResetCmdId(GetConfigKindBlock(breg_accts) + pvoff_htmlformtemplates)));
    EXPECT_TRUE(IsEnabled(doc, GetConfigResetCmdId(pvmm_all)));
    EXPECT_FALSE(IsEnabled(doc, ID_PVDOC_IMPORT_ADB));
    EXPECT_TRUE(IsEnabled(doc, ID_PVDOC_IMPORT_GEDCOM));
    // No contact with an e-mail address, no current animal: disabled.
    EXPECT_FALSE(IsEnabled(doc, ID_PVDOC_EMAIL_ADDRESSES));
    EXPECT_FALSE(IsEnabled(doc, ID_PVDOC_WEBSITES_DROPDOWN));
    EXPECT_FALSE(IsEnabled(doc, ID_PVDOC_EXPORT_VELQUA));
    // Sending the version 2 import directly does nothing.
    CMessageBoxScript script;
    // TRUE means that the command found a handler, even though nothing is asked or done.
    EXPECT_TRUE(doc.OnCmdMsg(ID_PVDOC_IMPORT_ADB, static_cast<int>(CN_COMMAND), nullptr, nullptr));
    EXPECT_TRUE(script.GetAsked().empty());

    // The address formats with field formats switched off: the hint, and no list.
    {
        CPrefScope off("MaskFieldsEnabled", 0);
        doc.OnCmdMsg(ID_PVDOC_CONFIGURE_ADDRESS_FORMATS, static_cast<int>(CN_COMMAND), nullptr, nullptr);
        // The same script was still empty after the import command above, so this one message is
        // the hint.
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text.Find("Before you can "), 0);
    }
    // The prompts of the configuration data's commands.
    CString prompt;
    // The string table and GetConfigCmdPrompt must agree on a command's text, so that a prompt
    // loaded by id is the one built for that kind of data.
    ASSERT_TRUE(AfxLoadString(33016, prompt));
    EXPECT_EQ(prompt, GetConfigCmdPrompt(33016));
}

// The record views as far as the go-to commands see them.
class CGotoViews : public CPvDocViews {
public:
    int GetActiveRegNo() override { return m_nActive; }
    // Only notes the record kind asked for, so a test can read which view a command tried to show.
    void ActivateRegView(int nReg) override { m_nActive = nReg; }
    // Animals alone can have a current record here; the other kinds answer that there is none.
    int GetCurrentRecord(int nReg) override { return nReg == breg_animals ? m_nCurrentAnimal : ENTRY_NONE; }
    int m_nActive = breg_animals;
    int m_nCurrentAnimal = ENTRY_NONE;
};

TEST(PvDocumentTest, OneGoToCommandIsCheckedTheOneOfTheRecordKindShown)
{
    CPvDocument doc;
    CGotoViews views;
    // The views are set for the class, not for one document, and the pointer leads to a local. It
    // must be set back to null before the test ends. A fatal assertion added in between would skip
    // that and leave a dangling pointer for later tests.
    CPvDocument::SetRecordViews(&views);
    const UINT ids[] = {ID_PVDOC_GOTO_ANIMALS,  ID_PVDOC_GOTO_APPTS,        ID_PVDOC_GOTO_CONTACTS,
                        ID_PVDOC_GOTO_ACCTS,    ID_PVDOC_GOTO_JABRECS,      ID_PVDOC_GOTO_MATINGS,
                        ID_PVDOC_GOTO_SHOWINGS, ID_PVDOC_GOTO_TRIALMATINGS, ID_PVDOC_GOTO_VETRECS};
    // Collects every go-to command that shows a check mark. Comparing the whole list with a single
    // id proves both that the right one is checked and that no other is.
    auto checked = [&] {
        std::vector<UINT> on;
        for (UINT id : ids) {
            CCmdUIState state;
            state.m_nID = id;
            doc.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
            if (state.m_nCheck)
                on.push_back(id);
        }
        return on;
    };
    // Set directly the first time, so the check mark is shown to follow the views and not the last
    // command sent.
    views.m_nActive = breg_showings;
    EXPECT_EQ(checked(), std::vector<UINT>{ID_PVDOC_GOTO_SHOWINGS});
    doc.OnCmdMsg(ID_PVDOC_GOTO_ANIMALS, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    EXPECT_EQ(views.m_nActive, int(breg_animals));
    EXPECT_EQ(checked(), std::vector<UINT>{ID_PVDOC_GOTO_ANIMALS});
    // Every record kind is part of the program, so each can be gone to.
    for (UINT id : ids)
        EXPECT_TRUE(IsEnabled(doc, id)) << id;
    doc.OnCmdMsg(ID_PVDOC_GOTO_VETRECS, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    EXPECT_EQ(views.m_nActive, int(breg_vetrecs));
    CPvDocument::SetRecordViews(nullptr);
}

TEST(PvDocumentTest, ExportsNeedACurrentAnimalAndShowTheAnimalsFirst)
{
    CPvDocument doc;
    CGotoViews views;
    CPvDocument::SetRecordViews(&views);
    // For both exports the current animal goes from none to entry 3 while the document stays as it
    // is, so the change from disabled to enabled comes from what the views report.
    for (UINT id : {ID_PVDOC_EXPORT_VELQUA, ID_PVDOC_EXPORT_OPSX}) {
        views.m_nCurrentAnimal = ENTRY_NONE;
        EXPECT_FALSE(IsEnabled(doc, id));
        views.m_nCurrentAnimal = 3;
        EXPECT_TRUE(IsEnabled(doc, id));
        // Put on the contacts in each pass, because the pass before leaves the animals showing and
        // the switch would otherwise go unnoticed.
        views.m_nActive = breg_contacts;
        CMessageBoxScript script;
        doc.OnCmdMsg(id, static_cast<int>(CN_COMMAND), nullptr, nullptr);
        EXPECT_EQ(views.m_nActive, int(breg_animals));
        // The export's service is installed at start (the start checks it); without it nothing
        // tells of a missing part.
        EXPECT_TRUE(script.GetAsked().empty());
    }
    CPvDocument::SetRecordViews(nullptr);
}

TEST(PvDocumentTest, TheConfigurationDataSubmenusHoldEveryKindOnce)
{
    for (BOOL bReset : {FALSE, TRUE}) {
        CMenu menu;
        menu.CreatePopupMenu();
        BuildConfigDataMenu(menu, bReset);
        std::set<UINT> ids;
        // The walk calls itself for submenus, so it needs a named std::function: a lambda declared
        // with auto cannot refer to itself in its own body.
        std::function<void(CMenu*)> walk = [&](CMenu* m) {
            for (int i = 0; i < m->GetMenuItemCount(); ++i) {
                // A submenu is entered instead of being counted, and separators, whose id is 0,
                // are passed over. What remains are the commands themselves.
                if (CMenu* sub = m->GetSubMenu(i))
                    walk(sub);
                else if (m->GetMenuItemID(i) != 0) {
                    // insert reports false for an id already in the set, so a command listed
                    // twice, even in different submenus, fails here and its id is printed.
                    EXPECT_TRUE(ids.insert(m->GetMenuItemID(i)).second) << m->GetMenuItemID(i);
                }
            }
        };
        walk(&menu);
        // The import and the reset menu hold the same number of commands. Adding or removing a
        // kind of configuration data changes this count.
        EXPECT_EQ(ids.size(), 128u);
        // With equal counts, one id from each menu shows that bReset picked the right set: 33004
        // for import, 33055 for reset.
        EXPECT_TRUE(ids.count(bReset ? 33055 : 33004));
    }
}
TEST(PvDocumentTest, ANewDatabaseComesBackWholeAfterSaveCloseAndOpen)
{
    // The start question's answers: sample data, the analysis test data (its question about
    // the preferences answered Yes), an empty database.
    for (int start : {1, 2, 3}) {
        const CString path = TempFolder("roundtrip") + "/herd.cav";
        std::vector<int> counts;
        BOOL bSample = FALSE;
        {
            CPvDocument doc;
            doc.m_bAutoDelete = FALSE;
            CDialogSteps steps;
            steps.Add(Choose(start));
            CMessageBoxScript script;
            script.Answer(IDYES);
            ASSERT_TRUE(doc.OnNewDocument());
            CPvDoc& db = doc.GetPvDoc();
            bSample = db.m_bSampleData;
            // Places count from 0, so 1 and 2 are the sample and the analysis data, which both
            // carry the sample mark, and 3 is the empty start, which does not.
            EXPECT_EQ(bSample, start != 3);
            // One count per register, in register order, so a register number such as breg_animals
            // serves as the index here and in the comparison after reopening.
            for (int r = 0; r < db.GetRegCount(); ++r)
                counts.push_back(db.GetReg(r)->GetEntCount());
            if (start == 2) {
                EXPECT_EQ(counts[breg_animals], 20);
            }
            // The values from here on lie outside the record counts: a setting, a piece of the
            // accounts configuration and a highlight. Each is looked for again after the file is
            // opened.
            db.GetPvSettings().m_nLastReg = breg_contacts;
            db.m_acctConfig.m_strVATNumber = "GB 123";
            CObArray highlights;
            CPvRectAncUserHighlight h;
            h.m_strName = "Sires";
            h.m_nMethod = CPvRectAncUserHighlight::methodConditions;
            // One item holding one range gives the highlight two levels below its name. Both are
            // counted after reopening, so losing the nested parts would show even if the name came
            // back.
            auto* pItem = new CPvRectAncUserHighlightItem;
            pItem->AddRange(new CPvRectAncUserHighlightItemAncestryRange);
            h.AddItem(pItem);
            highlights.Add(&h);
            db.SetHighlights(highlights);
            ASSERT_TRUE(doc.OnSaveDocument(path));
            EXPECT_FALSE(doc.IsModified());
            doc.OnCloseDocument();
        }
        // A second document object reads the file, so nothing left in the first one's memory can
        // pass for saved data.
        CPvDocument doc;
        doc.m_bAutoDelete = FALSE;
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        CPvDoc& db = doc.GetPvDoc();
        for (int r = 0; r < db.GetRegCount(); ++r)
            EXPECT_EQ(db.GetReg(r)->GetEntCount(), counts[size_t(r)]) << start << " " << r;
        EXPECT_EQ(db.GetPvSettings().m_nLastReg, int(breg_contacts));
        EXPECT_EQ(db.m_acctConfig.m_strVATNumber, "GB 123");
        ASSERT_EQ(db.GetHighlightCount(), 1);
        EXPECT_EQ(db.GetHighlight(0)->m_strName, "Sires");
        ASSERT_EQ(db.GetHighlight(0)->GetItemCount(), 1);
        EXPECT_EQ(db.GetHighlight(0)->GetItem(0)->GetRangeCount(), 1);
        // Reading the file must not count as a change, or the user would be asked to save a
        // database just opened.
        EXPECT_FALSE(doc.IsModified());
        doc.OnCloseDocument();
    }
}

// A new user who just presses Enter at the start question gets an empty database, not the
// text import.
TEST(NewDatabaseStartTest, TheStartQuestionOffersAnEmptyDatabaseFirst)
{
    CDialogSteps steps;
    // Sends the OK command as pressing Enter does, without touching a radio button, so the answer
    // is the choice the dialog came up with.
    steps.Add([](CMyDialog& d) { d.SendMessage(WM_COMMAND, IDOK); });
    EXPECT_EQ(AskNewDatabaseStartDlg(), int(CPvDocHost::startEmpty));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
}

}  // namespace
