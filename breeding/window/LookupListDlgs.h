// The list window of a breeding database's title highlight styles (the configurable objects'
// list dialog with the kind's help), and the Configure commands of the title highlight styles
// and the registering bodies (whose window is the breeding database's own).
#pragma once

#include "ui/config/RegDocConfigObjectDlgs.h"

class CRegDoc;

class CTitleHighLightsDlg : public CRegDocConfigObjectsDlg {
    DECLARE_DYNAMIC(CTitleHighLightsDlg)
public:
    CTitleHighLightsDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent);
};

// Makes the window the list of its kind.
void InstallLookupListWindows();

// "Configure/~AnimalTitle~ Highlight Styles..." and "Configure/Registering Bodies...": the
// database's list in its window; after OK every view is updated (hint 1). FALSE on Cancel or
// when the database keeps no such list.
BOOL ConfigureTitleHighLights(CRegDoc& doc);
BOOL ConfigureRegisteringBodies(CRegDoc& doc);
