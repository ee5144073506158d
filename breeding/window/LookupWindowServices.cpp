#include "breeding/window/LookupWindowServices.h"

#include "foundation/MsgBox.h"

CLookupWindowServices& LookupWindowServices()
{
    static CLookupWindowServices services;
    return services;
}

void SayLookupFeatureMissing(LPCTSTR pszFeature)
{
    InfoMsg(nullptr, "%s is not available in this version yet.", CString(pszFeature ? pszFeature : ""));
}
