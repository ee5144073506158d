// The program-wide instance of a lookup database and how an edited copy replaces it.
#pragma once

#include "breeding/LookupDoc.h"

#include <memory>

// Saves the copy to its data file (the save writes a new file beside the old one and renames
// it into place, so the file is whole before and after) and makes it the instance, with its
// value sets rebuilt. When the save fails (it has been reported) the copy is dropped and the
// instance and the file stay as they were.
template <class DOC> BOOL SwapInLookupDatabase(std::unique_ptr<DOC>& instance, std::unique_ptr<DOC> pCopy)
{
    if (!pCopy)
        return FALSE;
    const CString path = pCopy->GetDataFilePath();
    pCopy->SetPathName(path);
    if (!pCopy->OnSaveDocument(path))
        return FALSE;
    instance = std::move(pCopy);
    instance->RebuildValueSets();
    return TRUE;
}

// A fresh instance of the database with its data file opened, or made when missing.
template <class DOC> std::unique_ptr<DOC> OpenLookupDatabaseCopy()
{
    auto pDoc = std::make_unique<DOC>();
    pDoc->OpenOrInitialise();
    return pDoc;
}
