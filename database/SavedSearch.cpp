#include "database/SavedSearch.h"

#include "platform/base/Archive.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/PromptException.h"

#include "fields/FieldArray.h"

void CSavedSearch::Reset()
{
    m_strName.Empty();
    m_matchData.RemoveAll();
    m_matchData.m_nMode = 0;
    m_compareData.RemoveAll();
    m_columns.RemoveAll();
}

void CSavedSearch::CopyFrom(const CSavedSearch& other)
{
    if (&other == this)
        return;
    m_strName = other.m_strName;
    m_matchData.CopyFrom(other.m_matchData);
    m_compareData.CopyFrom(other.m_compareData);
    m_columns.Copy(other.m_columns);
}

BOOL CSavedSearch::IsEqual(const CCloneableObject& other) const
{
    const CSavedSearch* p = dynamic_cast<const CSavedSearch*>(&other);
    return p && p->m_strName == m_strName && p->m_matchData.IsEqual(m_matchData) &&
           p->m_compareData.IsEqual(m_compareData) && p->m_columns.IsEqual(m_columns);
}

void CSavedSearch::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(1) << m_strName;
        m_matchData.Serialize(ar);
        m_compareData.Serialize(ar);
        m_columns.SerializeItems(ar);
        return;
    }
    Reset();
    try {
        WORD version = 0;
        ar >> version;
        if (version > 1)
            ThrowPromptException(IDS_LOADERR_SAVED_SEARCH_FORMAT, 1);
        ar >> m_strName;
        m_matchData.Serialize(ar);
        m_compareData.Serialize(ar);
        if (version == 1) {
            m_columns.SerializeItems(ar);
        } else {
            CFieldArray fields;
            fields.Serialize(ar);
            m_columns.SetFromFieldArray(fields);
        }
    } catch (...) {
        Reset();
        throw;
    }
}
