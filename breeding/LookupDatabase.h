// The program-wide instance of each lookup database and how an edited copy replaces it: every
// change is made on a freshly opened copy, which is saved (a new file beside the old one, put in
// its place) and only then becomes the instance.
#pragma once

#include "breeding/LookupDoc.h"

#include <memory>
#include <vector>

// The instance of the database kind (null until it is opened).
template <class DOC> std::unique_ptr<DOC>& LookupDatabaseInstance()
{
    static std::unique_ptr<DOC> instance;
    return instance;
}

// Makes and opens (or initialises) the instance when there is none.
template <class DOC> void EnsureLookupDatabaseOpen()
{
    std::unique_ptr<DOC>& instance = LookupDatabaseInstance<DOC>();
    if (instance)
        return;
    instance = std::make_unique<DOC>();
    instance->OpenOrInitialise();
    instance->RebuildValueSets();
}

// A fresh instance of the database with its data file opened, or made when missing.
template <class DOC> std::unique_ptr<DOC> OpenLookupDatabaseCopy()
{
    auto pDoc = std::make_unique<DOC>();
    pDoc->OpenOrInitialise();
    return pDoc;
}

// Saves the copy to its data file and makes it the instance, with its value sets rebuilt. When
// the save fails (it has been reported) the copy is dropped and the instance and the file stay
// as they were.
template <class DOC> BOOL ReplaceLookupDatabase(std::unique_ptr<DOC> pCopy)
{
    if (!pCopy)
        return FALSE;
    const CString path = pCopy->GetDataFilePath();
    pCopy->SetPathName(path);
    if (!pCopy->OnSaveDocument(path))
        return FALSE;
    LookupDatabaseInstance<DOC>() = std::move(pCopy);
    LookupDatabaseInstance<DOC>()->RebuildValueSets();
    return TRUE;
}

// An entry with the name, the short name and the items' texts (only their field and text are
// used), added to a copy that then replaces the instance; FALSE when it could not be added or
// saved.
template <class DOC>
BOOL AddLookupDataFileEntry(EField nameField, LPCTSTR pszName, EField shortField, LPCTSTR pszShort, int n,
                            const LinkedFieldItem* pItems)
{
    auto pCopy = OpenLookupDatabaseCopy<DOC>();
    std::vector<LookupFieldText> pairs;
    pairs.push_back({nameField, pszName ? pszName : ""});
    pairs.push_back({shortField, pszShort ? pszShort : ""});
    for (int i = 0; i < n; ++i)
        pairs.push_back({pItems[i].m_field, *pItems[i].m_pText});
    return pCopy->AddEntWithTexts(static_cast<int>(pairs.size()), pairs.data()) &&
           ReplaceLookupDatabase(std::move(pCopy));
}
