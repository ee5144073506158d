#include "ui/config/ConfigObjectDlgs.h"

IMPLEMENT_DYNAMIC(CConfigObjectDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CConfigObjectPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CConfigObjectSheet, CMyPropertySheet)
