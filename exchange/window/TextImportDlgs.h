// The windows of the text import: the step-through dialog that shows each import record beside
// the record it matches, the clash and range dialogs, and "Import Records From Text File". The
// import itself is the headless engine's (exchange/import/ImportRun.h); these windows answer its
// questions.
#pragma once

#include "ui/MyDialog.h"

#include "exchange/import/ImportQuestions.h"
#include "exchange/layouts/TextLayouts.h"

#include <functional>
#include <memory>
#include <vector>

class CImportContext;
class CImportInput;
class CImportReport;
class CRegDoc;
struct CImportRunOptions;

// "Importing": the record shown, its counts, and the six commands. The dialog ends with the
// step the user chose.
class CImportingDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportingDlg)

public:
    CImportingDlg(CImportEngine& engine, CWnd* pParent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CImportStep m_step;

protected:
    void OnAddAll();
    void OnAddRange();
    void OnSkip();
    void OnSkipAll();
    void OnEditField();
    void Fill();
    DECLARE_MESSAGE_MAP()

private:
    CImportEngine& m_engine;
};

// "Importing Clash": how a record that matches an existing one is taken.
class CImportClashDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportClashDlg)

public:
    CImportClashDlg(const CString& message, EImportResolve choice, BOOL bSameForAll, CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strMessage;
    EImportResolve m_choice;
    BOOL m_bSameForAll;

protected:
    void OnChoice();
    DECLARE_MESSAGE_MAP()

private:
    int m_nRadio = 4;
};

// "Import Record Range": from record (1 to 1048576) to record (0: to the end).
class CImportAddRangeDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportAddRangeDlg)

public:
    explicit CImportAddRangeDlg(CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nStart = 1;
    int m_nEnd = 0;
};

class CProgressWnd;

// Tests look at the import's progress window as a user would (and press its Cancel): called
// each time the window shows a record number, before it runs the pending messages.
using ImportProgressHook = std::function<void(CProgressWnd& progress, int nRecordNumber)>;
ImportProgressHook SetImportProgressHook(ImportProgressHook hook);

// The questions of an import asked in windows. An automatic run shows a progress window whose
// Cancel rolls the whole import back; it closes before any question is asked.
class CWindowImportQuestions : public CImportQuestions {
public:
    explicit CWindowImportQuestions(CWnd* pParent);
    ~CWindowImportQuestions() override;
    BOOL ContinueRun(int nRecordNumber) override;
    // The progress window while a run goes on, else null.
    CProgressWnd* GetProgress() const { return m_pProgress.get(); }
    void ShowMessage(const CString& text) override;
    std::optional<EImportResolve> AskClash(const CString& message, EImportResolve preset, BOOL& bSameForAll) override;
    EImportAnswer AskNearMatch(const CString& message) override;
    EImportAnswer AskAmbiguousLink(const CString& message) override;
    BOOL AskRememberLink() override;
    int SelectRecord(CReg& reg, CRegIndex& index, int nPreselect, int nExclude, const CString& caption,
                     const CString& message) override;
    int SelectAmong(CReg& reg, CRegIndex& index, const std::vector<int>& offered, const CString& caption,
                    const CString& message) override;
    int AskDecodeError(const CString& message, BOOL bRunning) override;
    EImportAnswer AskClearTags(const CString& message) override;
    BOOL AskAddAll(const CString& message) override;
    BOOL AskDisplayImportedColumns() override;
    CImportStep AskStep(CImportEngine& engine) override;

private:
    void EndProgress();
    CWnd* m_pParent;
    std::unique_ptr<CProgressWnd> m_pProgress;
};

// The lookups an import into the document completes its records from: those of a breeding
// database (titles, breeds, registering bodies), the title and breed databases for an import
// into a lookup database, or none for another document.
std::unique_ptr<CImportLookups> MakeImportLookups(CRegDoc& doc);

// What a kept import tells the user afterwards: its report (the text), the records it added and
// its notes with them; as a box of its own when the report holds warnings, else as the summary
// that the user may turn off.
void ShowKeptImportReport(const CImportReport& report, const CString& text);

// Reads the file to import; FALSE when it cannot be read or is too large for an import, said to
// the user in a message box.
BOOL LoadImportFile(CImportInput& input, const CString& fileName);

// The file step of an import dialog's OK: reads the file (a file that cannot be opened is said
// and the dialog stays), runs the import in the dialog's mode with its questions asked in
// windows, shows the report when something went wrong, and refreshes the views when the
// records were kept. TRUE when they were.
using FileImportRunner = std::function<BOOL(const CImportContext& context, const BYTE* pData, size_t nSize)>;
BOOL RunFileImportFromDialog(CWnd& dlg, CRegDoc& doc, const CString& fileName, int nMode, CString& lastReport,
                             const FileImportRunner& run);

// "Import Records From Text File" for one register of the document: the source, a saved import
// layout of the register, automatic or manual mode. The settings are kept per register in the
// document's settings.
class CNewImportTextFileDlg : public CMyDialog {
    DECLARE_DYNAMIC(CNewImportTextFileDlg)

public:
    CNewImportTextFileDlg(CRegDoc& doc, int nReg, CWnd* pParent);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CImportTextFileSettings m_settings;
    int m_nMode = 0;    // 0 automatic, 1 manual
    int m_nSource = 1;  // 0 clipboard, 1 file
    // What the last import did, for the caller and the tests.
    CString m_strLastReport;

protected:
    void OnSourceClicked();
    void OnBrowse();
    void OnOptions();
    // "...": the chosen layout in its dialog, or a new one when there is none to choose.
    void OnEditLayout();
    // "Import Layouts...": the register's list of import layouts, from the chosen one.
    void OnImportLayouts();
    DECLARE_MESSAGE_MAP()

private:
    // The register's import layouts in the combo, the name selected (the first without one).
    void FillLayouts(const CString& select);
    CString GetChosenLayout();

    CRegDoc& m_doc;
    int m_nReg;
    BOOL m_bInitialising = TRUE;
};

// Imports the file or clipboard text the settings name by the layout, asking in windows; shows
// what went wrong. TRUE when the import was kept.
BOOL ImportTextWithLayout(CRegDoc& doc, int nReg, const CImportTextFileSettings& settings,
                          const CImportTextFileLayout& layout, const CImportRunOptions& options, CWnd* pParent,
                          CString& strReport);

// Runs the import dialog for a register; TRUE when records were imported.
BOOL RunImportTextFileDlg(CRegDoc& doc, int nReg, CWnd* pParent);

// The list of a register's text import layouts, with the given layout selected (without one,
// the layout last imported by). A lookup database's register keeps its layouts in a plain list;
// they are edited through the import layouts' own manager, which knows the layout dialog, and
// kept when changed. TRUE when the list changed; pChosen receives the name the list was left at.
BOOL EditRegImportLayouts(CRegDoc& doc, int nReg, CWnd* pParent, const CString* pPreselect = nullptr,
                          CString* pChosen = nullptr);
// One import layout of the register in its dialog, or with an empty name a new one under a name
// the user gives; TRUE when the layouts changed, with the layout's name in made.
BOOL EditRegImportLayout(CRegDoc& doc, int nReg, const CString& name, CWnd* pParent, CString& made);

// "Import ~Animals~ From Text/CSV" (or contacts) while a new database is set up: the user picks
// a file and defines its columns, kept as the layout "Import Columns - " and the file's name;
// the records are then stepped through.
class CImportFromTextFileOnNewDatabaseDlg : public CMyDialog {
    DECLARE_DYNAMIC(CImportFromTextFileOnNewDatabaseDlg)

public:
    CImportFromTextFileOnNewDatabaseDlg(CRegDoc& doc, int nReg, CWnd* pParent);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // Takes a chosen file: the layout moves to the file's name (the picker's choice).
    void SetFile(const CString& path);
    CImportTextFileSettings m_settings;
    CString m_strLastReport;

protected:
    void OnSelectFile();
    void OnDefineColumns();
    void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    void ShowColumns();
    CRegDoc& m_doc;
    int m_nReg;
};
