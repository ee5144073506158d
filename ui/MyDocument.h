// The document base of the program's documents: the class library's document with the
// program's own question before a changed document closes. A document that was changed
// extensively asks a second time when the user answers "No", in case that was a slip; a
// document may also save without asking at all (a preference of the breeding database). Saving
// never writes over the old file in place.
#pragma once

#include "platform/window/DocView.h"

// Set while an automatic save runs (the save-as prompt then says so).
extern BOOL AutomaticSaveFlag;
// A database that another part of the program wants opened once its own command is over (the
// application's command 34481 opens it); empty when none.
extern CString DeferredOpenPath;

class CMyDocument : public CDocument {
    DECLARE_DYNAMIC(CMyDocument)
public:
    // More than a few items changed since the last save; cleared with the modified flag.
    virtual BOOL HasExtensiveChanges() { return m_bExtensiveChanges; }
    virtual void SetExtensiveChanges(BOOL bExtensive) { m_bExtensiveChanges = bExtensive; }
    // TRUE: the document saves its changes on closing without asking.
    virtual BOOL SaveWithoutPrompt() { return FALSE; }

    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // Unmodified: TRUE. Otherwise asks "Save changes to <name>?" (or saves without asking):
    // Cancel keeps the document open, Yes saves (a failed save keeps it open), No closes; after
    // No with extensive changes a second question asks to confirm.
    BOOL SaveModified() override;
    // Writes the document into a new file beside the target and renames it over the target
    // only when all of it is written, so a failed save leaves the old file as it was.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

protected:
    // The name the questions use: the file's title, else the document's title, else
    // "Untitled".
    CString GetNameForPrompt() const;
    BOOL m_bExtensiveChanges = FALSE;
};
