// The list windows of a breeding database's title highlight styles and registering bodies
// (the configurable objects' list dialog with the kinds' templates and help), and the
// Configure commands that open them.
#pragma once

#include "ui/config/RegDocConfigObjectDlgs.h"

class CRegDoc;

class CTitleHighLightsDlg : public CRegDocConfigObjectsDlg {
    DECLARE_DYNAMIC(CTitleHighLightsDlg)
public:
    CTitleHighLightsDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent);
};

class CRegisteringBodiesDlg : public CRegDocConfigObjectsDlg {
    DECLARE_DYNAMIC(CRegisteringBodiesDlg)
public:
    CRegisteringBodiesDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent);
};

// Makes the two windows the lists of their kinds.
void InstallLookupListWindows();

// "Configure/~AnimalTitle~ Highlight Styles..." and "Configure/Registering Bodies...": the
// database's list in its window; after OK every view is updated (hint 1). FALSE on Cancel or
// when the database keeps no such list.
BOOL ConfigureTitleHighLights(CRegDoc& doc);
BOOL ConfigureRegisteringBodies(CRegDoc& doc);
