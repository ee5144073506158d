/*
 * Offers the standard gene configurations found in one folder and puts the chosen one in place of
 * the configuration in use. DoModal loads the files first and fills parallel arrays, so the dialog
 * opens only when there is something to choose; with nothing to offer, or a single file outside
 * the genetics dialog, it ends without a window. Otherwise OnInitDialog fills the list, and a row
 * number in it is the index into those arrays for OnSelectionChanged and OnOK. Both the windowless
 * path and OnOK end in InstallStandardConfiguration, which asks before overwriting, replaces the
 * file, reloads the configuration and shows the notes.
 */
#include "genetics/window/GeneticsTemplateDlg.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/window/Controls.h"

#include "resources/genetics/ids/GeneticsDialogs.h"

#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/UserFeedback.h"

#include "ui/print/TextPrintDlg.h"

#include "genetics/GeneConfigFiles.h"
#include "genetics/GeneConfigLoader.h"

namespace {
// Posted at the end of the initialisation: the load errors are shown once the list is up.
constexpr UINT WM_GENETICS_TEMPLATE_ERRORS = 1053;
}  // namespace

IMPLEMENT_DYNAMIC(CGeneticsTemplateDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CGeneticsTemplateDlg, CMyDialog)
    ON_LBN_SELCHANGE(IDC_GENETICS_TEMPLATE_LIST, &CGeneticsTemplateDlg::OnSelectionChanged)
    ON_LBN_DBLCLK(IDC_GENETICS_TEMPLATE_LIST, &CGeneticsTemplateDlg::OnOK)
    ON_MESSAGE(WM_GENETICS_TEMPLATE_ERRORS, &CGeneticsTemplateDlg::OnShowErrors)
END_MESSAGE_MAP()

CGeneticsTemplateDlg::CGeneticsTemplateDlg(CRegDoc* pDoc, CWnd* pParent)
    : CMyDialog(IDD_GENETICS_TEMPLATE, pParent), m_strFolder(GetStandardGeneConfigurationsFolder()), m_pDoc(pDoc)
{}

INT_PTR CGeneticsTemplateDlg::DoModal()
{
    // The folder is scanned every time: what loads is offered, what fails is reported.
    CStringArray names;
    ListStandardGeneConfigurationFiles(m_strFolder, names);
    {
        // The inner block limits the wait cursor to the loading, so it is gone before a message
        // box or the dialog appears.
        CWaitCursorScope wait;
        for (int i = 0; i < names.GetSize(); ++i) {
            CStandardGeneConfiguration c;
            const CString error = LoadStandardGeneConfiguration(m_strFolder, names[i], c);
            if (!error.IsEmpty()) {
                m_errors.Add(error);
                continue;
            }
            // The four arrays grow together and only for files that loaded, so one index describes
            // the same configuration in each of them.
            m_fileNames.Add(c.fileName);
            m_descriptions.Add(c.description);
            m_notes.Add(c.notes);
            m_versions.Add(c.version);
        }
    }
    // Nothing loaded: the reasons are shown only when the user came from the genetics dialog; any
    // other caller just gets kEndedByItself.
    if (m_fileNames.GetSize() == 0) {
        if (m_bFromGeneticsDialog) {
            for (int i = 0; i < m_errors.GetSize(); ++i)
                WarningMsg(nullptr, 0, "%s", m_errors[i]);
            WarningMsg(nullptr, 0, "Cannot find any standard gene configurations.");
        }
        return kEndedByItself;
    }
    // A single candidate is announced and installed without a list. The result of the installation
    // is not passed on: kEndedByItself comes back even if the user declines the overwrite
    // question.
    if (m_fileNames.GetSize() == 1 && !m_bFromGeneticsDialog) {
        CString description = m_descriptions[0];
        TrimString(description);
        // The description continues a sentence, so a leading capital A to Z is lowered: "Standard
        // set" is announced as "standard set". Other first characters stay as they are.
        if (!description.IsEmpty() && description[0] >= 'A' && description[0] <= 'Z')
            description.SetAt(0, static_cast<char>(description[0] - 'A' + 'a'));
        CString message;
        message.Format("The gene configuration is about to be set to %s", description.GetString());
        // The message box ends the sentence itself; the blank after its full stop is not shown.
        CString sentence = MakeSentence(message);
        sentence.TrimRight();
        InfoMsg(nullptr, "%s", sentence);
        InstallStandardConfiguration(m_fileNames[0], m_notes[0]);
        return kEndedByItself;
    }
    return CMyDialog::DoModal();
}

BOOL CGeneticsTemplateDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    ExpandWindowTerms(this);
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_GENETICS_TEMPLATE_LIST));
    // While the count is above zero OnSelectionChanged returns at once; it is called once by hand
    // when the list is complete.
    ++m_nBusy;
    // Four characters, a dot and a three-letter extension, are cut from each name for display. The
    // list box must keep the order of insertion, because its row number is used as the array
    // index.
    for (int i = 0; i < m_fileNames.GetSize(); ++i)
        pList->AddString(m_fileNames[i].Left(m_fileNames[i].GetLength() - 4));
    pList->SetCurSel(0);
    --m_nBusy;
    OnSelectionChanged();
    pList->SetFocus();
    PostMessage(WM_GENETICS_TEMPLATE_ERRORS);
    // FALSE tells the dialog manager that the focus has already been set, so it leaves it on the
    // list.
    return FALSE;
}

void CGeneticsTemplateDlg::OnSelectionChanged()
{
    if (m_nBusy)
        return;
    const int i = static_cast<CListBox*>(GetDlgItem(IDC_GENETICS_TEMPLATE_LIST))->GetCurSel();
    // GetCurSel gives -1 when no row is selected; the texts on display then stay unchanged.
    if (i < 0 || i >= m_fileNames.GetSize())
        return;
    SetDlgItemText(IDC_GENETICS_TEMPLATE_DESCRIPTION, MakeSentence(m_descriptions[i]));
    SetDlgItemText(IDC_GENETICS_TEMPLATE_VERSION, m_versions[i]);
}

LRESULT CGeneticsTemplateDlg::OnShowErrors(WPARAM, LPARAM)
{
    if (m_bFromGeneticsDialog)
        for (int i = 0; i < m_errors.GetSize(); ++i)
            WarningMsg(nullptr, 0, "%s", m_errors[i]);
    return 0;
}

// Also reached by a double click on the list. The dialog closes only after a completed
// installation, so a declined question or a failed copy leaves the list open for another choice.
void CGeneticsTemplateDlg::OnOK()
{
    const int i = static_cast<CListBox*>(GetDlgItem(IDC_GENETICS_TEMPLATE_LIST))->GetCurSel();
    if (i < 0 || i >= m_fileNames.GetSize())
        return;
    if (InstallStandardConfiguration(m_fileNames[i], m_notes[i]))
        EndDialog(IDOK);
}

// Returns TRUE only when the file was replaced. Before the question is answered with yes, nothing
// on disk is touched. It also works without an open dialog window, as DoModal uses it for a single
// candidate.
BOOL CGeneticsTemplateDlg::InstallStandardConfiguration(const CString& fileName, const CString& notes)
{
    const CString source = AppendPath(m_strFolder, fileName);
    if (!FileExists(source)) {
        WarningMsg(nullptr, 0, "Cannot access file %s", source);
        return FALSE;
    }
    // Looked at directly: asking the loader for its file would install the cavy configuration
    // first when there is none.
    const CString text = AppendPath(GetDataFolder(), GENETICS_TEXT_FILE);
    const CString gen = AppendPath(GetDataFolder(), GENETICS_ENCIPHERED_FILE);
    // The text file is looked for first, so with both files present the text wording applies, with
    // its warning about lost changes and No as the default answer. With neither file the kind is 0
    // and no question is asked.
    const int inUseKind = FileExists(text) ? FILEKIND_TEXT : FileExists(gen) ? FILEKIND_GENETICS : 0;
    if (inUseKind) {
        CString question = "The existing gene configuration is about to be overwritten.";
        if (inUseKind == FILEKIND_TEXT)
            question +=
                " If you have ~customised~ this configuration in any way, you will lose those ~customisations~.";
        question += "\n\nAre you sure you want to continue?";
        const BOOL yes = inUseKind == FILEKIND_TEXT ? YesNoMsgDefaultNo(nullptr, 0, "%s", question)
                                                    : YesNoMsg(nullptr, 0, "%s", question);
        if (!yes)
            return FALSE;
    }
    // The file in use is replaced by a rename only when the copy is whole; an enciphered
    // configuration also takes the place of a text one, which would otherwise be read first.
    const int kind = CompareNoCase(GetPathExtension(fileName), "gen") == 0 ? FILEKIND_GENETICS : FILEKIND_TEXT;
    CString error;
    const BOOL copied = ReplaceGeneConfigurationFile(source, kind, kind == FILEKIND_GENETICS, error);
    // The reload runs whether or not the copy succeeded, and before the failure is reported.
    ReloadGeneConfiguration(TRUE, TRUE);
    if (!copied) {
        WarningMsg(nullptr, 0, "%s", error);
        return FALSE;
    }
    CString title = fileName;
    // The title ends at the first dot, unlike the list entries, which lose only their last four
    // characters: "a.b.gen" is listed as "a.b" but titled "a".
    if (title.Find('.') >= 0)
        title = title.Left(title.Find('.'));
    // When DoModal installs the single candidate, this dialog has no window yet, so the notes
    // window takes the parent given to the constructor instead.
    CTextPrintDlg notesDlg(m_pDoc, 0, GetSafeHwnd() ? this : m_pParentWnd);
    notesDlg.SetCaptionF("Gene Configuration Notes - %s", title);
    notesDlg.SetCaptionText(CString("Gene Configuration Notes - ") + title);
    notesDlg.SetTextString(title);
    notesDlg.SetText(ConvertLFToCRLF(notes));
    notesDlg.DoModal();
    return TRUE;
}
