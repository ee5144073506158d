/*
 * Lets the user edit the breed or title database on a separate copy, which replaces the one in use
 * only after a confirmed change. The public functions open a copy, run a modal window on it and
 * pass it to the matching Replace function. If the window was cancelled, or the copy's modified
 * flag is not set, they return FALSE and replace nothing. RunEntsWindow holds the set-up shared by
 * the breed and title entries windows.
 */
#include "breeding/window/LookupConfigure.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/Terms.h"

#include "breeding/BreedDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/window/LookupDocEntsDlg.h"
#include "breeding/window/LookupSelectorList.h"

namespace {
constexpr const char* kBreedsExplanationKey = "PromptConfigureBreeds";
// The words between tildes are terms for ExpandTerms, so keep the tildes in pairs when editing the
// text.
constexpr const char* kBreedsExplanation =
    "The ~breed~ data file contains a separate record for each 'standard' ~breed~. Each record specifies the values "
    "for all ~breed~-related fields for that ~breed~. The sole purpose of the ~breed~ data file is to simply store "
    "information about standard ~breeds~ so you can quickly select from it when you set up the ~breed~ for "
    "~aanimal~.\n\nThe Configure ~Breeds~ window shows a list of the standard ~breeds~ at the top. Beneath this is a "
    "box that displays the details of the currently selected ~breed~ in the list. To update any one of the standard "
    "~breeds~, simply select it in the list and then click the Update button. To add a new ~breed~, click the Add "
    "button.\n\nYou can also ~customise~ the lists of standard values for the ~breed~ fields - i.e. the lists that "
    "you see in the ~Breed~ tab of the ~Animal~ Details window when you click on the arrows beside the fields. To "
    "~customise~ these lists, click the Edit Field Lists button.\n\nFinally, please note that the list of ~breeds~ "
    "you see when you click the Select From Standard ~Breeds~ button in the ~Breed~ tab of the ~Animal~ Details "
    "window is not necessarily simply a list of all ~breeds~ in the ~breed~ data file. Its actually a list that you "
    "can ~customise~ separately - you can control:\n(a) which ~breeds~ are shown in this list;\n(b) the order in "
    "which they are listed; and\n(c) which fields are displayed in the list.\n\nTo ~customise~ this list, click the "
    "Advanced button and then select Configure Selector List.";

// Runs the entries window on the copy; TRUE when it ended with OK and the copy changed.
BOOL RunEntsWindow(CLookupDoc& copy, UINT nTemplate, CRegDoc* pBreedingDoc, CWnd* pParent, BOOL bEditable,
                   LPCTSTR pszExplanationKey, LPCTSTR pszExplanation)
{
    // The template number doubles as the help context, which the window passes on to its record
    // dialogs.
    CLookupDocEntsDlg dlg(nTemplate, nTemplate, pParent);
    // The document and register must be set before DoModal, because OnInitDialog fills the list
    // from them. The window only borrows the copy; the caller keeps it.
    dlg.m_pDoc = &copy;
    dlg.m_pReg = copy.GetLookupReg();
    dlg.m_pBreedingDoc = pBreedingDoc;
    dlg.m_bFieldListsAllowed = bEditable;
    dlg.m_bDefaultAllowed = bEditable;
    if (pszExplanationKey)
        dlg.SetExplanationPrompt(pszExplanationKey, ExpandTerms(pszExplanation));
    // OK without a change counts as no change, so the caller does not replace the database
    // needlessly.
    return dlg.DoModal() == IDOK && copy.IsModified();
}
}  // namespace

BOOL ConfigureBreedDataFile(CRegDoc* pBreedingDoc, CWnd* pParent, BOOL bShowExplanation)
{
    auto pCopy = OpenBreedDatabaseCopy();
    // A null key is what suppresses the explanation; the text passed along with it is then
    // ignored.
    if (!RunEntsWindow(*pCopy, IDD_LOOKUP_ENTS_BREEDS, pBreedingDoc, pParent, TRUE,
                       bShowExplanation ? kBreedsExplanationKey : nullptr, kBreedsExplanation))
        return FALSE;
    return ReplaceBreedDatabase(std::move(pCopy));
}

BOOL EditBreedDataFile(CRegDoc*, CWnd* pParent)
{
    auto pCopy = OpenBreedDatabaseCopy();
    // Here the selector list's sheet runs directly on the copy, without the entries window.
    if (RunLookupSelectorListSheet(*pCopy, pParent) != IDOK || !pCopy->IsModified())
        return FALSE;
    return ReplaceBreedDatabase(std::move(pCopy));
}

BOOL ConfigureTitleDataFile(CRegDoc* pBreedingDoc, CWnd* pParent)
{
    auto pCopy = OpenTitleDatabaseCopy();
    // FALSE switches off both the field lists button and the default entry commands for titles.
    if (!RunEntsWindow(*pCopy, IDD_LOOKUP_ENTS_TITLES, pBreedingDoc, pParent, FALSE, nullptr, nullptr))
        return FALSE;
    return ReplaceTitleDatabase(std::move(pCopy));
}
