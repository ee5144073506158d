// The dialog of one label sheet type ("Label Sheet Type") and the installation of the
// printing's dialogs.
#pragma once

#include "ui/config/RegDocConfigObjectDlgs.h"

#include "print/LabelSheetType.h"

class CDataExchange;

// The dialog's object is its working copy; pDoc, the database whose type it is, when the
// caller knows it.
class CLabelSheetTypeDlg : public CRegDocConfigObjectDlg {
public:
    explicit CLabelSheetTypeDlg(CWnd* pParent = nullptr, CRegDoc* pDoc = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    CLabelSheetType m_type;  // the working copy
};

// Edits the type in the dialog under the caption; TRUE on OK (the type changed in place).
BOOL EditLabelSheetTypeInDialog(CLabelSheetType& type, CWnd* pParent, const CString& caption);

// Makes the dialogs the editors of label sheet types and printer/paper configurations, the
// windows of print jobs, and checks the printer configurations of the databases opened.
void InstallPrintWindows();
