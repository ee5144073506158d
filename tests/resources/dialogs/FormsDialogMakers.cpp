// The sweep's makers for the forms, reports and printing windows: form templates, their boxes and gizmos, field comparison and match data, output fields, index columns, styles and the print and save dialogs.
#include "DialogMakers.h"

std::vector<SDialogMaker> FormsDialogMakers()
{
    return {};
}

std::vector<SDialogException> FormsDialogExceptions()
{
    return {
        {"CAdornedOutputFieldDlg",
         "made by its caller with (CAdornedOutputField& field, CReg& reg, CWnd* pParent, UINT "
         "nIDTemplate = 0); no maker yet"},
        {"CBoxSheet", "made by its caller with (CWnd* pParent, CReg* pReg, int nUser, const CStringArray& names, const "
                      "CDWordArray& ids); no maker yet"},
        {"CCalligraphicTextBrowserDlg", "made by its caller with (UINT nIDTemplate, LPCTSTR placementName, "
                                        "CDecorativeTextCatalogue& catalogue, CWnd* pParent = nullptr); no maker yet"},
        {"CChooseFormTemplateDlg",
         "made by its caller with (CReg& reg, int nFormType, BOOL bForForm, CWnd* pParent = nullptr); no maker yet"},
        {"CCircAncBoxCustomGenDlg",
         "made by its caller with (CWnd* pParent = nullptr, CRegDoc* pDoc = nullptr); no maker yet"},
        {"CDocFormChooserPrintDlg",
         "made by its caller with (CReg* pReg, CWnd* pParent, const CString& formName, int nEntry); no maker yet"},
        {"CDocFormPrintDlg", "made by its caller with (UINT nIDTemplate, CReg* pReg, CWnd* pParent, const CString& "
                             "formName, const CString& "
                             "definition, CRegIndex* pIndex, int nEntry, int nRequest); no maker yet"},
        {"CDocFormPropertiesBaseDlg", "made by its caller with (CReg* pReg, CWnd* pParent, BOOL bForForm, UINT "
                                      "nIDTemplate, LPCTSTR title); no maker yet"},
        {"CDocFormSaveDlg", "made by its caller with (UINT nIDTemplate, CReg* pReg, CWnd* pParent, const CString& "
                            "formName, const CString& "
                            "definition, CRegIndex* pIndex, int nEntry, int nRequest); no maker yet"},
        {"CDocFormTemplateSheet", "made by its caller with (LPCTSTR caption, CWnd* pParent = nullptr); no maker yet"},
        {"CFieldCompareDataDlg", "made by its caller with (CWnd* pParent, CReg* pReg, EField field, CFieldCompareData* "
                                 "pData = nullptr, UINT nTemplateId = 0); no maker yet"},
        {"CFieldMatchDataDlg",
         "made by its caller with (CWnd* pParent, CReg* pReg, CFieldMatchDataEditor* pEditor); no maker yet"},
        {"CFormPrintDlg",
         "made by its caller with (UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nSelected, int "
         "nRequest, const CString& formName, const CString& formDefinition); no maker yet"},
        {"CGensTextFormTemplateDlg", "made by its caller with (CReg* pReg, CGensTextFormTemplate& tmpl, const CString& "
                                     "layout, int nStyle, BOOL bForForm, CWnd* pParent = nullptr); no maker yet"},
        {"CGizmoBoxItemDlg", "made by its caller with (CWnd* pParent); no maker yet"},
        {"CGizmoBoxItemsCommonDataDlg", "made by its caller with (CWnd* pParent); no maker yet"},
        {"CMyPropertySheetControl", "a base made only through the classes built on it; none of them is swept yet"},
        {"CRefFieldCompareDataDlg",
         "made by its caller with (CWnd* pParent, CReg* pReg, CRefFieldCompareData& data); no maker yet"},
        {"CRegIndexColItemDlg",
         "made by its caller with (CReg* pReg, CRegIndexColItem& item, CWnd* pParent = nullptr); no maker yet"},
        {"CReportLayoutOutputFieldDlg", "made by its caller with (CAdornedOutputField& field, CReg& reg, CWnd* "
                                        "pParent, BOOL bGrouping); no maker yet"},
        {"CStyleConfigSheet",
         "made by its caller with (CWnd* pParent, const CStyleSpec& spec, CStyleConfigInfo& info, int nOutputKind, "
         "BOOL "
         "bAllowPositions, CRegDoc* pDoc = nullptr, LPCTSTR caption = \"Configure Details\"); no maker yet"},
        {"CTextFormPrintDlg",
         "made by its caller with (CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int "
         "nRequest, const CString& formName, const CString& formText); no maker yet"},
        {"CTextFormTemplateSheet",
         "made by its caller with (CFormTemplate& tmpl, BOOL bForForm, CWnd* pParent = nullptr); no maker yet"},
    };
}
