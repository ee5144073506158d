// The sweep's makers for the record kinds' own windows (trades, litter mates, breeds and titles, show classes), the genetics windows and the import and export windows.
#include "DialogMakers.h"

std::vector<SDialogMaker> RecordDialogMakers()
{
    return {};
}

std::vector<SDialogException> RecordDialogExceptions()
{
    return {
        {"CAnimalEntBuyDlg", "made by the animal's Record Purchase, which is greyed for the sample animals: the trade "
                             "window closes itself unless the animal's owner lets the trade be recorded"},
        {"CAnimalEntSellDlg",
         "made by the animal's Record Sale, which is greyed for the sample animals: the trade "
         "window closes itself unless an own user owns the animal, and the sample database names none"},
        {"CAnimalEntTradeDlg",
         "a base made only through CAnimalEntBuyDlg and CAnimalEntSellDlg, neither of them swept"},
        {"CAnimalEntLitterMatesDlg", "made by the mating's litter command, greyed for the sample matings; made on the "
                                     "first sample mating directly it does not come up"},
        {"CGeneticsTemplateDlg", "ends by itself before it shows unless two or more standard gene configurations are "
                                 "found in its folder, and the test program's has none"},
        {"CBreedEntSheet",
         "made by its caller with (CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, LPCTSTR pszCaption, CWnd* "
         "pParent); no maker yet"},
        {"CClassEntsDlg",
         "made by its caller with (CWnd* pParent, CReg& shows, const CShowInfo& show, const CClassInfo& "
         "cls); no maker yet"},
        {"CExportTextFileLayoutDlg", "made by its caller with (CReg& reg, const CExportTextFileLayout& layout, const "
                                     "CString& caption, CWnd* pParent); no maker yet"},
        {"CGeneticsPopulationDefaultsSheet",
         "made by its caller with (const CGenome& section, CWnd* pParent); no maker yet"},
        {"CGenotypeSelectDlg", "made by its caller with (CWnd* pParent); no maker yet"},
        {"CImportEditFieldDlg",
         "made by its caller with (const CString& label, const CString& text, CWnd* pParent); no maker yet"},
        {"CImportTextFileLayoutDlg", "made by its caller with (CReg& reg, const CImportTextFileLayout& layout, const "
                                     "CString& caption, CWnd* pParent); no maker yet"},
        {"CImportTextItemDlg", "made by its caller with (UINT nIDTemplate, const CFieldVal* pPrototype, CWnd* pParent "
                               "= nullptr); no maker yet"},
        {"CImportTextItemDlg_BOOL", "made by its caller with (const CFieldVal* pPrototype, const CStringArray& texts, "
                                    "const CStringArray& patterns, CWnd* pParent = nullptr); no maker yet"},
        {"CImportTextItemDlg_Date",
         "made by its caller with (const CFieldVal* pPrototype, CWnd* pParent = nullptr); no maker yet"},
        {"CImportTextItemDlg_Text", "made by its caller with (const CFieldVal* pPrototype, BOOL bMultiline, CWnd* "
                                    "pParent = nullptr); no maker yet"},
        {"CImportingDlg", "made by its caller with (CImportEngine& engine, CWnd* pParent); no maker yet"},
        {"CLocateDatabaseDlg", "made by its caller with (CPvDocument* pDoc, CRecentFileList* pRecentFileList, CWnd* "
                               "pParent = nullptr); no maker yet"},
        {"CTitleEntDlg",
         "made by its caller with (CEnt* pEnt, BOOL bNew, CLookupDoc* pDoc, CRegDoc* pBreedingDoc, CWnd* "
         "pParent); no maker yet"},
    };
}
