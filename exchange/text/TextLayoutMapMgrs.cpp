/*
 * Adapts the general manager of a register's configuration objects to text layouts. The shared
 * base class replaces whatever owner a caller passes with m_pReg, and the constructors of the two
 * kinds supply the wording, callbacks and runtime class that the inherited list works with. For
 * exports, the record kind's configuration also decides which default names are protected from
 * editing or deletion.
 */
#include "exchange/text/TextLayoutMapMgrs.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextExportWriter.h"

// ---- CTextLayoutMapMgr ----------------------------------------------------------------------

BOOL CTextLayoutMapMgr::ShowListDialog(void*, CString* pSelectedName, const CString& preselect)
{
    return CRegConfigObjectMapMgr::ShowListDialog(m_pReg, pSelectedName, preselect);
}

BOOL CTextLayoutMapMgr::AddNew(const CString& name, CWnd* pParent, void*, LPARAM lUser)
{
    // The base class must be named here: an unqualified call with these arguments would reach this
    // override again and recurse without end.
    return CRegConfigObjectMapMgr::AddNew(name, pParent, m_pReg, lUser);
}

BOOL CTextLayoutMapMgr::EditByName(const CString& name, CWnd* pParent, void*, LPARAM lUser)
{
    return CRegConfigObjectMapMgr::EditByName(name, pParent, m_pReg, lUser);
}

BOOL CTextLayoutMapMgr::CheckNameOrAdd(const CString& name, CWnd* pParent, void*, LPARAM lUser)
{
    return CRegConfigObjectMapMgr::CheckNameOrAdd(name, pParent, m_pReg, lUser);
}

BOOL CTextLayoutMapMgr::ValidateName(CString& name, CDataExchange* pDX, int nIDC, void*, LPARAM lUser)
{
    return CRegConfigObjectMapMgr::ValidateName(name, pDX, nIDC, m_pReg, lUser);
}

// ---- CExportTextFileLayoutMapMgr ------------------------------------------------------------

CExportTextFileLayoutMapMgr::CExportTextFileLayoutMapMgr()
{
    m_strKindName = GetKindName();
    m_strPluralName = "Export Layouts";
    m_strNote = "An 'export layout' describes a file format for use when exporting to text files. You can "
                "control the format of the file and say what data is included.\r\n\r\nEach record type can "
                "have many text file export layouts associated with it.\r\n\r\nTo ~customise~ the text file "
                "export layouts, select 'Advanced' from the Configure menu, then select 'Text File Export "
                "Layouts'";
    // The function is a template argument, fixed at compile time, so GetKindName has to be static
    // and cannot read the manager's m_strKindName.
    CConfigObjectKindCallbacks<CExportTextFileLayout, &CExportTextFileLayoutMapMgr::GetKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CExportTextFileLayout);
    m_listOptions.strButtonNoun = "Layout";
}

const CString& CExportTextFileLayoutMapMgr::GetKindName()
{
    // Built on the first call, so the name is ready even if a manager is constructed during static
    // initialisation, and the returned reference outlives every manager.
    static const CString text("Export Layout");
    return text;
}

void CExportTextFileLayoutMapMgr::CreateDefaults(DWORD)
{
    // Without a register there is no list to fill, and the call does nothing.
    if (m_pReg)
        CreateDefaultExportLayouts(*m_pReg);
}

void CExportTextFileLayoutMapMgr::GetFixedNames(CStringArray& names) const
{
    CRegConfigObjectMapMgr::GetFixedNames(names);
    // Without a register or a configuration only the base class's names remain. Names are
    // appended, so the caller's array keeps what it held.
    if (const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr)
        for (const auto& d : pConfig->m_defaultExportLayouts)
            if (!d.m_bEditable)
                names.Add(d.m_strName);
}

void CExportTextFileLayoutMapMgr::GetUndeletableNames(CStringArray& names) const
{
    GetFixedNames(names);
    // Testing m_bEditable keeps a name from being added twice. A default that is not editable came
    // in through GetFixedNames, whatever its m_bDeletable says; one that is editable but not
    // deletable is added here; one that is both appears in neither list.
    if (const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr)
        for (const auto& d : pConfig->m_defaultExportLayouts)
            if (d.m_bEditable && !d.m_bDeletable)
                names.Add(d.m_strName);
}

// ---- CImportTextFileLayoutMapMgr ------------------------------------------------------------

CImportTextFileLayoutMapMgr::CImportTextFileLayoutMapMgr()
{
    m_strKindName = GetKindName();
    m_strPluralName = "Import Layouts";
    m_strNote = "A text file 'import layout' describes a format for the lines of a text file for importation "
                "into ~AppName~. You can control the format of the file and say what data is included.\r\n\r\n"
                "Each record type can have many text file import layouts associated with it.\r\n\r\nTo "
                "~customise~ the import layouts, select 'Advanced' from the Configure menu, then select 'Text "
                "File Import Layouts'.";
    // The callbacks are bound to the import layout class, and m_listOptions must name the same
    // class, or the list and the callbacks would deal with different kinds of object.
    CConfigObjectKindCallbacks<CImportTextFileLayout, &CImportTextFileLayoutMapMgr::GetKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CImportTextFileLayout);
    m_listOptions.strButtonNoun = "Layout";
}

const CString& CImportTextFileLayoutMapMgr::GetKindName()
{
    static const CString text("Import Layout");
    return text;
}
