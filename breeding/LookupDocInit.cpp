// Opening a lookup database, or making its data file from a standard set the first time.
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"

#include "foundation/MsgBox.h"
#include "foundation/PreviousVersionFiles.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "breeding/LookupChooser.h"
#include "breeding/LookupDoc.h"
#include "breeding/LookupStandardSet.h"

namespace {
// Bulk adds of more entries than this, or from sets larger than kLargeSet, show progress.
constexpr int kProgressAbove = 500;
constexpr int kLargeSet = 2000;
// Progress display styles: a plain bar, and one with the time left for long adds.
constexpr DWORD kProgressStyleShort = 8;
constexpr DWORD kProgressStyleLong = 92;
constexpr int kLongAdd = 1000;

// Asked when the user gives up choosing: TRUE to go on without entries.
BOOL ConfirmCancelSetup(const CLookupDoc& doc)
{
    return YesNoMsgDefaultNo(nullptr, 0,
                             "Are you sure you want to cancel the %s setup? It is normally better for these to be "
                             "~initialised~.\n\nTo continue without ~initialising~ the %s, click 'Yes'.\n\nTo go back "
                             "and set them up, click 'No'.",
                             doc.GetPluralName(), doc.GetPluralName());
}
}  // namespace

CLookupAddingScope::CLookupAddingScope(CLookupDoc& doc) : m_doc(doc)
{
    m_doc.SetAddingStandardEnts(TRUE);
}

CLookupAddingScope::~CLookupAddingScope()
{
    m_doc.SetAddingStandardEnts(FALSE);
}

CLookupStandardSet* CLookupDoc::ChooseStandardSet()
{
    if (m_standardSets.empty())
        return nullptr;
    if (m_standardSets.size() == 1)
        return m_standardSets[0];
    CStringArray names;
    for (CLookupStandardSet* pSet : m_standardSets)
        names.Add(pSet->GetName());
    CString caption;
    caption.Format("Standard %s", m_strPluralTitle.GetString());
    const int choice = GetLookupChooser().ChooseOne(caption, names);
    return choice >= 0 && choice < names.GetSize() ? FindStandardSet(names[choice]) : nullptr;
}

BOOL CLookupDoc::DecodeStandardSet(CLookupStandardSet& set)
{
    CString error;
    if (set.Decode(*m_pSchema, &error))
        return TRUE;
    WarningMsg(nullptr, 0, "The standard %s cannot be read: %s", m_strPlural, error);
    return FALSE;
}

BOOL CLookupDoc::AddStandardEnts(CLookupStandardSet& set, const CStringArray& optionNames, LPCTSTR pszProgressTitle)
{
    set.BuildOptions();
    const int n = set.CountEntsInOptions(optionNames);
    std::unique_ptr<CProgressDisplay> progress;
    if (n > kProgressAbove || set.GetEntCount() > kLargeSet)
        progress = NewProgressDisplay();
    if (progress)
        progress->Start(nullptr, 0, pszProgressTitle, n <= kLongAdd ? kProgressStyleShort : kProgressStyleLong);
    SetAddProgress(progress.get(), n);
    BOOL bAdded = FALSE;
    {
        CLookupAddingScope adding(*this);
        CRegDocBatch batch(this, changes_bulk);
        bAdded = set.AddEntsToDoc(*this, optionNames);
        batch.End(bAdded ? changes_commit : changes_rollback);
    }
    SetAddProgress(nullptr, 0);
    if (bAdded)
        SetModifiedFlag(TRUE);
    return bAdded;
}

void CLookupDoc::OpenOrInitialise()
{
    DeleteContents();
    // A data folder of a new major version starts with the previous version's file.
    if (!PathExists(m_strDataFilePath))
        ImportFileFromPreviousVersion(m_strDataFilePath, GetProgramFolder());
    if (PathExists(m_strDataFilePath)) {
        // A file that does not open (it was reported, also what the name is when it is no
        // ordinary file) leaves an empty database that still has its indexes; it is saved over
        // the file only when the user changes it.
        if (!OnOpenDocument(m_strDataFilePath)) {
            UpdateAllRegs();
            NotifyEntKinds();
        }
        SetModifiedFlag(FALSE);
        return;
    }

    UpdateAllRegs();
    NotifyEntKinds();
    CLookupStandardSet* pSet = nullptr;
    for (;;) {
        pSet = ChooseStandardSet();
        if (pSet)
            break;
        if (ConfirmCancelSetup(*this)) {
            SetModifiedFlag(FALSE);
            return;
        }
    }
    // A set that cannot be read leaves the database empty and unsaved: the next start tries
    // again.
    if (!DecodeStandardSet(*pSet)) {
        SetModifiedFlag(FALSE);
        return;
    }
    m_strStandardSetName = pSet->GetName();
    CStringArray options;
    for (;;) {
        pSet->ChooseOptions(options, *this);
        if (options.GetSize() > 0)
            break;
        if (ConfirmCancelSetup(*this)) {
            AfterInitialise();
            SetModifiedFlag(FALSE);
            return;
        }
    }

    const CString title = ExpandTerms("~Initialising~ ") + m_strSingularTitle +
                          " Data File - This is a one time only operation - please wait";
    const BOOL bAdded = AddStandardEnts(*pSet, options, title);
    // The selector list is made again from the kind's defaults rather than kept entry by entry.
    m_pReg->RemoveIndex("", FALSE, TRUE);
    NotifyEntKinds();
    if (bAdded)
        OnSaveDocument(m_strDataFilePath);
    AfterInitialise();
    SetModifiedFlag(FALSE);
}
