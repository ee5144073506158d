// The sweep's makers for the toolkit's lists and settings, the record pickers and index windows, the configuration objects and the population analyses' display windows.
#include "DialogMakers.h"

std::vector<SDialogMaker> ToolkitDialogMakers()
{
    return {};
}

std::vector<SDialogException> ToolkitDialogExceptions()
{
    return {
        {"CDiscoverControlMetricsDlg",
         "a hidden window the toolkit makes once at start to measure its controls; it is never shown"},
        {"CDynDataDlg", "made by its caller with (CWnd* pParent = nullptr); no maker yet"},
        {"CEntNoSelectDlg", "made by its caller with (UINT nIDTemplate = 0, CWnd* pParent = nullptr); no maker yet"},
        {"CEntsDlg",
         "made by its caller with (UINT nIDTemplate, CWnd* pParent, CReg* pReg, CRegIndex* pIndex); no maker yet"},
        {"CEntsWithTempIndexDlg",
         "made by its caller with (UINT nIDTemplate, CWnd* pParent, CReg* pReg); no maker yet"},
        {"CListDlg", "made by its caller with (UINT nIDTemplate, CWnd* pParent = nullptr); no maker yet"},
        {"CPopDisplayDlg", "made by its caller with (UINT nTemplate, BOOL bWithDetails, LPCTSTR stateKey, LPCTSTR "
                           "placementKey, CWnd* pParent); no maker yet"},
        {"CPopDisplayMatrixDlg", "made by its caller with (UINT nTemplate, LPCTSTR stateKey, LPCTSTR placementKey, "
                                 "CPopDisplayMatrixGizmo& gizmo, CWnd* pParent); no maker yet"},
        {"CPopDisplayMatrixDlg_Asymmetric", "made by its caller with (LPCTSTR stateKey, LPCTSTR placementKey, "
                                            "CPopDisplayMatrixGizmo_Asymmetric& gizmo, CWnd* "
                                            "pParent = nullptr); no maker yet"},
        {"CPopDisplayMatrixDlg_Symmetric", "made by its caller with (LPCTSTR stateKey, LPCTSTR placementKey, "
                                           "CPopDisplayMatrixGizmo_Symmetric& gizmo, CWnd* "
                                           "pParent = nullptr); no maker yet"},
        {"CPopDisplayVectorDlg", "made by its caller with (BOOL bWithDetails, LPCTSTR stateKey, LPCTSTR placementKey, "
                                 "CPopDisplayVectorGizmo& gizmo, CWnd* pParent = nullptr); no maker yet"},
        {"CPopPairingsAnalysisParentFilterDataDlg",
         "made by its caller with (UINT nIDTemplate, CReg* pReg, CWnd* pParent); no maker yet"},
        {"CRegDocConfigObjectDlg", "made by its caller with (CRegDoc* pDoc, UINT nIDTemplate, CConfigObject* pObject, "
                                   "CWnd* pParent = nullptr); no maker yet"},
        {"CRegIndexDlg",
         "made by its caller with (UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nRow = -1); no maker yet"},
        {"CSettingsDlg", "made by its caller with (UINT nIDTemplate, CWnd* pParent = nullptr); no maker yet"},
    };
}
