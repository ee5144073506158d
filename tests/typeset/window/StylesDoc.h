// A database for tests of the text-style windows: it holds the built-in text styles, unchanged.
#pragma once

#include "database/RegDoc.h"

#include "typeset/TextStyle.h"

class CStylesDoc : public CRegDoc {
public:
    CStylesDoc()
    {
        ReplaceConfigObjectMapMgr(configTextStyles, new CTextStyleMapMgr);
        GetConfigObjectMapMgr(configTextStyles)->CreateDefaults(0);
        SetModifiedFlag(FALSE);
    }
};
